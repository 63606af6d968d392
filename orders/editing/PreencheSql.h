#pragma once
// The item form's statements that take values or optional clauses at run time live whole in
// their .sql files, with placeholders where those go:
//
// - `{{NOME}}` is replaced by the value given for NOME;
// - `{{#NOME}}...{{/NOME}}` is an optional clause, kept when NOME is given a value or
//   `Trecho::Clausula(true)`, dropped with its placeholders when given `Trecho::Clausula(false)`.
//
// A value only enters as the form's search texts write one (a number, a quoted text, a date), so
// what the user typed never becomes SQL of its own. A placeholder without a value, a name given
// but found nowhere and an unclosed clause are the program's mistakes: they throw
// std::logic_error. The file's final line end is not part of the statement.

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "platform/data/Variant.h"

namespace U_DigitacaoPedidoDetalheProduto {

class Trecho {
  public:
    // A whole number, as "0" formats it.
    static Trecho Numero(double valor);
    // A text between quotes, its quotes doubled.
    static Trecho Texto(const std::string& texto);
    // A day as TO_DATE('dd/mm/yyyy', 'DD/MM/YYYY'); NULL when there is none.
    static Trecho Data(const data::Variant& dia);
    // Keeps or drops the optional clause of its name; it has no value.
    static Trecho Clausula(bool mantida);

    bool Mantida() const { return mantida_; }
    bool TemValor() const { return temValor_; }
    const std::string& Valor() const { return valor_; }

  private:
    Trecho(std::string valor, bool temValor, bool mantida)
        : valor_(std::move(valor)), temValor_(temValor), mantida_(mantida) {}

    std::string valor_;
    bool temValor_;
    bool mantida_;
};

std::string PreencheSql(std::string_view modelo,
                        std::initializer_list<std::pair<std::string_view, Trecho>> trechos);

}  // namespace U_DigitacaoPedidoDetalheProduto
