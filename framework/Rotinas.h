// Rotinas: free routines on texts, dates and numbers, with no state and no database access.
// The printing layouts build fixed-width lines with them, so every width and length here counts
// characters (Unicode code points of the UTF-8 text), never bytes: "Março" is five wide.
// "Blank" means the space character only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Rotinas {

// The date-time parts of DecompoeDataHora, in this order.
struct TDataHora {
    std::uint16_t ano = 0;
    std::uint16_t mes = 0;
    std::uint16_t dia = 0;
    std::uint16_t hora = 0;
    std::uint16_t minuto = 0;
    std::uint16_t segundo = 0;
    std::uint16_t milissegundo = 0;
};

// The characters "0" to "9" of the text, in order.
std::string SoNumeros(std::string_view texto);

// Blanks, as many as the width minus the length of the text as passed in, followed by the text
// without leading and trailing blanks; a longer text is not cut.
std::string PreencheEsquerda(std::string_view texto, int largura);

std::string TrimEsquerda(std::string_view texto);
std::string TrimDireita(std::string_view texto);
std::string TrimAmbos(std::string_view texto);

// The character (one code point, given as UTF-8) or the text repeated; empty for count <= 0.
std::string ReplicaCaractere(std::string_view caractere, int quantidade);
std::string ReplicaTexto(std::string_view texto, int quantidade);

// REQUIRES: 1 <= mes <= 12. The month's Portuguese name ("Janeiro" ... "Dezembro").
std::string NomeMes(int mes);

// The seven parts of a date-time value (days since 1899-12-30, fraction = time of day).
// Milliseconds are rounded to the nearest one, carrying into the seconds.
TDataHora DecompoeDataHora(double dataHora);

// Widens a line to the width by inserting blanks after the blanks already there, scanning once
// from the left: the first gaps get one extra blank each, the rest go into the last gap reached.
// A text as long as the width or longer gives its first `largura` characters; a text without
// blanks comes back unchanged.
std::string JustificaTexto(std::string_view texto, int largura);

// The value rounded to `casas` decimal places (0 to 255), ties to the even digit, in exact
// decimal arithmetic on the value's 15-digit decimal view (the engine's Decimal): 2.345 gives
// 2.34, 2.375 gives 2.38, 2.5 gives 2, 3.5 gives 4 and 1.3 * 1.15 gives 1.5, on every processor.
double ArredondaDecimais(int casas, double valor);

// The first day of the value's month, time part zero.
double PrimeiroDiaMes(double dataHora);

}  // namespace Rotinas
