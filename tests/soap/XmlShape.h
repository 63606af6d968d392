// The shape of an XML text, for comparing envelopes written by different hands: one line per
// element with its namespace URI and local name, its attributes (xsi:type values with their
// prefix resolved to the URI) and its text. Prefixes, namespace declarations, the XML
// declaration and white space between elements do not count; order does.
#pragma once

#include <string>
#include <string_view>

namespace soap_test {

// The shape of `xml`, or "parse error: ..." when it is not well-formed.
std::string xmlShape(std::string_view xml);

}  // namespace soap_test
