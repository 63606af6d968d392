/*
 * Sets up the buttons of a query screen on the inherited tool bar and gives only the find button a
 * handler. That handler drops and restores the focus so that a descendant searches with the value
 * just typed.
 */
#include "framework/bases/C_Consult_Form5.h"

#include "platform/ui/Builder.h"

namespace C_Consult_Form5 {

TF_Consult_Form5::TF_Consult_Form5() {
    B_Sair->setHint("Fechar a janela");
    auto botao = [this](const char* nome, const char* legenda, const char* dica) {
        return ui::add<ui::SpeedButton>(*this, nome)
            .parent(*ToolBar1)
            .caption(legenda)
            .hint(dica)
            .size(70, 26);
    };
    B_Localiza = botao("B_Localiza", "&Localizar", "Localiza um registro")
                     .onClick(this, &TF_Consult_Form5::B_LocalizaClick);
    b_detalhe = botao("b_detalhe", "&Detalhes", "Exibir detalhes do item selecionado");
    b_imprime = botao("b_imprime", "&Imprime", "Imprimir os dados da consulta");
    b_grafico = botao("b_grafico", "&Gráfico", "Exibir o gráfico da consulta").visible(false);
}

const ui::ClassInfo& TF_Consult_Form5::classInfo() const {
    return bases::kinds::TF_Consult_Form5;
}

void TF_Consult_Form5::B_LocalizaClick(ui::Component*) {
    // Read before the focus is cleared, because afterwards the form no longer knows which control
    // to return to. canFocus is asked only then, since an exit handler may have disabled the
    // control.
    ui::Control* focused = activeControl();
    setActiveControl(nullptr);
    if (focused != nullptr && focused->canFocus()) focused->setFocus();
}

void TF_Consult_Form5::CliqueTitulo(ui::DBGridColumn& Column) {
    framework::OrdenaPorTitulo(Column, MarcadoresSQL::RegraWhere::AcrescentaSemOrderBy);
}

}  // namespace C_Consult_Form5
