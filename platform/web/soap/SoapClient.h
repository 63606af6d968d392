// A client of one registered interface at one endpoint: writes the request of a method from
// the registrations, posts it, and reads the answer.
//
// Errors (see soap/Envelope.h for the layer's rule): a SOAP fault throws web::SoapFault; an
// answer that cannot be read, or an argument that does not fit, throws web::SoapError; a
// failed transport or an HTTP error status without a fault throws web::TransportError.
// The caller owns what a call returns: freeing the returned message frees the whole answer.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/web/http/HttpTransport.h"
#include "platform/web/soap/Envelope.h"

namespace web::soap {

class SoapClient {
  public:
    // Binds the interface registered under `guid` to `url`.
    // REQUIRES: `registries` outlives the client. Throws SoapError when no interface is
    // registered under `guid`, or when it is a plain HTTP GET or POST binding (named in the text).
    SoapClient(const Registries& registries, std::string_view guid, std::string url,
               HttpOptions options = {}, xml::Limits limits = {});
    // As above, posting through `transport`, which the client shares with its other holders.
    // REQUIRES: `transport` is not null.
    SoapClient(const Registries& registries, std::string_view guid, std::string url,
               std::shared_ptr<const HttpTransport> transport, xml::Limits limits = {});

    // Calls `method` with one argument per parameter (out parameters ignored) and returns the
    // answer: the result and the in-out and out parameters.
    // Throws SoapError for an unknown method; see the error rule above.
    Message call(std::string_view method, const std::vector<Value>& args) const;

    const InterfaceInfo& interfaceInfo() const { return *iface_; }
    const std::string& url() const { return url_; }

  private:
    const MethodDesc& methodOf(std::string_view name) const;

    const InterfaceInfo* iface_;
    std::string url_;
    std::shared_ptr<const HttpTransport> transport_;
    EnvelopeCodec codec_;
};

}  // namespace web::soap
