// Reading envelopes: the hardened parser (xml/SafeXml.h) gives a tree; values are built from
// the method's descriptors and the registrations. Any problem stops the walk and is reported
// with its line; nothing here throws on bad input.
#include <libxml/tree.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/base/Text.h"
#include "platform/web/soap/Base64.h"
#include "platform/web/soap/Envelope.h"
#include "platform/web/soap/EnvelopeShared.h"
#include "platform/web/soap/Namespaces.h"

namespace web::soap {

namespace {

using detail::ElementInfo;
using xml::firstElement;
using xml::localName;
using xml::namespaceUri;
using xml::nextElement;

template <class T>
bool parseInt(std::string_view text, T& out) {
    std::string_view t = base::trimmedView(text);
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    long long v = 0;
    auto res = std::from_chars(t.data(), t.data() + t.size(), v);
    if (t.empty() || res.ec != std::errc() || res.ptr != t.data() + t.size()) return false;
    if (v < static_cast<long long>(std::numeric_limits<T>::min()) ||
        v > static_cast<long long>(std::numeric_limits<T>::max())) {
        return false;
    }
    out = static_cast<T>(v);
    return true;
}

bool parseDouble(std::string_view text, double& out) {
    std::string_view t = base::trimmedView(text);
    if (t == "INF" || t == "+INF") {
        out = std::numeric_limits<double>::infinity();
        return true;
    }
    if (t == "-INF") {
        out = -std::numeric_limits<double>::infinity();
        return true;
    }
    if (t == "NaN") {
        out = std::numeric_limits<double>::quiet_NaN();
        return true;
    }
    if (!t.empty() && t.front() == '+') t.remove_prefix(1);
    auto res = std::from_chars(t.data(), t.data() + t.size(), out);
    return !t.empty() && res.ec == std::errc() && res.ptr == t.data() + t.size();
}

// A qualified name resolved to its namespace URI.
struct QName {
    std::string uri;
    std::string local;
};

class Reader {
  public:
    // `answerBytes`: the size of the message's text, which bounds what references may copy.
    Reader(const Registries& registries, const xml::Limits& limits, std::size_t answerBytes)
        : registries_(registries), limits_(limits), byteBudget_(2 * answerBytes) {}

    bool failed() const { return !error_.empty(); }

    void fail(const xmlNode* node, std::string message) {
        if (failed()) return;
        error_ = std::move(message);
        line_ = node != nullptr ? static_cast<int>(xmlGetLineNo(node)) : 0;
    }

    // Hands the error over to r and drops the half-read message.
    void moveErrorTo(ReadResult& r) {
        r.status = ReadResult::Status::Error;
        r.error = std::move(error_);
        r.line = line_;
        r.message = Message();
    }

    // Reads the element `el` as a value of declared type `type`; `itemType` is the item type that
    // the SOAP-encoded array holding `el` declares, if any. Returns false after fail().
    bool readValue(xmlNode* el, const TypeRef& type, Value& out,
                   const std::optional<QName>& itemType = std::nullopt) {
        if (++depth_ > limits_.maxDepth) {
            fail(el,
                 "the answer nests deeper than " + std::to_string(limits_.maxDepth) + " elements");
            return false;
        }
        const bool ok = readElement(el, type, out, itemType);
        --depth_;
        return ok;
    }

  private:
    bool readElement(xmlNode* el, const TypeRef& type, Value& out,
                     const std::optional<QName>& itemType) {
        if (budget_ > 0 && ++visited_ > budget_) {
            fail(el, "references expand the answer beyond twice its size");
            return false;
        }
        std::string attr;
        if (xml::attribute(el, "href", {}, attr))
            return readReference(el, attr, type, out, itemType);
        if (xml::attribute(el, "nil", ns::kXsi, attr) &&
            (base::trimmedView(attr) == "true" || base::trimmedView(attr) == "1")) {
            out = Value();
            return true;
        }
        switch (type.kind) {
            case ValueKind::Class:
                return readObject(el, *type.classDesc(), out, itemType);
            case ValueKind::Array:
                return readArray(el, *type.arrayDesc(), out);
            case ValueKind::XmlDocument:
                return readDocument(el, out);
            case ValueKind::AnyType:
                return readAny(el, out, itemType);
            case ValueKind::None:
                fail(el, "element <" + std::string(localName(el)) + "> has no declared type");
                return false;
            default:
                break;
        }
        if (firstElement(el) != nullptr) {
            fail(el, "element <" + std::string(localName(el)) + "> holds elements where a " +
                         std::string(type.kind == ValueKind::Enum ? "enumeration value"
                                                                  : xsdTypeName(type.kind)) +
                         " is expected");
            return false;
        }
        const std::string text = xml::textOf(el);
        if (!copied(el, text.size())) return false;
        if (readSimple(text, type, out)) return true;
        std::string shown = text.size() > 40 ? text.substr(0, 40) + "..." : text;
        fail(el, "element <" + std::string(localName(el)) + ">: \"" + shown + "\" is not a valid " +
                     (type.kind == ValueKind::Enum ? "value of " + type.enumDesc()->name
                                                   : std::string(xsdTypeName(type.kind))));
        return false;
    }

    // A SOAP-encoded reference: the value is that of the element whose id the href names, read
    // as the referring element's declared type. A target referenced twice is read into each
    // place, within the element and byte budgets; a loop or a missing id is an error.
    bool readReference(xmlNode* el, std::string_view href, const TypeRef& type, Value& out,
                       const std::optional<QName>& itemType) {
        const std::string_view ref = base::trimmedView(href);
        if (!ref.starts_with('#')) {
            fail(el, "element <" + std::string(localName(el)) +
                         "> refers outside the message; only \"#id\" references are read");
            return false;
        }
        indexIds(el->doc);
        const auto target = ids_.find(std::string(ref.substr(1)));
        if (target == ids_.end()) {
            fail(el, "element <" + std::string(localName(el)) + "> refers to the missing id \"" +
                         std::string(ref.substr(1)) + "\"");
            return false;
        }
        if (std::find(active_.begin(), active_.end(), target->second) != active_.end()) {
            fail(el, "element <" + std::string(localName(el)) + "> refers to \"" +
                         std::string(ref.substr(1)) + "\", which contains it");
            return false;
        }
        active_.push_back(target->second);
        const bool ok = readValue(target->second, type, out, itemType);
        active_.pop_back();
        return ok;
    }

    // Counts `bytes` of text that reading an element copies out of the message. Inside a
    // reference every copy is a new one, so what references copy in all may be at most twice the
    // message: a small answer cannot make a huge one by referring to a large text many times.
    bool copied(xmlNode* el, std::size_t bytes) {
        if (active_.empty()) return true;
        referenceBytes_ += bytes;
        if (referenceBytes_ <= byteBudget_) return true;
        fail(el, "references expand the answer beyond twice its size");
        return false;
    }

    // The elements with an id, found on the first reference; from then on reading may visit at
    // most twice as many elements as the message holds.
    void indexIds(xmlDoc* doc) {
        if (indexed_) return;
        indexed_ = true;
        std::size_t count = 0;
        std::vector<xmlNode*> stack{xmlDocGetRootElement(doc)};
        while (!stack.empty()) {
            xmlNode* n = stack.back();
            stack.pop_back();
            ++count;
            std::string id;
            if (xml::attribute(n, "id", {}, id))
                ids_.emplace(std::string(base::trimmedView(id)), n);
            for (xmlNode* c = firstElement(n); c != nullptr; c = nextElement(c)) stack.push_back(c);
        }
        budget_ = 2 * count;
    }

    static bool readSimple(const std::string& text, const TypeRef& type, Value& out) {
        switch (type.kind) {
            case ValueKind::String:
                out = text;
                return true;
            case ValueKind::Int: {
                std::int32_t v;
                if (!parseInt(text, v)) return false;
                out = v;
                return true;
            }
            case ValueKind::Short: {
                std::int16_t v;
                if (!parseInt(text, v)) return false;
                out = v;
                return true;
            }
            case ValueKind::UnsignedByte: {
                std::uint8_t v;
                if (!parseInt(text, v)) return false;
                out = v;
                return true;
            }
            case ValueKind::Long: {
                std::int64_t v;
                if (!parseInt(text, v)) return false;
                out = v;
                return true;
            }
            case ValueKind::Double: {
                double v;
                if (!parseDouble(text, v)) return false;
                out = v;
                return true;
            }
            case ValueKind::Boolean: {
                const std::string_view t = base::trimmedView(text);
                if (t == "true" || t == "1") {
                    out = true;
                    return true;
                }
                if (t == "false" || t == "0") {
                    out = false;
                    return true;
                }
                return false;
            }
            case ValueKind::Decimal: {
                auto d = Decimal::parse(text);
                if (!d) return false;
                out = std::move(*d);
                return true;
            }
            case ValueKind::DateTime: {
                auto d = DateTime::parse(text);
                if (!d) return false;
                out = std::move(*d);
                return true;
            }
            case ValueKind::Base64: {
                auto b = decodeBase64(text);
                if (!b) return false;
                out = Bytes{std::move(*b)};
                return true;
            }
            case ValueKind::Enum: {
                const int ordinal = type.enumDesc()->ordinalOf(base::trimmedView(text));
                if (ordinal < 0) return false;
                out = EnumValue{type.enumDesc(), ordinal};
                return true;
            }
            default:
                return false;
        }
    }

    // The namespace URI and local name of the qualified name `qname` as written on `el`
    // ("prefix:Local"; an unprefixed name takes the default namespace in scope).
    static QName resolveQName(xmlNode* el, std::string_view qname) {
        const std::string_view q = base::trimmedView(qname);
        const std::size_t colon = q.find(':');
        const std::string prefix(colon == std::string_view::npos ? std::string_view()
                                                                 : q.substr(0, colon));
        QName out;
        out.local = std::string(colon == std::string_view::npos ? q : q.substr(colon + 1));
        xmlNs* n = xmlSearchNs(
            el->doc, el,
            prefix.empty() ? nullptr : reinterpret_cast<const xmlChar*>(prefix.c_str()));
        if (n != nullptr && n->href != nullptr) out.uri = reinterpret_cast<const char*>(n->href);
        return out;
    }

    // The type an element names with xsi:type, else the item type its SOAP-encoded array gave
    // (`itemType`), else nothing.
    static std::optional<QName> typeOf(xmlNode* el, const std::optional<QName>& itemType) {
        std::string qname;
        if (xml::attribute(el, "type", ns::kXsi, qname)) return resolveQName(el, qname);
        return itemType;
    }

    // The class an element becomes: the one its type names, when that is the declared class or
    // derives from it; otherwise the declared class.
    const ClassDesc& classOf(xmlNode* el, const ClassDesc& declared,
                             const std::optional<QName>& itemType) {
        const std::optional<QName> named = typeOf(el, itemType);
        if (!named) return declared;
        return registries_.types.classForElement(declared, named->uri, named->local);
    }

    bool readObject(xmlNode* el, const ClassDesc& declared, Value& out,
                    const std::optional<QName>& itemType) {
        const ClassDesc& cls = classOf(el, declared, itemType);
        ObjectPtr obj = RemotableObject::make(cls);
        for (xmlNode* c = firstElement(el); c != nullptr; c = nextElement(c)) {
            const int idx = cls.propIndex(localName(c));
            if (idx < 0) continue;
            const std::size_t i = static_cast<std::size_t>(idx);
            const PropDesc& p = cls.allProps()[i];
            if ((p.flags & kUnbounded) != 0 && p.type.kind == ValueKind::Array &&
                !p.type.arrayDesc()->isByteStream()) {
                Value item;
                if (!readValue(c, p.type.arrayDesc()->item, item)) return false;
                if (!appendItem(c, obj->getMutable(p.name), p.type.arrayDesc()->item,
                                std::move(item))) {
                    return false;
                }
                obj->set(i, obj->take(p.name));
                continue;
            }
            Value v;
            if (!readValue(c, p.type, v)) return false;
            obj->set(i, std::move(v));
        }
        out = std::move(obj);
        return true;
    }

    bool appendItem(xmlNode* el, Value& arrayValue, const TypeRef& itemType, Value item) {
        if (item.isNull() && itemType.kind != ValueKind::Class &&
            itemType.kind != ValueKind::AnyType) {
            fail(el, "array item <" + std::string(localName(el)) + "> is nil");
            return false;
        }
        if (arrayValue.isNull()) arrayValue = Array{};
        arrayValue.get<Array>().items.push_back(std::move(item));
        return true;
    }

    bool readArray(xmlNode* el, const ArrayDesc& array, Value& out) {
        if (array.isByteStream()) {
            const std::string text = xml::textOf(el);
            if (!copied(el, text.size())) return false;
            auto bytes = decodeBase64(text);
            if (!bytes) {
                fail(el, "element <" + std::string(localName(el)) + "> is not valid base64");
                return false;
            }
            out = Bytes{std::move(*bytes)};
            return true;
        }
        // A SOAP-encoded array names its item type as SOAP-ENC:arrayType="prefix:Type[n]"; its
        // items, whatever their element name, take that type unless they name their own.
        std::optional<QName> itemType;
        std::string arrayType;
        if (xml::attribute(el, "arrayType", ns::kSoapEncoding, arrayType)) {
            const std::size_t bracket = arrayType.find('[');
            if (bracket == std::string::npos || arrayType.back() != ']') {
                fail(el, "element <" + std::string(localName(el)) + ">: \"" + arrayType +
                             "\" is not a SOAP array type");
                return false;
            }
            itemType = resolveQName(el, std::string_view(arrayType).substr(0, bracket));
        }
        Value result = Array{};
        for (xmlNode* c = firstElement(el); c != nullptr; c = nextElement(c)) {
            Value item;
            if (!readValue(c, array.item, item, itemType)) return false;
            if (!appendItem(c, result, array.item, std::move(item))) return false;
        }
        out = std::move(result);
        return true;
    }

    bool readAny(xmlNode* el, Value& out, const std::optional<QName>& itemType) {
        if (firstElement(el) != nullptr) {
            fail(el, "element <" + std::string(localName(el)) + "> of type anyType holds elements");
            return false;
        }
        AnyValue a;
        if (std::optional<QName> named = typeOf(el, itemType)) {
            if (named->local != "anyType") a.xsdType = std::move(named->local);
        }
        a.text = xml::textOf(el);
        if (!copied(el, a.text.size())) return false;
        out = std::move(a);
        return true;
    }

    // An element referring to a global schema element is that element itself: its document is
    // the element with its content. An element with neither content nor attributes is absent.
    bool readDocument(xmlNode* el, Value& out) {
        if (el->children == nullptr && el->properties == nullptr) {
            out = Value();
            return true;
        }
        auto document = std::make_shared<const std::string>(xml::serialize(el));
        if (!copied(el, document->size())) return false;
        out = XmlDocumentRef{std::move(document)};
        return true;
    }

    const Registries& registries_;
    const xml::Limits& limits_;
    std::string error_;
    int line_ = 0;
    int depth_ = 0;
    bool indexed_ = false;
    std::unordered_map<std::string, xmlNode*> ids_;
    std::vector<xmlNode*> active_;  // reference targets being read, outermost first
    std::size_t visited_ = 0;
    std::size_t budget_ = 0;  // 0: no reference met yet
    std::size_t byteBudget_;
    std::size_t referenceBytes_ = 0;  // text copied while reading references
};

// The first element of the body, after checking the envelope; nullptr after r has an error.
xmlNode* bodyContent(xmlDoc* doc, ReadResult& r) {
    xmlNode* env = xmlDocGetRootElement(doc);
    auto error = [&](xmlNode* at, std::string text) {
        r.status = ReadResult::Status::Error;
        r.error = std::move(text);
        r.line = at != nullptr ? static_cast<int>(xmlGetLineNo(at)) : 0;
        return nullptr;
    };
    if (localName(env) != "Envelope" || namespaceUri(env) != ns::kSoapEnvelope) {
        return error(
            env, "not a SOAP 1.1 envelope (root element <" + std::string(localName(env)) + ">)");
    }
    xmlNode* body = firstElement(env);
    while (body != nullptr && localName(body) != "Body") body = nextElement(body);
    if (body == nullptr || namespaceUri(body) != ns::kSoapEnvelope) {
        return error(env, "the envelope has no Body");
    }
    xmlNode* content = firstElement(body);
    if (content == nullptr) return error(body, "the Body is empty");
    return content;
}

bool readFault(xmlNode* content, ReadResult& r) {
    if (localName(content) != "Fault" || namespaceUri(content) != ns::kSoapEnvelope) return false;
    r.status = ReadResult::Status::Fault;
    for (xmlNode* c = firstElement(content); c != nullptr; c = nextElement(c)) {
        const std::string_view n = localName(c);
        if (n == "faultcode")
            r.fault.code = base::trimmedView(xml::textOf(c));
        else if (n == "faultstring")
            r.fault.string = xml::textOf(c);
        else if (n == "faultactor")
            r.fault.actor = xml::textOf(c);
        else if (n == "detail") {
            for (xmlNode* d = c->children; d != nullptr; d = d->next) {
                if (d->type == XML_ELEMENT_NODE)
                    r.fault.detail += xml::serialize(d);
                else if (d->content != nullptr)
                    r.fault.detail += reinterpret_cast<const char*>(d->content);
            }
        }
    }
    return true;
}

xmlNode* childNamed(xmlNode* parent, std::string_view name) {
    for (xmlNode* c = firstElement(parent); c != nullptr; c = nextElement(c)) {
        if (localName(c) == name) return c;
    }
    return nullptr;
}

// The one child of `wrapper` that is not an in-out or out parameter of `method`, or nullptr when
// there is none or more than one: where a service names the result of an operation without a
// registered return name as it pleases.
xmlNode* soleResultCandidate(const Registries& registries, const InterfaceInfo& iface,
                             const MethodDesc& method, xmlNode* wrapper) {
    xmlNode* found = nullptr;
    for (xmlNode* c = firstElement(wrapper); c != nullptr; c = nextElement(c)) {
        bool isParam = false;
        for (std::size_t i = 0; i < method.params.size() && !isParam; ++i) {
            if (method.params[i].direction == ParamDirection::In) continue;
            isParam = localName(c) ==
                      detail::paramElement(registries, iface, method, static_cast<int>(i)).name;
        }
        if (isParam) continue;
        if (found != nullptr) return nullptr;
        found = c;
    }
    return found;
}

// Parses `text` and returns the first element of its body; `doc` keeps the tree alive. nullptr
// after r has an error: the text is not well-formed XML or not a SOAP envelope with a body.
xmlNode* parseBody(std::string_view text, const xml::Limits& limits, xml::DocPtr& doc,
                   ReadResult& r, std::string_view charset = {}) {
    xml::ParseResult parsed = xml::parse(text, limits, charset);
    if (!parsed.ok()) {
        r.error = std::move(parsed.error);
        r.line = parsed.line;
        return nullptr;
    }
    doc = std::move(parsed.doc);
    return bodyContent(doc.get(), r);
}

// Reads the parameters of `method` that this message carries (all but those of direction
// `skipped`) from the children of `parent` into r.message.params, which must be sized to the
// method's parameters; a parameter without its element stays null. False after the error moved
// into r.
bool readParams(Reader& reader, const Registries& registries, const InterfaceInfo& iface,
                const MethodDesc& method, xmlNode* parent, ParamDirection skipped, ReadResult& r) {
    for (std::size_t i = 0; i < method.params.size(); ++i) {
        const ParamDesc& p = method.params[i];
        if (p.direction == skipped) continue;
        const detail::ElementInfo info =
            detail::paramElement(registries, iface, method, static_cast<int>(i));
        if (xmlNode* el = childNamed(parent, info.name)) {
            if (!reader.readValue(el, p.type, r.message.params[i])) {
                reader.moveErrorTo(r);
                return false;
            }
        }
    }
    return true;
}

}  // namespace

std::string ReadResult::errorText() const {
    return line > 0 ? "line " + std::to_string(line) + ": " + error : error;
}

ReadResult EnvelopeCodec::readRequest(const InterfaceInfo& iface, const MethodDesc& method,
                                      std::string_view text) const {
    ReadResult r;
    xml::DocPtr doc;
    xmlNode* op = parseBody(text, limits_, doc, r);
    if (op == nullptr || readFault(op, r)) return r;
    const std::string opName = detail::operationName(iface, method);
    if (localName(op) != opName) {
        r.error = "the Body holds <" + std::string(localName(op)) + ">, not <" + opName + ">";
        r.line = static_cast<int>(xmlGetLineNo(op));
        return r;
    }
    Reader reader(registries_, limits_, text.size());
    r.message.params.resize(method.params.size());
    if (!readParams(reader, registries_, iface, method, op, ParamDirection::Out, r)) return r;
    r.status = ReadResult::Status::Message;
    return r;
}

ReadResult EnvelopeCodec::readResponse(const InterfaceInfo& iface, const MethodDesc& method,
                                       std::string_view text, std::string_view charset) const {
    ReadResult r;
    xml::DocPtr doc;
    xmlNode* wrapper = parseBody(text, limits_, doc, r, charset);
    if (wrapper == nullptr || readFault(wrapper, r)) return r;
    Reader reader(registries_, limits_, text.size());
    r.message.params.resize(method.params.size());
    if (method.result.type.kind != ValueKind::None) {
        const detail::ElementInfo info = detail::paramElement(registries_, iface, method, -1);
        xmlNode* el = childNamed(wrapper, info.name);
        if (el == nullptr && localName(wrapper) == info.name) el = wrapper;
        const InvokeRegistry::MethodInfo* registered = iface.method(method.name);
        if (el == nullptr && (registered == nullptr || registered->returnName.empty())) {
            el = soleResultCandidate(registries_, iface, method, wrapper);
        }
        if (el != nullptr && !reader.readValue(el, method.result.type, r.message.result)) {
            reader.moveErrorTo(r);
            return r;
        }
    }
    if (!readParams(reader, registries_, iface, method, wrapper, ParamDirection::In, r)) return r;
    r.status = ReadResult::Status::Message;
    return r;
}

}  // namespace web::soap
