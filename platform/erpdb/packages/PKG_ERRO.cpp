// QUARN.PKG_ERRO: maps raw error texts to the messages the error window shows.

#include "platform/erpdb/packages/PKG_ERRO.h"

#include <array>
#include <cctype>
#include <optional>

#include "platform/base/Text.h"
#include "platform/erpdb/packages/Packages.h"

namespace erpdb::packages {
namespace {

// One "ORA-nnnnn" found in a raw text.
struct OracleCode {
    int number = 0;
    std::size_t start = 0;      // offset of "ORA-"
    std::size_t textStart = 0;  // offset of the message after "ORA-nnnnn:" and blanks
};

// The next "ORA-" followed by five digits at or after `from`.
std::optional<OracleCode> findCode(std::string_view raw, std::size_t from) {
    // A failed candidate only moves the search on by one character, so a stray "ORA-" without five
    // digits doesn't hide a real code further along.
    for (std::size_t at = raw.find("ORA-", from); at != std::string_view::npos;
         at = raw.find("ORA-", at + 1)) {
        // Fewer than five characters follow this "ORA-". A later match would have even less room,
        // so the search can end here instead of going on.
        if (at + 9 > raw.size()) return std::nullopt;
        int number = 0;
        bool digits = true;
        for (std::size_t i = at + 4; i < at + 9; ++i) {
            if (!std::isdigit(static_cast<unsigned char>(raw[i]))) {
                digits = false;
                break;
            }
            // Leading zeros vanish in the sum: "ORA-01400" gives 1400 and "ORA-00001" gives 1. The
            // numbers compared elsewhere in this file are therefore written without them.
            number = number * 10 + (raw[i] - '0');
        }
        if (!digits) continue;
        std::size_t text = at + 9;
        // The colon is optional, and only blanks and tabs are skipped after it, not line breaks.
        // The offset may end up equal to the size of the text, which is still a valid start for
        // substr and gives an empty message.
        if (text < raw.size() && raw[text] == ':') ++text;
        while (text < raw.size() && (raw[text] == ' ' || raw[text] == '\t')) ++text;
        return OracleCode{number, at, text};
    }
    return std::nullopt;
}

// The column of "cannot insert NULL into ("SCHEMA"."TABLE"."COLUMN")": the last dotted part
// inside the parentheses, without quotes; empty when the text has none.
std::string columnOf(std::string_view message) {
    std::size_t open = message.find('(');
    // The closing parenthesis is searched from the opening one on, so a ")" earlier in the text
    // can't give a negative length below.
    std::size_t close = message.find(')', open == std::string_view::npos ? 0 : open);
    if (open == std::string_view::npos || close == std::string_view::npos) return {};
    std::string_view inside = message.substr(open + 1, close - open - 1);
    // With ("QUARN_VEN"."PEDIDO"."SITUACAO") the last dot leaves "SITUACAO" in quotes, and the
    // loop below drops the quotes. Without a dot the whole content counts as the name.
    std::size_t dot = inside.rfind('.');
    std::string_view last = dot == std::string_view::npos ? inside : inside.substr(dot + 1);
    std::string column;
    for (char c : last) {
        if (c != '"') column += c;
    }
    // The trimmed view points into the local string, so it is copied into a new string before that
    // local goes away.
    return std::string(base::trimmedView(column));
}

// One engine error and its fixed sentence. The number has no leading zeros, to match what findCode
// returns.
struct Wording {
    int number;
    const char* sentence;
};

// The number after `label` in `message` ("actual: 61" gives "61"); empty when absent.
std::string numberAfter(std::string_view message, std::string_view label) {
    std::size_t at = message.find(label);
    if (at == std::string_view::npos) return {};
    std::string digits;
    // Digits must follow the label directly, which is why the callers include the blank in it. The
    // first other character ends the number, such as the comma in "actual: 61, maximum: 60".
    for (at += label.size();
         at < message.size() && std::isdigit(static_cast<unsigned char>(message[at])); ++at)
        digits += message[at];
    return digits;
}

// "value too large for column "S"."T"."C" (actual: 61, maximum: 60)" in the user's words.
std::string tooLargeWording(std::string_view message) {
    const std::size_t open = message.find('(');
    // Without a parenthesis, open is npos and substr takes the whole message, so a column name can
    // still be found when the sizes are absent.
    std::string_view name = message.substr(0, open);
    std::string column;
    // The last quoted part before the parenthesis is the column: "S"."T"."C" gives C. The test for
    // close > 0 keeps close - 1 from wrapping around when the only quote is the first character.
    if (const std::size_t close = name.rfind('"'); close != std::string_view::npos && close > 0) {
        const std::size_t start = name.rfind('"', close - 1);
        if (start != std::string_view::npos)
            column = std::string(name.substr(start + 1, close - start - 1));
    }
    const std::string actual = numberAfter(message, "actual: ");
    const std::string maximum = numberAfter(message, "maximum: ");
    std::string text =
        column.empty() ? "O valor informado é maior que o permitido para o campo."
                       : "O valor informado para o campo " + column + " é maior que o permitido.";
    // The sizes are added only when both were found; otherwise the sentence stands without them.
    if (!actual.empty() && !maximum.empty())
        text += " Informados " + actual + " caracteres; máximo " + maximum + ".";
    return text;
}

constexpr const char* kInvalidDate = "A data informada não é válida.";

// The engine errors a user can meet while saving or reading records, in the user's words.
constexpr std::array<Wording, 18> kWordings = {{
    {1, "Já existe um registro com esta chave. Verifique os dados informados."},
    {2291, "O registro relacionado não foi encontrado. Verifique o código informado."},
    {2292,
     "O registro não pode ser excluído ou alterado porque existem registros dependentes dele."},
    // clang-format off
    {1403, "Nenhum registro encontrado."},
    {1422, "A consulta retornou mais de um registro quando apenas um era esperado."},
    {1017, "Usuário ou senha inválidos."},
    {1438, "O valor informado tem mais dígitos do que o campo permite."},
    {1722, "O valor informado não é um número válido."},
    {1426, "O resultado do cálculo é grande demais para ser guardado."},
    {1489, "O texto resultante passa do limite de 4000 caracteres."},
    {1830, kInvalidDate},
    {1839, kInvalidDate},
    {1840, kInvalidDate},
    {1841, kInvalidDate},
    {1843, kInvalidDate},
    {1847, kInvalidDate},
    {1858, kInvalidDate},
    {1861, kInvalidDate},
    // clang-format on
}};

// ORA-01400 comes from an insert and ORA-01407 from an update to NULL. Both stay out of kWordings
// because their sentence is built with the column name.
bool isRequiredField(int number) {
    return number == 1400 || number == 1407;
}

}  // namespace

std::string mensagemErro(std::string_view raw) {
    for (auto code = findCode(raw, 0); code; code = findCode(raw, code->start + 1)) {
        // The search starts after the current code, so it finds the following one, whose start
        // ends this message. For the last code the message runs to the end of the text.
        auto next = findCode(raw, code->textStart);
        std::string_view message =
            raw.substr(code->textStart, (next ? next->start : raw.size()) - code->textStart);
        if (code->number >= 20000 && code->number <= 20999) {
            std::string_view text = base::trimmedView(message);
            if (!text.empty()) return std::string(text);
            // An application error with a blank text has nothing to show, so the next code gets
            // its chance.
            continue;
        }
        if (isRequiredField(code->number)) {
            std::string column = columnOf(message);
            if (column.empty()) return "Um campo obrigatório não foi informado.";
            return "O campo " + column + " é obrigatório e não foi informado.";
        }
        if (code->number == 12899) return tooLargeWording(message);
        for (const Wording& w : kWordings) {
            if (w.number == code->number) return w.sentence;
        }
    }
    return std::string(raw);
}

void registerPkgErro(RoutineRegistry& registry) {
    registry.addFunction("QUARN.PKG_ERRO.MENSAGEM_ERRO", {in("P_MENSAGEM")},
                         [](RoutineContext&, const Arguments& args) -> Value {
                             const Value& raw = args.at(0);
                             // Null is answered before the conversion to text, so the caller gets
                             // null back and not a message.
                             if (raw.isNull()) return Value::null();
                             return Value(mensagemErro(raw.asText()));
                         });
}

}  // namespace erpdb::packages
