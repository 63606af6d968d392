/*
 * Sets up the plain base form and copies the shared tool bar's pointers into its own fields, so
 * that descendants can put buttons on ToolBar1.
 */
#include "framework/C_Global_Form5.h"

#include "framework/BarraFerramentas.h"

namespace C_Global_Form5 {

TF_Global_Form5::TF_Global_Form5() {
    setCaption("<Inserir um Título>");
    setBorderStyle(ui::BorderStyle::Single);
    setPosition(ui::FormPosition::ScreenCenter);
    const framework::BarraFerramentas barra = framework::CriaBarraFerramentas(*this);
    Panel_ToolBar = barra.Panel_ToolBar;
    Panel_TopToolBar = barra.Panel_TopToolBar;
    ToolBar1 = barra.ToolBar1;
    Bevel_Panel = barra.Bevel_Panel;
}

}  // namespace C_Global_Form5
