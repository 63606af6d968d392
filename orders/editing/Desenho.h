#pragma once
// The geometry the order form and the item form share: rows of a caption, a code edit, its search
// button and the text the code finds, laid out on a grid of fixed steps so that the rows of a panel
// line up and nothing overlaps at the forms' designed sizes.

#include "platform/ui/Builder.h"
#include "platform/ui/Controls.h"

namespace orders::desenho {

// Height of one row of a panel of fields, and where an edit sits in it.
constexpr int kLinha = 26;
constexpr int kTopoEdit = 3;
constexpr int kAlturaEdit = 21;
// A caption or a text is lower than the edit beside it so that their baselines meet.
constexpr int kTopoTexto = 6;
constexpr int kAlturaTexto = 15;
// The search button beside a code edit.
constexpr int kBotaoPesquisa = 23;

// Top of the row `n` (0 first) of a panel.
constexpr int Linha(int n) {
    return n * kLinha;
}

// A caption at `x` of the row whose top is `y`.
inline ui::Label* Rotulo(ui::Form& f, ui::Control& pai, const char* nome, const char* legenda,
                         int x, int y, int largura) {
    return ui::add<ui::Label>(f, nome).parent(pai).caption(legenda).bounds(x, y + kTopoTexto,
                                                                           largura, kAlturaTexto);
}

// Places an edit, a text or a button of the row whose top is `y`.
inline void Edit(ui::Control& c, int x, int y, int largura) {
    c.setBounds(x, y + kTopoEdit, largura, kAlturaEdit);
}
inline void Texto(ui::Control& c, int x, int y, int largura) {
    c.setBounds(x, y + kTopoTexto, largura, kAlturaTexto);
}
inline void Botao(ui::Control& c, int x, int y) {
    c.setBounds(x, y + kTopoEdit, kBotaoPesquisa, kAlturaEdit);
}

// A code field's row: the edit at `x`, its search button right after it and the found text after
// the button, `largura` wide.
inline void Codigo(ui::Control& edit, ui::Control& botao, ui::Control& texto, int x, int y,
                   int larguraEdit, int largura) {
    Edit(edit, x, y, larguraEdit);
    Botao(botao, x + larguraEdit + 2, y);
    Texto(texto, x + larguraEdit + kBotaoPesquisa + 8, y, largura);
}

}  // namespace orders::desenho
