#pragma once
// Small text helpers of the stock query's units.

#include <initializer_list>
#include <string>

#include "platform/data/Dataset.h"

namespace U_ConsultaEstoqueVendas {

// The text without the blanks and tabs around it.
inline std::string Apara(const std::string& s) {
    const auto b = s.find_first_not_of(" \t");
    if (b == std::string::npos) return {};
    return s.substr(b, s.find_last_not_of(" \t") - b + 1);
}

// Sets the display format of the named fields that the dataset has.
inline void Formata(data::Dataset& d, std::initializer_list<const char*> campos,
                    const char* mascara) {
    for (const char* c : campos)
        if (data::Field* f = d.findField(c)) f->setDisplayFormat(mascara);
}

}  // namespace U_ConsultaEstoqueVendas
