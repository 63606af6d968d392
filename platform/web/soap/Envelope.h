// SOAP 1.1 envelopes of registered interfaces, written and read from the registrations alone.
//
// Error rule of the SOAP runtime:
//  - The readers never throw on what arrives: they return a ReadResult that carries either the
//    message, the SOAP fault the peer sent, or an error text with the line where it was found.
//  - The writers throw web::SoapError when a value does not fit its declared type (a caller's
//    mistake, found before anything is sent).
//  - SoapClient turns faults and read errors into exceptions (web::SoapFault, web::SoapError)
//    and transport failures into web::TransportError.
//
// Message shapes:
//  - Document style (ioDocument): the body holds one element named after the operation,
//    qualified with the interface namespace, whose children are the parameters in declaration
//    order; the answer's body holds "<operation>Response" with the return element and any
//    in-out and out parameters.
//  - RPC style: the same wrapping, with every element below the operation element unqualified
//    and simple values typed with xsi:type.
//  - A parameter element is qualified with the interface namespace; the content of a class or
//    array value with the namespace its parameter registration names (else its type's).
//    A property element is qualified with its class's namespace unless flagged unqualified.
//  - Optional elements are written only when specified; nillable absent values as xsi:nil;
//    unbounded arrays as repeated elements without a wrapper; other arrays as one element
//    holding an element per item named by the registered item name (else the item type's XML
//    name), unqualified when the array's element is; arrays of bytes as one base64Binary
//    element (an empty one as nil).
//  - RPC style is SOAP-encoded: objects carry their xsi:type, arrays are soapenc:Array with
//    their soapenc:arrayType; items are read whatever their element name, typed by their own
//    xsi:type, else by the array's item type.
//  - The return element is the registered return name; without one, the result part's name of
//    the description, else "<operation>Result" (document) or "return" (RPC). Without a
//    registered return name, an answer lacking that element gives its result from the
//    wrapper's one child that is no in-out or out parameter (none or several: no result).
//  - SOAP-encoded answers may refer to values by href="#id": the element with that id is read
//    in the referring element's place, as often as it is referred to, within the depth limit,
//    at most twice the answer's elements in all and at most twice the answer's bytes of text
//    copied by references; a loop or a missing id is a read error.
//  - An element holding an XML document (flag R) is the document's root element itself.
//  - Texts that the message encoding cannot carry are written as character references.
// Reading is lenient where it costs nothing: unknown elements are skipped, properties are
// matched by local name, absent optional elements stay unspecified.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/web/Errors.h"
#include "platform/web/soap/Registries.h"
#include "platform/web/soap/Values.h"
#include "platform/web/xml/SafeXml.h"

namespace web::soap {

using InterfaceInfo = InvokeRegistry::InterfaceInfo;

// What a request or an answer carries.
struct Message {
    // One value per parameter of the method, in declaration order. A request carries the in and
    // in-out parameters, an answer the in-out and out ones; the others stay empty.
    std::vector<Value> params;
    Value result;  // answers only; empty for a procedure
};

struct Fault {
    std::string code;
    std::string string;
    std::string actor;
    std::string detail;  // the detail element's content, serialised
};

struct ReadResult {
    enum class Status { Message, Fault, Error };
    Status status = Status::Error;
    Message message;    // Status::Message
    Fault fault;        // Status::Fault
    std::string error;  // Status::Error: what is wrong
    int line = 0;       // Status::Error: where (0 when unknown)

    bool ok() const { return status == Status::Message; }
    // "line 12: text" or the bare text when the line is unknown.
    std::string errorText() const;
};

class EnvelopeCodec {
  public:
    // REQUIRES: `registries` outlives the codec.
    explicit EnvelopeCodec(const Registries& registries, xml::Limits limits = {});

    // The request of `method` of `iface`, in the interface's encoding (UTF-8 when none).
    // `args` has one value per parameter (out parameters ignored).
    // Throws SoapError when an argument does not fit its parameter or the count is wrong.
    std::string writeRequest(const InterfaceInfo& iface, const MethodDesc& method,
                             const std::vector<Value>& args) const;
    // The answer a service would send: result plus in-out and out parameters.
    std::string writeResponse(const InterfaceInfo& iface, const MethodDesc& method,
                              const Message& answer) const;
    // A SOAP 1.1 fault envelope.
    static std::string writeFault(const Fault& fault);

    ReadResult readRequest(const InterfaceInfo& iface, const MethodDesc& method,
                           std::string_view xml) const;
    // `charset` is the one the transport gave beside the answer: it decodes an answer whose XML
    // declaration names no encoding (else UTF-8).
    ReadResult readResponse(const InterfaceInfo& iface, const MethodDesc& method,
                            std::string_view xml, std::string_view charset = {}) const;

    // The return element's name of `method` (see Message shapes).
    static std::string returnElementName(const InterfaceInfo& iface, const MethodDesc& method);

    const Registries& registries() const { return registries_; }
    const xml::Limits& limits() const { return limits_; }

  private:
    const Registries& registries_;
    xml::Limits limits_;
};

}  // namespace web::soap
