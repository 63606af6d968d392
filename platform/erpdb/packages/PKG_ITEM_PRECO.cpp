// QUARN_VEN.PKG_ITEM_PRECO: quantities of an item in the units a price table negotiates.
//
// CALCULA_FATOR(price table, product, quantity): the quantity in the units of a mix order.
// The stand-in negotiates every product one to one, so the quantity comes back as given;
// a null quantity counts 0. Price table and product are accepted and not read.

#include "platform/erpdb/packages/Packages.h"

namespace erpdb::packages {

void registerPkgItemPreco(RoutineRegistry& registry) {
    registry.addFunction(
        "QUARN_VEN.PKG_ITEM_PRECO.CALCULA_FATOR",
        {in("P_SEQUENCIAL_TABELA_PRECO"), in("P_SEQUENCIAL_PRODUTO"), in("P_QUANTIDADE")},
        [](RoutineContext&, const Arguments& args) -> Value {
            const Value& quantidade = args.at(2);
            if (quantidade.isNull()) return Value(std::int64_t{0});
            return Value(quantidade.asDouble());
        });
}

}  // namespace erpdb::packages
