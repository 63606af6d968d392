// The order header checks (MainTableBeforePost): one function per check, run in a fixed order on
// the header being posted; the first refusal shows its box and aborts the post. The save that
// posts runs in a transaction (the order form's Grava), so the statements a check ran before a
// later refusal are rolled back with it.
//
// The checks read and set the order form through IFormularioPedido; a header posted without the
// order form (no F_DigitacaoPedidoDetalhe) skips the checks that need it.

#include <cmath>

#include "framework/U_QUARN.h"
#include "orders/editing/EnderecoCliente.h"
#include "orders/editing/SqlPedidoDetalhe.h"
#include "orders/editing/U_DigitacaoPedidoDetalhe.h"
#include "orders/list/CabecalhoPedido.h"
#include "orders/list/SqlCabecalho.h"
#include "orders/list/U_DigitacaoPedido.h"
#include "platform/base/Text.h"
#include "platform/data/FormatSettings.h"
#include "platform/ui/Error.h"

namespace U_DigitacaoPedido {

using namespace orders::cabecalho;
using U_DigitacaoPedidoDetalhe::F_DigitacaoPedidoDetalhe;
using U_DigitacaoPedidoDetalhe::IFormularioPedido;
using ui::MessageKind;

namespace {

// The form pointer is read anew on each call and may be null, so a check tests the result before
// it uses it. Checks that only move the focus still refuse when it is null.
IFormularioPedido* Formulario() {
    return F_DigitacaoPedidoDetalhe;
}

// Day-first text for the messages. The pattern has no time part, so a field that carries an hour
// shows its day alone.
std::string DataTexto(const data::Field& f) {
    return data::formatDateTime("dd/mm/yyyy", f.asDateTime());
}

}  // namespace

// Each entry is a pointer to a member function, called on this object. A check refuses by
// throwing, which leaves the loop at once, so the checks after it do not run and the post does not
// go ahead. The guard object lives until the function is left, by the end of the loop or by a
// throw.
void TF_DigitacaoPedido::MainTableBeforePost(data::Dataset&) {
    // Either flag skips the whole list, including the steps that fill fields such as the price
    // table, the payment condition and the sales sector. The header is then posted with the values
    // it already holds.
    if (vSelecao || !validarGravacaoPedido) return;
    const FechaConsultas fecha{consultas_};
    for (Verificacao v : VerificacoesDoCabecalho()) (this->*v)();
}

// The checks in the order they run: a later check may rely on what an earlier one set (the
// region, the price table, the payment condition, the category found permitted).
std::span<const TF_DigitacaoPedido::Verificacao> TF_DigitacaoPedido::VerificacoesDoCabecalho() {
    // Keep these pairs in order when adding or moving an entry: DefineTabelaPreco before
    // VerificaTabelaBloqueada, DefineCondicaoPagamento before VerificaCondicaoDoCliente,
    // VerificaCategoriaPermitida before VerificaAlmoxarifadoTerceiro, VerificaSecaoComercial
    // before DefineAcordoComercial, and DefineOrigemRefaturamento before
    // VerificaEquipeRefaturamento. The second of each pair reads a field or member the first one
    // writes, and would otherwise judge the value left from before this save.
    static constexpr Verificacao kVerificacoes[] = {
        &TF_DigitacaoPedido::VerificaCategoriaAtiva,
        &TF_DigitacaoPedido::DefineTipoFrete,
        &TF_DigitacaoPedido::VerificaGruposIcmsItens,
        &TF_DigitacaoPedido::VerificaEnderecoEntidadeCliente,
        &TF_DigitacaoPedido::VerificaEnderecoCliente,
        &TF_DigitacaoPedido::DefineRegiaoVenda,
        &TF_DigitacaoPedido::VerificaNumeroReservado,
        &TF_DigitacaoPedido::VerificaRegiaoPermitida,
        &TF_DigitacaoPedido::VerificaEquipeVenda,
        &TF_DigitacaoPedido::GuardaAgente,
        &TF_DigitacaoPedido::VerificaPedidoDuplicado,
        &TF_DigitacaoPedido::VerificaClienteBloqueado,
        &TF_DigitacaoPedido::VerificaRemessaInativaSefaz,
        &TF_DigitacaoPedido::VerificaClienteDoAgente,
        &TF_DigitacaoPedido::DefineTabelaPreco,
        &TF_DigitacaoPedido::VerificaTabelaBloqueada,
        &TF_DigitacaoPedido::VerificaTabelaDoAgente,
        &TF_DigitacaoPedido::DefineCondicaoPagamento,
        &TF_DigitacaoPedido::VerificaCondicaoDoCliente,
        &TF_DigitacaoPedido::VerificaParcelasCondicao,
        &TF_DigitacaoPedido::VerificaCondicaoDaTabela,
        &TF_DigitacaoPedido::VerificaEspecieCobranca,
        &TF_DigitacaoPedido::VerificaEspecieDaRegiao,
        &TF_DigitacaoPedido::VerificaAgenteDaRegiao,
        &TF_DigitacaoPedido::VerificaCategoriaPermitida,
        &TF_DigitacaoPedido::VerificaClienteDoAgentePorEntidade,
        &TF_DigitacaoPedido::VerificaAlmoxarifadoTerceiro,
        &TF_DigitacaoPedido::VerificaCategoriaEmExpedicao,
        &TF_DigitacaoPedido::VerificaLimiteCredito,
        &TF_DigitacaoPedido::VerificaLimitePedido,
        &TF_DigitacaoPedido::VerificaDescontoPromocional,
        &TF_DigitacaoPedido::VerificaDescontoEspecial,
        &TF_DigitacaoPedido::VerificaDescontoFinanceiro,
        &TF_DigitacaoPedido::DefineLocalEntrega,
        &TF_DigitacaoPedido::VerificaSecaoComercial,
        &TF_DigitacaoPedido::VerificaSuframa,
        &TF_DigitacaoPedido::VerificaPedidoAgrupado,
        &TF_DigitacaoPedido::VerificaPedidoFaturado,
        &TF_DigitacaoPedido::VerificaPortoExportacao,
        &TF_DigitacaoPedido::ConsultaSefazCliente,
        &TF_DigitacaoPedido::ConsultaSefazRemessa,
        &TF_DigitacaoPedido::DefineOrigemRefaturamento,
        &TF_DigitacaoPedido::VerificaEquipeRefaturamento,
        &TF_DigitacaoPedido::DefineAcordoComercial,
        &TF_DigitacaoPedido::VerificaNotaDevolucao,
        &TF_DigitacaoPedido::DefineSetorVenda,
        &TF_DigitacaoPedido::ExcluiDistribuicaoRedeDesmarcada,
        &TF_DigitacaoPedido::VerificaDataEntregaInformada,
        &TF_DigitacaoPedido::VerificaClienteAtivo,
        &TF_DigitacaoPedido::VerificaAgenteAtivo,
        &TF_DigitacaoPedido::VerificaCobrancaFrete,
    };
    // The span only points at the array. The array is static, so it outlives the call and the span
    // stays valid in the caller's loop.
    return kVerificacoes;
}

// An existing order is tested only when its category changes, so an order whose category was
// deactivated later can still be edited. The refusal here shows no box of its own: it puts the
// focus on the category, if there is a form, and aborts.
void TF_DigitacaoPedido::VerificaCategoriaAtiva() {
    if (!Inserindo() && !Mudou("SEQUENCIAL_CATEGORIA_PEDIDO")) return;
    if (U_QUARN::CategoriaPedidoAtiva(Cabecalho("SEQUENCIAL_CATEGORIA_PEDIDO").asFloat())) return;
    if (Formulario() != nullptr) Formulario()->FocaCategoria();
    throw ui::Abort();
}

// The receiver (1), another party (2) and the receiver's own transport (4) pay the freight.
void TF_DigitacaoPedido::DefineTipoFrete() {
    // Modality 1 gives "F", while 0 and 3 give "C". The field is rewritten on each checked save,
    // so a value set elsewhere does not last. VerificaCobrancaFrete draws on the same modality and
    // accepts a freight charge for 0 and 3 only.
    const int modalidade = Cabecalho("CODIGO_MODALIDADE_FRETE").asInteger();
    Cabecalho("TIPO_FRETE")
        .setAsString(modalidade == 1 || modalidade == 2 || modalidade == 4 ? "F" : "C");
}

// Needed when an existing order moves to another category, because its items were entered under
// the old one. An insert, an empty category or an unchanged one is skipped.
void TF_DigitacaoPedido::VerificaGruposIcmsItens() {
    if (Inserindo() || Cabecalho("SEQUENCIAL_CATEGORIA_PEDIDO").isNull() ||
        !Mudou("SEQUENCIAL_CATEGORIA_PEDIDO"))
        return;
    const std::string categoria = Cabecalho("SEQUENCIAL_CATEGORIA_PEDIDO").value().toText();
    const std::string destino = Cabecalho("CODIGO_REGIAO_UF").value().toText();
    // The rows are the items of the stored order, looked up for the new category and the
    // customer's state as destination.
    data::Query& q = consultas_.Abre(
        SqlCabecalho::ItensGrupoIcms,
        {{"DESTINO", destino},
         {"SEQUENCIAL_CATEGORIA_PEDIDO", Cabecalho("SEQUENCIAL_CATEGORIA_PEDIDO").value()},
         {"SEQUENCIAL_PEDIDO", Cabecalho("SEQUENCIAL_PEDIDO").value()}});
    std::string itens, grupo;
    for (q.first(); !q.eof(); q.next()) {
        grupo = q.fieldByName("CODIGO_GRUPO_ICMS").asString();
        // A count above 0 means the item has its group and stays out of the message. The loop goes
        // on to the end instead of stopping at the first gap, so the user sees all the products to
        // correct in one box.
        if (q.fieldByName("COM_GRUPO").asFloat() > 0) continue;
        itens += q.fieldByName("CODIGO_PRODUTO").asString() + " " +
                 q.fieldByName("DESCRICAO").asString() + "\r\n";
    }
    if (itens.empty()) return;
    ui::messageBox(
        "Operação cancelada! Os seguintes itens não possuem grupo de icms informado para a "
        "categoria " +
            categoria + " e destino " + destino + "\r\nGrupo ICMS: " + grupo +
            "\r\nProdutos: \r\n" + itens,
        caption(), MessageKind::Warning, ui::Buttons::OK);
    throw ui::Abort();
}

// The query only fetches the row; the judgement is left to the shared function in
// orders::endereco, which works on the query it is handed. Without a customer there is nothing to
// look up.
void TF_DigitacaoPedido::VerificaEnderecoEntidadeCliente() {
    if (Cabecalho("CODIGO_CLIENTE").isNull()) return;
    orders::endereco::VerificaEnderecoEntidade(
        consultas_.Abre(SqlPedidoDetalhe::EnderecoEntidadeDoCliente,
                        {{"CODIGO_CLIENTE", Cabecalho("CODIGO_CLIENTE").value()}}));
}

// Works like the entity check before it, but with the customer's own address query and its own
// shared function.
void TF_DigitacaoPedido::VerificaEnderecoCliente() {
    if (Cabecalho("CODIGO_CLIENTE").isNull()) return;
    orders::endereco::VerificaEnderecoCliente(
        consultas_.Abre(SqlPedidoDetalhe::EnderecoDoCliente,
                        {{"CODIGO_CLIENTE", Cabecalho("CODIGO_CLIENTE").value()}}));
}

// Fills the region only when the header has none, and both null and 0 count as none. A region
// chosen by the user is kept, even if it differs from the customer's registered one.
void TF_DigitacaoPedido::DefineRegiaoVenda() {
    if (!Cabecalho("SEQUENCIAL_REGIAO_VENDA").isNull() &&
        Cabecalho("SEQUENCIAL_REGIAO_VENDA").asFloat() != 0)
        return;
    const data::Variant regiao = consultas_.Valor(
        SqlCabecalho::RegiaoCliente, {{"CODIGO_CLIENTE", Cabecalho("CODIGO_CLIENTE").value()}});
    // The refusal leaves the function, so the assignment below is reached only with a real region.
    // The permission checks, the billing kind check and DefineSetorVenda later read that field.
    if (regiao.isNullOrEmpty())
        Recusa(
            " Este cliente não tem uma região de venda cadastrada.\r\n Cadastre uma região para o "
            "cliente ou informe "
            "uma região \r\n na tela de seleção de pedidos.",
            MessageKind::Information);
    Cabecalho("SEQUENCIAL_REGIAO_VENDA").setValue(regiao);
}

// Applies only while the form shows the reserved number.
void TF_DigitacaoPedido::VerificaNumeroReservado() {
    if (Formulario() == nullptr || !Formulario()->NumeroReservadoVisivel()) return;
    // A number needs a series: number 120 with an empty series is refused, while number 0 with an
    // empty series passes. The opposite case, a series without a number, is not refused here.
    if (Cabecalho("NUMERO_RESERVADO_NOTA").asFloat() > 0 &&
        Cabecalho("SERIE_RESERVADO_NOTA").asString().empty())
        Recusa(
            "O Campo Número Nota  Fiscal Reservado foi preenchido e o campo série está vazio! Por "
            "Favor Verifique!",
            MessageKind::Warning);
    // Reached on each save that passes the test above, whether or not a number was given. It runs
    // in the middle of the list, so a later check can still refuse the order after it.
    geraRegistroNumeroReservado();
}

// Only the "R" filter of the list is bound to regions; under other filters this check does
// nothing.
void TF_DigitacaoPedido::VerificaRegiaoPermitida() {
    if (vFiltro_digitacao_pedido != "R") return;
    const data::Variant regiao = Cabecalho("SEQUENCIAL_REGIAO_VENDA").value();
    // No permission row counts as no permission. A user who may see all orders needs only a region
    // that exists; another user needs the region to be linked to the user name. Either way, 0 from
    // the query refuses.
    const bool todas = !Q_VerificaPermissao.isEmpty() &&
                       Q_VerificaPermissao.fieldByName("VISUALIZAR_PEDIDOS").asInteger() != 0;
    const double achou =
        todas ? consultas_.Valor(SqlCabecalho::RegiaoExiste, {{"SEQUENCIAL_REGIAO_VENDA", regiao}})
                    .toFloatOrZero()
              : consultas_
                    .Valor(SqlCabecalho::RegiaoDoUsuario, {{"SEQUENCIAL_REGIAO_VENDA", regiao},
                                                           {"USUARIO", U_QUARN::UsuarioAtual()}})
                    .toFloatOrZero();
    if (achou == 0) Recusa("Região de Venda não permitida para o usuário! ", MessageKind::Error);
}

// The team is checked in two steps: the user must belong to it, then the representative must be
// related to it. Each step sends the focus to the field that has to be corrected.
void TF_DigitacaoPedido::VerificaEquipeVenda() {
    // Outside the "E" filter an order carries no team id, so one left from before is removed.
    if (vFiltro_digitacao_pedido != "E") {
        Cabecalho("ID_EQUIPE_VENDA").clear();
        return;
    }
    const std::string equipe = Cabecalho("CODIGO_EQUIPE_VENDA").asString();
    if (equipe.empty())
        Recusa("Atenção! É Obrigatório informar a Equipe de Venda. Por favor verifique.",
               MessageKind::Information);
    const std::string usuario = U_QUARN::UsuarioAtual();
    data::Query& q = consultas_.Abre(SqlCabecalho::EquipeDoUsuario,
                                     {{"USUARIO", usuario}, {"CODIGO_EQUIPE_VENDA", equipe}});
    if (q.isEmpty()) {
        ui::messageDlg("O usuário \"" + usuario +
                           "\" não possui permissão de cadastro de pedidos\r\nna Equipe de Venda "
                           "informada ou a equipe de venda não existe.\r\n\r\nInforme uma Equipe "
                           "de Venda válida!",
                       MessageKind::Information, ui::Buttons::OK);
        if (Formulario() != nullptr) Formulario()->FocaEquipeVenda();
        throw ui::Abort();
    }
    // The user types only the team code; the id and the description are taken from the row found,
    // so they always agree with that code after this step.
    Cabecalho("ID_EQUIPE_VENDA").setValue(q.fieldByName("ID_EQUIPE_VENDA").value());
    Cabecalho("DESCRICAO_EQUIPE_VENDA").setValue(q.fieldByName("DESCRICAO").value());
    // The same team and user are now combined with the representative's entity code, not with the
    // representative code that most other checks use.
    const double membro = consultas_
                              .Valor(SqlCabecalho::AgenteDaEquipe,
                                     {{"USUARIO", usuario},
                                      {"CODIGO_ENTIDADE_REPRESENTANTE",
                                       Cabecalho("CODIGO_ENTIDADE_REPRESENTANTE").value()},
                                      {"CODIGO_EQUIPE_VENDA", equipe}})
                              .toFloatOrZero();
    if (membro != 0) return;
    ui::messageDlg(
        "Este representante não existe ou não está relacionado\r\ncom a Equipe de Venda informada "
        "!",
        MessageKind::Warning, ui::Buttons::OK);
    if (Formulario() != nullptr) Formulario()->FocaRepresentante();
    throw ui::Abort();
}

void TF_DigitacaoPedido::GuardaAgente() {
    // Keeps the representative of the header as a number in a member. It is a copy taken at this
    // point of the run, so a later change to the field does not reach it.
    codigo_agente = Cabecalho("CODIGO_REPRESENTANTE").asFloat();
}

// Active only when the parameter is exactly 1; any other value, or no parameter row, skips it.
void TF_DigitacaoPedido::VerificaPedidoDuplicado() {
    if (Q_Parametros.isEmpty() ||
        Q_Parametros.fieldByName("VALIDAR_DUPLICIDADE_PEDIDO").asInteger() != 1)
        return;
    // The order's own number goes along with the customer, the date and the company. The company
    // is the one of Q_Empresa, not the header's, and null is passed when that query has no row.
    data::Query& q = consultas_.Abre(
        SqlCabecalho::PedidoDuplicado,
        // clang-format off
                {{"SEQUENCIAL_PEDIDO", Cabecalho("SEQUENCIAL_PEDIDO").value()},
                 {"CODIGO_EMPRESA", Q_Empresa.isEmpty() ? data::Variant::null() : Q_Empresa.fieldByName("CODIGO_EMPRESA").value()},
                 {"CODIGO_CLIENTE", Cabecalho("CODIGO_CLIENTE").value()},
         // clang-format on
         {"DATA_ENTREGA", Cabecalho("DATA_ENTREGA").value()}});
    if (q.isEmpty()) return;
    // A repeated order is allowed, so this asks instead of refusing. Any answer other than Yes,
    // closing the box included, aborts the save.
    const ui::ModalResult resposta = ui::messageDlg(
        "Esse cliente já possui pedido para a entrega no dia " +
            DataTexto(q.fieldByName("DATA_ENTREGA")) + ". Este pedido foi digitado em " +
            DataTexto(q.fieldByName("DATA_DIGITACAO")) + "! Deseja continuar?",
        MessageKind::Confirmation, ui::Buttons::YesNo);
    if (resposta != ui::ModalResult::Yes) throw ui::Abort();
}

// Orders whose billing kind is "CT" are let through for a blocked customer. For the rest, TIPO "B"
// on the row returned refuses, and a customer without a row passes.
void TF_DigitacaoPedido::VerificaClienteBloqueado() {
    if (Cabecalho("TIPO_ESPECIE_COBRANCA").asString() == "CT") return;
    data::Query& q = consultas_.Abre(SqlCabecalho::UltimoBloqueio,
                                     {{"CODIGO_CLIENTE", Cabecalho("CODIGO_CLIENTE").value()}});
    if (!q.isEmpty() && q.fieldByName("TIPO").asString() == "B")
        Recusa("Não é possível realizar esta operação com um Cliente Bloqueado!",
               MessageKind::Error);
}

// Uses the same query as the check before it, but for the customer of the shipment note, and it is
// narrower: the reason must be 7 as well. A row with "B" and reason 3 passes here, though the same
// row for the order's own customer is refused.
void TF_DigitacaoPedido::VerificaRemessaInativaSefaz() {
    if (Cabecalho("TIPO_ESPECIE_COBRANCA").asString() == "CT") return;
    data::Query& q =
        consultas_.Abre(SqlCabecalho::UltimoBloqueio,
                        {{"CODIGO_CLIENTE", Cabecalho("CODIGO_CLIENTE_REMESSA").value()}});
    if (!q.isEmpty() && q.fieldByName("TIPO").asString() == "B" &&
        q.fieldByName("TIPO_MOTIVO").asInteger() == 7)
        Recusa(
            "Não é possível gravar o Pedido porque o Cliente da Nota de Remessa está \"NEGATIVADO "
            "- INATIVO NA SEFAZ\"!",
            MessageKind::Error);
}

// Tests the link between the customer code and the representative code.
// VerificaClienteDoAgentePorEntidade later asks the question again through the customer's entity
// code, with its own query.
void TF_DigitacaoPedido::VerificaClienteDoAgente() {
    if (consultas_
            .Valor(SqlCabecalho::ClienteDoRepresentante,
                   {{"CODIGO_CLIENTE", Cabecalho("CODIGO_CLIENTE").value()},
                    {"CODIGO_REPRESENTANTE", Cabecalho("CODIGO_REPRESENTANTE").value()}})
            .toFloatOrZero() == 0)
        Recusa("Esse Cliente não é deste Representante!", MessageKind::Error);
}

// The number the user typed is the source and the key is derived from it on each save, so the two
// cannot drift apart when the number changes. The decentralised flag, 0 without a parameter row,
// and the selected company take part in the lookup.
void TF_DigitacaoPedido::DefineTabelaPreco() {
    const int descentralizada =
        Q_Parametros.isEmpty()
            ? 0
            : Q_Parametros.fieldByName("TABELA_PRECO_DESCENTRALIZADA").asInteger();
    Cabecalho("SEQUENCIAL_TABELA_PRECO")
        .setValue(consultas_.Valor(SqlCabecalho::TabelaPrecoPorNumero,
                                   {{"NUMERO_TABELA", Cabecalho("NUMERO_TABELA").value()},
                                    {"DESCENTRALIZADA", descentralizada},
                                    {"CODIGO_EMPRESA", EmpresaSelecionada()}}));
}

// Looks at the key DefineTabelaPreco has just written. Only "B" refuses; a table without an
// occurrence gives another text and passes.
void TF_DigitacaoPedido::VerificaTabelaBloqueada() {
    if (consultas_
            .Valor(SqlCabecalho::UltimaOcorrenciaTabela,
                   {{"SEQUENCIAL_TABELA_PRECO", Cabecalho("SEQUENCIAL_TABELA_PRECO").value()}})
            .toText() == "B")
        Recusa("Não é possível realizar esta operação com uma Tabela Bloqueada!",
               MessageKind::Error);
}

// Tested only when the form lets the user edit the price table. When the field is locked, or there
// is no form, the table is accepted as it stands.
void TF_DigitacaoPedido::VerificaTabelaDoAgente() {
    if (Formulario() == nullptr || !Formulario()->TabelaPrecoEditavel()) return;
    if (consultas_
            .Valor(SqlCabecalho::TabelaDoRepresentante,
                   {{"SEQUENCIAL_TABELA_PRECO", Cabecalho("SEQUENCIAL_TABELA_PRECO").value()},
                    {"CODIGO_REPRESENTANTE", Cabecalho("CODIGO_REPRESENTANTE").value()},
                    {"CODIGO_CLIENTE", Cabecalho("CODIGO_CLIENTE").value()}})
            .toFloatOrZero() == 0)
        Recusa("Essa Tabela de Preço não pertence a este Representante!", MessageKind::Warning);
}

// As with the price table, the key is looked up again from the code on each save. The client,
// instalment and billing kind checks that follow use the key, so this has to come first.
void TF_DigitacaoPedido::DefineCondicaoPagamento() {
    Cabecalho("SEQUENCIAL_CONDICAO_PAGAMENTO")
        .setValue(consultas_.Valor(
            SqlCabecalho::CondicaoPorCodigo,
            {{"CODIGO_CONDICAO_PAGAMENTO", Cabecalho("CODIGO_CONDICAO_PAGAMENTO").value()}}));
}

// Unlike the price table lookup, this passes the company of the header and not the selected one.
void TF_DigitacaoPedido::VerificaCondicaoDoCliente() {
    if (consultas_
            .Valor(SqlCabecalho::CondicaoDoCliente,
                   {{"CODIGO_CLIENTE", Cabecalho("CODIGO_CLIENTE").value()},
                    {"SEQUENCIAL_CONDICAO_PAGAMENTO",
                     Cabecalho("SEQUENCIAL_CONDICAO_PAGAMENTO").value()},
                    {"CODIGO_EMPRESA", Cabecalho("CODIGO_EMPRESA").value()}})
            .toFloatOrZero() == 0)
        Recusa("Esta Condição de Pagamento não é autorizada para este Cliente!",
               MessageKind::Error);
}

// A condition without instalments gives 0 and is refused, even if the client is authorised to use
// it.
void TF_DigitacaoPedido::VerificaParcelasCondicao() {
    if (consultas_
            .Valor(SqlCabecalho::ParcelasCondicao,
                   {{"SEQUENCIAL_CONDICAO_PAGAMENTO",
                     Cabecalho("SEQUENCIAL_CONDICAO_PAGAMENTO").value()}})
            .toFloatOrZero() == 0)
        Recusa("Esta Condição de Pagamento não possui parcelas cadastradas !", MessageKind::Error);
}

// The table is identified by its number here, while the condition goes by its key. Both must match
// one registered pair, or the save is refused.
void TF_DigitacaoPedido::VerificaCondicaoDaTabela() {
    if (consultas_
            .Valor(SqlCabecalho::CondicaoDaTabela,
                   {{"NUMERO_TABELA", Cabecalho("NUMERO_TABELA").value()},
                    {"SEQUENCIAL_CONDICAO_PAGAMENTO",
                     Cabecalho("SEQUENCIAL_CONDICAO_PAGAMENTO").value()}})
            .toFloatOrZero() == 0)
        Recusa("Esta Condição de Pagamento não está cadastrada para a tabela de preço informada !",
               MessageKind::Warning);
}

// Two alternative rules. When the form reports a nonzero value for the client's payment kind, the
// client's permissions decide; otherwise the representative's do. The payment condition takes part
// in both, so a billing kind can be valid with one condition and refused with another.
void TF_DigitacaoPedido::VerificaEspecieCobranca() {
    // A nonzero parameter turns the check off, and so does a missing parameter row.
    if (Q_Parametros.isEmpty() ||
        Q_Parametros.fieldByName("BUSCA_ESPECIE_COBRANCA_VENDA").asInteger() != 0)
        return;
    IFormularioPedido* f = Formulario();
    if (f == nullptr) return;
    const data::Variant especie = Cabecalho("ID_ESPECIE_COBRANCA").value();
    const data::Variant condicao = Cabecalho("SEQUENCIAL_CONDICAO_PAGAMENTO").value();
    if (f->EspeciePagamentoCliente() != 0) {
        if (consultas_
                .Valor(SqlCabecalho::CobrancaPermitidaAoCliente,
                       {{"CODIGO_CLIENTE", Cabecalho("CODIGO_CLIENTE").value()},
                        {"ID_ESPECIE_COBRANCA", especie},
                        {"SEQUENCIAL_CONDICAO_PAGAMENTO", condicao}})
                .toFloatOrZero() != 0)
            return;
        ui::messageDlg(
            "Essa Espécie Cobrança não é autorizada para este Cliente ou não permitida para a "
            "Condição de Pagamento!",
            MessageKind::Error, ui::Buttons::OK);
        // The form is told before the throw, because nothing after the throw would run. This is
        // why the client branch does not use Recusa, unlike the representative branch below.
        f->LiberaEspecieCobranca();
        throw ui::Abort();
    }
    if (consultas_
            .Valor(SqlCabecalho::CobrancaPermitidaAoRepresentante,
                   {{"CODIGO_REPRESENTANTE", Cabecalho("CODIGO_REPRESENTANTE").value()},
                    {"ID_ESPECIE_COBRANCA", especie},
                    {"SEQUENCIAL_CONDICAO_PAGAMENTO", condicao}})
            .toFloatOrZero() == 0)
        Recusa(
            "Essa Espécie Cobrança não é desse Representante ou não permitida para a Condição de "
            "Pagamento!",
            MessageKind::Error);
}

// Works in two rounds with the same query, and only under the "R" filter.
void TF_DigitacaoPedido::VerificaEspecieDaRegiao() {
    if (vFiltro_digitacao_pedido != "R") return;
    // Closes the query, sets both parameters and opens it again, so the result belongs to the new
    // values. Q_EspecieCobranca is a member and stays open afterwards with the parameters of the
    // last call.
    auto abre = [this](const data::Variant& especie) {
        Q_EspecieCobranca.close();
        Q_EspecieCobranca.paramByName("SEQUENCIAL_REGIAO_VENDA")
            .setValue(Cabecalho("SEQUENCIAL_REGIAO_VENDA").value());
        Q_EspecieCobranca.paramByName("ID_ESPECIE_COBRANCA").setValue(especie);
        Q_EspecieCobranca.open();
        return !Q_EspecieCobranca.isEmpty();
    };
    // The first round asks with billing kind 0. If that gives no row, the region passes without a
    // look at the order's own kind; only when there are rows must the header's kind be found too.
    if (!abre(0)) return;
    if (!abre(Cabecalho("ID_ESPECIE_COBRANCA").value()))
        Recusa("Espécie de Cobrança não permitida para esta Região de Venda! ", MessageKind::Error);
}

// Under the "R" filter, combines two links, agent to region and user to region, with two
// permissions of the user.
void TF_DigitacaoPedido::VerificaAgenteDaRegiao() {
    if (vFiltro_digitacao_pedido != "R") return;
    const data::Variant regiao = Cabecalho("SEQUENCIAL_REGIAO_VENDA").value();
    const bool agenteNaRegiao = consultas_
                                    .Valor(SqlCabecalho::AgenteDaRegiao,
                                           {{"SEQUENCIAL_REGIAO_VENDA", regiao},
                                            {"CODIGO_ENTIDADE_REPRESENTANTE",
                                             Cabecalho("CODIGO_ENTIDADE_REPRESENTANTE").value()}})
                                    .toFloatOrZero() != 0;
    // The user name is trimmed before the comparison, so surrounding spaces do not make the link
    // fail.
    const bool regiaoDoUsuario =
        consultas_
            .Valor(SqlCabecalho::RegiaoDoUsuario,
                   {{"SEQUENCIAL_REGIAO_VENDA", regiao},
                    {"USUARIO", base::trimSpaces(U_QUARN::UsuarioAtual())}})
            .toFloatOrZero() != 0;
    // A user without a permission row reads as 0 for either column, that is, without the right.
    auto permissao = [this](const char* coluna) {
        return Q_VerificaPermissao.isEmpty() ? 0
                                             : Q_VerificaPermissao.fieldByName(coluna).asInteger();
    };
    // With VISUALIZAR_PEDIDOS 1 the agent must belong to the region, and the user's own link
    // matters only when VISUALIZAR_REGIOES is 0. So 1 and 1 with a linked agent and an unlinked
    // user passes, while 1 and 0 refuses. With VISUALIZAR_PEDIDOS 0 both links are required,
    // whatever the other permission says.
    if (permissao("VISUALIZAR_PEDIDOS") != 0) {
        if (!agenteNaRegiao)
            Recusa("Este agente não é permitido para a região do cliente!",
                   MessageKind::Information);
        if (permissao("VISUALIZAR_REGIOES") == 0 && !regiaoDoUsuario)
            Recusa(
                "Região de Venda não permitida para o usuário!\r\nUsuário sem permissão de "
                "visualizar todas as regiões "
                "de venda",
                MessageKind::Information);
    } else if (!agenteNaRegiao || !regiaoDoUsuario) {
        Recusa("Este não é um agente válido ou \r\nRegião de Venda não permitida para o usuário! ",
               MessageKind::Information);
    }
}

// FILTRO_CATEGORIA_PEDIDO 3 behaves as 2; a value outside 0 to 3 as 0.
void TF_DigitacaoPedido::VerificaCategoriaPermitida() {
    int filtro = static_cast<int>(
        consultas_.Valor(SqlCabecalho::FiltroCategoria, {{"CODIGO_EMPRESA", EmpresaSelecionada()}})
            .toFloatOrZero());
    if (filtro == 3) filtro = 2;
    // The filter is also the index into the three texts below, so it must stay between 0 and 2. A
    // stored 3 becomes 2 and picks the last text; a stored 7 becomes 0 and picks the first.
    if (filtro < 0 || filtro > 2) filtro = 0;
    data::Query& q = consultas_.Abre(
        SqlCabecalho::CategoriaPermitida,
        // clang-format off
                {{"SEQUENCIAL_CATEGORIA_PEDIDO", Cabecalho("SEQUENCIAL_CATEGORIA_PEDIDO").value()},
                 {"CODIGO_EMPRESA", Cabecalho("CODIGO_EMPRESA").value()},
                 {"FILTRO", filtro},
                 {"CODIGO_REPRESENTANTE", Cabecalho("CODIGO_REPRESENTANTE").value()},
         // clang-format on
         {"CODIGO_CLIENTE", Cabecalho("CODIGO_CLIENTE").value()}});
    if (q.isEmpty()) {
        // The order of the texts follows the filter: 0 for the agent, 1 for the client, 2 for
        // both. A new filter value needs a text at its own position.
        static constexpr const char* kTextos[] = {
            "Categoria de Pedido inválida para o Agente ou não permitida para a empresa do  "
            "Pedido!",
            "Categoria de Pedido inválida para o Cliente ou não permitida para a empresa do  "
            "Pedido!",
            "Categoria de Pedido inválida para o Agente/Cliente! ou não permitida para a empresa "
            "do  Pedido!",
        };
        Recusa(kTextos[filtro], MessageKind::Information);
    }
    // Kept in a member for VerificaAlmoxarifadoTerceiro. It is taken from the permitted row, so it
    // is renewed only when the category passed.
    retornoBenefTerceiro_ = q.fieldByName("RETORNO_BENEF_TERCEIRO").asInteger();
}

void TF_DigitacaoPedido::VerificaClienteDoAgentePorEntidade() {
    if (consultas_
            .Valor(SqlCabecalho::ClienteDoAgentePorEntidade,
                   {{"CODIGO_ENTIDADE_CLIENTE", Cabecalho("CODIGO_ENTIDADE_CLIENTE").value()},
                    {"CODIGO_REPRESENTANTE", Cabecalho("CODIGO_REPRESENTANTE").value()}})
            .toFloatOrZero() == 0)
        Recusa("Este Cliente não pertence ao Agente informado! ", MessageKind::Information);
}

// Only a category whose flag is 1 needs a third-party warehouse. The flag comes from
// VerificaCategoriaPermitida, and the warehouse is looked up by the customer's entity code.
void TF_DigitacaoPedido::VerificaAlmoxarifadoTerceiro() {
    if (retornoBenefTerceiro_ != 1) return;
    const data::Variant entidade = Cabecalho("CODIGO_ENTIDADE_CLIENTE").value();
    if (consultas_.Valor(SqlCabecalho::AlmoxarifadoTerceiro, {{"CODIGO_ENTIDADE", entidade}})
            .toFloatOrZero() == 0)
        Recusa(
            "Não existe almoxarifado cadastrado com o tipo 'Estoque de Terceiro' para o terceiro " +
                entidade.toText() + " - " + Cabecalho("RAZAO_SOCIAL_CLIENTE").asString(),
            MessageKind::Error);
}

// Concerns only a category change on an order that is expedited or being expedited. The status is
// compared as text, so the two words must match exactly, accents included.
void TF_DigitacaoPedido::VerificaCategoriaEmExpedicao() {
    const std::string situacao = Cabecalho("SITUACAO_PED").asString();
    if (!Mudou("SEQUENCIAL_CATEGORIA_PEDIDO") ||
        (situacao != "Expedido" && situacao != "Em Expedição"))
        return;
    const data::Variant antiga = Cabecalho("SEQUENCIAL_CATEGORIA_PEDIDO").oldValue();
    const data::Variant nova = Cabecalho("SEQUENCIAL_CATEGORIA_PEDIDO").value();
    // The two categories need not be equal; only their entry consistency parameter must agree. If
    // both have 1, the change passes; if the old one has 1 and the new one 0, it is refused.
    data::Query& q =
        consultas_.Abre(SqlCabecalho::ConsistenciaEntrada, {{"ANTIGA", antiga}, {"NOVA", nova}});
    if (q.fieldByName("ANTIGA").value() == q.fieldByName("NOVA").value()) return;
    Recusa("Não é permitido alterar a Categoria Pedido " + antiga.toText() + " para categoria " +
               nova.toText() +
               ", pois divergem no parâmetro Gera Consistência Entrada.\r\nInforme uma categoria "
               "com o parâmetro Gera "
               "Consistência Entrada, parametrizado conforme a categoria anterior, ou caso "
               "\r\nseja necessário gere um "
               "novo pedido com a categoria desejada, e transfira as caixas expedidas pelo "
               "programa de \"Exportação "
               "Produtos Expedidos\".",
           MessageKind::Information);
}

void TF_DigitacaoPedido::VerificaLimiteCredito() {
    IFormularioPedido* f = Formulario();
    if (f == nullptr) return;
    // The conditional covers the whole chain of tests. An insert is checked when its total is not
    // 0; an edit is checked when the total, the client or the category changed. Editing only the
    // delivery date therefore does not stop an order that is already over the limit.
    const bool verifica = Inserindo() ? Cabecalho("VALOR_TOTAL").asFloat() != 0
                                      : Mudou("VALOR_TOTAL") || Mudou("CODIGO_CLIENTE") ||
                                            Mudou("SEQUENCIAL_CATEGORIA_PEDIDO");
    // The form is asked for the limit only if the test above calls for it.
    if (!verifica || !f->UltrapassouLimiteCredito(0.0, false)) return;
    ui::messageBox("Valor do Pedido Ultrapassou o limite de Crédito do Cliente !",
                   ".:: Advertência ::.", MessageKind::Warning, ui::Buttons::OK);
    throw ui::Abort();
}

// Unlike the credit limit, the limit per order has no test for changed fields: it is asked on each
// save that has a form.
void TF_DigitacaoPedido::VerificaLimitePedido() {
    IFormularioPedido* f = Formulario();
    if (f == nullptr || !f->UltrapassouLimitePedido(0.0)) return;
    ui::messageBox("Valor do Pedido Ultrapassou o limite por pedido do Cliente !",
                   ".:: Advertência ::.", MessageKind::Warning, ui::Buttons::OK);
    throw ui::Abort();
}

// A maximum of 0 means no limit. With a maximum of 10, a discount of 10 passes and 10.5 is
// refused.
void TF_DigitacaoPedido::VerificaDescontoPromocional() {
    IFormularioPedido* f = Formulario();
    if (f != nullptr && f->DescontoPromocionalMaximo() != 0 &&
        Cabecalho("DESCONTO_PROMOCIONAL").asFloat() > f->DescontoPromocionalMaximo())
        Recusa(
            "O desconto promocional informado é maior que o desconto promocional máximo permitido.",
            MessageKind::Error);
}

// Follows the rule of the promotional discount, with its own field and maximum.
void TF_DigitacaoPedido::VerificaDescontoEspecial() {
    IFormularioPedido* f = Formulario();
    if (f != nullptr && f->DescontoEspecialMaximo() != 0 &&
        Cabecalho("DESCONTO_ESPECIAL").asFloat() > f->DescontoEspecialMaximo())
        Recusa("O desconto especial informado é maior que o desconto especial máximo permitido.",
               MessageKind::Error);
}

// The financial discount is held in DESCONTO_DUPLICATA, and that is the field compared. Here too a
// maximum of 0 lets any value pass.
void TF_DigitacaoPedido::VerificaDescontoFinanceiro() {
    IFormularioPedido* f = Formulario();
    if (f != nullptr && f->DescontoFinanceiroMaximo() != 0 &&
        Cabecalho("DESCONTO_DUPLICATA").asFloat() > f->DescontoFinanceiroMaximo())
        Recusa(
            "O desconto financeiro informado é maior que o desconto financeiro máximo permitido.",
            MessageKind::Error);
}

// The choice on the form replaces the header's value on each save. No choice clears the field, so
// a place removed on the form does not stay on the order.
void TF_DigitacaoPedido::DefineLocalEntrega() {
    IFormularioPedido* f = Formulario();
    if (f == nullptr) return;
    const data::Variant local = f->LocalEntregaEscolhido();
    if (!local.isNull())
        Cabecalho("SEQUENCIAL_LOCAL_ENTREGA").setValue(local);
    else
        Cabecalho("SEQUENCIAL_LOCAL_ENTREGA").clear();
}

void TF_DigitacaoPedido::VerificaSecaoComercial() {
    const data::Variant secao = Cabecalho("ID_SECAO_COMERCIAL").value();
    data::Query& q = consultas_.Abre(
        SqlCabecalho::SecoesCliente,
        {{"ID_SECAO_COMERCIAL", secao}, {"CODIGO_CLIENTE", Cabecalho("CODIGO_CLIENTE").value()}});
    // A client without sections cannot have one on the order, so a section left from another
    // client is cleared instead of refused.
    if (q.fieldByName("QTDE").asFloat() == 0) {
        Cabecalho("ID_SECAO_COMERCIAL").clear();
        return;
    }
    // The client has sections at this point. A given section must be one of them, but an empty one
    // is accepted.
    if (!secao.isNullOrEmpty() && q.fieldByName("DA_SECAO").asFloat() == 0)
        Recusa("Seção inválida para o cliente informado !", MessageKind::Error);
}

void TF_DigitacaoPedido::VerificaSuframa() {
    data::Query& q = consultas_.Abre(
        SqlCabecalho::Suframa,
        {{"CODIGO_CLIENTE", Cabecalho("CODIGO_CLIENTE").value()},
         {"SEQUENCIAL_CATEGORIA_PEDIDO", Cabecalho("SEQUENCIAL_CATEGORIA_PEDIDO").value()}});
    // Three cases need no date check: no row, a category that does not validate SUFRAMA, and a
    // client without a registration.
    if (q.isEmpty() || q.fieldByName("VALIDA_SUFRAMA").asInteger() != 1 ||
        q.fieldByName("SUFRAMA").asString().empty())
        return;
    const data::Field& validade = q.fieldByName("DATA_VALIDADE_SUFRAMA");
    // Dropping the time of day keeps the registration valid through its last day. With a validity
    // of day 100, a save at 100.75 counts as 100 and passes, and one at 101.25 counts as 101 and
    // is refused. A registration without a date does not expire here.
    const double hoje = std::floor(U_QUARN::DataHoraServidor().days);
    if (validade.isNull() || hoje <= validade.asDateTime().days) return;
    ui::messageDlg("A data de validade SUFRAMA deste cliente venceu dia " + DataTexto(validade) +
                       "!\r\nAtualize o cadastro do Cliente ou escolha outra Categoria de Pedido "
                       "que não valide clientes "
                       "suframa.",
                   MessageKind::Error, ui::Buttons::OK);
    // The form is told that the category no longer holds before the abort, since the message
    // offers another category as a way out.
    if (Formulario() != nullptr) Formulario()->InvalidaCategoria();
    throw ui::Abort();
}

void TF_DigitacaoPedido::VerificaPedidoAgrupado() {
    IFormularioPedido* f = Formulario();
    // A save made while the form is changing an item is let through, as are inserts and orders not
    // marked as platform orders.
    if (Inserindo() || (f != nullptr && f->ModificandoItem()) ||
        Cabecalho("PEDIDO_PLATAFORMA").asInteger() != 1)
        return;
    // The configuration is compared as text and read last, so it is not fetched for orders the
    // cheaper tests already let pass.
    if (U_QUARN::LeConfiguracao("utiliza_pedido_plataforma").toText() != "1") return;
    data::Query& q =
        consultas_.Abre(SqlCabecalho::PedidoAgrupado,
                        {{"SEQUENCIAL_PEDIDO", Cabecalho("SEQUENCIAL_PEDIDO").value()}});
    // Both must hold: the order has been grouped, and the count of those not cancelled is exactly
    // 1.
    if (q.fieldByName("AGRUPADOS").asFloat() != 0 && q.fieldByName("NAO_CANCELADOS").asFloat() == 1)
        Recusa(
            "Alteração não permitida! O Pedido já foi agrupado pelo programa de Agrupamento de "
            "Pedidos!",
            MessageKind::Error);
}

// Tied to a change of SITUACAO. Other edits to an invoiced order are not stopped by this check.
void TF_DigitacaoPedido::VerificaPedidoFaturado() {
    if (!Mudou("SITUACAO")) return;
    if (consultas_
            .Valor(SqlCabecalho::PedidoFaturadoTransmitido,
                   {{"SEQUENCIAL_PEDIDO", Cabecalho("SEQUENCIAL_PEDIDO").value()}})
            .toFloatOrZero() != 0)
        Recusa("Alteração não permitida! O Pedido já foi faturado e a Nota Fiscal transmitida!",
               MessageKind::Error);
}

void TF_DigitacaoPedido::VerificaPortoExportacao() {
    IFormularioPedido* f = Formulario();
    if (f == nullptr || !f->ExportacaoComItens()) return;
    data::Query& cat = consultas_.Abre(
        SqlCabecalho::Categoria,
        {{"SEQUENCIAL_CATEGORIA_PEDIDO", Cabecalho("SEQUENCIAL_CATEGORIA_PEDIDO").value()}});
    // Only a category with indirect export above 0 goes on to the port; no category row ends the
    // check.
    if (cat.isEmpty() || cat.fieldByName("VENDA_EXPORTACAO_INDIRETA").asInteger() <= 0) return;
    const data::Variant porto = Cabecalho("SEQUENCIAL_PORTO").value();
    if (porto.isNullOrEmpty() ||
        consultas_.Valor(SqlCabecalho::PortoExiste, {{"SEQUENCIAL_PORTO", porto}})
                .toFloatOrZero() != 0)
        return;
    ui::messageDlg(
        "ATENÇÃO: O campo Porto de Origem na aba Exportação precisa ser preenchido com um valor "
        "válido! Por "
        "favor verifique.",
        MessageKind::Warning, ui::Buttons::OK);
    // The focus has to move before the throw, which ends the function.
    f->FocaPortoExportacao();
    throw ui::Abort();
}

// A blocked status does not refuse the save.
void TF_DigitacaoPedido::ConsultaSefazCliente() {
    IFormularioPedido* f = Formulario();
    if (f == nullptr) return;
    // The consultation is repeated only when its inputs may have changed: a new order, another
    // client or another category. The form then decides whether the category calls for it.
    if (!Inserindo() && !Mudou("CODIGO_CLIENTE") && !Mudou("SEQUENCIAL_CATEGORIA_PEDIDO")) return;
    if (!f->ativaConsultaSEFAZ(Cabecalho("SEQUENCIAL_CATEGORIA_PEDIDO").asFloat())) return;
    // The answer is stored in the header, so it is posted with the order, and is also shown on the
    // form.
    const std::string situacao = ConsultaSituacaoSefaz(Cabecalho("CODIGO_CLIENTE").asFloat(),
                                                       EmpresaSelecionada().toFloatOrZero());
    Cabecalho("SITUACAO_SINTEGRA").setAsString(situacao);
    f->MostraSituacaoSefaz(situacao);
}

// Has the same triggers as the client's consultation, but with the shipment client, and it does
// not depend on the order form being there.
void TF_DigitacaoPedido::ConsultaSefazRemessa() {
    if (Inserindo() || Mudou("CODIGO_CLIENTE_REMESSA") || Mudou("SEQUENCIAL_CATEGORIA_PEDIDO"))
        ConsultaClienteNotaRemessaSituacaoSEFAZ();
}

// An order list opened with origin "BO" marks the header "R". An origin already in the header is
// otherwise left alone.
void TF_DigitacaoPedido::DefineOrigemRefaturamento() {
    if (origem == "BO") Cabecalho("ORIGEM").setAsString("R");
}

void TF_DigitacaoPedido::VerificaEquipeRefaturamento() {
    if (vFiltro_digitacao_pedido == "E" && Cabecalho("ORIGEM").asString() == "R" &&
        Cabecalho("CODIGO_EQUIPE_VENDA").asString().empty())
        Recusa("Atenção! Informe a Equipe de Venda!", MessageKind::Warning);
}

void TF_DigitacaoPedido::DefineAcordoComercial() {
    // The agreement is searched again only if one of its six keys changed or the order is new. On
    // other edits the two discount fields keep what the order already has.
    if (!Inserindo() && !Mudou("CODIGO_EMPRESA") && !Mudou("CODIGO_CLIENTE") &&
        !Mudou("CODIGO_REPRESENTANTE") && !Mudou("ID_ESPECIE_COBRANCA") &&
        !Mudou("SEQUENCIAL_CONDICAO_PAGAMENTO") && !Mudou("ID_SECAO_COMERCIAL"))
        return;
    Q_AcordoComercial.close();
    Q_AcordoComercial.paramByName("CODIGO_EMPRESA").setValue(Cabecalho("CODIGO_EMPRESA").value());
    Q_AcordoComercial.paramByName("CODIGO_CLIENTE").setValue(Cabecalho("CODIGO_CLIENTE").value());
    Q_AcordoComercial.paramByName("CODIGO_REPRESENTANTE")
        .setValue(Cabecalho("CODIGO_REPRESENTANTE").value());
    Q_AcordoComercial.paramByName("SEQ_ESPECIE_COBRANCA")
        .setValue(Cabecalho("ID_ESPECIE_COBRANCA").value());
    Q_AcordoComercial.paramByName("SEQ_CONDICAO_PAGAMENTO")
        .setValue(Cabecalho("SEQUENCIAL_CONDICAO_PAGAMENTO").value());
    // The section goes in as a number, while the other keys pass their raw value.
    // VerificaSecaoComercial may have cleared it earlier in this same run.
    Q_AcordoComercial.paramByName("ID_SECAO_COMERCIAL")
        .setAsFloat(Cabecalho("ID_SECAO_COMERCIAL").asFloat());
    Q_AcordoComercial.open();
    // When no agreement fits the new keys, both fields are cleared. Without this the order would
    // keep the discount of an agreement that no longer applies.
    if (Q_AcordoComercial.isEmpty()) {
        Cabecalho("CONDICAO_DESCONTO_VALOR").clear();
        Cabecalho("CONDICAO_DESCONTO_ACRESCER").clear();
        return;
    }
    Cabecalho("CONDICAO_DESCONTO_VALOR")
        .setValue(Q_AcordoComercial.fieldByName("CONDICAO_DESCONTO_VALOR").value());
    Cabecalho("CONDICAO_DESCONTO_ACRESCER")
        .setValue(Q_AcordoComercial.fieldByName("CONDICAO_DESCONTO_ACRESCER").value());
}

// The form shows the return note field when the category demands one, so its visibility serves as
// the condition. Any value that is not null satisfies the check.
void TF_DigitacaoPedido::VerificaNotaDevolucao() {
    IFormularioPedido* f = Formulario();
    if (f == nullptr || !f->NotaDevolucaoVisivel() || !Cabecalho("NOTA_DEVOLUCAO").isNull()) return;
    ui::messageDlg(
        "Atenção! Categoria utilizada exige que a nota de devolução seja informada! Por Favor "
        "verifique!",
        MessageKind::Error, ui::Buttons::OK);
    f->FocaNotaDevolucao();
    throw ui::Abort();
}

// The sector always follows the region, so it is looked up again on each save, even if the region
// did not change. With region 0 the sector stays as it was.
void TF_DigitacaoPedido::DefineSetorVenda() {
    if (Cabecalho("SEQUENCIAL_REGIAO_VENDA").asFloat() == 0) return;
    Cabecalho("SEQUENCIAL_SETOR_VENDA")
        .setValue(consultas_.Valor(
            SqlCabecalho::SetorDaRegiao,
            {{"SEQUENCIAL_REGIAO_VENDA", Cabecalho("SEQUENCIAL_REGIAO_VENDA").value()}}));
}

// An insert counts as "was 0", so ticking and unticking before the first save deletes nothing.
void TF_DigitacaoPedido::ExcluiDistribuicaoRedeDesmarcada() {
    // Only the step from 1 to 0 on a stored order goes on. An order that was already 0 has nothing
    // to delete, and one still at 1 keeps its distribution.
    if (Inserindo() || Cabecalho("DISTRIBUICAO_REDE").asInteger() != 0 ||
        Cabecalho("DISTRIBUICAO_REDE").oldValue().toFloatOrZero() != 1)
        return;
    // The delete runs at once, before the header is posted and with checks still to come. It
    // depends on the surrounding transaction to be undone if one of them refuses.
    consultas_.Executa(SqlCabecalho::ExcluiDistribuicaoRede,
                       {{"SEQUENCIAL_PEDIDO", Cabecalho("SEQUENCIAL_PEDIDO").value()}});
}

void TF_DigitacaoPedido::VerificaDataEntregaInformada() {
    const std::string layout = Q_Parametros.isEmpty()
                                   ? ""
                                   : Q_Parametros.fieldByName("LAYOUT_EXPORTACAO_DADOS").asString();
    // Only layouts 3 and 5 demand a delivery date. The layout is compared as text, so a missing
    // parameter row, read as empty text, demands nothing.
    if ((layout != "3" && layout != "5") || !Cabecalho("DATA_ENTREGA").isNull()) return;
    ui::messageDlg("É necessário informar a data de entrega!", MessageKind::Information,
                   ui::Buttons::OK);
    if (Formulario() != nullptr) Formulario()->PedeDataEntrega();
    throw ui::Abort();
}

void TF_DigitacaoPedido::VerificaClienteAtivo() {
    // No client, whether null or 0, is not judged here.
    if (Cabecalho("CODIGO_CLIENTE").isNull() || Cabecalho("CODIGO_CLIENTE").asFloat() == 0) return;
    // The active state belongs to the entity and not to the client, so the client code is first
    // turned into its entity code. A client without an entity goes on as entity 0.
    const double entidade = consultas_
                                .Valor(SqlCabecalho::EntidadeDoCliente,
                                       {{"CODIGO_CLIENTE", Cabecalho("CODIGO_CLIENTE").value()}})
                                .toFloatOrZero();
    if (U_QUARN::EntidadeAtiva(entidade) == 0)
        Recusa(
            "Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de "
            "Entidades! ",
            MessageKind::Error);
}

// Takes the same two steps for the representative: no code skips the check, otherwise the entity
// is found and its state tested.
void TF_DigitacaoPedido::VerificaAgenteAtivo() {
    if (Cabecalho("CODIGO_REPRESENTANTE").isNull() ||
        Cabecalho("CODIGO_REPRESENTANTE").asFloat() == 0)
        return;
    const double entidade =
        consultas_
            .Valor(SqlCabecalho::EntidadeDoRepresentante,
                   {{"CODIGO_REPRESENTANTE", Cabecalho("CODIGO_REPRESENTANTE").value()}})
            .toFloatOrZero();
    if (U_QUARN::EntidadeAtiva(entidade) == 0)
        Recusa(
            "Atenção! Esse Agente encontra-se inativado no Sistema. Verificar o Cadastro de "
            "Entidades! ",
            MessageKind::Error);
}

void TF_DigitacaoPedido::VerificaCobrancaFrete() {
    const int modalidade = Cabecalho("CODIGO_MODALIDADE_FRETE").asInteger();
    // With modality 1, charging freight is refused but leaving the charge off passes. With 0 or 3
    // both are accepted, the same modalities for which DefineTipoFrete wrote "C".
    if (modalidade != 0 && modalidade != 3 && Cabecalho("COBRAR_FRETE_VENDA").asInteger() == 1)
        Recusa(
            "Atenção! Só é permitido cobrar frete do cliente caso a modalidade for ZERO ou TRÊS! ",
            MessageKind::Error);
}

}  // namespace U_DigitacaoPedido
