#pragma once
// What a person would see wrong on a window at its present size:
// - a visible control that lies (in part) outside its parent;
// - a visible control that overlaps a visible sibling (decorations drawn under the others,
//   bevels, shapes and images, excepted, and the names the caller allows);
// - a caption (label, button, check box, radio button, group box title, grid column caption,
//   band or footer text) or a grid cell's text wider or taller than the room its widget gives it;
// - a visible button with neither a caption nor a glyph.
// Controls on pages not shown are not looked at: show each page and check again.

#include <string>
#include <vector>

#include "platform/ui/qt/FormView.h"

namespace ui::qt::testing {

struct GeometryRules {
    // Controls that may overlap their siblings (by component name), as a form designs them.
    std::vector<std::string> mayOverlap{};
    // The grid rows whose cell texts are measured, from the top.
    int rowsMeasured = 50;
    // Grid columns (by caption) whose cells are not measured: the form's design gives their
    // width for its own font, and the font drawn here in its place is wider.
    std::vector<std::string> designedForItsFont{};
};

// One line per fault: "F_Pedido.E_Cliente overlaps F_Pedido.E_Agente" and the like; empty when
// the window shows everything in full.
std::vector<std::string> geometryFaults(const FormView& view, const GeometryRules& rules = {});

}  // namespace ui::qt::testing
