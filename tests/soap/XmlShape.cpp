/*
 * Parses XML and flattens its tree, depth first, into indented text, so that two documents that
 * differ only in their choice of prefixes come out equal. xmlShape hands the root to walk, which
 * writes one line for an element and then calls itself on the child elements. Names are written as
 * {uri}local, and so is the type named by an xsi:type value, once resolveQName has looked up its
 * prefix. The whole output grows in one string owned by xmlShape, whose parsed document must
 * outlive the walk.
 */
#include "XmlShape.h"

#include <libxml/tree.h>

#include <map>

#include "platform/web/soap/Namespaces.h"
#include "platform/web/xml/SafeXml.h"
#include "soap/Text.h"

namespace soap_test {

namespace {

std::string text(const xmlChar* s) {
    return s == nullptr ? std::string() : reinterpret_cast<const char*>(s);
}

// The value of attribute `a`; libxml2 hands it out as a copy that we free.
std::string attributeValue(xmlAttr* a) {
    xmlChar* v = xmlNodeListGetString(a->doc, a->children, 1);
    std::string out = text(v);
    xmlFree(v);
    return out;
}

// The namespace URI that the prefix of QName `qname` stands for on `el`, and the local part.
std::string resolveQName(xmlNode* el, const std::string& qname) {
    const std::size_t colon = qname.find(':');
    const std::string prefix = colon == std::string::npos ? std::string() : qname.substr(0, colon);
    const xmlChar* p = prefix.empty() ? nullptr : reinterpret_cast<const xmlChar*>(prefix.c_str());
    // A null prefix asks libxml2 for the default namespace in scope at `el`, which is what a QName
    // without a colon refers to. A prefix declared nowhere gives "{}local" instead of an error.
    xmlNs* ns = xmlSearchNs(el->doc, el, p);
    const std::string local = colon == std::string::npos ? qname : qname.substr(colon + 1);
    return soap::cat({"{", ns != nullptr ? text(ns->href) : std::string(), "}", local});
}

std::string qualified(std::string_view uri, std::string_view local) {
    return soap::cat({"{", uri, "}", local});
}

bool onlySpace(const std::string& s) {
    return s.find_first_not_of(" \t\r\n") == std::string::npos;
}

void walk(xmlNode* el, int depth, std::string& out) {
    out.append(static_cast<std::size_t>(depth) * 2, ' ');
    out += qualified(web::xml::namespaceUri(el), web::xml::localName(el));
    // Sorted by qualified name, so the order in which attributes were written does not show in the
    // output.
    std::map<std::string, std::string> attrs;
    for (xmlAttr* a = el->properties; a != nullptr; a = a->next) {
        const std::string uri = a->ns != nullptr ? text(a->ns->href) : std::string();
        std::string value = attributeValue(a);
        if (uri == web::soap::ns::kXsi && text(a->name) == "type") value = resolveQName(el, value);
        attrs[qualified(uri, text(a->name))] = value;
    }
    for (const auto& [name, value] : attrs) out += soap::cat({" @", name, "=\"", value, "\""});
    xmlNode* child = web::xml::firstElement(el);
    const std::string content = web::xml::textOf(el);
    // A leaf shows its text even when empty, as = "". An element with children shows it only when
    // it is more than white space, so indentation leaves no trace.
    if (child == nullptr || !onlySpace(content)) out += soap::cat({" = \"", content, "\""});
    out += "\n";
    for (; child != nullptr; child = web::xml::nextElement(child)) walk(child, depth + 1, out);
}

}  // namespace

std::string xmlShape(std::string_view xml) {
    web::xml::ParseResult parsed = web::xml::parse(xml);
    if (!parsed.ok()) return soap::cat({"parse error: ", parsed.error});
    std::string out;
    walk(xmlDocGetRootElement(parsed.doc.get()), 0, out);
    return out;
}

}  // namespace soap_test
