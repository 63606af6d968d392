// Reading a service description (WSDL 1.1) for the one thing a client bound through it needs:
// the endpoint address that the description gives for a port of a service.
//
// Like the envelope reader, it returns its error with the line where it was found and never
// throws on bad input; the text goes through the hardened parser (xml/SafeXml.h).
#pragma once

#include <string>
#include <string_view>

namespace web::soap {

struct PortAddressResult {
    std::string address;  // set on success: the port's soap:address location, as written
    std::string error;    // set on failure
    int line = 0;         // line of the error, 0 when unknown
    bool ok() const { return error.empty(); }
    // "line N: error" (or the error alone when the line is unknown).
    std::string errorText() const;
};

// The location of the SOAP 1.1 (or 1.2) address of port `port` of service `service` in the
// description `wsdl`. Fails when the text is not a description, or names no such service, no
// such port in it, or no address for the port.
PortAddressResult portAddress(std::string_view wsdl, std::string_view service,
                              std::string_view port);

}  // namespace web::soap
