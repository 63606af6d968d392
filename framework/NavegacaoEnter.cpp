/*
 * Turns Enter into a move to the next grid column or the next control, clearing the key only for
 * the latter.
 */
#include "framework/NavegacaoEnter.h"

#include "platform/ui/DBGrid.h"
#include "platform/ui/Form.h"

namespace framework {

void NavegacaoEnter(ui::Form& form, char32_t& key, bool memoTambemNavega) {
    if (key != U'\r') return;
    ui::Control* focado = form.activeControl();
    if (focado != nullptr && focado->inheritsFrom("TDBGrid")) {
        if (auto* grid = dynamic_cast<ui::DBGrid*>(focado)) {
            const int colunas = grid->columnCount();
            // With 4 columns, index 3 gives (3 + 1) % 4 = 0; the count check prevents a modulo by
            // zero.
            if (colunas > 0) grid->setSelectedIndex((grid->selectedIndex() + 1) % colunas);
        }
        return;
    }
    if (focado != nullptr && focado->inheritsFrom("TCustomMemo") && !memoTambemNavega) return;
    key = 0;
    form.selectNext(focado, true, true);
}

}  // namespace framework
