/*
 * Settles which names, namespaces and flags an element gets, so that writer and reader agree on
 * them. Each lookup asks the registry first and falls back to the description of the type or
 * method when nothing is registered. paramElement combines these lookups: it picks the parameter
 * or result, lays any registered settings over the described name, and derives the content
 * namespace from the type only if none was registered.
 */
#include "platform/web/soap/EnvelopeShared.h"

namespace web::soap::detail {

std::string_view namespaceOf(const TypeRegistry& types, const TypeDesc& type) {
    const TypeRegistry::Entry* e = types.find(type);
    return e != nullptr ? std::string_view(e->ns) : std::string_view(type.ns);
}

std::string_view xmlNameOf(const TypeRegistry& types, const TypeDesc& type) {
    const TypeRegistry::Entry* e = types.find(type);
    return e != nullptr ? std::string_view(e->xmlName()) : std::string_view(type.wireName());
}

std::string itemTypeName(const TypeRegistry& types, const TypeRef& item) {
    if (item.desc != nullptr) return std::string(xmlNameOf(types, *item.desc));
    return std::string(xsdTypeName(item.kind));
}

std::string_view contentNamespace(const TypeRegistry& types, const TypeRef& type) {
    if ((type.kind == ValueKind::Class || type.kind == ValueKind::Array) && type.desc != nullptr) {
        return namespaceOf(types, *type.desc);
    }
    return {};
}

// A registered name wins, then the external name, then the plain method name.
std::string operationName(const InterfaceInfo& iface, const MethodDesc& method) {
    const InvokeRegistry::MethodInfo* info = iface.method(method.name);
    if (info != nullptr) return info->xmlName();
    return method.externalName.empty() ? method.name : method.externalName;
}

ElementInfo paramElement(const Registries& registries, const InterfaceInfo& iface,
                         const MethodDesc& method, int index) {
    const InvokeRegistry::MethodInfo* info = iface.method(method.name);
    ElementInfo out;
    const ParamDesc& desc =
        index < 0 ? method.result : method.params.at(static_cast<std::size_t>(index));
    if (index < 0) {
        out.name = EnvelopeCodec::returnElementName(iface, method);
        if (info != nullptr) out.flags = info->returnFlags;
    } else {
        out.name = desc.name;
    }
    // The result is looked up by the element name chosen above, a parameter by its described name.
    // The entry found can rename a parameter but not the result.
    const InvokeRegistry::ParamInfo* p =
        info != nullptr ? info->param(index < 0 ? out.name : desc.name) : nullptr;
    if (p != nullptr) {
        if (index >= 0) out.name = p->elementName();
        out.contentNs = p->ns;
        out.itemName = p->itemName;
        out.flags |= p->flags;
    }
    if (out.contentNs.empty()) out.contentNs = contentNamespace(registries.types, desc.type);
    return out;
}

}  // namespace web::soap::detail
