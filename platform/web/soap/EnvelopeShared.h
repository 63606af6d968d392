// Rules the envelope writer and reader share (internal to the codec).
#pragma once

#include <string>
#include <string_view>

#include "platform/web/soap/Envelope.h"

namespace web::soap::detail {

// Namespace and XML name of a type as registered (the description's when not registered).
std::string_view namespaceOf(const TypeRegistry& types, const TypeDesc& type);
std::string_view xmlNameOf(const TypeRegistry& types, const TypeDesc& type);

// The XML name of an array item type: a simple type's schema name or a named type's XML name.
std::string itemTypeName(const TypeRegistry& types, const TypeRef& item);

// Namespace of the content of a value of type `type`: its registered namespace for a class or
// array; empty for simple values.
std::string_view contentNamespace(const TypeRegistry& types, const TypeRef& type);

struct ElementInfo {
    std::string name;       // element name
    std::string contentNs;  // namespace of the content (class children, array items)
    std::string itemName;   // array item element name (may be empty)
    ElementFlags flags = kRequired;
};

// How parameter `index` of `method` (or its result, when index < 0) travels.
ElementInfo paramElement(const Registries& registries, const InterfaceInfo& iface,
                         const MethodDesc& method, int index);

std::string operationName(const InterfaceInfo& iface, const MethodDesc& method);

}  // namespace web::soap::detail
