// Namespace texts of SOAP 1.1 and of the service platform's namespace roles. The role texts
// are what the services publish in their descriptions; descriptions of units take them from
// here instead of repeating them.
#pragma once

#include <string>
#include <string_view>

namespace web::soap::ns {

inline constexpr std::string_view kSoapEnvelope = "http://schemas.xmlsoap.org/soap/envelope/";
inline constexpr std::string_view kSoapEncoding = "http://schemas.xmlsoap.org/soap/encoding/";
inline constexpr std::string_view kXsd = "http://www.w3.org/2001/XMLSchema";
inline constexpr std::string_view kXsi = "http://www.w3.org/2001/XMLSchema-instance";

// The default service namespace (ends in a slash).
inline constexpr std::string_view kDefaultService = "http://tempuri.org/";
// Base of the data-contract namespaces.
inline constexpr std::string_view kDataContractBase = "http://schemas.datacontract.org/2004/07/";
// Arrays of simple values (ArrayOfstring, ArrayOfint, ArrayOfanyType).
inline constexpr std::string_view kSerializationArrays =
    "http://schemas.microsoft.com/2003/10/Serialization/Arrays";
// Raw byte streams (StreamBody).
inline constexpr std::string_view kMessageStreaming = "http://schemas.microsoft.com/Message";

// The namespaces of services that name themselves by their address: the route-monitoring
// service (its address and the path of its service page), the freight-payment service (a bare
// host) and the meat-traceability service (a bare host ending in a slash). They are the texts
// those services publish for this installation.
inline constexpr std::string_view kRouteMonitoringService =
    "http://www.ravex.com.br/sivirafull/Service.asmx";
inline constexpr std::string_view kFreightPaymentService = "http://webservice.pamcard.com.br";
inline constexpr std::string_view kTraceabilityService = "http://www.safetrace.com.br/";

// The data-contract namespace of CLR namespace `clrNamespace`.
inline std::string dataContract(std::string_view clrNamespace) {
    return std::string(kDataContractBase) + std::string(clrNamespace);
}

}  // namespace web::soap::ns
