// The order's category: the categories linked to the agent and/or the customer by the company's
// filter mode, the category search and the category exit.

#include <set>
#include <string>

#include "framework/Consultas.h"
#include "framework/U_QUARN.h"
#include "orders/editing/CamposCabecalho.h"
#include "orders/editing/SqlPedidoDetalhe.h"
#include "orders/editing/U_DigitacaoPedidoDetalhe.h"
#include "platform/base/Text.h"

namespace U_DigitacaoPedidoDetalhe {

namespace {

using cabecalho::Foca;
using cabecalho::Inteiro;
using cabecalho::Recusa;

// The statement of the mode's categories with the values written in as numbers, for the search.
std::string comValores(std::string sql, const std::string& modo, const std::string& agente,
                       const std::string& cliente, const std::string& empresa) {
    // The values go into the statement as plain text, so callers must pass number text, as
    // B_CategoriaClick does through Inteiro. Customer 15 turns :CODIGO_CLIENTE into 15. CATEGORIA
    // is NULL because the search is not tied to one category, and ATIVAS is 1 as in a call of
    // Categorias with ativas true.
    for (const auto& [marca, valor] :
         {std::pair<std::string, std::string>{":CODIGO_REPRESENTANTE", agente},
          {":CODIGO_CLIENTE", cliente},
          {":MODO", modo},
          {":CATEGORIA", "NULL"},
          {":ATIVAS", "1"},
          {":EMPRESA", empresa}})
        sql = U_QUARN::SubstituiTexto(sql, marca, valor);
    return sql;
}

}  // namespace

TF_DigitacaoPedidoDetalhe::ListaDeCategorias TF_DigitacaoPedidoDetalhe::Categorias(
    const data::Variant& categoria, bool ativas, bool daEmpresa) {
    // A null categoria asks for the list and a filled one asks about that category; with daEmpresa
    // false the company goes in as null.
    auto q = framework::ConsultaAberta(
        SqlPedidoDetalhe::CategoriasDoPedido,
        {{"CODIGO_REPRESENTANTE", Campo("CODIGO_REPRESENTANTE").value()},
         {"CODIGO_CLIENTE", Campo("CODIGO_CLIENTE").value()},
         {"MODO", data::Variant(vFiltroCategoriaVenda)},
         {"CATEGORIA", categoria},
         {"ATIVAS", data::Variant(ativas ? 1 : 0)},
         {"EMPRESA", daEmpresa ? Campo("CODIGO_EMPRESA").value() : data::Variant::null()}});
    ListaDeCategorias lista;
    std::set<std::string> codigos;
    // Codes are counted once however many rows bring them: rows 7, 7 and 9 give a quantity of 2.
    // CategoriaPadrao relies on this to recognise an only category.
    for (q->first(); !q->eof(); q->next()) codigos.insert(q->field(0).value().toText());
    lista.quantidade = static_cast<int>(codigos.size());
    if (lista.quantidade == 0) return lista;
    // The count left the query at its end, so it goes back to the first row. Code, description and
    // both marks describe that row only, which makes the statement's row order matter.
    q->first();
    lista.codigo = q->fieldByName("Código").value();
    lista.descricao = q->fieldByName("Descrição").value();
    lista.padraoDaPrimeira = q->fieldByName("Padrão").value().toIntegerOrZero();
    lista.faturaProdutoFalta =
        q->fieldByName("FATURAMENTO_PRODUTO_FALTA").value().toIntegerOrZero() == 1;
    return lista;
}

void TF_DigitacaoPedidoDetalhe::B_CategoriaClick(ui::Component*) {
    Foca(DBEdit3);
    // A mode outside 0 to 3 is searched as 0: 5 and -1 become 0, while 2 stays 2.
    const int modo =
        vFiltroCategoriaVenda < 0 || vFiltroCategoriaVenda > 3 ? 0 : vFiltroCategoriaVenda;
    const std::string sql = comValores(SqlPedidoDetalhe::CategoriasDoPedido, std::to_string(modo),
                                       Inteiro(Campo("CODIGO_REPRESENTANTE").value()),
                                       Inteiro(Campo("CODIGO_CLIENTE").value()),
                                       Inteiro(Campo("CODIGO_EMPRESA").value()));
    const data::Variant escolhido = Pesquisa(sql, 1, 3, 2);
    if (escolhido.isNullOrEmpty()) return;
    // The order enters edit only after a choice was made, so leaving the search empty-handed
    // changes nothing. The edit state has to come before the field is written.
    if (MainTable->state() == data::DatasetState::Browse) MainTable->edit();
    Campo("SEQUENCIAL_CATEGORIA_PEDIDO").setValue(escolhido);
    // The exit is called directly so that a category picked in the search passes the same checks
    // as a typed one.
    DBEdit3Exit(DBEdit3);
}

void TF_DigitacaoPedidoDetalhe::DBEdit3Exit(ui::Component*) {
    if (base::trimSpaces(DBEdit3->text()).empty()) {
        // In browse state the fields cannot be written, so the description is cleared only while
        // the order is being edited or inserted.
        if (MainTable->state() != data::DatasetState::Browse)
            Campo("DESCRICAO_CATEGORIA").setAsString("");
        return;
    }
    const data::Variant categoria = Campo("SEQUENCIAL_CATEGORIA_PEDIDO").value();
    // Passing through the field with no category, or on an unchanged record, does not repeat the
    // checks; the reserved number and the header's height are still brought up to date.
    if (categoria.toFloatOrZero() != 0 && U_QUARN::RegistroAlterado(MainTable))
        CategoriaEscolhida(categoria);
    HabilitaNumeroReservado();
    AjustaAlturaCabecalho();
    if (!buscaEspecieCobrancaVenda_ || !U_QUARN::RegistroAlterado(MainTable)) return;
    // The default charge depends on company, customer, category and condition; a missing one goes
    // in as 0. It is searched after CategoriaEscolhida, once the category has been checked.
    const double especie = buscaEspecieCobrancaPadrao(
        Campo("CODIGO_EMPRESA").value().toFloatOrZero(),
        data::Variant(Inteiro(data::Variant(DBEdit4->text()))).toFloatOrZero(),
        data::Variant(Inteiro(data::Variant(DBEdit3->text()))).toFloatOrZero(),
        Campo("SEQUENCIAL_CONDICAO_PAGAMENTO").value().toFloatOrZero());
    Campo("ID_ESPECIE_COBRANCA").setAsFloat(especie);
    Campo("DESCRICAO_ESPECIE_COBRANCA")
        .setValue(U_QUARN::BuscaCampo("QUARN_FIN.ESPECIE_COBRANCA", "DESCRICAO",
                                      "ID_ESPECIE_COBRANCA", "", data::Variant(especie)));
    // A charge found this way is not typed, so both the field and its search are closed.
    DBEdit11->setReadOnly(true);
    B_EspeciePagamento->setEnabled(false);
}

// A category typed or defaulted: its remittance and export tabs, its description, whether it is
// one of the mode's, its return note, its rules and, on a complete new order, the first item.
void TF_DigitacaoPedidoDetalhe::CategoriaEscolhida(const data::Variant& categoria) {
    ConfiguraRemessaContaOrdem();
    Campo("DESCRICAO_CATEGORIA")
        .setValue(U_QUARN::BuscaCampo("QUARN_VEN.CATEGORIA_PEDIDO", "DESCRICAO",
                                      "SEQUENCIAL_CATEGORIA_PEDIDO", "ativa = 1", categoria)
                      .toText());
    // Asks only about this category, among the active ones and without the company filter; one row
    // is enough to accept it.
    const ListaDeCategorias lista = Categorias(categoria, true, false);
    Categoria_OK = lista.quantidade > 0;
    CarregaCreditoCliente();
    // Without this mark the order needs no return note: the field is emptied and counts as
    // accepted. With it the panel appears and the note counts as missing, which holds back the
    // first item in PrimeiroItemDoCliente.
    if (!lista.faturaProdutoFalta) {
        Campo("NOTA_DEVOLUCAO").clear();
        pnlNotaDevolucao->setVisible(false);
        NotaDevolucao_Ok = true;
    } else {
        pnlNotaDevolucao->setVisible(true);
        NotaDevolucao_Ok = false;
    }
    // The refusal comes after the flags and the panel are set, so they already match this category
    // when the message appears.
    if (!Categoria_OK)
        Recusa(
            "Categoria não localizada! Verifique se a Categoria pertence a este Cliente ou "
            "Representante, ou se está ativa!",
            ui::MessageKind::Warning, DBEdit3);
    // Reopening runs Q_CategoriaAfterOpen, which sets the category's two stock flags; it therefore
    // stands before RegraPrimeiroItem.
    Q_Categoria.close();
    Q_Categoria.paramByName("SEQUENCIAL_CATEGORIA_PEDIDO").setValue(categoria);
    Q_Categoria.open();
    gbConsultaSefaz->setVisible(ativaConsultaSEFAZ(categoria.toFloatOrZero()));
    RegraPrimeiroItem();
}

void TF_DigitacaoPedidoDetalhe::Q_CategoriaAfterOpen(data::Dataset&) {
    const bool existe = !Q_Categoria.isEmpty();
    // The auxiliary quantity rule counts only under METODO_M: a column value of 2 gives 2 there
    // and 0 under another method. An empty query gives 0 without a field being read.
    vExigeInfQtdeAuxiliar =
        existe && U_QUARN::LeConfiguracao("CALCULO_FATURAMENTO").toText() == "METODO_M"
            ? Q_Categoria.fieldByName("INFORMAR_QTDE_AUX_MOV_ESTOQUE").value().toIntegerOrZero()
            : 0;
    vValidarCotaEstoqueComercial =
        existe && Q_Categoria.fieldByName("UTILIZA_COTA_ESTOQUE").value().toIntegerOrZero() == 1;
}

}  // namespace U_DigitacaoPedidoDetalhe
