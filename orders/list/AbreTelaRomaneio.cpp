/*
 * Opens one of the two load-list screens over the order list. ListaDaTela adapts the list form to
 * the interface those screens read, so they get company, periods, permissions and checks without
 * knowing the form. It keeps no data of its own: each call goes to the live list form, which
 * F_DigitacaoPedido must point to.
 */
#include "orders/list/AbreTelaRomaneio.h"

#include <memory>

#include "orders/list/U_DigitacaoPedido.h"
#include "orders/loadlists/ListaRomaneio.h"
#include "orders/loadlists/U_Adiciona_Pedido_Romaneio.h"
#include "platform/ui/Form.h"

namespace U_DigitacaoPedido {

namespace {

// The order list as the load-list screens read it.
class ListaDaTela : public loadlists::ListaRomaneio {
  public:
    explicit ListaDaTela(TF_DigitacaoPedido& lista) : lista_(lista) {}

    double Empresa() const override { return lista_.EmpresaSelecionada().toFloatOrZero(); }
    // The searched period comes from the parameters bound to the order query; DataCampo and
    // DataFinalCampo read the date boxes, which may have been changed since.
    data::DateTime DataPesquisada() const override { return Parametro("DATA"); }
    data::DateTime DataFinalPesquisada() const override { return Parametro("DATA_FINAL"); }
    data::DateTime DataCampo() const override {
        // An empty date box gives a default DateTime.
        return lista_.Data->date().value_or(data::DateTime{});
    }
    data::DateTime DataFinalCampo() const override {
        return lista_.DataFinal->date().value_or(data::DateTime{});
    }
    std::string EqpVenda() override { return lista_.EqpVenda(); }
    std::string RegVenda() override { return lista_.RegVenda(); }
    int AlterarPedidos() override { return Permissao("ALTERAR_PEDIDOS"); }
    int VisualizaPedidosUsuario() override { return Permissao("VISUALIZA_PEDIDOS_USUARIO"); }
    loadlists::Consentimento ValidaCliente(double empresa, double cliente) override {
        if (!lista_.validaClienteInadimplenteRomaneio(empresa, cliente)) return {};
        // The user and date are members of the list, so they are read after the check has run.
        return {true, lista_.usuarioInclusaoRomaneio, lista_.dataInclusaoRomaneio};
    }
    bool ValidaTipoFrete(double romaneio) override {
        return lista_.ValidaTipoFretePedidoRomaneio(romaneio);
    }

  private:
    data::DateTime Parametro(const char* nome) const {
        return lista_.MainTable.paramByName(nome).value().toDateTime();
    }
    int Permissao(const char* coluna) {
        // The rights are queried again at each call; a user without a row gets 0.
        lista_.BuscaPermissaoUsuario();
        return lista_.Q_VerificaPermissao.isEmpty()
                   ? 0
                   : static_cast<int>(lista_.Q_VerificaPermissao.fieldByName(coluna).asInteger());
    }
    TF_DigitacaoPedido& lista_;
};

}  // namespace

void AbreTelaRomaneio(TelaRomaneio tela, const std::string& filtroDigitacaoPedido,
                      bool pedidosAdicionados) {
    using U_Adiciona_Pedido_Romaneio::TF_AdicionaPedidoRomaneio;
    // Declared before the form, so it is destroyed after it: the form keeps a plain pointer to
    // this object.
    ListaDaTela lista(*F_DigitacaoPedido);
    ui::Owned<TF_AdicionaPedidoRomaneio> form;
    if (tela == TelaRomaneio::AdicionaPedidoRomaneioCarregamento)
        form = ui::makeForm<U_Adiciona_Pedido_Romaneio::TF_AdicionaPedidoRomaneioCarregamento>(
            "F_AdicionaPedidoRomaneioCarregamento");
    else
        form = ui::makeForm<TF_AdicionaPedidoRomaneio>("F_AdicionaPedidoRomaneio");
    form->lista = &lista;
    form->vFiltro_digitacao_pedido = filtroDigitacaoPedido;
    if (pedidosAdicionados) form->FiltraPedidosEntregues();
    form->showModal();
}

}  // namespace U_DigitacaoPedido
