// QUARN.SO_NUMERO(text) -> text: the digits "0" to "9" of the text in their order; null for
// null and for a text without digits (Oracle's empty text is null).

#include "platform/erpdb/packages/Packages.h"

namespace erpdb::packages {

void registerSoNumero(RoutineRegistry& registry) {
    registry.addFunction("QUARN.SO_NUMERO", {in("P_TEXTO")},
                         [](RoutineContext&, const Arguments& args) {
                             const Value& given = args.at(0);
                             if (given.isNull()) return Value::null();
                             std::string digits;
                             for (char c : given.asText())
                                 if (c >= '0' && c <= '9') digits += c;
                             return digits.empty() ? Value::null() : Value(digits);
                         });
}

}  // namespace erpdb::packages
