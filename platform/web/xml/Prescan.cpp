#include "platform/web/xml/Prescan.h"

#include <array>
#include <cctype>

namespace web::xml {

namespace {

// The text read as code units of one width and byte order.
struct Units {
    std::string_view text;
    std::size_t width = 1;  // 1, 2 or 4 bytes
    bool bigEndian = false;

    std::size_t size() const { return text.size() / width; }
    char32_t operator[](std::size_t k) const {
        const auto* p = reinterpret_cast<const unsigned char*>(text.data()) + k * width;
        char32_t v = 0;
        for (std::size_t b = 0; b < width; ++b)
            v |= char32_t{p[bigEndian ? width - 1 - b : b]} << (8 * b);
        return v;
    }
};

// Walks the markup of one reading of the text, start tag by start tag.
class MarkupScan {
  public:
    MarkupScan(Units units, std::size_t maxAttributes) : u_(units), max_(maxAttributes) {}

    std::optional<PrescanRefusal> run() {
        std::size_t k = 0;
        while (k < u_.size()) {
            if (u_[k] != '<') {
                step(k);
            } else if (startsWith(k, "<!--")) {
                k = skipPast(k, "-->");
            } else if (startsWith(k, "<![CDATA[")) {
                k = skipPast(k, "]]>");
            } else if (startsWith(k, "<?")) {
                k = skipPast(k, "?>");
            } else if (startsWith(k, "<!DOCTYPE")) {
                return PrescanRefusal{"document type declarations are not accepted", line_};
            } else if (auto refusal = startTag(k)) {
                return refusal;
            }
        }
        return std::nullopt;
    }

  private:
    void step(std::size_t& k) {
        if (u_[k] == '\n') ++line_;
        ++k;
    }

    bool startsWith(std::size_t k, std::string_view ascii) const {
        if (u_.size() - k < ascii.size()) return false;
        for (std::size_t i = 0; i < ascii.size(); ++i)
            if (u_[k + i] != static_cast<char32_t>(ascii[i])) return false;
        return true;
    }

    // The position after the first `end` from k on (the text's end when there is none).
    std::size_t skipPast(std::size_t k, std::string_view end) {
        while (k < u_.size() && !startsWith(k, end)) step(k);
        return k < u_.size() ? k + end.size() : k;
    }

    std::string nameAt(std::size_t k) const {
        std::string name;
        for (; k < u_.size() && name.size() < 40; ++k) {
            const char32_t c = u_[k];
            if (c <= ' ' || c >= 0x7F || c == '/' || c == '>' || c == '=') break;
            name += static_cast<char>(c);
        }
        return name;
    }

    // Counts the attributes (their "=" outside quoted values) of the tag opening at k and moves k
    // past it. A "<" ends the tag wherever it comes, even inside a value: it cannot stand there,
    // and the parser takes it as the next markup, so the scan does too.
    std::optional<PrescanRefusal> startTag(std::size_t& k) {
        const int line = line_;
        const std::string name = nameAt(k + 1);
        std::size_t attributes = 0;
        char32_t quote = 0;
        for (std::size_t j = k + 1; j < u_.size(); step(j)) {
            const char32_t c = u_[j];
            if (c == '<') {
                k = j;
                return std::nullopt;
            }
            if (quote != 0) {
                if (c == quote) quote = 0;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '=' && ++attributes > max_) {
                return PrescanRefusal{"element <" + name + "> carries more than " +
                                          std::to_string(max_) + " attributes",
                                      line};
            } else if (c == '>') {
                step(j);
                k = j;
                return std::nullopt;
            }
        }
        k = u_.size();
        return std::nullopt;
    }

    Units u_;
    std::size_t max_;
    int line_ = 1;
};

std::string normalised(std::string_view name) {
    std::string out;
    for (char c : name)
        if (c != '-' && c != '_' && c != ' ')
            out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The encoding named by the XML declaration when the text opens with one in ASCII, else "".
std::string declaredEncoding(std::string_view text) {
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    if (!text.starts_with("<?xml")) return {};
    text = text.substr(0, text.find("?>"));
    std::size_t at = text.find("encoding");
    if (at == std::string_view::npos) return {};
    at = text.find_first_of("\"'", at);
    if (at == std::string_view::npos) return {};
    const std::size_t end = text.find(text[at], at + 1);
    return std::string(
        text.substr(at + 1, end == std::string_view::npos ? std::string_view::npos : end - at - 1));
}

// Encodings the scan reads: ASCII-compatible ones as bytes, the Unicode forms as wide units.
bool scannable(std::string_view name) {
    const std::string n = normalised(name);
    for (std::string_view prefix : {"utf8", "usascii", "ascii", "iso8859", "latin", "windows125",
                                    "cp125", "utf16", "utf32", "ucs2", "ucs4", "iso10646ucs"}) {
        if (n.starts_with(prefix)) return true;
    }
    return false;
}

std::optional<PrescanRefusal> unreadableEncoding(std::string_view text, std::string_view given) {
    const std::string_view head = text.substr(0, 4);
    if (head == "\x4C\x6F\xA7\x94") return PrescanRefusal{"documents in EBCDIC are not read", 1};
    if (head == std::string_view("\0\0\x3C\0", 4) || head == std::string_view("\0\x3C\0\0", 4))
        return PrescanRefusal{"documents in UCS-4 of unusual byte order are not read", 1};
    std::string name = declaredEncoding(text);
    if (name.empty()) name = given;
    if (name.empty() || scannable(name)) return std::nullopt;
    return PrescanRefusal{"documents in the encoding \"" + name + "\" are not read", 1};
}

}  // namespace

std::optional<PrescanRefusal> prescan(std::string_view text, std::string_view encoding,
                                      std::size_t maxAttributes) {
    if (auto refusal = unreadableEncoding(text, encoding)) return refusal;
    constexpr std::array<Units, 5> kReadings{
        {{{}, 1, false}, {{}, 2, false}, {{}, 2, true}, {{}, 4, false}, {{}, 4, true}}};
    for (Units reading : kReadings) {
        reading.text = text;
        if (auto refusal = MarkupScan(reading, maxAttributes).run()) return refusal;
    }
    return std::nullopt;
}

}  // namespace web::xml
