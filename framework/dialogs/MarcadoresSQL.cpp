/*
 * Rewrites query text line by line around two marker comments, one before the generated condition
 * and one before the sort. The functions copy the lines, find the last marker through UltimaLinha,
 * cut or insert there, and the two that take a SqlText write the whole list back.
 */
#include "framework/dialogs/MarcadoresSQL.h"

#include <algorithm>

namespace MarcadoresSQL {

namespace {

// The last line at or after `from` that holds `marcador`, or -1.
int UltimaLinha(const std::vector<std::string>& linhas, std::string_view marcador, int from) {
    // Goes backwards, so when a marker occurs more than once the last one counts.
    for (int i = static_cast<int>(linhas.size()) - 1; i >= from; --i) {
        if (linhas[static_cast<std::size_t>(i)].find(marcador) != std::string::npos) return i;
    }
    return -1;
}

}  // namespace

std::string NomeEntreAspas(std::string_view campo) {
    std::string out = "\"";
    for (char c : campo) {
        out += c;
        if (c == '"') out += '"';
    }
    out += '"';
    return out;
}

void OrdenaPorCampo(data::SqlText& sql, std::string_view campo, RegraWhere regra) {
    std::vector<std::string> linhas = sql.lines();
    const int desde = regra == RegraWhere::NuncaAcrescenta ? 0 : 1;
    const int o = UltimaLinha(linhas, ClausulaOrderBy, desde);
    if (o >= 0) {
        // Drops the old marker with its sort, so repeated sorts leave one of each.
        linhas.resize(static_cast<std::size_t>(o));
    } else if (regra == RegraWhere::AcrescentaSemOrderBy ||
               (regra == RegraWhere::AcrescentaSeAusente && !sql.contains(ClausulaWhere))) {
        linhas.emplace_back(ClausulaWhere);
    }
    linhas.emplace_back(ClausulaOrderBy);
    linhas.push_back("ORDER BY " + NomeEntreAspas(campo));
    sql.setLines(std::move(linhas));
}

void TrocaCondicao(data::SqlText& sql, std::string condicao) {
    std::vector<std::string> linhas = sql.lines();
    const int w = UltimaLinha(linhas, ClausulaWhere, 0);
    const int o = UltimaLinha(linhas, ClausulaOrderBy, 0);
    int posicao = w;
    if (w >= 0 && o > w) {
        linhas.erase(linhas.begin() + w, linhas.begin() + o);
    } else if (w < 0) {
        // A text without the WHERE marker gets it just before its sort (or at its end).
        posicao = o >= 0 ? o : static_cast<int>(linhas.size());
    }
    linhas.insert(linhas.begin() + posicao, {std::string(ClausulaWhere), std::move(condicao)});
    sql.setLines(std::move(linhas));
}

SqlCortado CortaFiltro(const std::vector<std::string>& linhas) {
    SqlCortado out;
    out.consulta = linhas;
    const int w = UltimaLinha(linhas, ClausulaWhere, 1);
    const int o = UltimaLinha(linhas, ClausulaOrderBy, 1);
    if (o >= 0) {
        out.ordenacao.assign(out.consulta.begin() + o, out.consulta.end());
        out.consulta.resize(static_cast<std::size_t>(o));
    }
    // When the WHERE marker stood after the sort marker, the cut above has already removed it from
    // this list.
    if (w >= 0 && w < static_cast<int>(out.consulta.size()))
        out.consulta.resize(static_cast<std::size_t>(w));
    return out;
}

}  // namespace MarcadoresSQL
