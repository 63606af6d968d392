// A small hand-made unit that exercises every shape the SOAP runtime supports.
#pragma once

#include <memory>

#include "platform/web/soap/Descriptors.h"

namespace web::soap::testing {

inline constexpr const char* kServiceNs = "http://tempuri.org/";
inline constexpr const char* kTypesNs = "http://schemas.datacontract.org/2004/07/Teste.Tipos";
inline constexpr const char* kOtherNs = "http://schemas.datacontract.org/2004/07/Teste.Outros";
inline constexpr const char* kEnvelopeNs = "http://schemas.datacontract.org/2004/07/Teste.Web";
inline constexpr const char* kArraysNs =
    "http://schemas.microsoft.com/2003/10/Serialization/Arrays";
inline constexpr const char* kRpcNs = "urn:Teste-IRpc";
inline constexpr const char* kDocGuid = "{11111111-2222-3333-4444-555555555555}";
inline constexpr const char* kRpcGuid = "{AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE}";

// Classes: Item2 (fields) / Item (alias), Pedido2 / Pedido, No2 (recursive), Pedido3 (same XML
// name "Pedido" in another namespace), RetornoOfPedido2 / RetornoOfPedido.
// Interfaces: ITeste (document) with Enviar and Consultar; IRpc (RPC) with Eco.
std::unique_ptr<UnitDesc> makeSampleUnit(const char* unitName = "Teste");

}  // namespace web::soap::testing
