/*
 * Pulls values out of XML-like answers by plain text search and turns HTML references into UTF-8
 * characters. The functions keep no state and can be called in any order; GetValueTag returns the
 * text as it stands, so a caller that wants its references resolved passes it on to
 * DecodificaHtml.
 */
#include "integration/TextoCadastro.h"

#include <stdexcept>

namespace TextoCadastro {

namespace {

// A code point as UTF-8; one that no character has is an invalid reference.
std::string Utf8(unsigned long codigo) {
    // 0xD800 to 0xDFFF are the UTF-16 surrogates, which UTF-8 must not encode.
    if (codigo > 0x10FFFF || (codigo >= 0xD800 && codigo <= 0xDFFF))
        throw std::runtime_error("Referência HTML inválida: &#" + std::to_string(codigo) + ";");
    std::string out;
    // Each range takes one byte more than the one before. Code 233 (0xE9) needs two: 0xC0 | 3
    // gives 0xC3 and 0x80 | 0x29 gives 0xA9.
    if (codigo < 0x80) {
        out += static_cast<char>(codigo);
    } else if (codigo < 0x800) {
        out += static_cast<char>(0xC0 | (codigo >> 6));
        out += static_cast<char>(0x80 | (codigo & 0x3F));
    } else if (codigo < 0x10000) {
        out += static_cast<char>(0xE0 | (codigo >> 12));
        out += static_cast<char>(0x80 | ((codigo >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codigo & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (codigo >> 18));
        out += static_cast<char>(0x80 | ((codigo >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((codigo >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codigo & 0x3F));
    }
    return out;
}

}  // namespace

std::string GetValueTag(const std::string& sTag, const std::string& sXML) {
    const std::string abre = "<" + sTag + ">";
    const std::string fecha = "</" + sTag + ">";
    const auto inicio = sXML.find(abre);
    const auto fim = sXML.find(fecha);
    // The npos tests come first, since adding to npos would wrap around. In "<a>x</a>" the opening
    // tag is at 0 and the closing one at 4, so one character is taken from position 3.
    if (inicio == std::string::npos || fim == std::string::npos || fim < inicio + abre.size())
        return {};
    return sXML.substr(inicio + abre.size(), fim - inicio - abre.size());
}

bool FindString(const std::string& sSubString, const std::string& sString) {
    return sString.find(sSubString) != std::string::npos;
}

std::string DecodificaHtml(const std::string& texto) {
    std::string out;
    for (std::size_t i = 0; i < texto.size();) {
        if (texto[i] != '&') {
            out += texto[i++];
            continue;
        }
        // Without a semicolon the rest of the text becomes the reference, which matches no branch
        // and throws.
        const auto fim = texto.find(';', i);
        const std::string ref =
            fim == std::string::npos ? texto.substr(i) : texto.substr(i, fim - i + 1);
        if (ref == "&amp;")
            out += '&';
        else if (ref == "&lt;")
            out += '<';
        else if (ref == "&gt;")
            out += '>';
        else if (ref == "&quot;")
            out += '"';
        else if (ref.size() > 3 && ref[1] == '#' && ref.back() == ';' &&
                 ref.find_first_not_of("0123456789", 2) == ref.size() - 1 && ref.size() <= 11) {
            // The length limit of 11 leaves eight digits, too few to overflow stoul. "&#233;" has
            // 6 characters, so the 3 from position 2 are the number.
            out += Utf8(std::stoul(ref.substr(2, ref.size() - 3)));
        } else {
            throw std::runtime_error("Referência HTML inválida: " + ref.substr(0, 12));
        }
        // Skips the whole reference, so output is not decoded again: "&amp;lt;" becomes "&lt;".
        i += ref.size();
    }
    return out;
}

}  // namespace TextoCadastro
