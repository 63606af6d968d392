// The item's price: its own price table, the table-function price and its label, the checks on
// the item's table, the commission and who may change it, and the FIFO campaigns.

#include "framework/Consultas.h"
#include "framework/U_QUARN.h"
#include "framework/dialogs/C_PesquisaGlobal5.h"
#include "orders/editing/Arredondamento.h"
#include "orders/editing/PreencheSql.h"
#include "orders/editing/SqlPedidoDetalhe.h"
#include "orders/editing/U_DigitacaoPedidoDetalhe.h"
#include "orders/editing/U_DigitacaoPedidoDetalheProduto.h"
#include "platform/data/FormatSettings.h"
#include "platform/ui/Error.h"
#include "platform/ui/Interaction.h"

namespace U_DigitacaoPedidoDetalheProduto {

namespace {

using framework::ConsultaAberta;
using U_DigitacaoPedidoDetalhe::ArredondaCasas;
using U_DigitacaoPedidoDetalhe::F_DigitacaoPedidoDetalhe;

// Wraps the given SELECT as an inline view and counts its rows, so the text must be one complete
// query without a trailing semicolon. One row or more gives true, none gives false; the values are
// bound by the names used inside that query.
bool existe(const std::string& sql, const framework::Parametros& binds) {
    return (ConsultaAberta("SELECT COUNT(*) QTDE FROM (" + sql + ")", binds)
                ->fieldByName("QTDE")
                .value())
               .toFloatOrZero() > 0;
}

// The zeros in the mask force a digit before the separator and four after it, the same four places
// to which CarregaPrecoTabela rounds. A price of 0.5 is therefore shown with 5000 after the
// separator.
std::string tabelaDePreco(double v) {
    return data::formatFloat("###,###,##0.0000", v);
}

}  // namespace

// ---- The item's price table ----

void TF_DigitacaoPedidoDetalheProduto::TabelaPrecoItem() {
    // Settles which price table the item is priced with and leaves it in vSequencialTabelaPreco,
    // which CarregaPrecoTabela and TrocaTabelaPrecoItem read later. Only a configuration value of
    // exactly 1 lets an item have a table of its own.
    vMultiTabelaAppPedido = U_QUARN::LeConfiguracao("MULTI_TABELA_APP_PEDIDO").toFloatOrZero() == 1;
    pnlTabelaPreco->setVisible(vMultiTabelaAppPedido);
    const data::Variant tabelaPedido = Pedido("SEQUENCIAL_TABELA_PRECO").value();
    // Without a table per item, the order's table applies to the item and Q_TabelaPreco is not
    // opened. TrocaTabelaPrecoItem relies on that: it finds the query inactive and reports no
    // change.
    if (!vMultiTabelaAppPedido) {
        vSequencialTabelaPreco = tabelaPedido.toFloatOrZero();
        return;
    }
    // The TIPO_QTDE_NEGOCIADA filter is put into the SQL only under this flag, so its parameter
    // must be bound under the same flag. Changing one condition without the other leaves a
    // parameter unbound or binds one that the text does not have.
    const bool variacao = Pedido("VARIACAO_UNIDADE_VENDIDA").value().toFloatOrZero() == 1;
    Q_TabelaPreco.close();
    Q_TabelaPreco.sql().setText(
        "SELECT TMP.* FROM (" + F_DigitacaoPedidoDetalhe->alimentaSqlTabelaPreco("P") +
        ") TMP WHERE TMP.VARIACAO_UNIDADE_VENDIDA = :VARIACAO_UNIDADE_VENDIDA" +
        (variacao ? " AND TMP.TIPO_QTDE_NEGOCIADA = :TIPO_QTDE_NEGOCIADA" : ""));
    Q_TabelaPreco.paramByName("VARIACAO_UNIDADE_VENDIDA")
        .setValue(Pedido("VARIACAO_UNIDADE_VENDIDA").value());
    if (variacao)
        Q_TabelaPreco.paramByName("TIPO_QTDE_NEGOCIADA")
            .setValue(Pedido("TIPO_QTDE_NEGOCIADA").value());
    Q_TabelaPreco.open();
    if (Inserindo()) {
        cmbTabelaPreco->setEnabled(true);
        // A new item starts on the order's own table when the list offers it, otherwise on the
        // first one listed. If the order has table 12 and the list holds 15 and 18, the item gets
        // 15; an empty list leaves the item's field as it was.
        if (!Q_TabelaPreco.locate("SEQUENCIAL_TABELA_PRECO", tabelaPedido)) Q_TabelaPreco.first();
        if (!Q_TabelaPreco.isEmpty())
            Item("SEQUENCIAL_TABELA_PRECO")
                .setValue(Q_TabelaPreco.fieldByName("SEQUENCIAL_TABELA_PRECO").value());
    } else {
        // The table is chosen only while the item is being inserted; an item already saved keeps
        // the combo locked.
        cmbTabelaPreco->setEnabled(false);
    }
    // An empty list gives a null here, and the next statement then falls back to the order's
    // table. If that is null too, the result is 0.
    const data::Variant atual = Q_TabelaPreco.isEmpty()
                                    ? data::Variant()
                                    : Q_TabelaPreco.fieldByName("SEQUENCIAL_TABELA_PRECO").value();
    vSequencialTabelaPreco = (atual.isNullOrEmpty() ? tabelaPedido : atual).toFloatOrZero();
}

// Returns true only when the table really changed, and by then the new one is already stored in
// vSequencialTabelaPreco. That makes a repeated call harmless: going from 12 to 15, the combo's
// close-up gets true, and its exit then compares 15 with 15 and gets false.
bool TF_DigitacaoPedidoDetalheProduto::TrocaTabelaPrecoItem() {
    if (!Q_TabelaPreco.isActive()) return false;
    Q_TabelaPreco.locate("SEQUENCIAL_TABELA_PRECO", Item("SEQUENCIAL_TABELA_PRECO").value());
    const double escolhida =
        Q_TabelaPreco.fieldByName("SEQUENCIAL_TABELA_PRECO").value().toFloatOrZero();
    if (escolhida == vSequencialTabelaPreco) return false;
    vSequencialTabelaPreco = escolhida;
    // The product was picked under the previous table, so its code and name are emptied and must
    // be entered again for the new one.
    Item("CODIGO_PRODUTO").clear();
    Item("NOME").clear();
    return true;
}

void TF_DigitacaoPedidoDetalheProduto::cmbTabelaPrecoCloseUp(ui::Component*) {
    if (!TrocaTabelaPrecoItem()) return;
    // Focus is not leaving the product edit at this point, so its exit handler is called directly
    // to react to the code that was just emptied. The table is checked only afterwards.
    Codigo_ProdutoExit(Codigo_Produto);
    validaTabelaPrecoItem();
}

void TF_DigitacaoPedidoDetalheProduto::cmbTabelaPrecoExit(ui::Component*) {
    if (TrocaTabelaPrecoItem()) validaTabelaPrecoItem();
}

// Only a table type that holds something other than 1 forbids changing the price. A table without
// a type counts as 1 through the left join and NVL, and a table that is not found is allowed as
// well.
bool TF_DigitacaoPedidoDetalheProduto::PermiteAlterarPreco(double tabela) {
    auto q = ConsultaAberta(
        "SELECT NVL(TT.PERMITIR_ALTERAR_PRECO, 1) PERMITE FROM QUARN_VEN.TABELA_PRECO T LEFT JOIN "
        "QUARN_VEN.TIPO_TABELA "
        "TT ON TT.ID_TIPO_TABELA = T.ID_TIPO_TABELA WHERE T.SEQUENCIAL_TABELA_PRECO = :TABELA",
        {{"TABELA", data::Variant(tabela)}});
    return q->isEmpty() || q->fieldByName("PERMITE").value().toFloatOrZero() == 1;
}

// Checks the table on the current row of Q_TabelaPreco, identified by NUMERO_TABELA and not by its
// sequential. The three checks run in order, and the first refusal shows its message and leaves
// through ui::abort, so the user sees one message at a time and the caller's remaining steps do
// not run.
void TF_DigitacaoPedidoDetalheProduto::validaTabelaPrecoItem() {
    const data::Variant numeroTabela = Q_TabelaPreco.isActive() && !Q_TabelaPreco.isEmpty()
                                           ? Q_TabelaPreco.fieldByName("NUMERO_TABELA").value()
                                           : data::Variant();
    // Does not return to the check that called it: ui::abort throws, which is why no return
    // follows the calls below.
    auto recusa = [](const char* mensagem) {
        ui::messageDlg(mensagem, ui::MessageKind::Warning, ui::Buttons::OK);
        ui::abort();
    };
    const data::Variant condicao = Pedido("SEQUENCIAL_CONDICAO_PAGAMENTO").value();
    if (!existe(SqlPedidoDetalhe::TabelaPrecoDaCondicao, {{"N", numeroTabela}, {"C", condicao}}))
        recusa(
            "Esta Condição de Pagamento informada no Pedido não está cadastrada para a tabela de "
            "preço informada "
            "neste Item !");
    auto situacao = ConsultaAberta(SqlPedidoDetalhe::SituacaoTabelaPreco, {{"N", numeroTabela}});
    // Only situation B refuses. A table for which the query finds no row passes this step.
    if (!situacao->isEmpty() && situacao->fieldByName("SITUACAO").asString() == "B")
        recusa("Não é possível realizar esta operação com uma Tabela Bloqueada!");
    const bool descentralizada = Lista()
                                     .ConsultaParametros()
                                     .fieldByName("TABELA_PRECO_DESCENTRALIZADA")
                                     .value()
                                     .toFloatOrZero() == 1;
    // The decentralised setting goes into the query as 1 or 0, so a single statement serves both
    // ways of working.
    if (!existe(SqlPedidoDetalhe::TabelaPrecoDoClienteOuRepresentante,
                // clang-format off
              {{"N", numeroTabela},
               {"R", Pedido("CODIGO_REPRESENTANTE").value()},
               {"CL", Pedido("CODIGO_CLIENTE").value()},
               {"E", Pedido("CODIGO_EMPRESA").value()},
                 // clang-format on
                 {"DESCENTRALIZADA", data::Variant(descentralizada ? 1 : 0)}}))
        recusa("Essa Tabela de Preço não pertence ao Cliente ou ao Representante!");
}

// ---- Price ----

double TF_DigitacaoPedidoDetalheProduto::CarregaPrecoTabela(const std::string&) {
    lb_descricao_preco->setCaption("");
    double fator = 0;
    // The factor is read back from the text of lbMedia. If that is not a positive number,
    // ExibePesoMedio gets one chance to fill it; after that 1 is used, so that the quantity passes
    // through unchanged instead of becoming zero.
    if (!data::textToFloat(lbMedia->caption(), fator) || fator <= 0) {
        ExibePesoMedio();
        if (!data::textToFloat(lbMedia->caption(), fator) || fator <= 0) fator = 1;
    }
    double peso = 0;
    double prevista = 0;
    // Only one of the two measures is filled, and the other goes to the price query as 0. In this
    // mode the larger of the items' total and the order's forecast counts: 800 against a forecast
    // of 1000 sends 1000, while 1200 sends 1200.
    if (Lista().QtdeNegociadaMixProduto()) {
        data::Query& itens = F_DigitacaoPedidoDetalhe->Q_Item_Pedido;
        const double totalItens =
            itens.isEmpty() ? 0
                            : itens.fieldByName("TOTAL_QUANTIDADE_ITEM").value().toFloatOrZero();
        const double previstaPedido = Pedido("QUANTIDADE_PREVISTA").value().toFloatOrZero();
        prevista = totalItens > previstaPedido ? totalItens : previstaPedido;
    } else {
        const double quantidade = Item("QUANTIDADE").value().toFloatOrZero();
        // With unit type P the quantity is used as typed; otherwise it is multiplied by the
        // factor. With a factor of 2.5, a quantity of 10 gives 10 for P and 25 for the other
        // types.
        peso = Item("TIPO_UNIDADE_MEDIDA").asString() == "P" ? quantidade : quantidade * fator;
    }
    // Opens Q_PPL_TABELA_PRECO, from which the prices below are read. The item's quantity and
    // campaign are among the inputs, so a price obtained before either changed may no longer hold.
    F_DigitacaoPedidoDetalhe->AbrePrecoTabelaItem(
        vSequencialTabelaPreco, sequencial_produto,
        Lista().ConsultaEmpresa().fieldByName("CODIGO_EMPRESA").value().toFloatOrZero(),
        Pedido("CODIGO_CLIENTE").value().toFloatOrZero(),
        Pedido("SEQUENCIAL_CONDICAO_PAGAMENTO").value().toFloatOrZero(),
        F_DigitacaoPedidoDetalhe->sequencial_linha,
        Pedido("SEQUENCIAL_REGIAO_VENDA").value().toFloatOrZero(),
        Pedido("CODIGO_REPRESENTANTE").value().toFloatOrZero(),
        Pedido("ID_ESPECIE_COBRANCA").value().toFloatOrZero(),
        Pedido("ID_SECAO_COMERCIAL").value().toFloatOrZero(), peso, prevista,
        Item("SEQUENCIAL_ITEM_PEDIDO").value().toFloatOrZero(),
        Item("ID_CAMPANHA_FIFO").value().toFloatOrZero(), Pedido("DATA_EMISSAO").value());
    data::Query& linha = F_DigitacaoPedidoDetalhe->Q_PPL_TABELA_PRECO;
    // Without a price row each price reads as 0, and the method then returns 0. Rounding happens
    // before the comparisons with zero, so an amount that rounds to 0.0000 counts as no price.
    auto preco = [&linha](const char* c) {
        return linha.isEmpty() ? 0.0
                               : ArredondaCasas(4, linha.fieldByName(c).value().toFloatOrZero());
    };
    // A minimum price above zero takes the place of the table price, both as the returned base and
    // in the label.
    const double minimo = preco("PRECO_MINIMO");
    v_preco_tabela = minimo > 0 ? minimo : preco("PRECO_TABELA");
    const std::string tabela = " - Valor Tabela: " + tabelaDePreco(v_preco_tabela);
    // A released price wins over the others and returns at once. Below it, the agreement is tested
    // after the promotion and so replaces it: with table 10, promotion 9 and agreement 9.5 the
    // result is 9.5, even though the promotion is lower. When none of the three applies, the label
    // stays blank.
    if (preco("PRECO_LIBERADO") > 0) {
        lb_descricao_preco->setCaption("(*Preço Liberado*)" + tabela);
        return preco("PRECO_LIBERADO");
    }
    double valor = v_preco_tabela;
    if (preco("PRECO_PROMOCAO") > 0) {
        valor = preco("PRECO_PROMOCAO");
        lb_descricao_preco->setCaption("(*Preço Promocional*)" + tabela);
    }
    if (preco("PRECO_ACORDO") > 0) {
        valor = preco("PRECO_ACORDO");
        lb_descricao_preco->setCaption("(*Acordo Comercial sobre Preço Tabela*)" + tabela);
    }
    return valor;
}

// ---- Commission ----

bool TF_DigitacaoPedidoDetalheProduto::ComissaoEditavel() {
    Q_Comissao.close();
    Q_Comissao.paramByName("sequencial_pedido").setValue(Pedido("SEQUENCIAL_PEDIDO").value());
    Q_Comissao.open();
    return !Q_Comissao.isEmpty() &&
           Q_Comissao.fieldByName("ALTERA_COMISSAO_ITEM_PEDIDO").value().toFloatOrZero() == 1 &&
           !Q_Parametro_Funcionario.isEmpty() &&
           Q_Parametro_Funcionario.fieldByName("PERMITE_VISUALIZAR_COMISSAO")
                   .value()
                   .toFloatOrZero() == 1;
}

// Asks the database function for the commission from the order, the product and the item's table,
// so these fields must be filled first. A null answer counts as 0. Selecting from DUAL gives one
// row, hence no test for an empty result.
double TF_DigitacaoPedidoDetalheProduto::ComissaoPadrao() {
    auto padrao =
        ConsultaAberta("SELECT QUARN_VEN.PKG_PEDIDO.COMISSAO(:P, :C, :T) COMISSAO FROM DUAL",
                       {{"P", Pedido("SEQUENCIAL_PEDIDO").value()},
                        {"C", data::Variant(Item("CODIGO_PRODUTO").asString())},
                        {"T", Item("SEQUENCIAL_TABELA_PRECO").value()}});
    return padrao->fieldByName("COMISSAO").value().toFloatOrZero();
}

void TF_DigitacaoPedidoDetalheProduto::ExibeComissao() {
    if (!ComissaoEditavel()) return;
    const bool desconto = DBEdit5->isVisible();
    // The commission takes the discount's place when that edit is hidden, and moves 25 pixels down
    // when it is shown. Both labels stay 4 pixels below the top of the edit, so the three
    // positions must be changed together.
    DBEdit1->setTop(desconto ? 199 : 174);
    lbComissao->setTop(desconto ? 203 : 178);
    lbPercentualComissao->setTop(desconto ? 203 : 178);
    for (ui::Control* c :
         {static_cast<ui::Control*>(lbComissao), static_cast<ui::Control*>(DBEdit1),
          static_cast<ui::Control*>(lbPercentualComissao)})
        c->setVisible(true);
    // An edited item's changes are judged against the default commission (its product exit, which
    // reads it otherwise, need not run).
    if (!Inserindo()) OldComissao = ComissaoPadrao();
}

// Fills in the default commission without overwriting one already agreed: a new item takes the
// default, while an existing item does so only if its commission is null. OldComissao receives the
// default in both cases, as the reference for ValidaPermissaoUsuario.
void TF_DigitacaoPedidoDetalheProduto::CarregaComissao() {
    if (!ComissaoEditavel()) return;
    const double comissao = ComissaoPadrao();
    // The item must be in edit state before a field is written.
    if (!EmEdicao()) F_DigitacaoPedidoDetalhe->Q_Item_Pedido.edit();
    if (Inserindo() || Item("COMISSAO").isNull()) Item("COMISSAO").setAsFloat(comissao);
    OldComissao = comissao;
    ExibeComissao();
}

// Compares the typed commission with OldComissao, so CarregaComissao or ExibeComissao must have
// set that first. It shows the message itself but only returns false; stopping the change is up to
// the caller.
bool TF_DigitacaoPedidoDetalheProduto::ValidaPermissaoUsuario(double comissao) {
    if (!Q_Parametro_Funcionario.isActive()) Q_Parametro_Funcionario.open();
    // A user without a parameter row, or who may not see commissions, is not judged here;
    // ComissaoEditavel keeps the field closed to them.
    if (Q_Parametro_Funcionario.isEmpty() ||
        Q_Parametro_Funcionario.fieldByName("PERMITE_VISUALIZAR_COMISSAO")
                .value()
                .toFloatOrZero() != 1)
        return true;
    // Mode 0, which a null also becomes, forbids lowering; mode 1 forbids raising; other values
    // forbid neither. With a default of 3, mode 0 refuses 2.5 and accepts 3.5, mode 1 does the
    // reverse, and 3 itself passes in both.
    const double modo =
        Q_Parametro_Funcionario.fieldByName("MODO_ALTERACAO_COMISSAO").value().toFloatOrZero();
    if (modo == 0 && comissao < OldComissao) {
        ui::messageDlg("Usuário não possui permissão para reduzir o percentual de comissão!",
                       ui::MessageKind::Information, ui::Buttons::OK);
        return false;
    }
    if (modo == 1 && comissao > OldComissao) {
        ui::messageDlg("Usuário não possui permissão para aumentar o percentual de comissão!",
                       ui::MessageKind::Information, ui::Buttons::OK);
        return false;
    }
    return true;
}

// ---- FIFO campaign ----

void TF_DigitacaoPedidoDetalheProduto::OfereceCampanha() {
    if (Item("CODIGO_PRODUTO").isNull() || Item("CODIGO_PRODUTO").asString().empty()) {
        PnlItemPedidoCampanhaFIFO->setVisible(false);
        return;
    }
    const bool ha = existe(SqlPedidoDetalhe::CampanhaFifoOferecida,
                           // clang-format off
                         {{"EMPRESA", Pedido("CODIGO_EMPRESA").value()},
                          {"EMISSAO", Pedido("DATA_EMISSAO").value()},
                          {"CODIGO", data::Variant(Item("CODIGO_PRODUTO").asString())},
                          {"ENTIDADE", Pedido("CODIGO_ENTIDADE_REPRESENTANTE").value()},
                            // clang-format on
                            {"NUMERO_TABELA", Pedido("NUMERO_TABELA").value()}});
    if (ha) {
        PnlItemPedidoCampanhaFIFO->setVisible(true);
        if (edtI_CamanhaFIFO->canFocus()) edtI_CamanhaFIFO->setFocus();
    } else {
        PnlItemPedidoCampanhaFIFO->setVisible(false);
        // The test avoids writing to an item that has no campaign, which would otherwise be
        // touched for nothing.
        if (Item("ID_CAMPANHA_FIFO").value().toFloatOrZero() != 0) Item("ID_CAMPANHA_FIFO").clear();
    }
}

// Looks for the campaign typed in the item, for this product and the order's company and issue
// date. OfereceCampanha asks the wider question of whether there is a campaign to offer at all.
bool TF_DigitacaoPedidoDetalheProduto::ExisteCampanhaFifo(const std::string& codigoProduto) {
    return existe(SqlPedidoDetalhe::CampanhaFifoVigente,
                  // clang-format off
                {{"EMPRESA", Pedido("CODIGO_EMPRESA").value()},
                 {"EMISSAO", Pedido("DATA_EMISSAO").value()},
                 {"CODIGO", data::Variant(codigoProduto)},
                   // clang-format on
                   {"CAMPANHA", Item("ID_CAMPANHA_FIFO").value()}});
}

void TF_DigitacaoPedidoDetalheProduto::B_CampanhaClick(ui::Component*) {
    if (edtI_CamanhaFIFO->canFocus()) edtI_CamanhaFIFO->setFocus();
    // The search form receives finished SQL text, not parameters, so PreencheSql writes each value
    // in as a number, date or text literal.
    const std::string sql =
        PreencheSql(SqlPedidoDetalhe::PesquisaCampanhaFifo,
                    {{"EMPRESA", Trecho::Numero(Pedido("CODIGO_EMPRESA").value().toFloatOrZero())},
                     {"EMISSAO", Trecho::Data(Pedido("DATA_EMISSAO").value())},
                     {"PRODUTO", Trecho::Texto(Item("CODIGO_PRODUTO").asString())}});
    auto* pesquisa = C_PesquisaGlobal5::F_PesquisaGlobal5;
    pesquisa->setCaption("Pesquisa Campanha FIFO");
    data::Variant escolhido;
    // The search form is a shared one, so its caption must be put back both after a normal return
    // and when Open throws; otherwise the next search would open under the campaign title.
    try {
        escolhido = pesquisa->Open(sql, 1, 2, 1, C_PesquisaGlobal5::pgWordSearch);
    } catch (...) {
        pesquisa->setCaption("Pesquisa");
        throw;
    }
    pesquisa->setCaption("Pesquisa");
    // Closing the search without a choice leaves the item untouched, before it is even put into
    // edit.
    if (escolhido.isNullOrEmpty()) return;
    if (!EmEdicao()) F_DigitacaoPedidoDetalhe->Q_Item_Pedido.edit();
    Item("ID_CAMPANHA_FIFO").setValue(escolhido);
    // Setting the field from code is not the user leaving the edit, so its exit is run here to
    // check the campaign, fill the description and fetch the price again.
    edtI_CamanhaFIFOExit(edtI_CamanhaFIFO);
}

// Sorts the typed campaign into three cases: found, not found, and none. A refusal aborts, so
// neither the price nor the availability is refreshed for a campaign that was turned down.
void TF_DigitacaoPedidoDetalheProduto::edtI_CamanhaFIFOExit(ui::Component*) {
    const double campanha = Item("ID_CAMPANHA_FIFO").value().toFloatOrZero();
    if (campanha != 0) {
        const data::Variant descricao =
            U_QUARN::BuscaCampo("QUARN_VEN.CAMPANHA_FIFO", "DESCRICAO", "ID_CAMPANHA_FIFO", "",
                                Item("ID_CAMPANHA_FIFO").value());
        if (!descricao.isNullOrEmpty()) {
            if (!ExisteCampanhaFifo(Item("CODIGO_PRODUTO").asString())) {
                ui::messageDlg("Data de vigência da campanha " + data::formatFloat("0", campanha) +
                                   " está fora da data de emissão deste pedido!",
                               ui::MessageKind::Warning, ui::Buttons::OK);
                if (edtI_CamanhaFIFO->canFocus()) edtI_CamanhaFIFO->setFocus();
                ui::abort();
            }
            Item("DESCRICAO_CAMPANHA").setValue(descricao);
            // The campaign is one of the inputs of the price query, so the unit price is fetched
            // again once the campaign is accepted, replacing the one in the item.
            Item("VALOR_UNITARIO")
                .setAsFloat(CarregaPrecoTabela(Item("CODIGO_PRODUTO").asString()));
        } else if (edtI_CamanhaFIFO->canFocus()) {
            ui::messageDlg("Não foi localizado Campanha. Por favor verifique.",
                           ui::MessageKind::Warning, ui::Buttons::OK);
            Item("DESCRICAO_CAMPANHA").clear();
            edtI_CamanhaFIFO->setFocus();
            ui::abort();
        }
    } else if (EmEdicao()) {
        Item("DESCRICAO_CAMPANHA").setAsString("");
    }
    if (!Item("CODIGO_PRODUTO").isNull() && sequencial_produto > 0) ReabreDisponibilidade();
}

}  // namespace U_DigitacaoPedidoDetalheProduto
