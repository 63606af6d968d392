/*
 * Turns a method call into one HTTP POST and its answer into a message or an exception. The
 * constructor binds the interface, and call() then looks up the method, has the codec write the
 * envelope, posts it, and judges the HTTP status before the codec reads the body. The status is
 * looked at again after reading, because a fault may arrive with an error status.
 */
#include "platform/web/soap/SoapClient.h"

#include <cctype>

#include "platform/web/soap/EnvelopeShared.h"

namespace web::soap {

namespace {

// Throws rather than returning null, so a constructed client always has a bound SOAP interface.
// The reference stays valid as long as the registries live.
const InterfaceInfo& boundInterface(const Registries& registries, std::string_view guid) {
    const InterfaceInfo* info = registries.invoke.findByGuid(guid);
    if (info == nullptr) throw SoapError("no interface is registered as " + std::string(guid));
    if (info->desc->binding != Binding::Soap) {
        throw SoapError(
            "interface " + info->desc->name +
            " is a plain HTTP binding of its service; only SOAP bindings can be called");
    }
    return *info;
}

// A cheap text search that separates a SOAP answer from, say, an HTML error page. It does not
// prove the body is well formed; the codec finds that out.
bool looksLikeXml(const HttpResponse& r) {
    return r.body.find("Envelope") != std::string::npos;
}

// The charset parameter of a Content-Type ("text/xml; charset=ISO-8859-1"), or "".
std::string charsetOf(std::string_view contentType) {
    // The lower-case copy serves only the search. It has the same length, so its offsets fit the
    // original, from which the value is taken with its case kept. In text/xml;
    // charset="ISO-8859-1" the match is at 10 and the value starts at 18, quotation marks included
    // until they are stripped below.
    std::string lower(contentType);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const std::size_t at = lower.find("charset=");
    if (at == std::string::npos) return {};
    std::string_view value = contentType.substr(at + 8);
    value = value.substr(0, value.find(';'));
    while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.remove_suffix(1);
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
        value = value.substr(1, value.size() - 2);
    }
    return std::string(value);
}

}  // namespace

SoapClient::SoapClient(const Registries& registries, std::string_view guid, std::string url,
                       HttpOptions options, xml::Limits limits)
    : SoapClient(registries, guid, std::move(url),
                 std::make_shared<const HttpTransport>(std::move(options)), limits) {}

// iface_ is initialised first, so an unknown GUID or a plain HTTP binding throws before the codec
// is built.
SoapClient::SoapClient(const Registries& registries, std::string_view guid, std::string url,
                       std::shared_ptr<const HttpTransport> transport, xml::Limits limits)
    : iface_(&boundInterface(registries, guid)),
      url_(std::move(url)),
      transport_(std::move(transport)),
      codec_(registries, limits) {}

// The match is exact, including case, and the first method of that name is taken.
const MethodDesc& SoapClient::methodOf(std::string_view name) const {
    for (const MethodDesc& m : iface_->desc->methods) {
        if (m.name == name) return m;
    }
    throw SoapError("interface " + iface_->desc->name + " has no method " + std::string(name));
}

Message SoapClient::call(std::string_view methodName, const std::vector<Value>& args) const {
    const MethodDesc& method = methodOf(methodName);
    // The request is written before anything is posted, so an argument that does not fit fails
    // without reaching the service.
    const std::string body = codec_.writeRequest(*iface_, method, args);
    const std::string charset = iface_->encoding.empty() ? "utf-8" : iface_->encoding;
    const std::string action = iface_->soapActionFor(detail::operationName(*iface_, method));
    // The action is sent in quotation marks, as SOAP 1.1 expects, so an empty action still gives a
    // header value of two marks.
    const HttpHeaders headers{{"Content-Type", "text/xml; charset=" + charset},
                              {"SOAPAction", "\"" + action + "\""}};
    const HttpResponse response = transport_->post(url_, body, headers);
    const bool success = response.status >= 200 && response.status < 300;
    // SOAP 1.1 over HTTP sends faults with status 500, so such an answer goes on to the codec if
    // it looks like an envelope. Other statuses outside 200 to 299 end here.
    if (!success && !(response.status == 500 && looksLikeXml(response))) {
        throw TransportError("HTTP status " + std::to_string(response.status) + " from " + url_ +
                                 " for " + std::string(methodName),
                             response.status);
    }
    ReadResult read =
        codec_.readResponse(*iface_, method, response.body, charsetOf(response.contentType));
    switch (read.status) {
        case ReadResult::Status::Message:
            // A 500 whose envelope holds an ordinary message instead of a fault is still a failed
            // call.
            if (!success) {
                throw TransportError(
                    "HTTP status " + std::to_string(response.status) + " from " + url_,
                    response.status);
            }
            // The explicit move is needed because a member of a local object is not moved
            // implicitly on return.
            return std::move(read.message);
        case ReadResult::Status::Fault:
            // Reached for a fault under a success status too, so callers see the same exception
            // either way.
            throw SoapFault(read.fault.code, read.fault.string, read.fault.detail);
        case ReadResult::Status::Error:
            break;
    }
    throw SoapError("cannot read the answer of " + std::string(methodName) + ": " +
                    read.errorText());
}

}  // namespace web::soap
