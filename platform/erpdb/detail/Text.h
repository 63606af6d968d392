#pragma once
// Engine-internal text helpers for identifiers (ASCII only: Oracle identifiers of this schema
// are ASCII; user data never passes through these). Their upper case is base::asciiUpper.

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

#include "platform/base/Text.h"

namespace erpdb::detail {

// A plain Oracle identifier: a letter, then letters, digits, '_', '$' or '#', at most 128 bytes.
inline bool isPlainIdentifier(std::string_view s) {
    if (s.empty() || s.size() > 128 || !std::isalpha(static_cast<unsigned char>(s[0])))
        return false;
    return std::all_of(s.begin(), s.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '$' || c == '#';
    });
}

// Quotes a name for SQLite ("a""b").
inline std::string quoteIdentifier(std::string_view s) {
    std::string out = "\"";
    for (char c : s) {
        out += c;
        if (c == '"') out += '"';
    }
    return out + "\"";
}

}  // namespace erpdb::detail
