#include "integration/U_ExpedicaoNovoConsultaClienteSefaz.h"

#include <cmath>
#include <cstdio>

#include "framework/U_QUARN.h"
#include "integration/U_ExpedicaoLogin.h"
#include "platform/ui/Builder.h"
#include "platform/ui/Error.h"
#include "platform/ui/Interaction.h"

namespace U_ExpedicaoNovoConsultaClienteSefaz {

namespace {

constexpr const char* kBorda = "+--------+-------------------------------+-----------------+------------+";
constexpr ui::Color kVerde = ui::colors::Green;  // RGB 0, 128, 0
constexpr ui::Color kVermelho = ui::colors::Red;  // RGB 255, 0, 0
constexpr ui::Color kPreto = ui::colors::Black;

std::string Alinhado8(double numero) {
  char texto[32];
  std::snprintf(texto, sizeof texto, "%8lld", static_cast<long long>(std::llround(numero)));
  return texto;
}

std::string Numero(double v) { return std::to_string(static_cast<long long>(std::llround(v))); }

// The answer as a text file: line breaks made CR LF and a final CR LF.
std::string ComoArquivo(const std::string& texto) {
  std::string out;
  for (std::size_t i = 0; i < texto.size(); ++i) {
    if (texto[i] == '\r') {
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
// the date, otherwise no file.
void GravaOcorrenciaConsultaSefaz(const std::string& cnpj, const std::string& historico, const std::string& resposta,
                                  double cliente) {
  auto q = U_QUARN::QueryTemporaria();
  q->sql().setLines({"INSERT INTO QUARN_FIN.OCORRENCIA_CLIENTE (SEQUENCIAL_OCORRENCIA_CLIENTE, CODIGO_CLIENTE, DATA,",
                     "  TIPO_CONSULTA, TIPO_OCORRENCIA, HISTORICO, DATA_CRIACAO, USUARIO, NOME_ARQUIVO, ARQUIVO)",
                     "VALUES (QUARN_FIN.SQ_OCORRENCIA_CLIENTE.NEXTVAL, :CLIENTE, SYSDATE, 'Z', 0, :HISTORICO, SYSDATE, USER,",
                     resposta.empty() ? "  NULL, NULL)" : "  :CGC || TO_CHAR(SYSDATE, 'DDMMYYYY') || '.xml', :ARQUIVO)"});
  q->paramByName("CLIENTE").setAsFloat(cliente);
  q->paramByName("HISTORICO").setAsString(historico);
  if (!resposta.empty()) {
    q->paramByName("CGC").setAsString(cnpj);
    q->paramByName("ARQUIVO").setAsMemo(ComoArquivo(resposta));
  }
  q->execSql();
}

void BloqueiaClienteInativoSefaz(double cliente) {
  auto q = U_QUARN::QueryTemporaria();
  q->sql().setLines({"INSERT INTO QUARN_FIN.HISTORICO_BLOQUEIO_CLIENTE (ID_HISTORICO_BLOQUEIO, DATA, MOTIVO, TIPO,",
                     "  CODIGO_CLIENTE, USUARIO, TIPO_MOTIVO)",
                     "VALUES (QUARN_FIN.SQ_HISTORICO_BLOQUEIO_CLIENTE.NEXTVAL, SYSDATE, 'NEGATIVADO - INATIVO NA SEFAZ', 'B',",
                     "  :CLIENTE, USER, 7)"});
  q->paramByName("CLIENTE").setAsFloat(cliente);
  q->execSql();
}

void AtualizaSituacaoSefazPedido(const std::string& letra, int tipo, double pedido) {
  auto q = U_QUARN::QueryTemporaria();
  q->sql().setLines({"UPDATE QUARN_VEN.PEDIDO",
                     "   SET SITUACAO_SEFAZ_EXPEDICAO = CASE WHEN :TIPO = 1 THEN :LETRA ELSE SITUACAO_SEFAZ_EXPEDICAO END,",
                     "       SITUACAO_SEFAZ_REMESSA = CASE WHEN :TIPO = 2 THEN :LETRA ELSE SITUACAO_SEFAZ_REMESSA END",
                     " WHERE SEQUENCIAL_PEDIDO = :PEDIDO"});
  q->paramByName("TIPO").setAsInteger(tipo);
  q->paramByName("LETRA").setAsString(letra);
  q->paramByName("PEDIDO").setAsFloat(pedido);
  q->execSql();
}

bool TemDireitoDeLiberar(const std::string& usuario) {
  auto q = U_QUARN::QueryTemporaria();
  q->sql().setText("SELECT LIBERA_PEDIDO_SEM_SINTEGRA FROM QUARN_RH.FUNCIONARIO WHERE USERNAME = :USUARIO");
  q->paramByName("USUARIO").setAsString(usuario);
  q->open();
  return !q->isEmpty() && !q->field(0).isNull() && q->field(0).asFloat() == 1;
}

std::string Trim(const std::string& s) {
  const auto first = s.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

}  // namespace

TF_ExpedicaoNovoConsultaClienteSefaz::TF_ExpedicaoNovoConsultaClienteSefaz() {
  setCaption("Consulta Cliente Sefaz");
  setBorderStyle(ui::BorderStyle::Single);
  lblConsultandoRomaneio = ui::add<ui::Label>(*this, "lblConsultandoRomaneio").parent(*this).bold()
                               .fontColor(ui::colors::Navy);
  barraProgressoConsulta = ui::add<ui::ProgressBar>(*this, "barraProgressoConsulta").parent(*this);
  redtResultado = ui::add<ui::RichEdit>(*this, "redtResultado").parent(*this).with([](ui::RichEdit& r) {
    r.setReadOnly(true);
    ui::Font fonte = r.font();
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
  FSEFAZ = &ui::createForm<U_SEFAZ::TF_SEFAZ>(*this, "FSEFAZ");
}

void TF_ExpedicaoNovoConsultaClienteSefaz::FormDestroy(ui::Component* sender) {
  TF_Single_Form5::FormDestroy(sender);
  if (FSEFAZ != nullptr) {
    U_SEFAZ::TF_SEFAZ* consulta = FSEFAZ;
    FSEFAZ = nullptr;
    destroyComponent(*consulta);
  }
}

void TF_ExpedicaoNovoConsultaClienteSefaz::FormShow(ui::Component* sender) {
  TF_Single_Form5::FormShow(sender);
  LimpaConsulta();
}

void TF_ExpedicaoNovoConsultaClienteSefaz::FormActivate(ui::Component*) { executaConsultaSefaz(); }

void TF_ExpedicaoNovoConsultaClienteSefaz::LimpaConsulta() {
  barraProgressoConsulta->setPosition(0);
  lblConsultandoRomaneio->setCaption("");
  redtResultado->clear();
}

void TF_ExpedicaoNovoConsultaClienteSefaz::AdicionaLinhaRelatorio(const std::string& linha, ui::Color cor,
                                                                  ui::TextStyle estilo) {
  redtResultado->appendLine(linha, cor, estilo);
}

void TF_ExpedicaoNovoConsultaClienteSefaz::gerenciaConsultaClienteSefaz(double romaneio) {
  romaneioConsulta = romaneio;
  if (RomaneioExigeConsultaSefaz(romaneio)) {
    showModal();
  } else {
    bloqueado = false;
    qtdeNaoConsultado = 0;
  }
}

void TF_ExpedicaoNovoConsultaClienteSefaz::executaConsultaSefaz() { ConsultaSefazRomaneio(romaneioConsulta); }

bool TF_ExpedicaoNovoConsultaClienteSefaz::RomaneioExigeConsultaSefaz(double romaneio) {
  auto q = U_QUARN::QueryTemporaria();
  q->sql().setLines({"SELECT NVL(SUM(NVL(C.CONSULTA_SIT_CLIENTE_SEFAZ, 1)), 0) QUANTIDADE",
                     "  FROM QUARN_VEN.PEDIDO P",
                     "  JOIN QUARN_VEN.CATEGORIA_PEDIDO C ON C.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO",
                     " WHERE P.SEQUENCIAL_ROMANEIO = :ROMANEIO"});
  q->paramByName("ROMANEIO").setAsFloat(romaneio);
  q->open();
  return q->fieldByName("QUANTIDADE").asFloat() > 0;
}

std::string TF_ExpedicaoNovoConsultaClienteSefaz::RetornaTipoBloqueioCliente(double cliente) {
  auto q = U_QUARN::QueryTemporaria();
  q->sql().setLines({"SELECT TIPO FROM QUARN_FIN.HISTORICO_BLOQUEIO_CLIENTE", " WHERE CODIGO_CLIENTE = :CLIENTE",
                     " ORDER BY DATA DESC, ID_HISTORICO_BLOQUEIO DESC"});
  q->paramByName("CLIENTE").setAsFloat(cliente);
  q->open();
  return q->isEmpty() ? std::string("N") : q->fieldByName("TIPO").asString();
}

void TF_ExpedicaoNovoConsultaClienteSefaz::ConsultaSefazRomaneio(double romaneio) {
  bloqueado = false;
  qtdeNaoConsultado = 0;
  sMsg.clear();
  auto q = U_QUARN::QueryTemporaria();
  const char* juncoes =
      "  FROM QUARN_VEN.PEDIDO P"
      "  JOIN QUARN_VEN.CATEGORIA_PEDIDO C ON C.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO"
      "  JOIN QUARN_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO";
  const char* colunas =
      "P.CODIGO_EMPRESA, CL.CODIGO_CLIENTE, CL.CGC, CL.UF,"
      " SUBSTR(RPAD(nvl(CL.NOME_FANTAZIA, ' '), 22, ' '), 1, 22) NOME_FANTASIA, CL.TIPO_PESSOA";
  const char* local = " AND ((R.LOCAL_EXPEDICAO = 'M' AND P.LOCAL_EXPEDICAO = 'L') OR R.LOCAL_EXPEDICAO <> 'M')";
  q->sql().setText(std::string("SELECT P.SEQUENCIAL_PEDIDO, 1 TIPO_CONSULTA, ") + colunas + juncoes +
                   "  JOIN QUARN_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = P.CODIGO_CLIENTE"
                   " WHERE P.SEQUENCIAL_ROMANEIO = :ROMANEIO AND NVL(C.CONSULTA_SIT_CLIENTE_SEFAZ, 1) = 1" +
                   local + " UNION SELECT P.SEQUENCIAL_PEDIDO, 2 TIPO_CONSULTA, " + colunas + juncoes +
                   "  JOIN QUARN_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = P.CODIGO_CLIENTE_REMESSA"
                   " WHERE P.SEQUENCIAL_ROMANEIO = :ROMANEIO AND NVL(C.GERAR_NOTA_REMESSA, 0) = 1"
                   " AND P.CODIGO_CLIENTE_REMESSA IS NOT NULL" + local);
  q->paramByName("ROMANEIO").setAsFloat(romaneio);
  q->open();
  if (q->isEmpty()) {
    redtResultado->replaceText("NÃO EXISTEM PEDIDOS PARA CONSULTAR");
    return;
  }
  barraProgressoConsulta->setMax(q->recordCount());
  lblConsultandoRomaneio->setCaption("Consultando o Romaneio... " + Numero(romaneio));
  AdicionaLinhaRelatorio(kBorda, kPreto);
  AdicionaLinhaRelatorio("| PEDIDO | CLIENTE                       | SITUAÇÃO SEFAZ  |  BLOQUEADO |", kPreto);
  AdicionaLinhaRelatorio(kBorda, kPreto);
  auto adicionaBloqueado = [this](double cliente) { sMsg += (sMsg.empty() ? "" : "\r") + Numero(cliente); };
  for (q->first(); !q->eof(); q->next()) {
    barraProgressoConsulta->stepBy(1);
    const double pedido = q->fieldByName("SEQUENCIAL_PEDIDO").asFloat();
    const int tipo = static_cast<int>(q->fieldByName("TIPO_CONSULTA").asFloat());
    const double cliente = q->fieldByName("CODIGO_CLIENTE").asFloat();
    const std::string prefixo =
        "|" + Alinhado8(pedido) + "|" + Alinhado8(cliente) + "-" + q->fieldByName("NOME_FANTASIA").asString() + "|";
    const std::string tipoBloqueio = RetornaTipoBloqueioCliente(cliente);
    if (tipoBloqueio == "B") {
      AdicionaLinhaRelatorio(prefixo + " NAO CONSULTADO  |     SIM    |", kVermelho);
      bloqueado = true;
      adicionaBloqueado(cliente);
      continue;
    }
    if (q->fieldByName("TIPO_PESSOA").asString() != "J") {
      AtualizaSituacaoSefazPedido("H", tipo, pedido);
      AdicionaLinhaRelatorio(prefixo + " HABILITADO      |     NÃO    |", kVerde);
      continue;
    }
    try {
      const std::string cgc = q->fieldByName("CGC").asString();
      const int resultado = FSEFAZ->ConsultaCNPJ(q->fieldByName("CODIGO_EMPRESA").asFloat(), cgc,
                                                 q->fieldByName("UF").asString());
      const std::string resposta = FSEFAZ->XMLCadastro.XML;
      switch (resultado) {
        case 0:
          GravaOcorrenciaConsultaSefaz(cgc, "Consulta Automática Sefaz", resposta, cliente);
          AtualizaSituacaoSefazPedido("H", tipo, pedido);
          AdicionaLinhaRelatorio(prefixo + " HABILITADO      |     NÃO    |", kVerde);
          break;
        case 1:
          GravaOcorrenciaConsultaSefaz(cgc, "Consulta Automática Sefaz", resposta, cliente);
          BloqueiaClienteInativoSefaz(cliente);
          AtualizaSituacaoSefazPedido("B", tipo, pedido);
          AdicionaLinhaRelatorio(prefixo + " BLOQUEADO       |     SIM    |", kVermelho);
          bloqueado = true;
          adicionaBloqueado(cliente);
          break;
        case -1:
          GravaOcorrenciaConsultaSefaz(cgc, "Consulta Automática Sefaz", resposta, cliente);
          AtualizaSituacaoSefazPedido("H", tipo, pedido);
          AdicionaLinhaRelatorio(prefixo + " ISENTO          |     NÃO    |", kVerde);
          break;
        case 2:
          GravaOcorrenciaConsultaSefaz(cgc, "Consulta Automática Sefaz", resposta, cliente);
          AtualizaSituacaoSefazPedido("H", tipo, pedido);
          AdicionaLinhaRelatorio(prefixo + "UF sem Webservice|     NÃO    |", kVerde);
          break;
        default:
          GravaOcorrenciaConsultaSefaz(cgc,
                                       "Não foi possível efetuar a consulta na Sefaz no momento da Expedição por "
                                       "problemas com conexão na Internet.",
                                       resposta, cliente);
          AtualizaSituacaoSefazPedido("N", tipo, pedido);
          AdicionaLinhaRelatorio(prefixo + " NAO CONSULTADO  |     NÃO    |", kPreto);
          qtdeNaoConsultado += 1;
          break;
      }
    } catch (const std::exception&) {
      AdicionaLinhaRelatorio("***ERRO NA CONSULTA A SEFAZ***", kVermelho);
    }
  }
  AdicionaLinhaRelatorio(kBorda, kPreto);
}

bool TF_ExpedicaoNovoConsultaClienteSefaz::validarPedidosSemConsulta() {
  constexpr const char* kSemPermissao = "Usuário sem permissão para Liberar Romaneio";
  if (!TemDireitoDeLiberar(Trim(U_QUARN::UsuarioAtual()))) {
    ui::messageDlg(kSemPermissao, ui::MessageKind::Warning, ui::Buttons::OK);
    throw ui::Abort();
  }
  bool conectou = false;
  std::string quemConfirmou;
  try {
    auto login = ui::makeForm<U_ExpedicaoLogin::TF_ExpedicaoLogin>("F_ExpedicaoLogin");
    login->showModal();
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
