// The operations of the order form that belong to screens this build does not carry: header
// fields and their searches, the other items toolbar buttons, discounts, the store-chain
// distribution and product cuts. Each one raises the "não está disponível" error naming itself,
// so that nothing pretends to work.

#include "orders/editing/Indisponivel.h"
#include "orders/editing/U_DigitacaoPedidoDetalhe.h"

namespace U_DigitacaoPedidoDetalhe {

namespace {

// Binds the button's click to the operation's error.
void indisponivel(ui::Control* botao, const char* operacao) {
    botao->onClick.set([operacao](ui::Component*) { orders::Indisponivel(operacao); });
}

}  // namespace

void TF_DigitacaoPedidoDetalhe::LigaIndisponiveis() {
    struct Botao {
        ui::Control* botao;
        const char* operacao;
    };
    const Botao botoes[] = {
        // clang-format off
      {B_Cliente, "A pesquisa de cliente (B_ClienteClick)"},
      {b_representante, "A pesquisa de agente (b_representanteClick)"},
      {b_EquipeVenda, "A pesquisa de equipe de venda (b_EquipeVendaClick)"},
      {b_secao, "A pesquisa de seção comercial (b_secaoClick)"},
      {B_Categoria, "A pesquisa de categoria (B_CategoriaClick)"},
      {B_TabelaPreco, "A pesquisa de tabela de preço (B_TabelaPrecoClick)"},
      {B_CondicaoPagamento, "A pesquisa de condição de pagamento (B_CondicaoPagamentoClick)"},
      {B_EspecieCobranca, "A pesquisa de espécie de cobrança (B_EspecieCobrancaClick)"},
      {b_porto, "A pesquisa de porto (b_portoClick)"},
      {b_nota_dev, "A pesquisa de nota de devolução (b_nota_devClick)"},
      {SpeedButton4, "A pesquisa de cliente de remessa (SpeedButton4Click)"},
      {btnListaCortesProdutos, "A lista de cortes de produtos (btnListaCortesProdutosClick)"},
      {btnCortarProdutoPedido, "O corte de produto do pedido (btnCortarProdutoPedidoClick)"},
      {b_Composicao, "A composição de item do boletim (b_ComposicaoClick)"},
      {B_AdicionaItens, "A inclusão de itens do boletim (B_AdicionaItensClick)"},
      {chkDistribuicaoRede, "A distribuição rede do pedido (chkDistribuicaoRedeClick)"},
        // clang-format on
    };
    for (const Botao& b : botoes) indisponivel(b.botao, b.operacao);
    LigaBotoesItem();
    for (ui::MenuItem* m : PopupMenu5->items()) {
        if (m->caption() == "-" || m == Adiciona2 || m == Exclui2) continue;
        m->onClick.set([](ui::Component*) {
            orders::Indisponivel("Os comandos dos itens do pedido (PopupMenu5)");
        });
    }

    // A header field the user typed into runs its checks on leaving; they are not carried. A value
    // the program wrote (a new order's defaults, a search) is not the user's change.
    struct Campo {
        ui::DBEdit* edit;
        const char* operacao;
    };
    const Campo campos[] = {
        // clang-format off
      {DBEdit4, "A validação do cliente (DBEdit4Exit)"},
      {DBEdit1, "A validação do agente (DBEdit1Exit)"},
      {dbEquipeVenda, "A validação da equipe de venda (dbEquipeVendaExit)"},
      {DBEdit9, "A validação da seção comercial (DBEdit9Exit)"},
      {DBEdit3, "A validação da categoria (DBEdit3Exit)"},
      {DBEdit5, "A validação da tabela de preço (DBEdit5Exit)"},
      {DBEdit6, "A validação da condição de pagamento (DBEdit6Exit)"},
      {DBEdit11, "A validação da espécie de cobrança (DBEdit11Exit)"},
      {DBEdit14, "A validação do porto (DBEdit14Exit)"},
      {DBNotaDevolucao, "A validação da nota de devolução (DBNotaDevolucaoExit)"},
      {DBEdit15, "A validação do cliente de remessa (DBEdit15Exit)"},
        // clang-format on
    };
    for (const Campo& c : campos) {
        ui::DBEdit* edit = c.edit;
        const char* operacao = c.operacao;
        edit->onEnter.set([edit](ui::Component*) { edit->setModified(false); });
        edit->onExit.set([edit, operacao](ui::Component*) {
            data::Field* f = edit->field();
            if (f == nullptr || f->dataset().state() == data::DatasetState::Browse) return;
            if (edit->isModified()) orders::Indisponivel(operacao);
        });
    }
}

void TF_DigitacaoPedidoDetalhe::Visualiza_Descontos() {
    orders::Indisponivel("Os descontos do pedido (Visualiza_Descontos)");
}

double TF_DigitacaoPedidoDetalhe::buscaEspecieCobrancaPadrao(double, double, double, double) {
    orders::Indisponivel("A espécie de cobrança padrão (buscaEspecieCobrancaPadrao)");
}

double TF_DigitacaoPedidoDetalhe::calculaTotalDistribuido(const data::Variant&, int) {
    orders::Indisponivel("O total distribuído da rede (calculaTotalDistribuido)");
}

}  // namespace U_DigitacaoPedidoDetalhe
