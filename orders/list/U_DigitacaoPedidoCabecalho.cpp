// The order header's events besides its checks: the number and defaults of a new header with its
// numbering occurrence and the two warnings, the delivery window after the post, the deletion of
// the reserved numbers with the header, the taxpayer consults and the reserved invoice number.
// The checks themselves are in U_DigitacaoPedidoVerificacoes.cpp.

#include <cmath>
#include <exception>

#include "framework/U_QUARN.h"
#include "integration/U_SEFAZ.h"
#include "orders/editing/U_DigitacaoPedidoDetalhe.h"
#include "orders/list/CabecalhoPedido.h"
#include "orders/list/SqlCabecalho.h"
#include "orders/list/U_DigitacaoPedido.h"
#include "platform/data/FormatSettings.h"
#include "platform/ui/Error.h"

namespace orders::cabecalho {

// Leaves by throwing ui::Abort, so control never comes back to the caller. VerificaJanelaEntrega
// and geraRegistroNumeroReservado have no return after their calls because of this; without the
// throw the latter would go on to its insert.
void Recusa(const std::string& texto, ui::MessageKind tipo) {
    ui::messageDlg(texto, tipo, ui::Buttons::OK);
    throw ui::Abort();
}

}  // namespace orders::cabecalho

namespace U_DigitacaoPedido {

using namespace orders::cabecalho;
using U_DigitacaoPedidoDetalhe::F_DigitacaoPedidoDetalhe;

namespace {

// Drops the time of day, which is the fraction of the day count: 45000.75 becomes 45000.0. Dates
// cut this way can be compared as whole days.
data::DateTime Dia(data::DateTime d) {
    return data::DateTime{std::floor(d.days)};
}

}  // namespace

// Finds each header column by name once and keeps its pointer. The kept pointers hold only for the
// set of fields they came from, so a change in the table's stamp empties the cache before any of
// them is used again.
data::Field& TF_DigitacaoPedido::Cabecalho(const char* coluna) const {
    if (camposCabecalhoStamp_ != MainTable.fieldsStamp()) {
        camposCabecalho_.clear();
        camposCabecalhoStamp_ = MainTable.fieldsStamp();
    }
    // The index creates a null entry for a column not asked for yet. Because campo is a reference
    // to that entry, the assignment below fills the cache itself.
    data::Field*& campo = camposCabecalho_[coluna];
    if (campo == nullptr) campo = &MainTable.fieldByName(coluna);
    return *campo;
}

bool TF_DigitacaoPedido::Inserindo() const {
    return MainTable.state() == data::DatasetState::Insert;
}

// Compares with the old value only in Edit state. A header being inserted therefore answers false
// for every column, and a caller that cares about new headers must ask Inserindo as well.
bool TF_DigitacaoPedido::Mudou(const char* coluna) const {
    if (MainTable.state() != data::DatasetState::Edit) return false;
    const data::Field& f = Cabecalho(coluna);
    return !(f.value() == f.oldValue());
}

// A set vSelecao would make MainTableAfterPost return at once. Clearing it here lets the post of
// this edit run in full, unless the flag is set again before then.
void TF_DigitacaoPedido::MainTableBeforeEdit(data::Dataset&) {
    vSelecao = false;
}

// The number is drawn first because both the initial values and the occurrence row take it. The
// company is read once and passed on, so the sequence, the header and the occurrence all refer to
// the same one.
void TF_DigitacaoPedido::MainTableAfterInsert(data::Dataset&) {
    const FechaConsultas fecha{consultas_};
    U_DigitacaoPedidoDetalhe::vIndiceDolar = 0;
    vExibirQtdeNegociadaMixProduto = false;
    vQtdeNegociadaPorItem = false;
    const data::Variant empresa = EmpresaSelecionada();
    const double numero = NumeraNovoPedido(empresa);
    AtribuiSelecaoDaLista(empresa);
    AtribuiValoresIniciais(numero);
    // Written at once, outside the order's save: the number stays accounted for even when the
    // order is never saved.
    if (v_controla_numeracao_pedido == 1)
        consultas_.Executa(SqlCabecalho::InsereOcorrenciaPedido,
                           {{"SEQUENCIAL_PEDIDO", numero}, {"CODIGO_EMPRESA", empresa}});
    // The two warnings come last, with the header already filled. They show messages and change no
    // header column.
    verificaPedidoPedentes();
    verificaPedidoEntregaFutura();
}

// The company's own order sequence when it names one.
double TF_DigitacaoPedido::NumeraNovoPedido(const data::Variant& empresa) {
    const data::Variant sequencia =
        consultas_.Valor(SqlCabecalho::SequenciaPedido, {{"CODIGO_EMPRESA", empresa}});
    // A null or empty sequence name falls back to Quarn_Ven.SQ_Pedido. The number is written to
    // the header and also returned, so the caller needs no second read.
    const double numero = U_QUARN::ProximoSequencial(
        sequencia.isNullOrEmpty() ? "Quarn_Ven.SQ_Pedido" : sequencia.toText());
    Cabecalho("SEQUENCIAL_PEDIDO").setAsFloat(numero);
    return numero;
}

void TF_DigitacaoPedido::AtribuiSelecaoDaLista(const data::Variant& empresa) {
    Cabecalho("CODIGO_EMPRESA").setValue(empresa);
    Cabecalho("USUARIO_DIGITACAO").setAsString(U_QUARN::UsuarioAtual());
    Cabecalho("SEQUENCIAL_REGIAO_VENDA").setAsInteger(data::Variant(RegVenda()).toInteger());
    const std::string equipe = EqpVenda();
    // The team is taken only under the filter "E" and when its code is neither empty nor "0".
    // Otherwise the three team columns stay as the insert left them.
    if (vFiltro_digitacao_pedido == "E" && !equipe.empty() && equipe != "0") {
        Cabecalho("CODIGO_EQUIPE_VENDA").setAsString(equipe);
        Cabecalho("ID_EQUIPE_VENDA")
            .setValue(
                consultas_.Valor(SqlCabecalho::IdEquipeVenda, {{"CODIGO_EQUIPE_VENDA", equipe}}));
        Cabecalho("DESCRICAO_EQUIPE_VENDA").setAsString("-");
    }
}

// The server's clock is read once, so the dates below agree even around midnight. CRIACAO keeps
// the time of day, while DATA_CHEGADA and DATA_EMISSAO hold whole days.
void TF_DigitacaoPedido::AtribuiValoresIniciais(double numero) {
    const data::DateTime agora = U_QUARN::DataHoraServidor();
    const data::DateTime hoje = Dia(agora);
    Cabecalho("MERCADO").setAsString("I");
    Cabecalho("SITUACAO").setAsString("A");
    Cabecalho("DATA_CHEGADA").setAsDateTime(hoje);
    Cabecalho("CRIACAO").setAsDateTime(agora);
    // The issue date is the later of today and the list's date. With today at day 100, a list date
    // of 103 gives 103, one of 95 gives 100, and no date gives 100.
    const data::DateTime inicio = Dia(Data->date().value_or(hoje));
    Cabecalho("DATA_EMISSAO").setAsDateTime(hoje < inicio ? inicio : hoje);
    Cabecalho("PERCENTUAL_FATURAMENTO").setAsString("0");
    Cabecalho("PERCENTUAL_RECEBIMENTO").setAsString("0");
    Cabecalho("NUMERO_PEDIDO").setAsString(data::Variant(numero).toText());
    Cabecalho("REGIAO_VENDA").setAsString(lbRegiaoVenda->caption());
    Cabecalho("TIPO_FRETE").setAsString("C");
    for (const char* coluna : {"ORDEM_CARREGAMENTO", "DESCONTO_PROMOCIONAL", "DESCONTO_ESPECIAL",
                               "DESCONTO_DUPLICATA", "PEDIDO_PLATAFORMA", "VALOR_FRETE",
                               "DISTRIBUICAO_REDE", "FECHADO", "COBRAR_FRETE_VENDA", "REENTREGA"})
        Cabecalho(coluna).setAsInteger(0);
    Cabecalho("SITUACAO_PED").setAsString("Incompleto");
    // With no company row there is no field value to take, so the column is set to null.
    Cabecalho("CODIGO_MODALIDADE_FRETE")
        .setValue(Q_Empresa.isEmpty() ? data::Variant::null()
                                      : Q_Empresa.fieldByName("CODIGO_MODALIDADE_FRETE").value());
    Cabecalho("DESCRICAO_CARTAO_SITUACAO").setAsString("Aguardando geração do link.");
    // The client is preset only when origem is "BO" and the code is above zero. ORIGEM becomes "R"
    // for every "BO" header, with or without that client.
    if (origem == "BO" && CODIGO_CLIENTE_REFATURAMENTO > 0)
        Cabecalho("CODIGO_ENTIDADE_CLIENTE").setAsFloat(CODIGO_CLIENTE_REFATURAMENTO);
    if (origem == "BO") Cabecalho("ORIGEM").setAsString("R");
}

// Opens the parameters itself when needed, so it does not depend on who ran before. A missing
// parameter row, or a value other than 1, ends it before the pending orders are queried.
void TF_DigitacaoPedido::verificaPedidoPedentes() {
    if (!Q_Parametros.isActive()) AbreParametros();
    if (Q_Parametros.isEmpty() ||
        Q_Parametros.fieldByName("EMITIR_ALERTA_PEDIDO_PENDENTE").asInteger() != 1)
        return;
    data::Query& q =
        consultas_.Abre(SqlCabecalho::PedidosPendentes, {{"CODIGO_EMPRESA", EmpresaSelecionada()}});
    if (q.isEmpty()) return;
    std::string texto =
        "Atenção! Existem pedidos pendentes digitados em dias anteriores, verifique para atualizar "
        "as infromações.";
    // The second sentence is added only when this parameter is 1, with DIAS from the row the query
    // stands on: 5 reads "será cancelado em 5 dias!". Nothing is cancelled here.
    if (Q_Parametros.fieldByName("CANCELAR_AUT_PEDIDOS").asInteger() == 1)
        texto += " Não havendo atualizações o pedido será cancelado em " +
                 q.fieldByName("DIAS").value().toText() + " dias!";
    ui::messageDlg(texto, ui::MessageKind::Warning, ui::Buttons::OK);
}

void TF_DigitacaoPedido::verificaPedidoEntregaFutura() {
    if (!Q_Parametros.isActive()) AbreParametros();
    if (Q_Parametros.isEmpty() ||
        Q_Parametros.fieldByName("EMITIR_ALERT_PEDIDO_DT_FUTURA").asInteger() != 1)
        return;
    // A missing value counts as 0 here, so it gives no warning, just like a count of zero.
    if (consultas_
            .Valor(SqlCabecalho::PedidosEntregaFutura, {{"CODIGO_EMPRESA", EmpresaSelecionada()}})
            .toFloatOrZero() == 0)
        return;
    ui::messageDlg(
        "Atenção! Existem pedidos digitados em dias anteriores com data entrega futura, verifique "
        "os pedidos para "
        "evitar futuros problemas!",
        ui::MessageKind::Warning, ui::Buttons::OK);
}

// vSelecao works once: it is cleared and the whole handler skipped, the inherited part included. A
// false validarGravacaoPedido skips the same steps. Past both, the inherited handler runs before
// the detail form is touched, and that form may be absent.
void TF_DigitacaoPedido::MainTableAfterPost(data::Dataset& DataSet) {
    if (vSelecao) {
        vSelecao = false;
        return;
    }
    if (!validarGravacaoPedido) return;
    TF_EntryGrid5::MainTableAfterPost(DataSet);
    U_DigitacaoPedidoDetalhe::IFormularioPedido* form = F_DigitacaoPedidoDetalhe;
    if (form != nullptr) {
        form->FixaTabelaPreco();
        if (form->DataEntregaMarcada())
            VerificaJanelaEntrega();
        else
            form->FocaInicioDoPedido();
    }
    vSelecao = false;
}

// Both ends of the window are allowed. With issue day 100 and 10 calendar days the limit is 110: a
// delivery on 100 or 110 passes, 99 and 111 are refused. Without a parameter row the days are 0
// and only the issue date itself passes.
void TF_DigitacaoPedido::VerificaJanelaEntrega() {
    const int dias =
        Q_Parametros.isEmpty() ? 0 : Q_Parametros.fieldByName("DIAS_MAXIMO_ENTREGA").asInteger();
    const bool uteis = !Q_Parametros.isEmpty() &&
                       Q_Parametros.fieldByName("TIPO_DIAS_MAXIMO_ENTREGA").asString() == "U";
    const data::DateTime emissao = Cabecalho("DATA_EMISSAO").asDateTime();
    const data::DateTime limite =
        uteis ? DataLimiteDiasUteis(dias, emissao) : data::DateTime{emissao.days + dias};
    const data::Field& entrega = Cabecalho("DATA_ENTREGA");
    // An order without a delivery date has nothing to compare and is accepted.
    if (entrega.isNull()) return;
    if (entrega.asDateTime() > limite || emissao > entrega.asDateTime())
        Recusa("Data de Entrega ultrapassou o limite permitido de " + std::to_string(dias) +
                   " dias" + (uteis ? " úteis" : "") +
                   "! Verificar o Parametro \"Dias Máximo Entrega\" nos cadastro de Parametro "
                   "Comercial!",
               ui::MessageKind::Error);
}

// Asks the database for the day after d and goes on from the date it answers, so a postponed day
// shifts the following steps too. If day 11 is answered with 13, the next question is for 14. With
// 0 days the start date comes back and no query runs.
data::DateTime TF_DigitacaoPedido::DataLimiteDiasUteis(int dias, data::DateTime inicio) {
    data::DateTime d = inicio;
    for (int i = 0; i < dias; ++i) {
        data::Query& q = consultas_.Abre(
            SqlCabecalho::VencimentoProrrogado,
            {{"CODIGO_EMPRESA", Cabecalho("CODIGO_EMPRESA").value()},
             {"DATA", data::Variant(data::DateTime{d.days + 1}), data::FieldType::Date}});
        d = q.field(0).asDateTime();
    }
    return d;
}

// Runs before the delete because the order's number must be read while its row is still the
// current one.
void TF_DigitacaoPedido::MainTableBeforeDelete(data::Dataset&) {
    consultas_.Executa(SqlCabecalho::ExcluiNumeroReservado,
                       {{"SEQUENCIAL_PEDIDO", Cabecalho("SEQUENCIAL_PEDIDO").value()}});
}

// Answers with a letter. "H" comes without a consult for a client not found or whose TIPO_PESSOA
// is not "J", and after one for the answers -1, 0 and 2. "B" stands for answer 1 and "N" for any
// other answer or an exception.
std::string TF_DigitacaoPedido::ConsultaSituacaoSefaz(double cliente, double empresa) {
    data::Query& dados =
        consultas_.Abre(SqlCabecalho::ClienteConsulta, {{"CODIGO_CLIENTE", cliente}});
    if (dados.isEmpty() || dados.fieldByName("TIPO_PESSOA").asString() != "J") return "H";
    const std::string cgc = dados.fieldByName("CGC").asString();
    // The try also covers the two inserts, so a std::exception from the database gives "N" just as
    // one from the consult does.
    try {
        const int resposta = FSEFAZ->ConsultaCNPJ(empresa, cgc, dados.fieldByName("UF").asString());
        if (resposta != 0 && resposta != 1 && resposta != 2 && resposta != -1) return "N";
        // Recorded before the answer is told apart, so -1, 0, 1 and 2 all leave an occurrence. The
        // XML is the one FSEFAZ holds after the consult just made.
        consultas_.Executa(SqlCabecalho::InsereOcorrenciaConsulta,
                           {{"CODIGO_CLIENTE", cliente},
                            {"CGC", cgc},
                            {"ARQUIVO", FSEFAZ->XMLCadastro.XML, data::FieldType::Memo}});
        if (resposta != 1) return "H";
        consultas_.Executa(SqlCabecalho::InsereBloqueioSefaz, {{"CODIGO_CLIENTE", cliente}});
        return "B";
    } catch (const std::exception&) {
        return "N";
    }
}

// Needs both a remittance client and a category. Lacking either, it clears the stored situation
// and hides the notice, so nothing remains from an earlier choice.
void TF_DigitacaoPedido::ConsultaClienteNotaRemessaSituacaoSEFAZ() {
    U_DigitacaoPedidoDetalhe::IFormularioPedido* form = F_DigitacaoPedidoDetalhe;
    const double remessa = Cabecalho("CODIGO_CLIENTE_REMESSA").asFloat();
    const double categoria = Cabecalho("SEQUENCIAL_CATEGORIA_PEDIDO").asFloat();
    if (remessa <= 0 || categoria <= 0) {
        Cabecalho("SITUACAO_SEFAZ_REMESSA").clear();
        if (form != nullptr) form->MostraRemessaBloqueadaSefaz(false);
        return;
    }
    data::Query& cat =
        consultas_.Abre(SqlCabecalho::Categoria, {{"SEQUENCIAL_CATEGORIA_PEDIDO", categoria}});
    const bool geraRemessa =
        !cat.isEmpty() && cat.fieldByName("GERAR_NOTA_REMESSA").asInteger() == 1;
    if (geraRemessa && form != nullptr && form->ativaConsultaSEFAZ(categoria))
        Cabecalho("SITUACAO_SEFAZ_REMESSA")
            .setAsString(ConsultaSituacaoSefaz(remessa, EmpresaSelecionada().toFloatOrZero()));
    else
        Cabecalho("SITUACAO_SEFAZ_REMESSA").clear();
    // Asked after the consult, because an answer "B" has just inserted a block for this same
    // client.
    if (form != nullptr)
        form->MostraRemessaBloqueadaSefaz(
            consultas_.Valor(SqlCabecalho::RemessaBloqueadaSefaz, {{"CODIGO_CLIENTE", remessa}})
                .toFloatOrZero() > 0);
}

// The order's earlier reservation is deleted first in every case. A number that is null or 0
// therefore ends with no reservation, and a changed number does not leave the old one behind.
void TF_DigitacaoPedido::geraRegistroNumeroReservado() {
    const data::Variant pedido = Cabecalho("SEQUENCIAL_PEDIDO").value();
    consultas_.Executa(SqlCabecalho::ExcluiNumeroReservado, {{"SEQUENCIAL_PEDIDO", pedido}});
    const data::Field& numero = Cabecalho("NUMERO_RESERVADO_NOTA");
    if (numero.isNull() || numero.asFloat() == 0) return;
    const data::Variant serie = Cabecalho("SERIE_RESERVADO_NOTA").value();
    data::Query& ocupado = consultas_.Abre(
        SqlCabecalho::NumeroReservadoOcupado,
        {{"SERIE", serie}, {"NUMERO", numero.value()}, {"SEQUENCIAL_PEDIDO", pedido}});
    // No row, or a MOTIVO of "0", lets the number through. Any other MOTIVO is shown to the user,
    // and the abort keeps the insert below from running.
    if (!ocupado.isEmpty() && ocupado.fieldByName("MOTIVO").asString() != "0")
        Recusa("Numeração de Nota Fiscal Reservada não permitida! " +
                   ocupado.fieldByName("MOTIVO").asString() + "! Verifique!",
               ui::MessageKind::Warning);
    consultas_.Executa(SqlCabecalho::InsereNumeroReservado,
                       // clang-format off
          {{"SERIE", serie},
           {"NUMERO", numero.value()},
           {"MOTIVO", "Numeração Reservada para o Pedido " + pedido.toText()},
           {"CODIGO_EMPRESA", Cabecalho("CODIGO_EMPRESA").value()},
                        // clang-format on
                        {"SEQUENCIAL_PEDIDO", pedido}});
}

}  // namespace U_DigitacaoPedido
