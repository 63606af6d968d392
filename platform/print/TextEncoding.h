#pragma once
// Conversion of UTF-8 texts to the Windows-1252 code page of the PDF standard fonts.

#include <string>
#include <string_view>

namespace print {

// Each character of the UTF-8 text as its Windows-1252 byte; characters the code page lacks and
// invalid bytes (read as U+FFFD) become '?'.
std::string toWindows1252(std::string_view utf8);
// The same into `out` (its old content replaced), which keeps its storage from one text to the
// next.
void toWindows1252(std::string_view utf8, std::string& out);

}  // namespace print
