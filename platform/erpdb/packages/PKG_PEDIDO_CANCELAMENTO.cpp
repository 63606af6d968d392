// QUARN_VEN.PKG_PEDIDO: the order list's cancellation and move of an order.
//
// - CANCELAR(order, date, motive): the order becomes cancelled (SITUACAO "C") on that date, by
//   the session's user, for that motive. An order that does not exist or is already cancelled
//   raises ORA-20001.
// - MOVER_PEDIDO_EMPRESA(order, company): copies the order and its items to the company, under
//   that company's order numbering (its SQ_PEDIDO sequence, else QUARN_VEN.SQ_PEDIDO; the number
//   is the new key), then cancels the order in its own company. An order on a load list,
//   cancelled or still open raises ORA-20001 and changes nothing.
// Neither commits: the caller's block does.

#include <algorithm>
#include <cctype>
#include <functional>
#include <stdexcept>
#include <string>

#include "platform/erpdb/Connection.h"
#include "platform/erpdb/packages/Packages.h"

namespace erpdb::packages {

namespace {

Result pedido(RoutineContext& ctx, const Value& sequencial) {
    return ctx.connection().execute("SELECT * FROM QUARN_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO = :P",
                                    {{"P", sequencial}});
}

const Value& coluna(const Result& r, const std::string& nome) {
    for (std::size_t i = 0; i < r.columns.size(); ++i)
        if (r.columns[i].name == nome) return r.rows.front()[i];
    throw std::logic_error("QUARN_VEN.PEDIDO has no column " + nome);
}

void cancela(RoutineContext& ctx, const Value& sequencial, const Value& data, const Value& motivo) {
    ctx.connection().execute(
        "UPDATE QUARN_VEN.PEDIDO SET SITUACAO = 'C', DATA_CANCELAMENTO = :D, "
        "USUARIO_CANCELAMENTO = USER, SEQUENCIAL_MOTIVO_CANCELAMENTO = :M "
        "WHERE SEQUENCIAL_PEDIDO = :P",
        {{"P", sequencial}, {"D", data}, {"M", motivo}});
}

// The destination's order sequence: a name stored in its sales parameters goes into the
// statement's text, so only a plain (schema-qualified) identifier is taken.
std::string sequenciaDaEmpresa(RoutineContext& ctx, const Value& empresa) {
    Result r = ctx.connection().execute(
        "SELECT SQ_PEDIDO FROM QUARN_VEN.PARAMETROS WHERE CODIGO_EMPRESA = :E", {{"E", empresa}});
    if (r.rows.empty() || r.rows.front().front().isNull()) return "QUARN_VEN.SQ_PEDIDO";
    std::string nome = r.rows.front().front().asText();
    const bool identificador =
        !nome.empty() && std::all_of(nome.begin(), nome.end(), [](unsigned char c) {
            return std::isalnum(c) != 0 || c == '_' || c == '.';
        });
    if (!identificador) ctx.raiseApplicationError(-20001, "Sequência de pedido inválida: " + nome);
    return nome;
}

Value proximo(RoutineContext& ctx, const std::string& sequencia) {
    return ctx.connection()
        .execute("SELECT " + sequencia + ".NEXTVAL FROM DUAL")
        .rows.front()
        .front();
}

// Inserts `linhas` into `tabela` with the values of `trocas` put over theirs.
void copia(RoutineContext& ctx, const std::string& tabela, const Result& linhas,
           const std::vector<std::pair<std::string, std::function<Value()>>>& trocas) {
    for (const auto& linha : linhas.rows) {
        std::string nomes, binds;
        Binds valores;
        for (std::size_t i = 0; i < linhas.columns.size(); ++i) {
            const std::string& nome = linhas.columns[i].name;
            const std::string bind = "C" + std::to_string(i);
            nomes += (nomes.empty() ? "" : ", ") + nome;
            binds += (binds.empty() ? ":" : ", :") + bind;
            auto troca = std::find_if(trocas.begin(), trocas.end(),
                                      [&](const auto& t) { return t.first == nome; });
            valores.push_back({bind, troca != trocas.end() ? troca->second() : linha[i]});
        }
        ctx.connection().execute(
            "INSERT INTO " + tabela + " (" + nomes + ") VALUES (" + binds + ")", valores);
    }
}

}  // namespace

void registerPkgPedidoCancelamento(RoutineRegistry& registry) {
    registry.addProcedure("QUARN_VEN.PKG_PEDIDO.CANCELAR",
                          {in("P_SEQUENCIAL_PEDIDO"), in("P_DATA"), in("P_SEQUENCIAL_MOTIVO")},
                          [](RoutineContext& ctx, Arguments& args) {
                              Result r = pedido(ctx, args.at(0));
                              if (r.rows.empty())
                                  ctx.raiseApplicationError(-20001, "Pedido não encontrado.");
                              if (coluna(r, "SITUACAO").asText() == "C")
                                  ctx.raiseApplicationError(-20001, "Pedido já está cancelado.");
                              cancela(ctx, args.at(0), args.at(1), args.at(2));
                          });
    registry.addProcedure(
        "QUARN_VEN.PKG_PEDIDO.MOVER_PEDIDO_EMPRESA",
        {in("P_SEQUENCIAL_PEDIDO_ORIGEM"), in("P_CODIGO_EMPRESA_DESTINO")},
        [](RoutineContext& ctx, Arguments& args) {
            const Value origem = args.at(0);
            const Value destino = args.at(1);
            Result r = pedido(ctx, origem);
            if (r.rows.empty()) ctx.raiseApplicationError(-20001, "Pedido não encontrado.");
            if (!coluna(r, "SEQUENCIAL_ROMANEIO").isNull())
                ctx.raiseApplicationError(-20001, "Pedido adicionado em romaneio.");
            if (coluna(r, "SITUACAO").asText() == "C")
                ctx.raiseApplicationError(-20001, "Pedido cancelado.");
            if (coluna(r, "FECHADO").isNull() || coluna(r, "FECHADO").asDouble() == 0)
                ctx.raiseApplicationError(-20001, "Pedido aberto.");
            const Value novo = proximo(ctx, sequenciaDaEmpresa(ctx, destino));
            copia(ctx, "QUARN_VEN.PEDIDO", r,
                  {{"SEQUENCIAL_PEDIDO", [&] { return novo; }},
                   {"NUMERO_PEDIDO", [&] { return Value(novo.asText()); }},
                   {"CODIGO_EMPRESA", [&] { return destino; }}});
            Result itens = ctx.connection().execute(
                "SELECT * FROM QUARN_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = :P "
                "ORDER BY SEQUENCIAL_ITEM_PEDIDO",
                {{"P", origem}});
            copia(ctx, "QUARN_VEN.ITEM_PEDIDO", itens,
                  {{"SEQUENCIAL_ITEM_PEDIDO",
                    [&] { return proximo(ctx, "QUARN_VEN.SQ_ITEM_PEDIDO"); }},
                   {"SEQUENCIAL_PEDIDO", [&] { return novo; }}});
            const Value agora =
                ctx.connection().execute("SELECT SYSDATE FROM DUAL").rows.front().front();
            cancela(ctx, origem, agora, Value::null());
        });
}

}  // namespace erpdb::packages
