// The unit descriptions (soap/schema/*.svc), embedded in the library when it is built.
#pragma once

#include <span>
#include <string_view>

namespace soap {

struct SchemaFile {
    std::string_view name;  // file name, e.g. "WSCargas.svc"
    std::string_view text;  // the whole file, UTF-8
};

// Every embedded description, in the order the build lists them. The views point into
// static storage and stay valid while the library is loaded.
std::span<const SchemaFile> schemaFiles();

}  // namespace soap
