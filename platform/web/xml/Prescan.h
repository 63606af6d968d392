// Checks made on an outside text before the XML parser sees it, for shapes that the parser
// itself handles too slowly to be given at all.
//
// libxml2 compares each attribute of a start tag with every earlier one (duplicates are an
// error), so one element with hundreds of thousands of attributes holds the parser for minutes.
// The scan finds such an element without parsing: it walks the markup (comments, CDATA sections
// and processing instructions skipped, quoted values honoured) and counts the attributes of each
// start tag. It reads the text as bytes and as 16- and 32-bit units of either byte order, so a
// document in UTF-16 or UTF-32 is scanned as well; a document type declaration (never accepted)
// and a text in an encoding that is not one of those forms nor ASCII-compatible (EBCDIC, UTF-7,
// ...) are refused outright, since the scan could not read them.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace web::xml {

struct PrescanRefusal {
    std::string error;
    int line = 0;  // line of the offending markup, 1-based
};

// nullopt when `text` may go to the parser. `encoding` is the charset sent beside the text
// (used, as by the parser, when the XML declaration names none).
std::optional<PrescanRefusal> prescan(std::string_view text, std::string_view encoding,
                                      std::size_t maxAttributes);

}  // namespace web::xml
