/*
 * Writes and reads the bracketed option texts through which registrations pass names and
 * namespaces. The builders put values between quotation marks without escaping, and optionValue
 * reads up to the next mark, so a value must not contain one.
 */
#include "platform/web/soap/OptionText.h"

namespace web::soap {

std::string optionValue(std::string_view text, std::string_view key) {
    std::size_t pos = 0;
    while ((pos = text.find(key, pos)) != std::string_view::npos) {
        // The key must start a word, so "Name" is not found inside "ReturnName". For
        // [ReturnName="X"] and key ReturnName, pos is 1, eq is 11, and the value runs from 13 up
        // to the closing mark at 14.
        const bool startsWord =
            pos == 0 || text[pos - 1] == '[' || text[pos - 1] == ' ' || text[pos - 1] == ',';
        std::size_t eq = pos + key.size();
        while (eq < text.size() && text[eq] == ' ') ++eq;
        if (startsWord && eq + 1 < text.size() && text[eq] == '=' && text[eq + 1] == '"') {
            const std::size_t begin = eq + 2;
            const std::size_t end = text.find('"', begin);
            if (end == std::string_view::npos) return {};
            return std::string(text.substr(begin, end - begin));
        }
        pos += key.size();
    }
    return {};
}

std::string returnNameOption(std::string_view returnName) {
    return "[ReturnName=\"" + std::string(returnName) + "\"]";
}

std::string itemNameOption(std::string_view itemName) {
    return "[ArrayItemName=\"" + std::string(itemName) + "\"]";
}

std::string paramOption(std::string_view ns, std::string_view itemName) {
    std::string out;
    if (!ns.empty()) out += "Namespace=\"" + std::string(ns) + "\"";
    if (!itemName.empty()) {
        // The separator ends in a space, which optionValue accepts as the start of the next key.
        if (!out.empty()) out += ", ";
        out += "ArrayItemName=\"" + std::string(itemName) + "\"";
    }
    return out.empty() ? out : "[" + out + "]";
}

}  // namespace web::soap
