/*
 * Helpers that compute a new value from their arguments and keep nothing between calls. Text that
 * is counted or cut by character is decoded to code points and encoded back. Digit filtering and
 * one-sided trimming compare bytes instead, which works because UTF-8 never uses an ASCII byte
 * inside a multi-byte character. Date routines go through base's civil calendar, and rounding goes
 * through base::Decimal.
 */
#include "framework/Rotinas.h"

#include <array>
#include <cmath>
#include <stdexcept>
#include <string>
#include <system_error>

#include "platform/base/Days.h"
#include "platform/base/Decimal.h"
#include "platform/base/Text.h"

namespace Rotinas {

// Widths count code points: the routines below index characters, not bytes.

std::string SoNumeros(std::string_view texto) {
    std::string out;
    for (const char c : texto) {
        if (c >= '0' && c <= '9') out.push_back(c);
    }
    return out;
}

std::string PreencheEsquerda(std::string_view texto, int largura) {
    // Measured before trimming: " 12 " at width 6 has length 4, so 2 blanks plus "12" give 4
    // characters.
    const auto length = static_cast<long>(base::utf8::length(texto));
    const long blanks = largura - length;
    std::string out(blanks > 0 ? static_cast<std::size_t>(blanks) : 0, ' ');
    return out + TrimAmbos(texto);
}

std::string TrimAmbos(std::string_view texto) {
    return base::trimSpaces(texto);
}

std::string TrimEsquerda(std::string_view texto) {
    const auto first = texto.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string{} : std::string{texto.substr(first)};
}

std::string TrimDireita(std::string_view texto) {
    const auto last = texto.find_last_not_of(' ');
    return last == std::string_view::npos ? std::string{} : std::string{texto.substr(0, last + 1)};
}

std::string ReplicaCaractere(std::string_view caractere, int quantidade) {
    // Anything after the first code point is dropped, so "ab" three times gives "aaa"; an empty
    // text stays empty.
    const std::u32string one = base::utf8::toCodePoints(caractere).substr(0, 1);
    return ReplicaTexto(base::utf8::toUtf8(one), quantidade);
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
    const base::CivilDateTime c = base::fromDays(dataHora);
    TDataHora parts;
    parts.ano = static_cast<std::uint16_t>(c.year);
    parts.mes = static_cast<std::uint16_t>(c.month);
    parts.dia = static_cast<std::uint16_t>(c.day);
    parts.hora = static_cast<std::uint16_t>(c.hour);
    parts.minuto = static_cast<std::uint16_t>(c.minute);
    parts.segundo = static_cast<std::uint16_t>(c.second);
    parts.milissegundo = static_cast<std::uint16_t>(c.millisecond);
    return parts;
}

std::string JustificaTexto(std::string_view texto, int largura) {
    std::u32string text = base::utf8::toCodePoints(texto);
    const auto length = static_cast<long>(text.size());
    // A zero or negative width ends here too, with an empty result.
    if (length >= largura)
        return base::utf8::toUtf8(std::u32string_view{text}.substr(0, largura > 0 ? largura : 0));
    // Without this exit the loop would find no blank and put the padding before the first
    // character.
    if (text.find(U' ') == std::u32string::npos) return std::string{texto};
    // p is 0-based here; each step looks at the `length` characters that begin at p.
    std::size_t p = 0;
    // Each step adds one blank, so the text ends exactly at the width. "a b c" at width 8 takes 3
    // steps: "a  b c" with p at 3, "a  b  c" with p at 6, then no blank is left from p on and one
    // goes in before the "c". p never passes the end of the text, which keeps the substr valid.
    for (long step = 0; step < largura - length; ++step) {
        const std::u32string_view piece =
            std::u32string_view{text}.substr(p, static_cast<std::size_t>(length));
        const auto blank = piece.find(U' ');
        if (blank != std::u32string_view::npos) {
            text.insert(p + blank + 1, 1, U' ');
            p += blank + 2;
        } else {
            text.insert(p, 1, U' ');
            p += 1;
        }
    }
    return base::utf8::toUtf8(text);
}

double ArredondaDecimais(int casas, double valor) {
    if (casas < 0 || casas > 255)
        throw std::out_of_range("ArredondaDecimais: casas fora de 0 a 255");
    // NaN and the infinities have no decimal digits to round, so they come back as they are.
    if (!std::isfinite(valor)) return valor;
    // Rounded on the value's decimal view (15 significant digits), ties to the even digit, so no
    // binary product or libm call can tip the result. Beyond NUMBER's range nothing is rounded.
    base::Decimal d = base::Decimal::fromDouble(valor);
    if (d.exponent > base::Decimal::kLargestExponent ||
        d.exponent < base::Decimal::kSmallestExponent)
        return valor;
    d.roundHalfEven(casas);
    const double r = d.toDouble();
    // Keeps the sign of a value that rounds to zero: -0.2 with 0 places gives -0.0.
    return r == 0 && std::signbit(valor) ? -0.0 : r;
}

double PrimeiroDiaMes(double dataHora) {
    const base::CivilDateTime c = base::fromDays(dataHora);
    // dayNumber gives a whole day, so 15 March 18:00 becomes 1 March 00:00.
    return static_cast<double>(base::dayNumber(c.year, c.month, 1));
}

}  // namespace Rotinas
