/*
 * Consults the tax registry for the customers of one load list and writes a coloured report while
 * it runs. gerenciaConsultaClienteSefaz stores the list's number and shows the form if a
 * consultation is required; activating the form then runs ConsultaSefazRomaneio, which sends each
 * order through ConsultaPedido and, for companies, RegistraConsulta. The outcome stays in
 * bloqueado, qtdeNaoConsultado and sMsg for the caller to read after the form closes.
 * validarPedidosSemConsulta is a separate step that asks an authorised person to confirm by
 * logging in.
 */
#include "integration/U_ExpedicaoNovoConsultaClienteSefaz.h"

#include <cmath>
#include <cstdio>

#include "framework/Consultas.h"
#include "framework/U_QUARN.h"
#include "integration/SqlIntegracao.h"
#include "integration/U_ExpedicaoLogin.h"
#include "platform/base/Text.h"
#include "platform/ui/Builder.h"
#include "platform/ui/Error.h"
#include "platform/ui/Interaction.h"

namespace U_ExpedicaoNovoConsultaClienteSefaz {

namespace {

// The report is plain text, so the row literals further down must keep these column widths: 17
// characters for the situation and 12 for the blocked column.
constexpr const char* kBorda =
    "+--------+-------------------------------+-----------------+------------+";
constexpr ui::Color kVerde = ui::colors::Green;   // RGB 0, 128, 0
constexpr ui::Color kVermelho = ui::colors::Red;  // RGB 255, 0, 0
constexpr ui::Color kPreto = ui::colors::Black;

// Pads on the left to eight places: 1234 becomes four spaces and "1234". A longer number is not
// cut but pushes the rest of the row to the right.
std::string Alinhado8(double numero) {
    char texto[32];
    std::snprintf(texto, sizeof texto, "%8lld", static_cast<long long>(std::llround(numero)));
    return texto;
}

// Goes through an integer because to_string on a double would give "1234.000000" instead of
// "1234".
std::string Numero(double v) {
    return std::to_string(static_cast<long long>(std::llround(v)));
}

// The answer as a text file: line breaks made CR LF and a final CR LF.
std::string ComoArquivo(const std::string& texto) {
    std::string out;
    for (std::size_t i = 0; i < texto.size(); ++i) {
        if (texto[i] == '\r') {
            // Skips the LF of a CR LF pair, so the pair counts as one break: "a", CR LF, "b", LF,
            // "c" comes out as three lines, each ended by CR LF.
            if (i + 1 < texto.size() && texto[i + 1] == '\n') ++i;
            out += "\r\n";
        } else if (texto[i] == '\n') {
            out += "\r\n";
        } else {
            out += texto[i];
        }
    }
    return out + "\r\n";
}

// One occurrence; with an answer, the answer as a text file named after the customer's CGC and
// the date, otherwise no file. The file is bound as a memo: an answer may pass a text column's
// size.
void GravaOcorrenciaConsultaSefaz(const std::string& cnpj, const std::string& historico,
                                  const std::string& resposta, double cliente) {
    if (resposta.empty()) {
        framework::ExecutaSql(SqlIntegracao::OcorrenciaSemArquivo,
                              {{"CLIENTE", cliente}, {"HISTORICO", historico}});
        return;
    }
    framework::ExecutaSql(SqlIntegracao::OcorrenciaComArquivo,
                          {{"CLIENTE", cliente},
                           {"HISTORICO", historico},
                           {"CGC", cnpj},
                           {"ARQUIVO", ComoArquivo(resposta), data::FieldType::Memo}});
}

void BloqueiaClienteInativoSefaz(double cliente) {
    framework::ExecutaSql(SqlIntegracao::BloqueiaClienteInativoSefaz, {{"CLIENTE", cliente}});
}

void AtualizaSituacaoSefazPedido(const std::string& letra, int tipo, double pedido) {
    framework::ExecutaSql(SqlIntegracao::AtualizaSituacaoSefazPedido,
                          {{"TIPO", tipo}, {"LETRA", letra}, {"PEDIDO", pedido}});
}

// Only a stored value of 1 grants the right; an unknown user, a null or another number denies it.
bool TemDireitoDeLiberar(const std::string& usuario) {
    auto q = framework::ConsultaAberta(
        "SELECT LIBERA_PEDIDO_SEM_SINTEGRA FROM QUARN_RH.FUNCIONARIO WHERE USERNAME = :USUARIO",
        {{"USUARIO", usuario}});
    return !q->isEmpty() && !q->field(0).isNull() && q->field(0).asFloat() == 1;
}

}  // namespace

TF_ExpedicaoNovoConsultaClienteSefaz::TF_ExpedicaoNovoConsultaClienteSefaz() {
    setCaption("Consulta Cliente Sefaz");
    setBorderStyle(ui::BorderStyle::Single);
    lblConsultandoRomaneio = ui::add<ui::Label>(*this, "lblConsultandoRomaneio")
                                 .parent(*this)
                                 .bold()
                                 .fontColor(ui::colors::Navy);
    barraProgressoConsulta =
        ui::add<ui::ProgressBar>(*this, "barraProgressoConsulta").parent(*this);
    redtResultado =
        ui::add<ui::RichEdit>(*this, "redtResultado").parent(*this).with([](ui::RichEdit& r) {
            r.setReadOnly(true);
            ui::Font fonte = r.font();
            // A fixed-width font keeps the columns of the text table aligned.
            fonte.name = "Lucida Console";
            fonte.size = 12;
            r.setFont(fonte);
        });
    onCreate.bind(this, &TF_ExpedicaoNovoConsultaClienteSefaz::FormCreate);
    onShow.bind(this, &TF_ExpedicaoNovoConsultaClienteSefaz::FormShow);
    onActivate.bind(this, &TF_ExpedicaoNovoConsultaClienteSefaz::FormActivate);
    onDestroy.bind(this, &TF_ExpedicaoNovoConsultaClienteSefaz::FormDestroy);
}

TF_ExpedicaoNovoConsultaClienteSefaz::~TF_ExpedicaoNovoConsultaClienteSefaz() = default;

void TF_ExpedicaoNovoConsultaClienteSefaz::FormCreate(ui::Component* sender) {
    TF_Single_Form5::FormCreate(sender);
    // One registry dialog is created with the form and reused for every order of the list.
    FSEFAZ = &ui::createForm<U_SEFAZ::TF_SEFAZ>(*this, "FSEFAZ");
}

void TF_ExpedicaoNovoConsultaClienteSefaz::FormDestroy(ui::Component* sender) {
    TF_Single_Form5::FormDestroy(sender);
    if (FSEFAZ != nullptr) {
        U_SEFAZ::TF_SEFAZ* consulta = FSEFAZ;
        // The member is cleared before the dialog is destroyed, so it never points to a destroyed
        // object and a second call does nothing.
        FSEFAZ = nullptr;
        destroyComponent(*consulta);
    }
}

void TF_ExpedicaoNovoConsultaClienteSefaz::FormShow(ui::Component* sender) {
    TF_Single_Form5::FormShow(sender);
    LimpaConsulta();
}

void TF_ExpedicaoNovoConsultaClienteSefaz::FormActivate(ui::Component*) {
    // Uses romaneioConsulta, which must therefore be set before the form is shown.
    executaConsultaSefaz();
}

void TF_ExpedicaoNovoConsultaClienteSefaz::LimpaConsulta() {
    barraProgressoConsulta->setPosition(0);
    lblConsultandoRomaneio->setCaption("");
    redtResultado->clear();
}

void TF_ExpedicaoNovoConsultaClienteSefaz::AdicionaLinhaRelatorio(const std::string& linha,
                                                                  ui::Color cor,
                                                                  ui::TextStyle estilo) {
    redtResultado->appendLine(linha, cor, estilo);
}

void TF_ExpedicaoNovoConsultaClienteSefaz::gerenciaConsultaClienteSefaz(double romaneio) {
    romaneioConsulta = romaneio;
    if (RomaneioExigeConsultaSefaz(romaneio)) {
        showModal();
    } else {
        // No consultation runs on this path, so the results of an earlier load list are reset
        // here.
        bloqueado = false;
        qtdeNaoConsultado = 0;
    }
}

void TF_ExpedicaoNovoConsultaClienteSefaz::executaConsultaSefaz() {
    ConsultaSefazRomaneio(romaneioConsulta);
}

bool TF_ExpedicaoNovoConsultaClienteSefaz::RomaneioExigeConsultaSefaz(double romaneio) {
    auto q = framework::ConsultaAberta(SqlIntegracao::RomaneioExigeConsultaSefaz,
                                       {{"ROMANEIO", romaneio}});
    return q->fieldByName("QUANTIDADE").asFloat() > 0;
}

std::string TF_ExpedicaoNovoConsultaClienteSefaz::RetornaTipoBloqueioCliente(double cliente) {
    auto q = framework::ConsultaAberta(SqlIntegracao::TipoBloqueioCliente, {{"CLIENTE", cliente}});
    // A customer without a row counts as "N", which ConsultaPedido treats as not blocked.
    return q->isEmpty() ? std::string("N") : q->fieldByName("TIPO").asString();
}

void TF_ExpedicaoNovoConsultaClienteSefaz::ConsultaSefazRomaneio(double romaneio) {
    // Reset before the query, so a list without orders ends as not blocked, with nothing left
    // unconsulted.
    bloqueado = false;
    qtdeNaoConsultado = 0;
    sMsg.clear();
    auto q = framework::ConsultaAberta(SqlIntegracao::PedidosDoRomaneio, {{"ROMANEIO", romaneio}});
    if (q->isEmpty()) {
        redtResultado->replaceText("NÃO EXISTEM PEDIDOS PARA CONSULTAR");
        return;
    }
    // The maximum is the number of orders and each pass steps by one, before the work on the
    // order, so blocked and failed orders also move the bar.
    AbreRelatorio(romaneio, q->recordCount());
    for (q->first(); !q->eof(); q->next()) {
        barraProgressoConsulta->stepBy(1);
        ConsultaPedido(*q);
    }
    AdicionaLinhaRelatorio(kBorda, kPreto);
}

void TF_ExpedicaoNovoConsultaClienteSefaz::AbreRelatorio(double romaneio, int pedidos) {
    barraProgressoConsulta->setMax(pedidos);
    lblConsultandoRomaneio->setCaption("Consultando o Romaneio... " + Numero(romaneio));
    AdicionaLinhaRelatorio(kBorda, kPreto);
    AdicionaLinhaRelatorio(
        "| PEDIDO | CLIENTE                       | SITUAÇÃO SEFAZ  |  BLOQUEADO |", kPreto);
    AdicionaLinhaRelatorio(kBorda, kPreto);
}

// One row of the load list: a blocked customer is not consulted, a person is enabled without
// a consult, a company is consulted.
void TF_ExpedicaoNovoConsultaClienteSefaz::ConsultaPedido(data::Query& q) {
    PedidoConsultado p;
    p.pedido = q.fieldByName("SEQUENCIAL_PEDIDO").asFloat();
    p.tipo = static_cast<int>(q.fieldByName("TIPO_CONSULTA").asFloat());
    p.cliente = q.fieldByName("CODIGO_CLIENTE").asFloat();
    p.prefixo = "|" + Alinhado8(p.pedido) + "|" + Alinhado8(p.cliente) + "-" +
                q.fieldByName("NOME_FANTASIA").asString() + "|";
    // Tested before the person type, so a blocked person is reported as blocked too. The order's
    // registry status is not touched on this path.
    if (RetornaTipoBloqueioCliente(p.cliente) == "B") {
        AdicionaLinhaRelatorio(p.prefixo + " NAO CONSULTADO  |     SIM    |", kVermelho);
        MarcaBloqueado(p.cliente);
        return;
    }
    // Every type other than "J" takes this path; the order is marked "H" and no occurrence is
    // recorded.
    if (q.fieldByName("TIPO_PESSOA").asString() != "J") {
        AtualizaSituacaoSefazPedido("H", p.tipo, p.pedido);
        AdicionaLinhaRelatorio(p.prefixo + " HABILITADO      |     NÃO    |", kVerde);
        return;
    }
    // Covers the consultation and the recording of its result, so an exception gives one error
    // line and the loop goes on with the next order. Writes made before the exception are not
    // undone here.
    try {
        const std::string cgc = q.fieldByName("CGC").asString();
        const int resultado = FSEFAZ->ConsultaCNPJ(q.fieldByName("CODIGO_EMPRESA").asFloat(), cgc,
                                                   q.fieldByName("UF").asString());
        RegistraConsulta(p, cgc, resultado);
    } catch (const std::exception&) {
        AdicionaLinhaRelatorio("***ERRO NA CONSULTA A SEFAZ***", kVermelho);
    }
}

void TF_ExpedicaoNovoConsultaClienteSefaz::RegistraConsulta(const PedidoConsultado& p,
                                                            const std::string& cgc, int resultado) {
    // The answer is read from the shared dialog, so this must run straight after ConsultaCNPJ and
    // before the next order is consulted.
    const std::string resposta = FSEFAZ->XMLCadastro.XML;
    // Results 0, -1 and 2 all mark the order "H" and differ only in the report line; 1 marks it
    // "B" and every other value "N". The occurrence is written first in each case, so if that
    // fails the order's status stays as it was.
    switch (resultado) {
        case 0:
            GravaOcorrenciaConsultaSefaz(cgc, "Consulta Automática Sefaz", resposta, p.cliente);
            AtualizaSituacaoSefazPedido("H", p.tipo, p.pedido);
            AdicionaLinhaRelatorio(p.prefixo + " HABILITADO      |     NÃO    |", kVerde);
            break;
        case 1:
            GravaOcorrenciaConsultaSefaz(cgc, "Consulta Automática Sefaz", resposta, p.cliente);
            // The only result that also blocks the customer, not just the order.
            BloqueiaClienteInativoSefaz(p.cliente);
            AtualizaSituacaoSefazPedido("B", p.tipo, p.pedido);
            AdicionaLinhaRelatorio(p.prefixo + " BLOQUEADO       |     SIM    |", kVermelho);
            MarcaBloqueado(p.cliente);
            break;
        case -1:
            GravaOcorrenciaConsultaSefaz(cgc, "Consulta Automática Sefaz", resposta, p.cliente);
            AtualizaSituacaoSefazPedido("H", p.tipo, p.pedido);
            AdicionaLinhaRelatorio(p.prefixo + " ISENTO          |     NÃO    |", kVerde);
            break;
        case 2:
            GravaOcorrenciaConsultaSefaz(cgc, "Consulta Automática Sefaz", resposta, p.cliente);
            AtualizaSituacaoSefazPedido("H", p.tipo, p.pedido);
            // This text has no leading space because its 17 characters fill the column.
            AdicionaLinhaRelatorio(p.prefixo + "UF sem Webservice|     NÃO    |", kVerde);
            break;
        // The customer is not blocked, but the order is counted in qtdeNaoConsultado.
        default:
            GravaOcorrenciaConsultaSefaz(
                cgc,
                "Não foi possível efetuar a consulta na Sefaz no momento da Expedição por "
                "problemas com conexão na Internet.",
                resposta, p.cliente);
            AtualizaSituacaoSefazPedido("N", p.tipo, p.pedido);
            AdicionaLinhaRelatorio(p.prefixo + " NAO CONSULTADO  |     NÃO    |", kPreto);
            qtdeNaoConsultado += 1;
            break;
    }
}

void TF_ExpedicaoNovoConsultaClienteSefaz::MarcaBloqueado(double cliente) {
    bloqueado = true;
    // Customers 12 and 34 give "12", a carriage return and "34". A customer with two blocked
    // orders is listed twice.
    sMsg += (sMsg.empty() ? "" : "\r") + Numero(cliente);
}

// Returns true only when the session's user and the person who logs in both have the right. False
// means the login was closed without being accepted; a missing right or a failing dialog throws
// Abort instead, so callers must expect both endings.
bool TF_ExpedicaoNovoConsultaClienteSefaz::validarPedidosSemConsulta() {
    constexpr const char* kSemPermissao = "Usuário sem permissão para Liberar Romaneio";
    if (!TemDireitoDeLiberar(base::trimSpaces(U_QUARN::UsuarioAtual()))) {
        ui::messageDlg(kSemPermissao, ui::MessageKind::Warning, ui::Buttons::OK);
        throw ui::Abort();
    }
    bool conectou = false;
    std::string quemConfirmou;
    try {
        auto login = ui::makeForm<U_ExpedicaoLogin::TF_ExpedicaoLogin>("F_ExpedicaoLogin");
        login->showModal();
        // Copied out because the login form is destroyed at the end of this block.
        conectou = login->Conectou;
        quemConfirmou = login->UsuarioConectado;
    } catch (const std::exception&) {
        throw ui::Abort();
    }
    // The person who confirms needs the right as well, not only the session's user.
    if (conectou && !TemDireitoDeLiberar(quemConfirmou)) {
        ui::messageDlg(kSemPermissao, ui::MessageKind::Warning, ui::Buttons::OK);
        throw ui::Abort();
    }
    return conectou;
}

}  // namespace U_ExpedicaoNovoConsultaClienteSefaz
