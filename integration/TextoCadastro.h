// Reading the registry answers of the electronic-document manager: tags found by plain text
// search (no XML parser: the manager's answers are read exactly as the consult has always read
// them) and the HTML references the manager writes in names and addresses.
#pragma once

#include <string>

namespace TextoCadastro {

// The text between the first "<tag>" and the first "</tag>" of `sXML`; "" when either is
// missing or the closing tag comes first. Tags with attributes or a prefix are not found.
std::string GetValueTag(const std::string& sTag, const std::string& sXML);
// Whether `sSubString` occurs in `sString` (case-sensitive).
bool FindString(const std::string& sSubString, const std::string& sString);
// "&amp;", "&lt;", "&gt;", "&quot;" and decimal references ("&#233;", at most eight digits,
// written as UTF-8) turned into their characters; any other "&" sequence throws
// std::runtime_error naming the start of the reference.
std::string DecodificaHtml(const std::string& texto);

}  // namespace TextoCadastro
