#pragma once
// What a load-list screen knows of the list it works on, and what the picker of an existing
// list writes back into it.

#include <string>

namespace loadlists {

struct EstadoRomaneio {
    // Number of the open load list; empty when none.
    std::string sequencial_romaneio;
    // 1 once a list was chosen in the picker: orders added afterwards are numbered after the
    // list's highest loading order.
    int existe_romaneio = 0;
};

}  // namespace loadlists
