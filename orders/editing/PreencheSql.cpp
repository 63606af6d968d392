/*
 * Builds SQL text from a template by replacing placeholders and keeping or dropping optional
 * clauses. The Trecho factories turn each value into SQL text up front; a Preenchimento then reads
 * the template once, left to right, recursing into each clause. It also records which names the
 * template used, so a mismatch between template and arguments throws instead of yielding a wrong
 * statement.
 */
#include "orders/editing/PreencheSql.h"

#include <map>
#include <set>
#include <stdexcept>

#include "orders/editing/U_DigitacaoPedidoDetalheProduto.h"
#include "platform/data/FormatSettings.h"

namespace U_DigitacaoPedidoDetalheProduto {

Trecho Trecho::Numero(double valor) {
    return Trecho(data::formatFloat("0", valor), true, true);
}

Trecho Trecho::Texto(const std::string& texto) {
    return Trecho(Literal(texto), true, true);
}

Trecho Trecho::Data(const data::Variant& dia) {
    if (dia.isNullOrEmpty()) return Trecho("NULL", true, true);
    return Trecho("TO_DATE(" + Literal(data::formatDateTime("dd/mm/yyyy", dia.toDateTime())) +
                      ", 'DD/MM/YYYY')",
                  true, true);
}

Trecho Trecho::Clausula(bool mantida) {
    return Trecho(std::string(), false, mantida);
}

namespace {

// Serves a single fill: pos_ only moves forward and is never reset, so a second Texto() would
// start at the template's end.
class Preenchimento {
  public:
    Preenchimento(std::string_view modelo,
                  std::initializer_list<std::pair<std::string_view, Trecho>> trechos)
        : modelo_(modelo) {
        while (!modelo_.empty() && (modelo_.back() == '\n' || modelo_.back() == '\r'))
            modelo_.remove_suffix(1);
        // The map rejects a repeated name, so a duplicate throws rather than one value silently
        // winning.
        for (const auto& [nome, trecho] : trechos)
            if (!trechos_.emplace(nome, trecho).second) Erro("placeholder given twice", nome);
    }

    std::string Texto() {
        std::string texto;
        Copia(texto, std::string_view(), true);
        // This check must follow the copy, which is what fills usados_.
        for (const auto& [nome, trecho] : trechos_)
            if (!usados_.count(nome)) Erro("placeholder given but not in the statement", nome);
        return texto;
    }

  private:
    [[noreturn]] static void Erro(const char* falta, std::string_view nome) {
        throw std::logic_error(std::string(falta) + ": {{" + std::string(nome) + "}}");
    }

    // Copies the template up to the end of the clause `clausula` (the whole template when
    // empty) into `texto`, when `copia`; otherwise only reads past it.
    void Copia(std::string& texto, std::string_view clausula, bool copia) {
        // Each pass handles one marker, and nested calls share pos_, so the outer call resumes
        // right after the inner clause's closing marker. For "a{{#X}}b{{Y}}{{/X}}c" with Y as
        // Numero(2), X kept gives "ab2c" and X dropped gives "ac".
        for (;;) {
            const std::size_t marca = modelo_.find("{{", pos_);
            if (marca == std::string_view::npos) {
                if (!clausula.empty()) Erro("optional clause not closed", clausula);
                if (copia) texto.append(modelo_.substr(pos_));
                pos_ = modelo_.size();
                return;
            }
            if (copia) texto.append(modelo_.substr(pos_, marca - pos_));
            const std::size_t fim = modelo_.find("}}", marca);
            if (fim == std::string_view::npos)
                Erro("placeholder not closed", modelo_.substr(marca));
            const std::string_view marcador = modelo_.substr(marca + 2, fim - marca - 2);
            pos_ = fim + 2;
            if (marcador.starts_with('/')) {
                // Clauses must close innermost first: "{{#A}}{{#B}}{{/A}}" throws, as does a
                // closing marker outside any clause.
                if (clausula.empty() || marcador.substr(1) != clausula)
                    Erro("clause closed out of place", marcador);
                return;
            }
            if (marcador.starts_with('#')) {
                const Trecho& trecho = Dado(marcador.substr(1));
                // A clause inside a dropped one stays dropped, whatever its own setting.
                Copia(texto, marcador.substr(1), copia && trecho.Mantida());
                continue;
            }
            const Trecho& trecho = Dado(marcador);
            // The lookup above runs even in dropped text, so a placeholder there must still be
            // given, and counts as used.
            if (!copia) continue;
            if (!trecho.TemValor()) Erro("placeholder without a value", marcador);
            texto += trecho.Valor();
        }
    }

    const Trecho& Dado(std::string_view nome) {
        const auto it = trechos_.find(nome);
        if (it == trechos_.end()) Erro("placeholder without a value", nome);
        usados_.insert(nome);
        return it->second;
    }

    std::string_view modelo_;
    std::size_t pos_ = 0;
    // Keys are views, so the names' characters must outlive this object; the Trecho values are
    // copies.
    std::map<std::string_view, Trecho, std::less<>> trechos_;
    std::set<std::string_view, std::less<>> usados_;
};

}  // namespace

std::string PreencheSql(std::string_view modelo,
                        std::initializer_list<std::pair<std::string_view, Trecho>> trechos) {
    return Preenchimento(modelo, trechos).Texto();
}

}  // namespace U_DigitacaoPedidoDetalheProduto
