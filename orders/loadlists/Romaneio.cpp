/*
 * Reads and writes a load list's rows through the statements in SqlRomaneio, and formats two
 * values for the screens. Functions that take a list number pass it as SEQUENCIAL_ROMANEIO and
 * keep nothing between calls, so each answer reflects the database at that moment. The number
 * returned by CriaRomaneio is what the caller passes to the others.
 */
#include "orders/loadlists/Romaneio.h"

#include <cmath>
#include <string_view>

#include "framework/Consultas.h"
#include "framework/U_QUARN.h"
#include "orders/loadlists/SqlRomaneio.h"
#include "platform/data/FormatSettings.h"

namespace loadlists {

double CriaRomaneio(double pedidoReferencia) {
    // The number is drawn before the insert because the same value identifies the new row and is
    // returned, so the row need not be read back to learn it.
    const double numero = U_QUARN::ProximoSequencial("QUARN_VEN.SQ_ROMANEIO");
    framework::ExecutaSql(SqlRomaneio::InsereRomaneio,
                          {{"SEQUENCIAL_ROMANEIO", data::Variant(numero)},
                           {"SEQUENCIAL_PEDIDO", data::Variant(pedidoReferencia)}});
    return numero;
}

Roteirizacao VerificaRoteirizacao(double romaneio) {
    auto q = framework::ConsultaAberta(SqlRomaneio::VerificaRoteirizacao,
                                       {{"SEQUENCIAL_ROMANEIO", data::Variant(romaneio)}});
    Roteirizacao r;
    // Without a row the defaults are returned: possui false and both texts empty.
    if (q->isEmpty()) return r;
    r.possui = q->fieldByName("POSSUI_ROTEIRIZACAO").asInteger() == 1;
    r.roteirizador = q->fieldByName("ROTEIRIZADOR").asString();
    r.descricao = q->fieldByName("DESCRICAO_ROTEIRIZACAO").asString();
    return r;
}

int QuantidadeMarchant(double romaneio) {
    auto q = framework::ConsultaAberta(SqlRomaneio::MarchantNoRomaneio,
                                       {{"SEQUENCIAL_ROMANEIO", data::Variant(romaneio)}});
    return static_cast<int>(q->fieldByName("QUANTIDADE").asInteger());
}

int QuantidadePedidos(double romaneio) {
    auto q = framework::ConsultaAberta(SqlRomaneio::QuantidadePedidosRomaneio,
                                       {{"SEQUENCIAL_ROMANEIO", data::Variant(romaneio)}});
    return static_cast<int>(q->fieldByName("QUANTIDADE").asInteger());
}

bool PermiteAlterarRomaneioIntegrado() {
    auto q = framework::ConsultaAberta(SqlRomaneio::PermiteAlterarRomaneioIntegrado, {});
    // No row means no permission, and so does a value other than 1. The column is read by
    // position, so it must stay first in the statement.
    return !q->isEmpty() && q->field(0).asInteger() == 1;
}

// Used as OrdemDoLote::valor in Sequencial mode, a result of 7 makes the next joining order 8, and
// the 0 of an empty list makes the first one 1.
int MaiorOrdemCarregamento(double romaneio) {
    auto q = framework::ConsultaAberta(SqlRomaneio::OrdemCarregamento,
                                       {{"SEQUENCIAL_ROMANEIO", data::Variant(romaneio)}});
    return static_cast<int>(q->fieldByName("ORDEM_CARREGAMENTO").asInteger());
}

bool ExisteRomaneioAbertoUsuario(double empresa) {
    auto q = framework::ConsultaAberta(SqlRomaneio::RomaneioAbertoUsuario,
                                       {{"CODIGO_EMPRESA", data::Variant(empresa)}});
    return q->fieldByName("QUANTIDADE").asInteger() > 0;
}

// No check is made beforehand; the conditions go with the delete itself, and the affected row
// count is the answer. False is therefore an ordinary outcome, meaning the list was kept.
bool ExcluiRomaneioVazio(double romaneio, bool exigeSemItens) {
    framework::Consultas consultas;
    return consultas.Executa(SqlRomaneio::ExcluiRomaneioVazio,
                             {{"SEQUENCIAL_ROMANEIO", data::Variant(romaneio)},
                              {"SEM_ITENS", data::Variant(exigeSemItens ? 1 : 0)}}) > 0;
}

double PesoRomaneio(double romaneio, double empresa) {
    auto q = framework::ConsultaAberta(SqlRomaneio::PesoRomaneio,
                                       {{"SEQUENCIAL_ROMANEIO", data::Variant(romaneio)},
                                        {"CODIGO_EMPRESA", data::Variant(empresa)}});
    return q->fieldByName("PESO").asFloat();
}

std::string TextoPeso(double peso) {
    return data::formatFloat("###,###,##0.000", peso) + " KG";
}

// Works on its own copy of the text and replaces every occurrence. For company 12, "=
// :CODIGO_EMPRESA" becomes "= 12", and the search resumes just after the inserted digits. The
// match is plain text, so the statement must not hold a longer parameter name that begins the same
// way. Rounding to a whole number keeps decimals out of the SQL.
std::string ComEmpresa(std::string sql, double empresa) {
    constexpr std::string_view parametro = ":CODIGO_EMPRESA";
    const std::string codigo = std::to_string(static_cast<long long>(std::llround(empresa)));
    for (auto pos = sql.find(parametro); pos != std::string::npos;
         pos = sql.find(parametro, pos + codigo.size()))
        sql.replace(pos, parametro.size(), codigo);
    return sql;
}

}  // namespace loadlists
