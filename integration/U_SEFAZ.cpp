#include "integration/U_SEFAZ.h"

#include <atomic>
#include <stdexcept>

#include "framework/Rotinas.h"
#include "framework/U_QUARN.h"
#include "integration/U_CEP.h"
#include "platform/ui/Error.h"
#include "platform/ui/Interaction.h"
#include "platform/ui/Application.h"
#include "platform/ui/Builder.h"
#include "platform/web/Errors.h"

namespace U_SEFAZ {

namespace {

std::atomic<long> tempoLimiteDeTeste{0};

constexpr const char* kUFs[] = {"AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "GO", "MA", "MG", "MS", "MT", "PA",
                                "PB", "PE", "PI", "PR", "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO"};

std::string Trim(const std::string& s) {
  const auto first = s.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

// A dash before the sixth character of a non-empty postal code.
std::string ComTraco(const std::string& cep) {
  if (cep.empty()) return cep;
  if (cep.size() < 5) return cep;
  return cep.substr(0, 5) + "-" + cep.substr(5);
}

// Every occurrence of `alvo` removed, ignoring case.
std::string RemoveSemCaixa(std::string texto, const std::string& alvo) {
  auto baixa = [](std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
  };
  const std::string a = baixa(alvo);
  for (std::size_t p = baixa(texto).find(a); p != std::string::npos; p = baixa(texto).find(a, p)) texto.erase(p, alvo.size());
  return texto;
}

// The city of a block: its decoded xMun, else (empty or "-") the description of the city
// table for its cMun and UF. `bloco` is where both tests look.
std::string Cidade(const std::string& bloco, const std::string& uf) {
  std::string cidade;
  if (FindString("<xMun>", bloco)) cidade = DecodificaHtml(GetValueTag("xMun", bloco));
  if ((cidade.empty() || cidade == "-") && FindString("<cMun>", bloco)) {
    auto q = U_QUARN::QueryTemporaria();
    q->sql().setLines({"SELECT DESCRICAO FROM QUARN_FIN.CIDADE", " WHERE CODIGO_MUNICIPIO_IBGE = :CODIGO AND UF = :UF"});
    q->paramByName("CODIGO").setAsString(GetValueTag("cMun", bloco));
    q->paramByName("UF").setAsString(uf);
    q->open();
    cidade = q->isEmpty() ? std::string() : q->fieldByName("DESCRICAO").asString();
  }
  return cidade;
}

std::string EnderecoDoBloco(const std::string& bloco) {
  std::string endereco = DecodificaHtml(GetValueTag("xLgr", bloco));
  const std::string complemento = DecodificaHtml(GetValueTag("xCpl", bloco));
  if (!complemento.empty()) endereco += ", " + complemento;
  return endereco;
}

}  // namespace

TF_SEFAZ::TF_SEFAZ() {
  setCaption("Consulta Cadastro");
  setBorderStyle(ui::BorderStyle::Single);
  setHeight(260);
  LTipoDocumento = ui::add<ui::Label>(*this, "LTipoDocumento").parent(*this);
  edDocumento = ui::add<ui::Edit>(*this, "edDocumento").parent(*this).with([](ui::Edit& e) { e.setReadOnly(true); });
  cmbUF = ui::add<ui::ComboBox>(*this, "cmbUF").parent(*this).with([](ui::ComboBox& c) {
    c.setStyle(ui::ComboStyle::DropDownList);
    for (const char* uf : kUFs) c.addItem(uf);
  });
  cmbUF->onKeyPress.bind(this, &TF_SEFAZ::cmbUFKeyPress);
  LProgresso = ui::add<ui::Label>(*this, "LProgresso").parent(*this)
                   .caption("Selecione a UF do cadastro que deseja consultar e clique em \"Prosseguir\".")
                   .fontColor(ui::colors::Blue);
  cxButton1 = ui::add<ui::CxButton>(*this, "cxButton1").parent(*this).caption("&Prosseguir")
                  .onClick(this, &TF_SEFAZ::cxButton1Click);
  Panel1 = ui::add<ui::Panel>(*this, "Panel1").parent(*this).size(400, 120);
  L_nome = ui::add<ui::Label>(*this, "L_nome").parent(*Panel1);
  R_endereco1 = ui::add<ui::RadioButton>(*this, "R_endereco1").parent(*Panel1).with([](ui::RadioButton& r) { r.setChecked(true); });
  R_endereco2 = ui::add<ui::RadioButton>(*this, "R_endereco2").parent(*Panel1);
  L_cep = ui::add<ui::Label>(*this, "L_cep").parent(*Panel1);
  b_confirmar = ui::add<ui::CxButton>(*this, "b_confirmar").parent(*Panel1).caption("C&onfirmar")
                    .onClick(this, &TF_SEFAZ::b_confirmarClick);
  onCreate.bind(this, &TF_SEFAZ::FormCreate);
  onShow.bind(this, &TF_SEFAZ::FormShow);
  onDestroy.bind(this, &TF_SEFAZ::FormDestroy);
  web::HttpClientOptions opcoes;
  opcoes.readTimeout = std::chrono::milliseconds(tempoLimiteDeTeste > 0 ? tempoLimiteDeTeste.load() : 12000);
  opcoes.connectTimeout = opcoes.readTimeout;
  IdHTTP1 = std::make_unique<web::HttpClient>(opcoes);
}

TF_SEFAZ::~TF_SEFAZ() = default;

void TF_SEFAZ::testing_defineTempoLimite(std::chrono::milliseconds tempo) {
  tempoLimiteDeTeste = static_cast<long>(tempo.count());
}

void TF_SEFAZ::Progresso(const std::string& texto) {
  LProgresso->setCaption(texto);
  if (ui::Application* app = ui::Application::currentOrNull()) app->processMessages();
}

void TF_SEFAZ::Inicializa(double) {
  XMLCadastro = TXMLCadastro{};
  _Resultado = -1;
}

std::string TF_SEFAZ::NomeDocumento() const {
  switch (_TipoDocumento) {
    case TTipoDocumentoConsulta::tdCNPJ: return "CNPJ";
    case TTipoDocumentoConsulta::tdIE: return "IE";
    case TTipoDocumentoConsulta::tdCPF: return "CPF";
  }
  return "CNPJ";
}

void TF_SEFAZ::ConsultaManagerEDoc(const std::string& CNPJ, const std::string& UF, TXMLCadastro& cadastro) {
  auto q = U_QUARN::QueryTemporaria();
  q->sql().setLines({"SELECT P.EDOC_HOST, P.EDOC_PORTA, P.EDOC_GRUPO, P.EDOC_USUARIO, P.EDOC_SENHA, E.CGC",
                     "  FROM QUARN_NFE.PARAMETROS P",
                     "  JOIN QUARN_FIS.EMPRESA E ON E.CODIGO_EMPRESA = P.CODIGO_EMPRESA",
                     " WHERE P.CODIGO_EMPRESA = QUARN.PKG_QUARN.GET_EMPRESA"});
  q->open();
  if (q->isEmpty()) {
    cadastro.SituacaoCadastro.clear();
    cadastro.SituacaoRetorno.clear();
    cadastro.MotivoRetorno = "Parametros NFE não configurado para a empresa";
    return;
  }
  const std::string host = q->fieldByName("EDOC_HOST").asString();
  const std::string porta = q->fieldByName("EDOC_PORTA").asString();
  const std::string grupo = q->fieldByName("EDOC_GRUPO").asString();
  const std::string usuario = q->fieldByName("EDOC_USUARIO").asString();
  const std::string senha = q->fieldByName("EDOC_SENHA").asString();
  const std::string cnpjEmpresa = q->fieldByName("CGC").asString();
  q->close();
  const std::string base = Trim(host).rfind("http", 0) == 0 ? host + ":" + porta : "http://" + host + ":" + porta;

  q->sql().setText("select xml from QUARN.CACHE_CADASTRO where cnpj = :pCNPJ and uf = :pUF and data >= (sysdate - 1)");
  q->paramByName("pCNPJ").setAsString(CNPJ);
  q->paramByName("pUF").setAsString(UF);
  q->open();
  std::string resposta;
  bool noCache = false;
  if (!q->isEmpty()) {
    resposta = q->fieldByName("XML").asString();
    noCache = !GetValueTag("cStat", resposta).empty();
  }
  q->close();

  web::HttpRequest requisicao;
  requisicao.method = web::HttpMethod::Get;
  requisicao.headers = {{"encode", "true"},
                        {"cnpj", cnpjEmpresa},
                        {"grupo", grupo},
                        {"Accept", "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8"}};
  requisicao.basic = web::BasicCredentials{usuario, senha};
  try {
    if (!noCache) {
      requisicao.url = base + "/ManagerAPIWeb/nfe/conscad?grupo=" + web::percentEncode(grupo) +
                       "&cnpj=" + web::percentEncode(cnpjEmpresa) + "&CNPJConsCad=" + web::percentEncode(CNPJ) +
                       "&UF=" + web::percentEncode(UF);
      const web::HttpResponse http = IdHTTP1->send(requisicao);
      if (http.status < 200 || http.status > 299)
        throw std::runtime_error("HTTP/1.1 " + std::to_string(http.status));
      resposta = http.body;
      if (resposta.size() <= 4000 && !GetValueTag("cStat", resposta).empty()) {
        auto grava = U_QUARN::QueryTemporaria();
        grava->sql().setLines({"BEGIN", "  delete QUARN.CACHE_CADASTRO where data <= trunc(sysdate-2);",
                               "  delete QUARN.CACHE_CADASTRO where cnpj = :pCNPJ and uf= :pUF;",
                               "  insert into QUARN.CACHE_CADASTRO(cnpj, uf, xml) values (:pCNPJ, :pUF, :pXML);", "END;"});
        grava->paramByName("pCNPJ").setAsString(CNPJ);
        grava->paramByName("pUF").setAsString(UF);
        grava->paramByName("pXML").setAsString(resposta);
        grava->execSql();
      }
    }
    cadastro.XML = resposta;
    if (FindString("EXCEPTION", resposta) || FindString("EspdManNFeException", resposta)) {
      cadastro.SituacaoCadastro.clear();
      cadastro.SituacaoRetorno.clear();
      std::string motivo = resposta;
      for (const char* alvo : {"EspdManNFeException", "EXCEPTION", "|", ";"}) motivo = RemoveSemCaixa(motivo, alvo);
      cadastro.MotivoRetorno = motivo;
      return;
    }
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
    cadastro.CEP = Rotinas::SoNumeros(GetValueTag("CEP", bloco));
    cadastro.Cidade.clear();
    if (FindString("<xMun>", resposta)) cadastro.Cidade = DecodificaHtml(GetValueTag("xMun", bloco));
    if ((cadastro.Cidade.empty() || cadastro.Cidade == "-") && FindString("<cMun>", resposta)) {
      auto c = U_QUARN::QueryTemporaria();
      c->sql().setLines({"SELECT DESCRICAO FROM QUARN_FIN.CIDADE", " WHERE CODIGO_MUNICIPIO_IBGE = :CODIGO AND UF = :UF"});
      c->paramByName("CODIGO").setAsString(GetValueTag("cMun", bloco));
      c->paramByName("UF").setAsString(cadastro.UF);
      c->open();
      cadastro.Cidade = c->isEmpty() ? std::string() : c->fieldByName("DESCRICAO").asString();
    }
  } catch (const std::exception& e) {
    cadastro.SituacaoCadastro.clear();
    cadastro.SituacaoRetorno.clear();
    cadastro.MotivoRetorno = e.what();
  }
}

int TF_SEFAZ::ConsultaCNPJ(double CodigoEmpresa, const std::string& CNPJ, const std::string& UF) {
  Progresso("Incializando variáveis de ambiente");
  Inicializa(CodigoEmpresa);
  _TipoDocumento = TTipoDocumentoConsulta::tdCNPJ;
  _Documento = CNPJ;
  Progresso("Manager eDoc Consultando Sefaz");
  TXMLCadastro cadastro;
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
  auto mostra = [this] {
    L_nome->setCaption(XMLCadastro.Nome);
    R_endereco1->setCaption(XMLCadastro.Endereco + " " + XMLCadastro.Numero + " " + XMLCadastro.Bairro + " " +
                            XMLCadastro.Cidade + "-" + XMLCadastro.UF);
    L_cep->setCaption(XMLCadastro.CEP);
  };
  if (XMLCadastro.SituacaoRetorno == "111") {
    const std::string xml = XMLCadastro.XML, stat = XMLCadastro.SituacaoRetorno, motivo = XMLCadastro.MotivoRetorno;
    XMLCadastro = cadastro;
    XMLCadastro.XML = xml;
    XMLCadastro.SituacaoRetorno = stat;
    XMLCadastro.MotivoRetorno = motivo;
    XMLCadastro.CEP = ComTraco(XMLCadastro.CEP);
    mostra();
    _Resultado = XMLCadastro.SituacaoCadastro == "1" ? 0 : 1;
    return _Resultado;
  }
  if (XMLCadastro.SituacaoRetorno == "112") {
    auto q = U_QUARN::QueryTemporaria();
    q->sql().setLines({"SELECT QUARN.SO_NUMERO(INSCRICAO_ESTADUAL) IE FROM QUARN_FIN.CLIENTE",
                       " WHERE QUARN.SO_NUMERO(CGC) = QUARN.SO_NUMERO(:CNPJ)", " ORDER BY CODIGO_CLIENTE"});
    q->paramByName("CNPJ").setAsString(CNPJ);
    q->open();
    const std::string ieCliente = q->isEmpty() ? std::string() : q->fieldByName("IE").asString();
    q->close();
    const std::string& xml = XMLCadastro.XML;
    int resultado = -1;
    for (std::size_t p = xml.find("<infCad>"); p != std::string::npos;) {
      const auto fim = xml.find("</infCad>", p);
      if (fim == std::string::npos) break;
      const std::string bloco = xml.substr(p, fim + 9 - p);
      XMLCadastro.SituacaoCadastro = GetValueTag("cSit", bloco);
      XMLCadastro.Nome = DecodificaHtml(GetValueTag("xNome", bloco));
      XMLCadastro.Fantasia = DecodificaHtml(GetValueTag("xFant", bloco));
      XMLCadastro.CNPJ = GetValueTag("CNPJ", bloco);
      XMLCadastro.IE = GetValueTag("IE", bloco);
      XMLCadastro.RegimeApuracao = GetValueTag("xRegApur", bloco);
      XMLCadastro.CNAE = GetValueTag("CNAE", bloco);
      XMLCadastro.UF = GetValueTag("UF", bloco);
      if (FindString("<ender>", bloco)) {
        XMLCadastro.Endereco = EnderecoDoBloco(bloco);
        XMLCadastro.Numero = GetValueTag("nro", bloco);
        XMLCadastro.Bairro = DecodificaHtml(GetValueTag("xBairro", bloco));
        XMLCadastro.Cidade = Cidade(bloco, XMLCadastro.UF);
        XMLCadastro.CEP = ComTraco(GetValueTag("CEP", bloco));
        mostra();
      }
      resultado = XMLCadastro.SituacaoCadastro == "1" ? 0 : 1;
      if (XMLCadastro.IE == ieCliente || resultado == 0) break;
      p = xml.find("<infCad>", fim);
    }
    _Resultado = resultado;
    return _Resultado;
  }
  _Resultado = -1;
  return _Resultado;
}

}  // namespace U_SEFAZ

// ---- The interactive dialog ----

namespace U_SEFAZ {

void TF_SEFAZ::FormCreate(ui::Component*) {
  v_Height = height();
  // Owned by the application, unnamed: every consult object has its own.
  if (ui::Application* app = ui::Application::currentOrNull()) _F_CEP = &ui::createForm<U_CEP::TF_CEP>(*app, "");
}

void TF_SEFAZ::FormDestroy(ui::Component*) {
  if (_F_CEP != nullptr && _F_CEP->owner() != nullptr) _F_CEP->owner()->destroyComponent(*_F_CEP);
  _F_CEP = nullptr;
}

void TF_SEFAZ::FormShow(ui::Component*) {
  LTipoDocumento->setCaption(NomeDocumento());
  edDocumento->setText(_Documento);
  setHeight(v_Height - Panel1->height());
  Panel1->setVisible(false);
}

void TF_SEFAZ::cmbUFKeyPress(ui::Component*, char32_t& key) { key = 0; }

int TF_SEFAZ::ConsultaNovoCNPJ(double CodigoEmpresa, const std::string& CNPJ) {
  _CodigoEmpresa = CodigoEmpresa;
  _TipoDocumento = TTipoDocumentoConsulta::tdCNPJ;
  _Documento = CNPJ;
  showModal();
  return _Resultado;
}

void TF_SEFAZ::cxButton1Click(ui::Component*) {
  const std::string uf = cmbUF->itemIndex() >= 0 ? cmbUF->items()[static_cast<std::size_t>(cmbUF->itemIndex())] : "";
  _Resultado = ConsultaCNPJ(_CodigoEmpresa, _Documento, uf);
  if (_Resultado == 0 || _Resultado == 1) {
    Progresso("Validando CEP...");
    if (!XMLCadastro.CEP.empty() && _F_CEP != nullptr) {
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
          R_endereco2->setCaption(_F_CEP->Dados.Endereco + " " + _F_CEP->Dados.Bairro + " " + _F_CEP->Dados.Municipio +
                                  "-" + _F_CEP->Dados.UF);
          _Resultado = 0;
          break;
        case 9:
          LProgresso->setCaption(
              "Problema de comunicação com WebService CEP. Verifique sua conexão com a Internet e tente consultar "
              "novamente.");
          _Resultado = 9;
          break;
        default: break;
      }
    }
  }
  switch (_Resultado) {
    case 0:
    case 1:
    case 3:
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
        throw ui::Abort();
      }
      setModalResult(ui::ModalResult::Cancel);
      break;
    default: break;
  }
}

void TF_SEFAZ::b_confirmarClick(ui::Component*) {
  if (R_endereco2->isChecked() && _F_CEP != nullptr) {
    XMLCadastro.Endereco = _F_CEP->Dados.Endereco;
    XMLCadastro.Bairro = _F_CEP->Dados.Bairro;
    XMLCadastro.Cidade = _F_CEP->Dados.Municipio;
    XMLCadastro.UF = _F_CEP->Dados.UF;
    XMLCadastro.Numero.clear();
  }
  setModalResult(ui::ModalResult::OK);
}

}  // namespace U_SEFAZ
