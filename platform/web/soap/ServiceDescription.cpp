/*
 * Finds a port's endpoint address by walking down the parsed tree: root, service, port, address.
 * Each step searches just the children of the node found before, and the first step that fails
 * ends the walk with an error. Elements are matched by local name and namespace URI, so the
 * prefixes used in the text do not matter.
 */
#include "platform/web/soap/ServiceDescription.h"

#include <libxml/tree.h>

#include "platform/web/xml/SafeXml.h"

namespace web::soap {

namespace {

constexpr std::string_view kWsdl = "http://schemas.xmlsoap.org/wsdl/";
constexpr std::string_view kWsdlSoap11 = "http://schemas.xmlsoap.org/wsdl/soap/";
constexpr std::string_view kWsdlSoap12 = "http://schemas.xmlsoap.org/wsdl/soap12/";

PortAddressResult failure(const xmlNode* at, std::string error) {
    PortAddressResult r;
    r.error = std::move(error);
    r.line = at != nullptr ? static_cast<int>(xmlGetLineNo(at)) : 0;
    return r;
}

// The first child of `parent` in the description's namespace called `kind` whose name is `name`.
xmlNode* namedChild(xmlNode* parent, std::string_view kind, std::string_view name) {
    for (xmlNode* c = xml::firstElement(parent); c != nullptr; c = xml::nextElement(c)) {
        std::string value;
        if (xml::localName(c) == kind && xml::namespaceUri(c) == kWsdl &&
            xml::attribute(c, "name", {}, value) && value == name) {
            return c;
        }
    }
    return nullptr;
}

// Returns the first match in document order, whichever SOAP version it belongs to. The address
// element of a plain HTTP binding lies in another namespace and is passed over.
xmlNode* soapAddress(xmlNode* port) {
    for (xmlNode* c = xml::firstElement(port); c != nullptr; c = xml::nextElement(c)) {
        const std::string_view uri = xml::namespaceUri(c);
        if (xml::localName(c) == "address" && (uri == kWsdlSoap11 || uri == kWsdlSoap12)) return c;
    }
    return nullptr;
}

}  // namespace

std::string PortAddressResult::errorText() const {
    return line > 0 ? "line " + std::to_string(line) + ": " + error : error;
}

PortAddressResult portAddress(std::string_view wsdl, std::string_view service,
                              std::string_view port) {
    // `parsed` owns the document, so the node pointers below are valid only while it lives. The
    // result holds strings and a number, so it can outlive the tree.
    xml::ParseResult parsed = xml::parse(wsdl);
    if (!parsed.ok()) {
        PortAddressResult r;
        r.error = std::move(parsed.error);
        r.line = parsed.line;
        return r;
    }
    xmlNode* root = xmlDocGetRootElement(parsed.doc.get());
    if (xml::localName(root) != "definitions" || xml::namespaceUri(root) != kWsdl)
        return failure(root, "not a service description (root element <" +
                                 std::string(xml::localName(root)) + ">)");
    xmlNode* serviceNode = namedChild(root, "service", service);
    if (serviceNode == nullptr)
        return failure(nullptr, "the description has no service " + std::string(service));
    // The search stays inside the chosen service, so a port of the same name under another service
    // is not taken.
    xmlNode* portNode = namedChild(serviceNode, "port", port);
    if (portNode == nullptr)
        return failure(serviceNode,
                       "service " + std::string(service) + " has no port " + std::string(port));
    xmlNode* address = soapAddress(portNode);
    PortAddressResult r;
    // An empty location counts as missing. Since ok() tests only the error text, success would
    // otherwise come with an empty address.
    if (address == nullptr || !xml::attribute(address, "location", {}, r.address) ||
        r.address.empty())
        return failure(portNode, "port " + std::string(port) + " gives no SOAP address");
    return r;
}

}  // namespace web::soap
