#pragma once
// Engine-internal: the schema and demo files compiled into the engine (generated source).

#include <string_view>
#include <vector>

namespace erpdb::detail {

struct EmbeddedFile {
    std::string_view name;     // relative to platform/erpdb/schema ("QUARN.sql", "demo/01.sql")
    std::string_view content;  // the file's bytes
};

// Every embedded file, ordered by name. The strings live as long as the program.
const std::vector<EmbeddedFile>& embeddedFiles();

}  // namespace erpdb::detail
