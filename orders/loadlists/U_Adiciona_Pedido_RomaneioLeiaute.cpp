// The load-list screens' layout: the order group and the list's group share the width left by
// the two button columns, so both grids grow with the window.

#include <algorithm>
#include <cmath>

#include "orders/loadlists/U_Adiciona_Pedido_Romaneio.h"

namespace U_Adiciona_Pedido_Romaneio {

// Places the controls from left to right, each group starting at the right edge of its neighbour,
// so the order of the setBounds calls matters. With largura 1000, pnlSetas 40 and pnlBotoes 60
// wide, gbPedidos gets 450 and gbRomaneio 440, which leaves 10 free at the right.
void TF_AdicionaPedidoRomaneio::Dispoe(int largura, int altura) {
    const int topo = Panel_ToolBar->height() + pnlFiltros->height();
    // Clamped at 0 so that a window shorter than its bars does not give the grids a negative
    // height.
    const int alturaGrades = std::max(0, altura - topo - pnlRodape->height());
    const int larguraPedidos =
        static_cast<int>(std::lround((largura - pnlSetas->width() - pnlBotoes->width()) / 2.0));
    gbPedidos->setBounds(0, topo, larguraPedidos, alturaGrades);
    pnlBotoes->setBounds(gbPedidos->left() + gbPedidos->width(), topo, pnlBotoes->width(),
                         alturaGrades);
    gbRomaneio->setBounds(pnlBotoes->left() + pnlBotoes->width(), topo, larguraPedidos - 10,
                          alturaGrades);
    pnlSetas->setBounds(gbRomaneio->left() + gbRomaneio->width(), topo, pnlSetas->width(),
                        alturaGrades);
    // The notes label and field follow gbRomaneio, so they are placed after it; the field ends at
    // the group's right edge.
    lblObservacoes->setLeft(gbRomaneio->left());
    edtObservacoes->setLeft(lblObservacoes->left() + lblObservacoes->width() + 2);
    edtObservacoes->setWidth(gbRomaneio->left() + gbRomaneio->width() - edtObservacoes->left());
    pnlRodape->setBounds(0, altura - pnlRodape->height(), largura, pnlRodape->height());
}

void TF_AdicionaPedidoRomaneio::FormCanResize(ui::Component*, int& novaLargura, int& novaAltura,
                                              bool&) {
    // Uses the proposed size, since the form's own size has not changed yet.
    Dispoe(novaLargura, novaAltura);
}

}  // namespace U_Adiciona_Pedido_Romaneio
