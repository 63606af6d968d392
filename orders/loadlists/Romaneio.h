#pragma once
// A load list's own rows, as both load-list screens read and write them.

#include <string>

namespace loadlists {

// Creates a load list from `pedidoReferencia` (company, emission date as departure, region,
// category's cost object, freight modality else the company's FRETE_PADRAO else 0), created now
// by the session user and open; returns its number, the next of QUARN_VEN.SQ_ROMANEIO.
double CriaRomaneio(double pedidoReferencia);

// Whether an order of the list went to the route planner, and the planner's name (empty when
// the company names none).
struct Roteirizacao {
    bool possui = false;
    std::string roteirizador;
    std::string descricao;
};
Roteirizacao VerificaRoteirizacao(double romaneio);

// The list's Marchant orders: those travel alone.
int QuantidadeMarchant(double romaneio);
// How many orders the list holds.
int QuantidadePedidos(double romaneio);
// The session user may change the load of a list sent to the route planner.
bool PermiteAlterarRomaneioIntegrado();
// The list's highest loading order; 0 when it is empty.
int MaiorOrdemCarregamento(double romaneio);
// The session user has an open list of `empresa`.
bool ExisteRomaneioAbertoUsuario(double empresa);
// Deletes the list when the session user created it and no order (and, with
// `exigeSemItens`, no load item) points to it. True when it went.
bool ExcluiRomaneioVazio(double romaneio, bool exigeSemItens);

// The weight of the list's orders of `empresa`, the sum of their items' weights.
double PesoRomaneio(double romaneio, double empresa);
// "Peso" as the screens show it: "1.234,560 KG"; an emptied list shows "0.000".
std::string TextoPeso(double peso);
inline constexpr const char* kPesoVazio = "0.000";

// The search dialog takes a statement without binds: :CODIGO_EMPRESA in `sql` becomes the
// company, a whole number of the screen's own.
std::string ComEmpresa(std::string sql, double empresa);

}  // namespace loadlists
