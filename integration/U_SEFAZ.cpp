/*
 * Looks up a company in a state taxpayer registry and turns the answer into a result code plus the
 * fields of XMLCadastro. ConsultaCNPJ drives the lookup: it resets the state, takes the answer
 * from the cache table or the manager, and lets the returned status decide whether one
 * registration is accepted or several are walked. The dialog handlers sit on top: cxButton1Click
 * runs the consult, has the postal code checked and shows the address panel, and b_confirmarClick
 * settles which address stays. XMLCadastro and _Resultado are shared by all these steps, so a
 * caller reads them after the consult and before the next one.
 */
#include "integration/U_SEFAZ.h"

#include <atomic>
#include <stdexcept>

#include "framework/Consultas.h"
#include "framework/Rotinas.h"
#include "integration/SqlIntegracao.h"
#include "integration/U_CEP.h"
#include "platform/base/Text.h"
#include "platform/ui/Application.h"
#include "platform/ui/Builder.h"
#include "platform/ui/Error.h"
#include "platform/ui/Interaction.h"
#include "platform/web/Errors.h"

namespace U_SEFAZ {

namespace {

// Zero means no override. It is read in the constructor, when the HTTP client's options are built.
std::atomic<long> tempoLimiteDeTeste{0};

// The order here is the order of the combo box. cxButton1Click takes the chosen item's text, not
// its position, so reordering changes no consult.
constexpr const char* kUFs[] = {"AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "GO",
                                "MA", "MG", "MS", "MT", "PA", "PB", "PE", "PI", "PR",
                                "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO"};

// A dash before the sixth character of a non-empty postal code.
std::string ComTraco(const std::string& cep) {
    if (cep.empty()) return cep;
    if (cep.size() < 5) return cep;
    return cep.substr(0, 5) + "-" + cep.substr(5);
}

// Every occurrence of `alvo` removed, ignoring case.
std::string RemoveSemCaixa(std::string texto, const std::string& alvo) {
    // Lower-cases byte by byte, so the copy keeps the length of the original and a position found
    // in it is valid in `texto` too. The cast to unsigned char is needed because tolower is
    // undefined for negative values.
    auto baixa = [](std::string s) {
        for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return s;
    };
    const std::string a = baixa(alvo);
    // The search resumes at the point of the removal, where the following text has just moved.
    // `alvo` must not be empty: an empty match would erase nothing and never end the loop.
    for (std::size_t p = baixa(texto).find(a); p != std::string::npos; p = baixa(texto).find(a, p))
        texto.erase(p, alvo.size());
    return texto;
}

// The city of a block: its decoded xMun, else (empty or "-") the description of the city
// table for its cMun and UF. `onde` is the text in which both tags are looked for: the block
// itself, or the whole answer when a single registration came.
std::string Cidade(const std::string& onde, const std::string& bloco, const std::string& uf) {
    std::string cidade;
    // The presence test uses `onde`, but the value is read from `bloco`.
    if (FindString("<xMun>", onde)) cidade = DecodificaHtml(GetValueTag("xMun", bloco));
    if ((cidade.empty() || cidade == "-") && FindString("<cMun>", onde)) {
        auto q = framework::ConsultaAberta(SqlIntegracao::CidadePorCodigoIbge,
                                           {{"CODIGO", GetValueTag("cMun", bloco)}, {"UF", uf}});
        // A code the city table does not know leaves the city empty, even where xMun was "-".
        cidade = q->isEmpty() ? std::string() : q->fieldByName("DESCRICAO").asString();
    }
    return cidade;
}

// Joins street and complement: "Rua A" with "Sala 2" gives "Rua A, Sala 2", and without a
// complement no comma is added. The house number is not included, because it is kept apart in
// Numero.
std::string EnderecoDoBloco(const std::string& bloco) {
    std::string endereco = DecodificaHtml(GetValueTag("xLgr", bloco));
    const std::string complemento = DecodificaHtml(GetValueTag("xCpl", bloco));
    if (!complemento.empty()) endereco += ", " + complemento;
    return endereco;
}

// A consult that gives no registration: no situation, only the reason.
void SemCadastro(TXMLCadastro& cadastro, const std::string& motivo) {
    // With an empty SituacaoRetorno the status is neither "111" nor "112", which is what makes
    // ConsultaCNPJ end in -1. The XML field is left alone, so a raw answer already stored there
    // survives.
    cadastro.SituacaoCadastro.clear();
    cadastro.SituacaoRetorno.clear();
    cadastro.MotivoRetorno = motivo;
}

// The manager's exception text without its markers and separators.
std::string MotivoDaExcecao(std::string resposta) {
    // The order matters. "EXCEPTION" also matches the end of "EspdManNFeException" when case is
    // ignored, so removing it first would leave "EspdManNFe" in the message.
    for (const char* alvo : {"EspdManNFeException", "EXCEPTION", "|", ";"})
        resposta = RemoveSemCaixa(resposta, alvo);
    return resposta;
}

}  // namespace

// Builds the controls in code, binds the events and prepares the HTTP client. An object that is
// never shown can therefore still consult, and Progresso and MostraCadastro can write to their
// labels without testing for null.
TF_SEFAZ::TF_SEFAZ() {
    setCaption("Consulta Cadastro");
    setBorderStyle(ui::BorderStyle::Single);
    setHeight(260);
    LTipoDocumento = ui::add<ui::Label>(*this, "LTipoDocumento").parent(*this);
    edDocumento = ui::add<ui::Edit>(*this, "edDocumento").parent(*this).with([](ui::Edit& e) {
        e.setReadOnly(true);
    });
    cmbUF = ui::add<ui::ComboBox>(*this, "cmbUF").parent(*this).with([](ui::ComboBox& c) {
        c.setStyle(ui::ComboStyle::DropDownList);
        for (const char* uf : kUFs) c.addItem(uf);
    });
    cmbUF->onKeyPress.bind(this, &TF_SEFAZ::cmbUFKeyPress);
    LProgresso =
        ui::add<ui::Label>(*this, "LProgresso")
            .parent(*this)
            .caption("Selecione a UF do cadastro que deseja consultar e clique em \"Prosseguir\".")
            .fontColor(ui::colors::Blue);
    cxButton1 = ui::add<ui::CxButton>(*this, "cxButton1")
                    .parent(*this)
                    .caption("&Prosseguir")
                    .onClick(this, &TF_SEFAZ::cxButton1Click);
    Panel1 = ui::add<ui::Panel>(*this, "Panel1").parent(*this).size(400, 120);
    L_nome = ui::add<ui::Label>(*this, "L_nome").parent(*Panel1);
    R_endereco1 =
        ui::add<ui::RadioButton>(*this, "R_endereco1").parent(*Panel1).with([](ui::RadioButton& r) {
            // The registry's own address is the default choice; b_confirmarClick replaces it only
            // when the second button is checked.
            r.setChecked(true);
        });
    R_endereco2 = ui::add<ui::RadioButton>(*this, "R_endereco2").parent(*Panel1);
    L_cep = ui::add<ui::Label>(*this, "L_cep").parent(*Panel1);
    b_confirmar = ui::add<ui::CxButton>(*this, "b_confirmar")
                      .parent(*Panel1)
                      .caption("C&onfirmar")
                      .onClick(this, &TF_SEFAZ::b_confirmarClick);
    onCreate.bind(this, &TF_SEFAZ::FormCreate);
    onShow.bind(this, &TF_SEFAZ::FormShow);
    onDestroy.bind(this, &TF_SEFAZ::FormDestroy);
    web::HttpClientOptions opcoes;
    // The limit is fixed when the object is created, so a later change of the test value does not
    // reach an existing object.
    opcoes.readTimeout =
        std::chrono::milliseconds(tempoLimiteDeTeste > 0 ? tempoLimiteDeTeste.load() : 12000);
    opcoes.connectTimeout = opcoes.readTimeout;
    IdHTTP1 = std::make_unique<web::HttpClient>(opcoes);
}

TF_SEFAZ::~TF_SEFAZ() = default;

void TF_SEFAZ::testing_defineTempoLimite(std::chrono::milliseconds tempo) {
    tempoLimiteDeTeste = static_cast<long>(tempo.count());
}

// The consult runs synchronously, so pending messages are processed here to let the new caption
// appear. Other queued events can run at this point too, in the middle of a consult. Without an
// application only the caption is set.
void TF_SEFAZ::Progresso(const std::string& texto) {
    LProgresso->setCaption(texto);
    if (ui::Application* app = ui::Application::currentOrNull()) app->processMessages();
}

// Empties the previous consult's fields, so that a failed lookup cannot show the last customer's
// data. The code stays -1 until ConsultaCNPJ has judged an answer.
void TF_SEFAZ::Inicializa(double) {
    XMLCadastro = TXMLCadastro{};
    _Resultado = -1;
}

// Gives the caption that FormShow puts beside the document. The return after the switch covers a
// value outside the enumeration.
std::string TF_SEFAZ::NomeDocumento() const {
    switch (_TipoDocumento) {
        case TTipoDocumentoConsulta::tdCNPJ:
            return "CNPJ";
        case TTipoDocumentoConsulta::tdIE:
            return "IE";
        case TTipoDocumentoConsulta::tdCPF:
            return "CPF";
    }
    return "CNPJ";
}

// Fills `cadastro` from the cached answer or a fresh one. Errors inside the try become the reason
// in MotivoRetorno; errors while reading the parameters or the cache are raised to
// ConsultaComProgresso, which reports a failed connection instead.
void TF_SEFAZ::ConsultaManagerEDoc(const std::string& CNPJ, const std::string& UF,
                                   TXMLCadastro& cadastro) {
    const std::optional<ParametrosEDoc> parametros = LeParametrosEDoc();
    if (!parametros) {
        SemCadastro(cadastro, "Parametros NFE não configurado para a empresa");
        return;
    }
    // True means that a usable answer was found in the cache, so the manager is not asked. It does
    // not mean that the cache is bypassed.
    bool noCache = false;
    std::string resposta = RespostaEmCache(CNPJ, UF, noCache);
    try {
        if (!noCache) {
            resposta = PerguntaAoManager(*parametros, CNPJ, UF);
            // Only an answer with a cStat and at most 4000 bytes is stored. An exception text
            // without a status is therefore asked for again next time, and so is a longer answer.
            if (resposta.size() <= 4000 && !GetValueTag("cStat", resposta).empty())
                GravaCache(CNPJ, UF, resposta);
        }
        // Stored before the exception test, so the raw text is available even when no registration
        // could be read from it.
        cadastro.XML = resposta;
        if (FindString("EXCEPTION", resposta) || FindString("EspdManNFeException", resposta)) {
            SemCadastro(cadastro, MotivoDaExcecao(resposta));
            return;
        }
        LeCadastroUnico(resposta, cadastro);
    } catch (const std::exception& e) {
        // Covers a refused HTTP status, a transport error and an undecodable field alike: the text
        // of the error becomes the reason.
        SemCadastro(cadastro, e.what());
    }
}

// Reads the first row only. No row gives nullopt, which ConsultaManagerEDoc turns into a reason
// without sending a request.
std::optional<TF_SEFAZ::ParametrosEDoc> TF_SEFAZ::LeParametrosEDoc() {
    auto q = framework::ConsultaAberta(SqlIntegracao::ParametrosEDoc, {});
    if (q->isEmpty()) return std::nullopt;
    ParametrosEDoc p;
    p.host = q->fieldByName("EDOC_HOST").asString();
    p.porta = q->fieldByName("EDOC_PORTA").asString();
    p.grupo = q->fieldByName("EDOC_GRUPO").asString();
    p.usuario = q->fieldByName("EDOC_USUARIO").asString();
    p.senha = q->fieldByName("EDOC_SENHA").asString();
    p.cnpjEmpresa = q->fieldByName("CGC").asString();
    return p;
}

// An answer of the last day, when the cache holds one; `noCache` tells whether it carries a status.
std::string TF_SEFAZ::RespostaEmCache(const std::string& CNPJ, const std::string& UF,
                                      bool& noCache) {
    // The limit is 24 hours back, not midnight: a consult at 10:00 accepts rows stored since 10:00
    // of the day before.
    auto q = framework::ConsultaAberta(
        "select xml from QUARN.CACHE_CADASTRO where cnpj = :pCNPJ and uf = :pUF and data >= "
        "(sysdate - 1)",
        {{"pCNPJ", CNPJ}, {"pUF", UF}});
    // `noCache` is not touched on this path, so the caller must pass it in as false.
    if (q->isEmpty()) return {};
    std::string resposta = q->fieldByName("XML").asString();
    // A stored text without cStat is returned too, but with false, and the caller then overwrites
    // it with a fresh answer.
    noCache = !GetValueTag("cStat", resposta).empty();
    return resposta;
}

// Sends one GET and returns the body as received, with no look at its content. Errors are raised
// to ConsultaManagerEDoc.
std::string TF_SEFAZ::PerguntaAoManager(const ParametrosEDoc& p, const std::string& CNPJ,
                                        const std::string& UF) {
    const std::string base = base::trim(p.host).rfind("http", 0) == 0
                                 ? p.host + ":" + p.porta
                                 : "http://" + p.host + ":" + p.porta;
    web::HttpRequest requisicao;
    requisicao.method = web::HttpMethod::Get;
    requisicao.headers = {
        {"encode", "true"},
        {"cnpj", p.cnpjEmpresa},
        {"grupo", p.grupo},
        {"Accept", "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8"}};
    requisicao.basic = web::BasicCredentials{p.usuario, p.senha};
    // Two documents travel here: `cnpj` is the company that asks, `CNPJConsCad` the one being
    // looked up. Swapping them would consult the company itself.
    requisicao.url = base + "/ManagerAPIWeb/nfe/conscad?grupo=" + web::percentEncode(p.grupo) +
                     "&cnpj=" + web::percentEncode(p.cnpjEmpresa) +
                     "&CNPJConsCad=" + web::percentEncode(CNPJ) + "&UF=" + web::percentEncode(UF);
    const web::HttpResponse http = IdHTTP1->send(requisicao);
    // A status such as 503 becomes the error "HTTP/1.1 503" and reaches MotivoRetorno in that
    // form. The body is not used then.
    if (http.status < 200 || http.status > 299)
        throw std::runtime_error("HTTP/1.1 " + std::to_string(http.status));
    return http.body;
}

// The caller has already checked size and status; nothing is tested here.
void TF_SEFAZ::GravaCache(const std::string& CNPJ, const std::string& UF,
                          const std::string& resposta) {
    framework::ExecutaSql(SqlIntegracao::GravaCacheCadastro,
                          {{"pCNPJ", CNPJ}, {"pUF", UF}, {"pXML", resposta}});
}

// Reads the registration from the infCad block but the status and its reason from the whole
// answer. It also runs for a "112" answer, of which ConsultaCNPJ keeps only the XML, the status
// and the reason before walking the blocks itself.
void TF_SEFAZ::LeCadastroUnico(const std::string& resposta, TXMLCadastro& cadastro) {
    const std::string bloco = GetValueTag("infCad", resposta);
    cadastro.SituacaoCadastro = GetValueTag("cSit", bloco);
    cadastro.SituacaoRetorno = GetValueTag("cStat", resposta);
    cadastro.MotivoRetorno = GetValueTag("xMotivo", resposta);
    cadastro.Nome = DecodificaHtml(GetValueTag("xNome", bloco));
    cadastro.Fantasia = DecodificaHtml(GetValueTag("xFant", bloco));
    cadastro.CNPJ = GetValueTag("CNPJ", bloco);
    cadastro.IE = GetValueTag("IE", bloco);
    cadastro.Endereco = EnderecoDoBloco(bloco);
    cadastro.Numero = GetValueTag("nro", bloco);
    cadastro.Bairro = DecodificaHtml(GetValueTag("xBairro", bloco));
    cadastro.UF = GetValueTag("UF", bloco);
    cadastro.RegimeApuracao = GetValueTag("xRegApur", bloco);
    cadastro.CNAE = GetValueTag("CNAE", bloco);
    // Reduced to digits here so that AceitaCadastroUnico can add the dash once: "01310-100"
    // becomes "01310100" and then "01310-100" again.
    cadastro.CEP = Rotinas::SoNumeros(GetValueTag("CEP", bloco));
    // Comes after UF is read, because the lookup by city code needs it.
    cadastro.Cidade = Cidade(resposta, bloco, cadastro.UF);
}

// Runs one whole consult without needing the form on screen. Every call starts from a cleared
// state, so results of two customers do not mix.
int TF_SEFAZ::ConsultaCNPJ(double CodigoEmpresa, const std::string& CNPJ, const std::string& UF) {
    Progresso("Incializando variáveis de ambiente");
    Inicializa(CodigoEmpresa);
    _TipoDocumento = TTipoDocumentoConsulta::tdCNPJ;
    _Documento = CNPJ;
    Progresso("Manager eDoc Consultando Sefaz");
    // The answer is read into a local record; XMLCadastro receives its registration fields only
    // once the status shows a single registration.
    TXMLCadastro cadastro;
    ConsultaComProgresso(CNPJ, UF, cadastro);
    // "111" is handled as one registration and "112" as several. Any other status, the empty one
    // of a failed consult included, gives -1.
    if (XMLCadastro.SituacaoRetorno == "111") {
        _Resultado = AceitaCadastroUnico(cadastro);
    } else if (XMLCadastro.SituacaoRetorno == "112") {
        _Resultado = EscolheEntreCadastros(CNPJ);
    } else {
        _Resultado = -1;
    }
    return _Resultado;
}

// Moves the XML, the status and the reason into XMLCadastro and reports each stage on the label.
// An exception clears the status, so that ConsultaCNPJ reads the consult as failed instead of
// passing the error on.
void TF_SEFAZ::ConsultaComProgresso(const std::string& CNPJ, const std::string& UF,
                                    TXMLCadastro& cadastro) {
    try {
        ConsultaManagerEDoc(CNPJ, UF, cadastro);
        XMLCadastro.XML = cadastro.XML;
        Progresso("Analisando retorno");
        XMLCadastro.SituacaoRetorno = cadastro.SituacaoRetorno;
        XMLCadastro.MotivoRetorno = cadastro.MotivoRetorno;
        Progresso("Retorno: " + XMLCadastro.SituacaoRetorno + " - " + XMLCadastro.MotivoRetorno);
    } catch (const std::exception&) {
        XMLCadastro.SituacaoRetorno.clear();
        Progresso("Conexão com eDoc falhou");
    }
}

// Fills the address panel with the registry's data, for example "Rua A 10 Centro Santos-SP" as the
// first choice. It works on a hidden form too, since only captions change.
void TF_SEFAZ::MostraCadastro() {
    L_nome->setCaption(XMLCadastro.Nome);
    R_endereco1->setCaption(XMLCadastro.Endereco + " " + XMLCadastro.Numero + " " +
                            XMLCadastro.Bairro + " " + XMLCadastro.Cidade + "-" + XMLCadastro.UF);
    L_cep->setCaption(XMLCadastro.CEP);
}

// One registration: its fields, under the answer's own text and status.
int TF_SEFAZ::AceitaCadastroUnico(const TXMLCadastro& cadastro) {
    // The assignment below replaces the whole record, so these three are copied first and put back
    // afterwards.
    const std::string xml = XMLCadastro.XML, stat = XMLCadastro.SituacaoRetorno,
                      motivo = XMLCadastro.MotivoRetorno;
    XMLCadastro = cadastro;
    XMLCadastro.XML = xml;
    XMLCadastro.SituacaoRetorno = stat;
    XMLCadastro.MotivoRetorno = motivo;
    XMLCadastro.CEP = ComTraco(XMLCadastro.CEP);
    MostraCadastro();
    // Only the exact text "1" counts as enabled; "0" and a missing cSit both give 1.
    return XMLCadastro.SituacaoCadastro == "1" ? 0 : 1;
}

// Several registrations: the walk stops at the customer's own state registration or at the
// first enabled one; the last block read decides.
int TF_SEFAZ::EscolheEntreCadastros(const std::string& CNPJ) {
    const std::string ieCliente = InscricaoDoCliente(CNPJ);
    // A reference, not a copy: LeBlocoDeCadastro rewrites other fields of XMLCadastro during the
    // walk and must leave XML unchanged, or the positions below would lose their meaning.
    const std::string& xml = XMLCadastro.XML;
    // Stays -1 when the answer holds no complete infCad block.
    int resultado = -1;
    for (std::size_t p = xml.find("<infCad>"); p != std::string::npos;) {
        const auto fim = xml.find("</infCad>", p);
        // A block without its closing tag ends the walk, and the result of the block before it
        // stands.
        if (fim == std::string::npos) break;
        // 9 is the length of "</infCad>". With p = 100 and fim = 250 the block has 159 characters
        // and includes both tags.
        LeBlocoDeCadastro(xml.substr(p, fim + 9 - p));
        resultado = XMLCadastro.SituacaoCadastro == "1" ? 0 : 1;
        // Take A not enabled, then B enabled, then C. A customer registered as A stops at A with
        // 1, although B is enabled; a customer registered as C stops at B with 0 and never reaches
        // C.
        if (XMLCadastro.IE == ieCliente || resultado == 0) break;
        p = xml.find("<infCad>", fim);
    }
    return resultado;
}

// Gives an empty text when the query finds no row for the CNPJ.
std::string TF_SEFAZ::InscricaoDoCliente(const std::string& CNPJ) {
    auto q = framework::ConsultaAberta(SqlIntegracao::InscricaoEstadualDoCliente, {{"CNPJ", CNPJ}});
    return q->isEmpty() ? std::string() : q->fieldByName("IE").asString();
}

// Writes straight into XMLCadastro, so after the walk the record describes the block at which it
// stopped. XML, SituacaoRetorno and MotivoRetorno belong to the whole answer and are not touched.
void TF_SEFAZ::LeBlocoDeCadastro(const std::string& bloco) {
    XMLCadastro.SituacaoCadastro = GetValueTag("cSit", bloco);
    XMLCadastro.Nome = DecodificaHtml(GetValueTag("xNome", bloco));
    XMLCadastro.Fantasia = DecodificaHtml(GetValueTag("xFant", bloco));
    XMLCadastro.CNPJ = GetValueTag("CNPJ", bloco);
    XMLCadastro.IE = GetValueTag("IE", bloco);
    XMLCadastro.RegimeApuracao = GetValueTag("xRegApur", bloco);
    XMLCadastro.CNAE = GetValueTag("CNAE", bloco);
    XMLCadastro.UF = GetValueTag("UF", bloco);
    if (!FindString("<ender>", bloco)) return;
    XMLCadastro.Endereco = EnderecoDoBloco(bloco);
    XMLCadastro.Numero = GetValueTag("nro", bloco);
    XMLCadastro.Bairro = DecodificaHtml(GetValueTag("xBairro", bloco));
    // Here the city tags are looked for in this block alone, so the tag of another registration
    // does not count. UF has to be set before this call.
    XMLCadastro.Cidade = Cidade(bloco, bloco, XMLCadastro.UF);
    XMLCadastro.CEP = ComTraco(GetValueTag("CEP", bloco));
    MostraCadastro();
}

}  // namespace U_SEFAZ

// ---- The interactive dialog ----

namespace U_SEFAZ {

// Remembers the full height while the panel still counts in it; FormShow and MostraResultado both
// work from this value.
void TF_SEFAZ::FormCreate(ui::Component*) {
    v_Height = height();
    // Owned by the application, unnamed: every consult object has its own.
    if (ui::Application* app = ui::Application::currentOrNull())
        _F_CEP = &ui::createForm<U_CEP::TF_CEP>(*app, "");
}

// The postal-code form belongs to the application and would outlive this one, so it is destroyed
// through its owner. Clearing the pointer makes a second call do nothing.
void TF_SEFAZ::FormDestroy(ui::Component*) {
    if (_F_CEP != nullptr && _F_CEP->owner() != nullptr) _F_CEP->owner()->destroyComponent(*_F_CEP);
    _F_CEP = nullptr;
}

// Starts with the address panel hidden. The height is taken from v_Height and not from the current
// height, so showing the form again does not shrink it further: 260 less the panel's 120 gives 140
// each time.
void TF_SEFAZ::FormShow(ui::Component*) {
    LTipoDocumento->setCaption(NomeDocumento());
    edDocumento->setText(_Documento);
    setHeight(v_Height - Panel1->height());
    Panel1->setVisible(false);
}

// Replaces each typed character with zero, so that typing in the box has no effect.
void TF_SEFAZ::cmbUFKeyPress(ui::Component*, char32_t& key) {
    key = 0;
}

// The document and its type must be set before showModal, because FormShow displays them. On a new
// object closed without a consult the result is -1.
int TF_SEFAZ::ConsultaNovoCNPJ(double CodigoEmpresa, const std::string& CNPJ) {
    _CodigoEmpresa = CodigoEmpresa;
    _TipoDocumento = TTipoDocumentoConsulta::tdCNPJ;
    _Documento = CNPJ;
    showModal();
    return _Resultado;
}

void TF_SEFAZ::cxButton1Click(ui::Component*) {
    // With no state selected itemIndex is negative, and the consult goes out with an empty UF
    // instead of indexing the list.
    const std::string uf =
        cmbUF->itemIndex() >= 0 ? cmbUF->items()[static_cast<std::size_t>(cmbUF->itemIndex())] : "";
    _Resultado = ConsultaCNPJ(_CodigoEmpresa, _Documento, uf);
    // Only a consult that read a registration has a postal code to check. With an empty code the
    // result stays as the consult gave it.
    if (_Resultado == 0 || _Resultado == 1) {
        Progresso("Validando CEP...");
        if (!XMLCadastro.CEP.empty() && _F_CEP != nullptr) ValidaCep();
    }
    MostraResultado();
}

// The registry's postal code looked up: its address becomes the second choice, or the reason
// why there is none.
void TF_SEFAZ::ValidaCep() {
    // The code stored in _Resultado steers MostraResultado: 3 still opens the panel, but with the
    // second choice disabled, while 9 leads to the question about a new consult. An answer not
    // listed here leaves _Resultado as it was.
    switch (_F_CEP->Consulta(XMLCadastro.CEP)) {
        case -1:
            LProgresso->setCaption("CEP não encontrado!");
            R_endereco2->setCaption("CEP não encontrado!");
            R_endereco2->setEnabled(false);
            _Resultado = 3;
            break;
        case 0:
            LProgresso->setCaption("Escolha o endereço e clique em \"Confirmar\".");
            R_endereco2->setEnabled(true);
            R_endereco2->setCaption(_F_CEP->Dados.Endereco + " " + _F_CEP->Dados.Bairro + " " +
                                    _F_CEP->Dados.Municipio + "-" + _F_CEP->Dados.UF);
            _Resultado = 0;
            break;
        case 9:
            LProgresso->setCaption(
                "Problema de comunicação com WebService CEP. Verifique sua conexão com a Internet "
                "e tente consultar "
                "novamente.");
            _Resultado = 9;
            break;
        default:
            break;
    }
}

// A registration opens the address panel; a failed consult offers a new one.
void TF_SEFAZ::MostraResultado() {
    switch (_Resultado) {
        case 0:
        case 1:
        case 3:
            // Brings back the height that FormShow reduced, so that the panel fits.
            setHeight(v_Height);
            Panel1->setVisible(true);
            b_confirmar->setEnabled(true);
            break;
        case -1:
        case 2:
        case 9:
            if (ui::messageDlg("Deseja efetuar nova consulta?", ui::MessageKind::Confirmation,
                               ui::Buttons::YesNo) == ui::ModalResult::Yes) {
                if (cmbUF->canFocus()) setActiveControl(cmbUF);
                // Leaves the click handler with no modal result set, so the dialog stays open for
                // another state to be chosen. Without it the code below would close the dialog as
                // cancelled.
                throw ui::Abort();
            }
            setModalResult(ui::ModalResult::Cancel);
            break;
        default:
            break;
    }
}

void TF_SEFAZ::b_confirmarClick(ui::Component*) {
    // With the first choice nothing is copied, since XMLCadastro already holds the registry's
    // address.
    if (R_endereco2->isChecked() && _F_CEP != nullptr) {
        XMLCadastro.Endereco = _F_CEP->Dados.Endereco;
        XMLCadastro.Bairro = _F_CEP->Dados.Bairro;
        XMLCadastro.Cidade = _F_CEP->Dados.Municipio;
        XMLCadastro.UF = _F_CEP->Dados.UF;
        // The number belongs to the registry's street and must not stay beside another one. The
        // CEP is kept, because it is the code by which this address was found.
        XMLCadastro.Numero.clear();
    }
    setModalResult(ui::ModalResult::OK);
}

}  // namespace U_SEFAZ
