// Writing envelopes: a libxml2 tree built from the values and the registrations, then
// serialised in the interface's encoding (libxml2 escapes text and converts the encoding).
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <charconv>
#include <cmath>

#include "platform/web/soap/Base64.h"
#include "platform/web/soap/Envelope.h"
#include "platform/web/soap/EnvelopeShared.h"
#include "platform/web/soap/Namespaces.h"

namespace web::soap {

namespace {

using detail::ElementInfo;

const xmlChar* X(const char* s) {
    return reinterpret_cast<const xmlChar*>(s);
}
// The pointer is valid only as long as the string. A temporary lives to the end of the full
// expression, which is enough because the libxml2 calls here copy the text they keep.
const xmlChar* X(const std::string& s) {
    return reinterpret_cast<const xmlChar*>(s.c_str());
}

// Not-a-number and the infinities get the XML Schema spellings, which to_chars would not produce.
// Other values use the shortest text that reads back as the same double, so 0.1 gives "0.1", and
// the result does not depend on the locale.
std::string formatDouble(double d) {
    if (std::isnan(d)) return "NaN";
    if (std::isinf(d)) return d < 0 ? "-INF" : "INF";
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, d);
    return std::string(buf, res.ptr);
}

// The buffer cannot overflow: the longest 64-bit value, -9223372036854775808, takes 20 of the 32
// characters.
template <class T>
std::string formatInt(T v) {
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, res.ptr);
}

// Builds one envelope as a tree. The constructor makes Envelope and Body, callers hang elements
// below body() with addElement and fill them with writeValue, and finish turns the tree into text.
// writeValue recurses through writeObject, writeProperty and writeArray for nested values. In RPC
// style, elements below the operation are unqualified and carry xsi:type; in document style they
// are qualified unless flagged otherwise, and xsi:type appears only for derived classes and for
// any-type values that name one.
class Writer {
  public:
    Writer(const Registries& registries, bool rpc) : registries_(registries), rpc_(rpc) {
        doc_.reset(xmlNewDoc(X("1.0")));
        // The node starts without a namespace because a declaration needs a node to hang on;
        // soapNs_ is declared on it first and assigned to it afterwards.
        envelope_ = xmlNewDocNode(doc_.get(), nullptr, X("Envelope"), nullptr);
        xmlDocSetRootElement(doc_.get(), envelope_);
        soapNs_ = xmlNewNs(envelope_, X(std::string(ns::kSoapEnvelope)), X("soap"));
        xsiNs_ = xmlNewNs(envelope_, X(std::string(ns::kXsi)), X("xsi"));
        // The pointer is not kept: the xsd prefix is used only inside attribute values such as
        // "xsd:..." and needs just to be in scope there.
        xmlNewNs(envelope_, X(std::string(ns::kXsd)), X("xsd"));
        if (rpc_) encNs_ = xmlNewNs(envelope_, X(std::string(ns::kSoapEncoding)), X("soapenc"));
        xmlSetNs(envelope_, soapNs_);
        body_ = xmlNewChild(envelope_, soapNs_, X("Body"), nullptr);
    }

    xmlNode* body() const { return body_; }

    // An element with an empty `uri` is unqualified (xmlNewChild would give it the parent's).
    xmlNode* addElement(xmlNode* parent, const std::string& name, std::string_view uri) {
        // The node is attached before its namespace is resolved, because nsFor searches the
        // ancestors. On a detached node it would miss their declarations and add a needless new
        // one.
        xmlNode* node = xmlAddChild(parent, xmlNewDocNode(doc_.get(), nullptr, X(name), nullptr));
        if (!uri.empty()) xmlSetNs(node, nsFor(node, uri));
        return node;
    }

    // Call this in RPC style only; it states that the operation's content follows the SOAP
    // encoding rules.
    void markRpc(xmlNode* operation) {
        xmlSetNsProp(operation, soapNs_, X("encodingStyle"), X(std::string(ns::kSoapEncoding)));
    }

    // Writes `value` as the content of `el`, of declared type `type`.
    void writeValue(xmlNode* el, const Value& value, const TypeRef& type, const ElementInfo& info,
                    const std::string& where) {
        // This check comes first because the get calls below rely on the value holding what the
        // declared type says. The path in `where` tells the caller which nested value was wrong.
        if (!value.fits(type)) throw SoapError("value of " + where + " does not fit its type");
        // Nulls leave here, so the cases below can read the value, and dereference an object
        // pointer, without testing again.
        if (value.isNull()) {
            writeAbsent(el, type, info.flags);
            return;
        }
        switch (type.kind) {
            case ValueKind::Class:
                return writeObject(el, *value.get<ObjectPtr>(), type, info, where);
            case ValueKind::Array:
                return writeArray(el, value, *type.arrayDesc(), info, where);
            case ValueKind::XmlDocument:
                return writeDocument(el, value.get<XmlDocumentRef>(), where);
            // The declared type says nothing about the content, so the value brings its own schema
            // type name, which is written in both styles when present.
            case ValueKind::AnyType: {
                const AnyValue& a = value.get<AnyValue>();
                if (!a.xsdType.empty()) setXsiType(el, "xsd:" + a.xsdType);
                xmlNodeAddContent(el, X(a.text));
                return;
            }
            default:
                // Enumerations are left without xsi:type, as their type is not one of the built-in
                // schema types that the xsd prefix stands for.
                if (rpc_ && type.kind != ValueKind::Enum) {
                    setXsiType(el, "xsd:" + std::string(xsdTypeName(type.kind)));
                }
                xmlNodeAddContent(el, X(simpleText(value)));
        }
    }

    std::string finish(const std::string& encoding) {
        xmlChar* mem = nullptr;
        int size = 0;
        const std::string enc = encoding.empty() ? "UTF-8" : encoding;
        // The last argument turns indentation off, so no white space is added to the content.
        xmlDocDumpFormatMemoryEnc(doc_.get(), &mem, &size, enc.c_str(), 0);
        if (mem == nullptr) throw SoapError("cannot write the envelope in encoding " + enc);
        // The size is passed explicitly since encodings such as UTF-16 put zero bytes in the
        // output, where a plain C string would end early. The buffer belongs to libxml2 and must
        // go back through xmlFree.
        std::string out(reinterpret_cast<const char*>(mem), static_cast<std::size_t>(size));
        xmlFree(mem);
        return out;
    }

  private:
    // Returns a declaration of `uri` that is in scope at `node`, adding one on `node` itself if no
    // ancestor has it. A declaration made here is visible to the node's descendants but not to its
    // siblings.
    xmlNs* nsFor(xmlNode* node, std::string_view uri) {
        const std::string u(uri);
        if (xmlNs* found = xmlSearchNsByHref(doc_.get(), node, X(u))) return found;
        // The counter runs through the whole envelope, so generated prefixes ns1, ns2 and so on do
        // not clash, even when one element needs several.
        const std::string prefix = "ns" + std::to_string(++prefixCount_);
        return xmlNewNs(node, X(u), X(prefix));
    }

    // An absent value: nil where the element is nillable or holds an object (a class, array,
    // decimal or date-time); a required number, Boolean or enumeration is written as its zero
    // value, as a plain field would be; a string as an empty element.
    void writeAbsent(xmlNode* el, const TypeRef& type, ElementFlags flags) {
        // Nillable is tested before the kind, so an absent nillable number becomes nil and not 0.
        if ((flags & kNillable) != 0) return setNil(el);
        // Kinds that end as nil below get no xsi:type here, and neither does an any-type value,
        // which has no type to name when absent.
        if (rpc_ && !xsdTypeName(type.kind).empty() && type.kind != ValueKind::Decimal &&
            type.kind != ValueKind::DateTime && type.kind != ValueKind::AnyType) {
            setXsiType(el, "xsd:" + std::string(xsdTypeName(type.kind)));
        }
        switch (type.kind) {
            case ValueKind::Int:
            case ValueKind::Short:
            case ValueKind::UnsignedByte:
            case ValueKind::Long:
            case ValueKind::Double:
                xmlNodeAddContent(el, X("0"));
                return;
            case ValueKind::Boolean:
                xmlNodeAddContent(el, X("false"));
                return;
            case ValueKind::Enum:
                // The zero value of an enumeration is its first name; one without names leaves the
                // element empty.
                if (!type.enumDesc()->values.empty())
                    xmlNodeAddContent(el, X(type.enumDesc()->values[0]));
                return;
            case ValueKind::String:
            case ValueKind::XmlDocument:
            case ValueKind::AnyType:
            case ValueKind::Base64:
            case ValueKind::None:
                return;
            case ValueKind::Class:
            case ValueKind::Array:
            case ValueKind::Decimal:
            case ValueKind::DateTime:
                return setNil(el);
        }
    }

    void setNil(xmlNode* el) { xmlSetNsProp(el, xsiNs_, X("nil"), X("true")); }
    // The prefix in `qname` is plain text to libxml2, which will not declare it. The caller must
    // make sure it is in scope at `el`, as nsFor does.
    void setXsiType(xmlNode* el, const std::string& qname) {
        xmlSetNsProp(el, xsiNs_, X("type"), X(qname));
    }

    // Chooses the text by the type actually stored, not the declared one. The comparisons are
    // exact, so a bool gives "true" or "false" and is not taken for a number, and a byte of 200
    // gives "200". Types without a simple text form give an empty string.
    static std::string simpleText(const Value& v) {
        return std::visit(
            [](const auto& x) -> std::string {
                using T = std::decay_t<decltype(x)>;
                if constexpr (std::is_same_v<T, std::string>)
                    return x;
                else if constexpr (std::is_same_v<T, bool>)
                    return x ? "true" : "false";
                else if constexpr (std::is_same_v<T, double>)
                    return formatDouble(x);
                else if constexpr (std::is_same_v<T, std::int32_t> ||
                                   std::is_same_v<T, std::int16_t> ||
                                   std::is_same_v<T, std::int64_t>)
                    return formatInt(x);
                else if constexpr (std::is_same_v<T, std::uint8_t>)
                    return formatInt(static_cast<unsigned>(x));
                else if constexpr (std::is_same_v<T, Decimal>)
                    return x.text();
                else if constexpr (std::is_same_v<T, DateTime>)
                    return x.text();
                else if constexpr (std::is_same_v<T, EnumValue>)
                    return x.name();
                else if constexpr (std::is_same_v<T, Bytes>)
                    return encodeBase64(x.data);
                else
                    return {};
            },
            v.storage());
    }

    void writeObject(xmlNode* el, const RemotableObject& obj, const TypeRef& declared,
                     const ElementInfo& info, const std::string& where) {
        std::string contentNs = info.contentNs;
        // SOAP encoding types every object; document style only one of a derived class.
        if (rpc_ || &obj.type() != declared.classDesc()) {
            // The actual class is named, not the declared one. If a Circle is stored where a Shape
            // is declared, and its namespace got the prefix ns1, the element carries
            // xsi:type="ns1:Circle".
            const std::string objNs(detail::namespaceOf(registries_.types, obj.type()));
            const xmlNs* n = nsFor(el, objNs);
            setXsiType(el, std::string(reinterpret_cast<const char*>(n->prefix)) + ":" +
                               std::string(detail::xmlNameOf(registries_.types, obj.type())));
            // The properties follow the namespace of the actual class, replacing the one derived
            // from the declared type.
            contentNs = objNs;
        }
        if (contentNs.empty()) contentNs = detail::namespaceOf(registries_.types, obj.type());
        // Declared once on the object's element, so its properties share the prefix.
        if (!rpc_ && !contentNs.empty()) nsFor(el, contentNs);
        for (std::size_t i = 0; i < obj.size(); ++i) {
            // An unspecified property is left out entirely, which differs from a specified null:
            // that one goes through writeValue and may appear as nil, zero or an empty element.
            if (!obj.isSpecified(i)) continue;
            writeProperty(el, obj, i, contentNs, where);
        }
    }

    void writeProperty(xmlNode* parent, const RemotableObject& obj, std::size_t i,
                       const std::string& classNs, const std::string& where) {
        const PropDesc& p = obj.prop(i);
        const Value& v = obj.get(i);
        // Only the property's own element is affected by this choice; info.contentNs below is for
        // what lies inside it.
        const std::string elementNs =
            rpc_ || (p.flags & kUnqualified) != 0 ? std::string() : classNs;
        const std::string path = where + "." + p.name;
        ElementInfo info;
        info.name = p.name;
        info.flags = p.flags;
        info.contentNs = detail::contentNamespace(registries_.types, p.type);
        info.itemName = registries_.types.itemName(obj.type(), p.name);
        // An unbounded array has no wrapper element: each item becomes an element named after the
        // property, directly under the parent. Two items in Phone give two Phone elements, while a
        // null or empty array gives none. Byte arrays are excluded because they are written as one
        // Base64 text.
        if ((p.flags & kUnbounded) != 0 && p.type.kind == ValueKind::Array &&
            !p.type.arrayDesc()->isByteStream()) {
            // This path reads the array without passing through writeValue for it, so the type
            // check has to be made here.
            if (!v.fits(p.type)) throw SoapError("value of " + path + " does not fit its type");
            if (v.isNull()) return;
            const ArrayDesc& a = *p.type.arrayDesc();
            ElementInfo itemInfo{p.name,
                                 std::string(detail::contentNamespace(registries_.types, a.item)),
                                 {},
                                 p.flags};
            for (const Value& item : v.get<Array>().items) {
                writeValue(addElement(parent, p.name, elementNs), item, a.item, itemInfo, path);
            }
            return;
        }
        // The root keeps its own name, and the property name is not written. A null document, or a
        // value of another type, falls through to writeValue, which handles the first as absent
        // and rejects the second.
        if (p.type.kind == ValueKind::XmlDocument && v.as<XmlDocumentRef>() != nullptr &&
            v.get<XmlDocumentRef>().xml != nullptr) {
            // The element is the document's root itself.
            xmlAddChild(parent, documentRoot(v.get<XmlDocumentRef>(), path));
            return;
        }
        writeValue(addElement(parent, p.name, elementNs), v, p.type, info, path);
    }

    void writeArray(xmlNode* el, const Value& value, const ArrayDesc& array,
                    const ElementInfo& info, const std::string& where) {
        if (array.isByteStream()) {
            const Bytes& b = value.get<Bytes>();
            // An empty byte array is written as nil, like a null one, so the two look the same in
            // the envelope. Otherwise the text is Base64: the bytes 1 and 2 give "AQI=".
            if (b.data.empty()) {
                setNil(el);
            } else {
                xmlNodeAddContent(el, X(encodeBase64(b.data)));
            }
            return;
        }
        // The registered item name wins; without one the items are named after their type.
        const std::string itemName = info.itemName.empty()
                                         ? detail::itemTypeName(registries_.types, array.item)
                                         : info.itemName;
        const bool unqualified = rpc_ || (info.flags & kUnqualified) != 0;
        const std::string itemNs = unqualified ? std::string() : info.contentNs;
        if (rpc_) writeArrayType(el, array, value.get<Array>().items.size());
        // Declaring the namespace on the array element lets all items share one prefix. Otherwise,
        // with no ancestor declaring it, each item would add its own declaration, since siblings
        // do not see each other's.
        if (!itemNs.empty()) nsFor(el, itemNs);
        // Items are nillable whatever the array's own flags are, so a null inside an array of
        // numbers stays distinct from 0. The item name is left empty, so items of a nested array
        // are named after their type.
        ElementInfo itemInfo{itemName,
                             std::string(detail::contentNamespace(registries_.types, array.item)),
                             {},
                             kNillable};
        std::size_t n = 0;
        for (const Value& item : value.get<Array>().items) {
            // The index goes into the path, so an error in the third item is reported as "[2]".
            writeValue(addElement(el, itemName, itemNs), item, array.item, itemInfo,
                       where + "[" + std::to_string(n++) + "]");
        }
    }

    // A SOAP-encoded array: xsi:type="soapenc:Array" and soapenc:arrayType="p:Item[n]".
    void writeArrayType(xmlNode* el, const ArrayDesc& array, std::size_t count) {
        std::string itemType;
        if (array.item.desc != nullptr) {
            // nsFor also ensures that the prefix used inside the arrayType text is declared. Three
            // items of a type Item under prefix ns2 give "ns2:Item[3]".
            const xmlNs* n = nsFor(el, detail::namespaceOf(registries_.types, *array.item.desc));
            itemType = std::string(reinterpret_cast<const char*>(n->prefix)) + ":" +
                       std::string(detail::xmlNameOf(registries_.types, *array.item.desc));
        } else {
            itemType = "xsd:" + std::string(xsdTypeName(array.item.kind));
        }
        setXsiType(el, "soapenc:Array");
        // encNs_ is null outside RPC style, so this method may be called only when rpc_ is set.
        xmlSetNsProp(el, encNs_, X("arrayType"), X(itemType + "[" + std::to_string(count) + "]"));
    }

    void writeDocument(xmlNode* el, const XmlDocumentRef& ref, const std::string& where) {
        if (ref.xml == nullptr) return;
        xmlAddChild(el, documentRoot(ref, where));
    }

    // A copy of the document's root element, owned by the envelope being written.
    xmlNode* documentRoot(const XmlDocumentRef& ref, const std::string& where) {
        // `ref.xml` must not be null here; both callers test it first.
        xml::ParseResult parsed = xml::parse(*ref.xml);
        if (!parsed.ok())
            throw SoapError("XML document of " + where + " is not valid: " + parsed.error);
        // The parsed document is freed on return, so its root cannot simply be moved over. The
        // deep copy is made for doc_, and the caller must attach it to the tree, which then frees
        // it.
        xmlNode* copy = xmlDocCopyNode(xmlDocGetRootElement(parsed.doc.get()), doc_.get(), 1);
        if (copy == nullptr) throw SoapError("cannot copy the XML document of " + where);
        return copy;
    }

    // Held by reference: the registries must outlive the writer.
    const Registries& registries_;
    bool rpc_;
    // Owns the whole tree. The node and namespace pointers below point into it and must not be
    // freed on their own.
    xml::DocPtr doc_;
    xmlNode* envelope_ = nullptr;
    xmlNode* body_ = nullptr;
    xmlNs* soapNs_ = nullptr;
    xmlNs* xsiNs_ = nullptr;
    xmlNs* encNs_ = nullptr;  // SOAP encoding, declared in RPC style only
    int prefixCount_ = 0;
};

// In parameters travel only in the request and Out parameters only in the response; any other
// direction travels in both.
bool sends(ParamDirection d, bool request) {
    return request ? d != ParamDirection::Out : d != ParamDirection::In;
}

}  // namespace

EnvelopeCodec::EnvelopeCodec(const Registries& registries, xml::Limits limits)
    : registries_(registries), limits_(limits) {}

// The registered return name comes first, then the name in the method description. Failing both,
// an operation Add gets "AddResult" in document style and "return" in RPC style.
std::string EnvelopeCodec::returnElementName(const InterfaceInfo& iface, const MethodDesc& method) {
    const InvokeRegistry::MethodInfo* info = iface.method(method.name);
    if (info != nullptr && !info->returnName.empty()) return info->returnName;
    if (!method.result.name.empty()) return method.result.name;
    return iface.isDocument() ? detail::operationName(iface, method) + "Result" : "return";
}

std::string EnvelopeCodec::writeRequest(const InterfaceInfo& iface, const MethodDesc& method,
                                        const std::vector<Value>& args) const {
    // One argument is expected for every declared parameter, Out ones included, because args and
    // params are matched by index. The Out values are then skipped.
    if (args.size() != method.params.size()) {
        throw SoapError(method.name + " takes " + std::to_string(method.params.size()) +
                        " arguments, " + std::to_string(args.size()) + " given");
    }
    Writer w(registries_, !iface.isDocument());
    const std::string op = detail::operationName(iface, method);
    xmlNode* opEl = w.addElement(w.body(), op, iface.ns);
    if (!iface.isDocument()) w.markRpc(opEl);
    for (std::size_t i = 0; i < method.params.size(); ++i) {
        const ParamDesc& p = method.params[i];
        if (!sends(p.direction, true)) continue;
        detail::ElementInfo info =
            detail::paramElement(registries_, iface, method, static_cast<int>(i));
        // Parameter elements take the interface namespace only in document style and only when not
        // flagged unqualified; an empty namespace makes addElement leave them unqualified.
        const bool qualified = iface.isDocument() && (info.flags & kUnqualified) == 0;
        xmlNode* el = w.addElement(opEl, info.name, qualified ? iface.ns : std::string());
        w.writeValue(el, args[i], p.type, info, op + "." + p.name);
    }
    return w.finish(iface.encoding);
}

std::string EnvelopeCodec::writeResponse(const InterfaceInfo& iface, const MethodDesc& method,
                                         const Message& answer) const {
    // An answer may leave its parameters out altogether, and then only the result is written. If
    // it gives any, it must give one for each declared parameter, since the loop below matches
    // them by index.
    if (!answer.params.empty() && answer.params.size() != method.params.size()) {
        throw SoapError(method.name + " has " + std::to_string(method.params.size()) +
                        " parameters, " + std::to_string(answer.params.size()) + " given");
    }
    Writer w(registries_, !iface.isDocument());
    const std::string op = detail::operationName(iface, method);
    xmlNode* opEl = w.addElement(w.body(), op + "Response", iface.ns);
    if (!iface.isDocument()) w.markRpc(opEl);
    // A method without a result gets no result element; otherwise the result comes before the
    // parameters.
    if (method.result.type.kind != ValueKind::None) {
        detail::ElementInfo info = detail::paramElement(registries_, iface, method, -1);
        const bool qualified = iface.isDocument() && (info.flags & kUnqualified) == 0;
        xmlNode* el = w.addElement(opEl, info.name, qualified ? iface.ns : std::string());
        w.writeValue(el, answer.result, method.result.type, info, op + " result");
    }
    for (std::size_t i = 0; i < answer.params.size(); ++i) {
        const ParamDesc& p = method.params[i];
        if (!sends(p.direction, false)) continue;
        detail::ElementInfo info =
            detail::paramElement(registries_, iface, method, static_cast<int>(i));
        const bool qualified = iface.isDocument() && (info.flags & kUnqualified) == 0;
        xmlNode* el = w.addElement(opEl, info.name, qualified ? iface.ns : std::string());
        w.writeValue(el, answer.params[i], p.type, info, op + "." + p.name);
    }
    return w.finish(iface.encoding);
}

// Needs no interface: faults are written in document style and always in UTF-8.
std::string EnvelopeCodec::writeFault(const Fault& fault) {
    // The writer keeps a reference to this empty set, so it is declared first and destroyed last.
    Registries none;
    Writer w(none, false);
    // This namespace is already declared on the envelope, so nsFor reuses the soap prefix. The
    // children are given an empty namespace, as SOAP 1.1 has them unqualified.
    xmlNode* f = w.addElement(w.body(), "Fault", ns::kSoapEnvelope);
    xmlNodeAddContent(w.addElement(f, "faultcode", {}), X(fault.code));
    xmlNodeAddContent(w.addElement(f, "faultstring", {}), X(fault.string));
    if (!fault.actor.empty()) xmlNodeAddContent(w.addElement(f, "faultactor", {}), X(fault.actor));
    if (!fault.detail.empty()) xmlNodeAddContent(w.addElement(f, "detail", {}), X(fault.detail));
    return w.finish("UTF-8");
}

}  // namespace web::soap
