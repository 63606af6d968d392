/*
 * Decides whether the current user may release a price, by measuring the discount from the
 * previous price against the user's bands. DescontoConhecido computes the discount, LeFaixas loads
 * the bands, and the two verifiers differ in which bands they accept. ExigeFaixa and
 * PermiteForaDaFaixa are separate questions that the verifiers don't ask, so a caller has to
 * combine the answers itself. BuscaPrecoTabela looks up the table price and cost.
 */
#include "orders/pricerelease/RegrasLiberacaoPreco.h"

#include <vector>

#include "framework/Rotinas.h"
#include "framework/U_QUARN.h"
#include "orders/pricerelease/SqlLiberacaoPreco.h"
#include "platform/data/FormatSettings.h"
#include "platform/data/Query.h"

namespace liberacao_preco {

namespace {

const char* const kSemFaixa = "Usuário não tem permissão para liberação de preço.";
const char* const kForaDaFaixa = "Usuário não tem permissão de liberação de preço de ";

// Limits are amounts of money when porValor is set, percentages otherwise.
struct FaixaUsuario {
    double minimo = 0;
    double maximo = 0;
    bool porValor = false;
};

// Keeps the row order of the statement, which matters because both verifiers treat the last band
// specially. A null limit reads as 0, and a TIPO_FAIXA other than "V" means a percentage band.
std::vector<FaixaUsuario> LeFaixas(framework::Consultas& consultas, const char* sql) {
    data::Query& q = consultas.Abre(sql, {{"USUARIO", U_QUARN::UsuarioAtual()}});
    std::vector<FaixaUsuario> faixas;
    for (; !q.eof(); q.next())
        faixas.push_back({q.fieldByName("PERCENTUAL_MINIMO").value().toFloatOrZero(),
                          q.fieldByName("PERCENTUAL_MAXIMO").value().toFloatOrZero(),
                          q.fieldByName("TIPO_FAIXA").value().toText() == "V"});
    q.close();
    return faixas;
}

// The discount of a release as a band measures it, both rounded to cents.
struct Desconto {
    double percentual = 0;
    double valor = 0;
    double liberado = 0;

    double medida(const FaixaUsuario& f) const { return f.porValor ? valor : percentual; }
    // Both limits are inclusive. A release from 80 to 70 measures 12.5 percent or 10.00 in value,
    // so it fits a value band of 0 to 10 but not a percentage band of 0 to 10.
    bool cabe(const FaixaUsuario& f) const {
        return f.minimo <= medida(f) && medida(f) <= f.maximo;
    }
    // For a value band the message names the released price, not the discount; for a percentage
    // band it names the discount percentage.
    std::string recusa(const FaixaUsuario& ultima) const {
        if (ultima.porValor)
            return kForaDaFaixa + data::formatFloat("R$ ##,###,##0.0000", liberado);
        return kForaDaFaixa + data::Variant(percentual).toText() + "%";
    }
};

// No result for a null, empty, zero or negative previous price, which also keeps the division
// valid. A price increase gives a negative discount: 80 to 100 is -25 percent, and fits a band
// only if its minimum reaches that low.
std::optional<Desconto> DescontoConhecido(const data::Variant& anterior, double liberado) {
    if (anterior.isNullOrEmpty() || anterior.toFloat() <= 0) return std::nullopt;
    const double a = anterior.toFloat();
    return Desconto{Rotinas::ArredondaDecimais(2, (a - liberado) / a * 100),
                    Rotinas::ArredondaDecimais(2, a - liberado), liberado};
}

// Shared answer for a user without bands and for a discount that can't be computed.
VerificacaoFaixa SemFaixa() {
    return {Faixa::Nenhuma, kSemFaixa};
}

}  // namespace

std::optional<PrecoTabela> BuscaPrecoTabela(framework::Consultas& consultas,
                                            const data::Variant& tabela,
                                            const data::Variant& produto,
                                            const data::Variant& condicao, double quantidade) {
    data::Query& q =
        consultas.Abre(SqlLiberacaoPreco::PrecoTabelaLiberacao, {{"TABELA", tabela},
                                                                 {"PRODUTO", produto},
                                                                 {"CONDICAO", condicao},
                                                                 {"QUANTIDADE", quantidade}});
    std::optional<PrecoTabela> preco;
    // Reads the first row only. No row gives nullopt, whereas a row with a null price gives 0, so
    // callers can tell the two apart.
    if (!q.isEmpty())
        preco = PrecoTabela{q.fieldByName("PRECO").value().toFloatOrZero(),
                            q.fieldByName("PRECO_CUSTO").value().toFloatOrZero(),
                            q.fieldByName("VENDA_LIBERADA").value()};
    q.close();
    return preco;
}

bool ExigeFaixa(const data::Variant& anterior, double liberado) {
    // An unchanged or higher price needs no band: 80 to 80 is exempt, 80 to 79.99 is not. The null
    // test comes first so that toFloat is not called on a missing price.
    return anterior.isNullOrEmpty() || anterior.toFloat() > liberado;
}

VerificacaoFaixa VerificaFaixa(framework::Consultas& consultas, const data::Variant& anterior,
                               double liberado) {
    const std::optional<Desconto> desconto = DescontoConhecido(anterior, liberado);
    if (!desconto) return SemFaixa();
    const std::vector<FaixaUsuario> faixas = LeFaixas(consultas, SqlLiberacaoPreco::FaixasUsuario);
    if (faixas.empty()) return SemFaixa();
    // One fitting band is enough; on refusal the message follows the type of the last band.
    for (const FaixaUsuario& f : faixas)
        if (desconto->cabe(f)) return {Faixa::Dentro, ""};
    return {Faixa::Fora, desconto->recusa(faixas.back())};
}

VerificacaoFaixa VerificaFaixaPlanilha(framework::Consultas& consultas,
                                       const data::Variant& anterior, double liberado) {
    const std::optional<Desconto> desconto = DescontoConhecido(anterior, liberado);
    if (!desconto) return SemFaixa();
    const std::vector<FaixaUsuario> faixas =
        LeFaixas(consultas, SqlLiberacaoPreco::FaixasUsuarioPorTipo);
    if (faixas.empty()) return SemFaixa();
    // Unlike VerificaFaixa, just the last band counts here, so the row order of
    // FaixasUsuarioPorTipo decides the result. The empty check above must stay, as back() on an
    // empty vector is undefined.
    if (desconto->cabe(faixas.back())) return {Faixa::Dentro, ""};
    return {Faixa::Fora, desconto->recusa(faixas.back())};
}

bool PermiteForaDaFaixa(framework::Consultas& consultas) {
    // A null or empty permission reads as 0 and therefore denies.
    return consultas
               .Valor(SqlLiberacaoPreco::PermissaoForaFaixa, {{"USUARIO", U_QUARN::UsuarioAtual()}})
               .toFloatOrZero() != 0;
}

}  // namespace liberacao_preco
