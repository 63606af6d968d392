// The cut list's commands: discarding the ticked cuts, and recovering them into the order being
// edited as far as stock covers them, after the customer's credit allows their value.

#include <cmath>

#include "framework/U_QUARN.h"
#include "orders/editing/U_DigitacaoPedidoDetalhe.h"
#include "orders/editing/cortes/BlocoDeCorte.h"
#include "orders/editing/cortes/Resgate.h"
#include "orders/editing/cortes/SqlCortes.h"
#include "orders/editing/cortes/U_DigitacaoPedidoListaCortesProdutos.h"
#include "platform/ui/Error.h"
#include "platform/ui/Interaction.h"

namespace U_DigitacaoPedidoListaCortesProdutos {

namespace {

using orders::cortes::CortePendente;
using orders::cortes::Unidade;

// Only the exact text "P" means weight. Null, empty or any other code counts as units.
Unidade UnidadeDoItem(const data::Variant& tipo) {
    return tipo.isNullOrEmpty() || tipo.toText() != "P" ? Unidade::Unidade : Unidade::Peso;
}

// The values are matched to CortePendente by position, and the five numbers after the unit share
// one type. Swapping two of them would still compile and give wrong quantities, so keep this order
// in step with the struct. The row must come from a query that returns all six columns.
CortePendente CorteDaLinha(data::Dataset& linha) {
    return CortePendente{UnidadeDoItem(linha.fieldByName("TIPO_UNIDADE_MEDIDA").value()),
                         linha.fieldByName("QUANTIDADE_CORTE").asFloat(),
                         linha.fieldByName("QUANTIDADE_RESGATADA").asFloat(),
                         linha.fieldByName("PESO_MEDIO_ESTOQUE").asFloat(),
                         linha.fieldByName("DISPONIVEL_CAIXA").asFloat(),
                         linha.fieldByName("DISPONIVEL_PESO").asFloat()};
}

// The value of what stock covers of the cut: by weight when the product is sold by the KG.
double ValorCoberto(data::Dataset& linha) {
    const CortePendente corte = CorteDaLinha(linha);
    const double coberto = orders::cortes::Coberto(corte);
    const bool porPeso = linha.fieldByName("UNIDADE_MEDIDA_PRODUTO").asString() == "KG";
    // VALOR_UNITARIO is taken per KG or per unit according to the product, while the covered
    // quantity follows the cut's own unit, so it is converted before the price is applied.
    const double quantidade = porPeso ? orders::cortes::EmPeso(corte, coberto)
                                      : orders::cortes::EmUnidades(corte, coberto);
    // Each cut is rounded to cents before it is summed: 1.237 at 9.90 is 12.2463, which becomes
    // 12.25.
    return std::round(quantidade * linha.fieldByName("VALOR_UNITARIO").asFloat() * 100.0) / 100.0;
}

// Keeps the pending list's current row and its display while the ticked rows are walked.
class ListaSuspensa {
  public:
    explicit ListaSuspensa(data::Dataset& lista) : lista_(lista) {
        // An empty list has no row to mark, so marca_ stays unset and Restaura does nothing.
        if (!lista_.isEmpty()) marca_ = lista_.bookmark();
        lista_.disableControls();
    }
    // Turning the display back on in the destructor covers each early return and each exception,
    // including a refusal for credit. The row is not restored here, so the handlers call Restaura
    // themselves.
    ~ListaSuspensa() { lista_.enableControls(); }
    ListaSuspensa(const ListaSuspensa&) = delete;
    ListaSuspensa& operator=(const ListaSuspensa&) = delete;
    void Restaura() {
        // The bookmark belongs to the rows loaded when it was taken, so call this before the list
        // is closed and opened again.
        if (marca_ && lista_.isActive() && !lista_.isEmpty()) lista_.gotoBookmark(*marca_);
    }

  private:
    data::Dataset& lista_;
    std::optional<data::Bookmark> marca_;
};

}  // namespace

// Walks the whole pending list and leaves its cursor at the end, so callers hold a ListaSuspensa
// around the call. The choice is handed on through key 19, not through a return value: the discard
// and rescue statements get no item parameter.
int TF_DigitacaoPedidoListaCortesProdutos::EscolheItensMarcados(bool somenteComEstoque,
                                                                 double& valorPendente) {
    // Without this, items chosen in an earlier run would stay under the key and be discarded or
    // recovered again.
    U_QUARN::LimpaClausulaIn(kChaveItensEscolhidos);
    int marcados = 0;
    for (Q_Pendentes.first(); !Q_Pendentes.eof(); Q_Pendentes.next()) {
        if (Q_Pendentes.fieldByName("FLAG").asInteger() != 1) continue;
        // Counted before the stock test, so a caller can tell nothing ticked from ticked without
        // stock. With three rows ticked and one out of stock, the result is 3 and the key holds
        // two items.
        ++marcados;
        // Both balances must be positive; a row with boxes available but no weight is left out,
        // and so is the reverse.
        if (somenteComEstoque && (Q_Pendentes.fieldByName("DISPONIVEL_PESO").asFloat() <= 0 ||
                                  Q_Pendentes.fieldByName("DISPONIVEL_CAIXA").asFloat() <= 0))
            continue;
        U_QUARN::InsereClausulaIn(kChaveItensEscolhidos,
                                  Q_Pendentes.fieldByName("SEQUENCIAL_ITEM_PEDIDO").value());
    }
    if (somenteComEstoque) {
        // The value is computed from a new query over the chosen items, not from the grid's rows.
        // The sum is added to valorPendente, so the caller must start it at zero.
        data::Query& escolhidos = consultas_.Abre(SqlCortes::ItensEscolhidosParaResgate, {});
        for (escolhidos.first(); !escolhidos.eof(); escolhidos.next())
            valorPendente += ValorCoberto(escolhidos);
    }
    return marcados;
}

void TF_DigitacaoPedidoListaCortesProdutos::btnDescartarClick(ui::Component*) {
    if (!btnDescartar->isEnabled()) return;
    ListaSuspensa suspensa(Q_Pendentes);
    // Only fills the reference parameter: without the stock filter no value is added to it.
    double semValor = 0;
    const int marcados = EscolheItensMarcados(false, semValor);
    // The row is put back before the dialogs below, while the bookmark is still valid for the
    // loaded rows.
    suspensa.Restaura();
    if (marcados == 0) {
        ui::messageDlg("Não há itens selecionados para realizar o descarte!",
                       ui::MessageKind::Warning, ui::Buttons::OK);
        return;
    }
    if (ui::messageDlg("Os itens selecionados serão descartados e não aparecerão mais como corte "
                       "a ser resgatado. Confirma Operação?",
                       ui::MessageKind::Confirmation, ui::Buttons::YesNo) != ui::ModalResult::Yes)
        return;
    // The statement takes no parameters because the items to discard are those left under key 19
    // by EscolheItensMarcados. Nothing may refill that key between the choice and this point.
    orders::cortes::EmTransacao(Q_Pendentes.database(), [&] {
        consultas_.Executa(SqlCortes::DescartaCortes, {});
    });
    ReabreListas();
}

// Returns normally only when the value passes each limit that applies. The general credit limit is
// tested first, then either the daily or the per-order limit.
void TF_DigitacaoPedidoListaCortesProdutos::RecusaCreditoExcedido(double valorPendente) {
    auto recusa = [](const char* texto) {
        ui::messageBox(texto, ".:: Advertência ::.", ui::MessageKind::Warning, ui::Buttons::OK);
        // Raising out of the handler is what keeps btnRecuperarClick from going on to the
        // recovery, as this method returns no result to test.
        ui::abort();
    };
    // The customer is read again for the order's present customer and company, so the limits
    // tested are not those loaded earlier by the order form. The query has to be closed for the
    // new parameters to take effect on opening.
    pedido_.Q_Cliente.close();
    pedido_.Q_Cliente.paramByName("CODIGO_ENTIDADE")
        .setValue(pedido_.ValorPedido("CODIGO_ENTIDADE_CLIENTE"));
    pedido_.Q_Cliente.paramByName("CODIGO_EMPRESA").setValue(pedido_.ValorPedido("CODIGO_EMPRESA"));
    pedido_.Q_Cliente.open();
    if (pedido_.UltrapassouLimiteCredito(valorPendente, true))
        recusa("Valor do Pedido Ultrapassou o limite de Crédito do Cliente !");
    // Only "D" selects the limit per day. Any other type, an empty one included, falls to the
    // limit per order.
    if (pedido_.Q_Cliente.fieldByName("TIPO_LIMITE_PEDIDO").asString() != "D") {
        if (pedido_.UltrapassouLimitePedido(valorPendente))
            recusa("Valor do Pedido Ultrapassou o limite por Pedido do Cliente !");
    } else if (pedido_.UltrapassouLimiteDia(valorPendente)) {
        recusa("Valor do Pedido Ultrapassou o limite por Dia do Cliente !");
    }
}

void TF_DigitacaoPedidoListaCortesProdutos::btnRecuperarClick(ui::Component*) {
    if (!btnRecuperar->isEnabled()) return;
    ListaSuspensa suspensa(Q_Pendentes);
    double valorPendente = 0;
    // The same call fills key 19 with the items in stock and totals their value, so the credit
    // test and the recovery work from one choice.
    const int marcados = EscolheItensMarcados(true, valorPendente);
    suspensa.Restaura();
    RecusaCreditoExcedido(valorPendente);
    if (marcados == 0) {
        ui::messageDlg("Não há itens selecionados para recuperar!", ui::MessageKind::Warning,
                       ui::Buttons::OK);
        return;
    }
    RecuperaItensEscolhidos();
    Q_Pendentes.close();
    Q_Pendentes.open();
    close();
}

// Each chosen cut brings back what stock covers of it, once: added to the order's item of the
// product (converted to that item's unit), or to a new item in the cut's unit; the cut records
// it as rescued.
void TF_DigitacaoPedidoListaCortesProdutos::RecuperaItensEscolhidos() {
    const data::Variant pedido = pedido_.ValorPedido("SEQUENCIAL_PEDIDO");
    // All chosen cuts share one transaction: if the third fails, the items and rescue records of
    // the first two are undone as well.
    orders::cortes::EmTransacao(Q_Pendentes.database(), [&] {
        // The loop keeps this query in an object of its own because it runs other statements
        // through consultas_ while still reading these rows.
        std::unique_ptr<data::Query> escolhidos =
            framework::ConsultaAberta(SqlCortes::ItensEscolhidosParaResgate, {});
        for (escolhidos->first(); !escolhidos->eof(); escolhidos->next()) {
            const CortePendente corte = CorteDaLinha(*escolhidos);
            const double coberto = orders::cortes::Coberto(corte);
            // Coverage is worked out again from this reading, so a cut that stock no longer covers
            // is passed over and stays pending.
            if (coberto <= 0) continue;
            const data::Variant itemCorte =
                escolhidos->fieldByName("SEQUENCIAL_ITEM_PEDIDO").value();
            // Looked up again for each cut, since an earlier pass may have just inserted the
            // product. Of two cuts of one product missing from the order, the first inserts the
            // item and the second adds to it.
            data::Query& destino = consultas_.Abre(
                SqlCortes::ItemQueRecebeResgate,
                {{"SEQUENCIAL_PEDIDO", pedido},
                 {"SEQUENCIAL_PRODUTO", escolhidos->fieldByName("SEQUENCIAL_PRODUTO").value()}});
            if (destino.isEmpty()) {
                // The new item is built from the cut's own item, so the covered quantity goes in
                // unconverted.
                consultas_.Executa(SqlCortes::InsereItemDoResgate,
                                   {{"SEQUENCIAL_PEDIDO", pedido},
                                    {"QUANTIDADE", data::Variant(coberto)},
                                    {"SEQUENCIAL_ITEM_PEDIDO", itemCorte}});
            } else {
                const Unidade unidade =
                    UnidadeDoItem(destino.fieldByName("TIPO_UNIDADE_MEDIDA").value());
                // The order's item may be kept in weight while the cut was in units, or the
                // reverse, so the quantity is converted to the receiving item's unit before it is
                // added.
                consultas_.Executa(
                    SqlCortes::SomaResgateAoItem,
                    {{"QUANTIDADE",
                      data::Variant(orders::cortes::NaUnidade(corte, coberto, unidade))},
                     {"SEQUENCIAL_ITEM_PEDIDO", destino.fieldByName("SEQUENCIAL_ITEM_PEDIDO").value()}});
            }
            // Records the quantity in the cut's unit, not the converted one, so that it stays
            // comparable with QUANTIDADE_CORTE. It shares the transaction with the item's change,
            // so an order cannot gain a quantity that its cut does not record.
            orders::cortes::ComModoReplicacao([&] {
                consultas_.Executa(SqlCortes::RegistraResgate,
                                   {{"QUANTIDADE", data::Variant(coberto)},
                                    {"SEQUENCIAL_ITEM_PEDIDO", itemCorte}});
            });
        }
    });
}

}  // namespace U_DigitacaoPedidoListaCortesProdutos
