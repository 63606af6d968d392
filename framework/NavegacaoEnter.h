// The Enter-key rule of the library's bases, run by a form's key-press handler (key preview on)
// before the focused control sees the key:
//   - keys other than Enter (13) are left alone;
//   - on a data grid (TDBGrid) the selected column moves one to the right, from the last back to
//     the first, and the key goes on to the grid;
//   - in a memo Enter is left alone (a new line), unless `memoTambemNavega` (the list form's
//     variant, where Enter in a memo moves on as well);
//   - anywhere else the key is consumed and the focus moves to the next control in tab order,
//     as the Tab key would move it.
#pragma once

namespace ui {
class Form;
}

namespace framework {

void NavegacaoEnter(ui::Form& form, char32_t& key, bool memoTambemNavega = false);

}  // namespace framework
