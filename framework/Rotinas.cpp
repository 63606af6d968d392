#include "framework/Rotinas.h"

#include <array>
#include <string>
#include <charconv>
#include <chrono>
#include <cmath>
#include <stdexcept>
#include <system_error>

namespace Rotinas {
namespace {

// Widths count code points; these two convert at the edges so that the routines below can
// index characters. Bytes that are not valid UTF-8 pass through as single characters.
std::u32string decode(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2
                                       : (lead >> 3) == 0x1E ? 3 : -1;
        bool valid = extra >= 0 && i + extra < text.size();
        char32_t code = extra <= 0 ? lead : lead & (0x3F >> extra);
        for (int k = 1; valid && k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            valid = (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3F);
        }
        if (!valid) {
            out.push_back(0xDC00 | lead);  // a lone byte kept apart from real characters
            ++i;
            continue;
        }
        out.push_back(code);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

std::string encode(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char32_t c : text) {
        if ((c & 0xFF00) == 0xDC00) {
            out.push_back(static_cast<char>(c & 0xFF));
        } else if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

std::size_t lengthOf(std::string_view text) { return decode(text).size(); }

constexpr std::chrono::sys_days kEpoch =
    std::chrono::sys_days{std::chrono::year{1899} / std::chrono::December / 30};

}  // namespace

std::string SoNumeros(std::string_view texto) {
    std::string out;
    for (const char c : texto) {
        if (c >= '0' && c <= '9') out.push_back(c);
    }
    return out;
}

std::string PreencheEsquerda(std::string_view texto, int largura) {
    const auto length = static_cast<long>(lengthOf(texto));
    const long blanks = largura - length;
    std::string out(blanks > 0 ? static_cast<std::size_t>(blanks) : 0, ' ');
    return out + TrimAmbos(texto);
}

std::string TrimEsquerda(std::string_view texto) {
    const auto first = texto.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string{} : std::string{texto.substr(first)};
}

std::string TrimDireita(std::string_view texto) {
    const auto last = texto.find_last_not_of(' ');
    return last == std::string_view::npos ? std::string{} : std::string{texto.substr(0, last + 1)};
}

std::string TrimAmbos(std::string_view texto) { return TrimEsquerda(TrimDireita(texto)); }

std::string ReplicaCaractere(std::string_view caractere, int quantidade) {
    const std::u32string one = decode(caractere).substr(0, 1);
    return ReplicaTexto(encode(one), quantidade);
}

std::string ReplicaTexto(std::string_view texto, int quantidade) {
    std::string out;
    for (int i = 0; i < quantidade; ++i) out.append(texto);
    return out;
}

std::string NomeMes(int mes) {
    static const std::array<const char*, 12> kNomes = {
        "Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
        "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};
    if (mes < 1 || mes > 12) throw std::out_of_range("NomeMes: mês fora de 1 a 12");
    return kNomes[static_cast<std::size_t>(mes - 1)];
}

TDataHora DecompoeDataHora(double dataHora) {
    const double day = std::floor(dataHora);
    auto millis = static_cast<long long>(std::llround((dataHora - day) * 86'400'000.0));
    auto days = static_cast<long long>(day);
    if (millis >= 86'400'000) {  // a time that rounds up to midnight belongs to the next day
        millis -= 86'400'000;
        ++days;
    }
    const std::chrono::year_month_day ymd{kEpoch + std::chrono::days{days}};
    TDataHora parts;
    parts.ano = static_cast<std::uint16_t>(static_cast<int>(ymd.year()));
    parts.mes = static_cast<std::uint16_t>(static_cast<unsigned>(ymd.month()));
    parts.dia = static_cast<std::uint16_t>(static_cast<unsigned>(ymd.day()));
    parts.hora = static_cast<std::uint16_t>(millis / 3'600'000);
    parts.minuto = static_cast<std::uint16_t>(millis / 60'000 % 60);
    parts.segundo = static_cast<std::uint16_t>(millis / 1000 % 60);
    parts.milissegundo = static_cast<std::uint16_t>(millis % 1000);
    return parts;
}

std::string JustificaTexto(std::string_view texto, int largura) {
    std::u32string text = decode(texto);
    const auto length = static_cast<long>(text.size());
    if (length >= largura) return encode(std::u32string_view{text}.substr(0, largura > 0 ? largura : 0));
    if (text.find(U' ') == std::u32string::npos) return std::string{texto};
    // p is 0-based here; each step looks at the `length` characters that begin at p.
    std::size_t p = 0;
    for (long step = 0; step < largura - length; ++step) {
        const std::u32string_view piece = std::u32string_view{text}.substr(p, static_cast<std::size_t>(length));
        const auto blank = piece.find(U' ');
        if (blank != std::u32string_view::npos) {
            text.insert(p + blank + 1, 1, U' ');
            p += blank + 2;
        } else {
            text.insert(p, 1, U' ');
            p += 1;
        }
    }
    return encode(text);
}

double ArredondaDecimais(int casas, double valor) {
    if (casas < 0 || casas > 255) throw std::out_of_range("ArredondaDecimais: casas fora de 0 a 255");
    if (!std::isfinite(valor)) return valor;
    // The shortest decimal that reads back as the value ("2.345" for 2.345) is rounded in decimal,
    // ties to the even digit, so no binary product or libm call can tip the result.
    std::array<char, 1100> buffer{};  // fixed notation of any double fits
    const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), valor,
                                       std::chars_format::fixed);
    std::string text(buffer.data(), written.ptr);
    const bool negative = !text.empty() && text.front() == '-';
    if (negative) text.erase(0, 1);
    const auto point = text.find('.');
    const std::string integral = text.substr(0, point);
    const std::string fraction = point == std::string::npos ? std::string{} : text.substr(point + 1);
    const auto places = static_cast<std::size_t>(casas);
    if (fraction.size() <= places) return valor;

    std::string digits = integral + fraction.substr(0, places);
    const std::string rest = fraction.substr(places);
    bool up = rest.front() > '5';
    if (rest.front() == '5') {
        const bool exactTie = rest.find_first_not_of('0', 1) == std::string::npos;
        up = !exactTie || (digits.back() - '0') % 2 == 1;
    }
    if (up) {
        std::size_t i = digits.size();
        while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
        if (i == 0) {
            digits.insert(digits.begin(), '1');
        } else {
            ++digits[i - 1];
        }
    }
    std::string rounded = (negative ? "-" : "") + digits.substr(0, digits.size() - places);
    if (places > 0) rounded += "." + digits.substr(digits.size() - places);
    double result = 0;
    std::from_chars(rounded.data(), rounded.data() + rounded.size(), result);
    return result;
}

double PrimeiroDiaMes(double dataHora) {
    const TDataHora parts = DecompoeDataHora(dataHora);
    const std::chrono::sys_days first{std::chrono::year{parts.ano} / std::chrono::month{parts.mes} / 1};
    return static_cast<double>((first - kEpoch).count());
}

}  // namespace Rotinas
