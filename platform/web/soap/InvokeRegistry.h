// The invocation registry: the invokable interfaces a library knows, with their namespace,
// encoding, default SOAP action, invoke options, and the method and parameter information
// that the envelope codec needs to write a call and read its answer.
//
// Rules that must stay true:
//  (1) An interface is identified by its descriptor; registering it again changes nothing.
//  (2) Method and parameter information attach to a registered interface; for an unknown
//      interface or method they are ignored (registration cannot fail on a unit's data).
//  (3) A parameter without registered information keeps the interface namespace, no item
//      name and no flags.
//  (4) The SOAP action of a call is the default pattern with "%operationName%" replaced by the
//      operation's XML name; an empty pattern gives an empty action.
//
// Thread safety: registrations take an exclusive lock, lookups a shared one. Returned pointers
// stay valid for the registry's lifetime.
#pragma once

#include <cstddef>
#include <deque>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/web/soap/Descriptors.h"
#include "platform/web/soap/OptionText.h"

namespace web::soap {

class InvokeRegistry {
  public:
    struct ParamInfo {
        std::string internalName;
        std::string externalName;  // empty: the internal name is the element name
        std::string ns;            // empty: the interface namespace
        std::string itemName;
        ElementFlags flags = kRequired;
        const std::string& elementName() const {
            return externalName.empty() ? internalName : externalName;
        }
    };

    struct MethodInfo {
        const MethodDesc* desc = nullptr;
        std::string internalName;
        std::string externalName;
        std::string returnName;  // empty: the framework's default ("return")
        ElementFlags returnFlags = kRequired;
        std::vector<ParamInfo> params;  // registered parameters and result part, in order

        const std::string& xmlName() const {
            return externalName.empty() ? internalName : externalName;
        }
        // Registered information of parameter (or result part) `internalName`, or nullptr.
        const ParamInfo* param(std::string_view internalName) const;
    };

    struct InterfaceInfo {
        const InterfaceDesc* desc = nullptr;
        std::string unit;
        std::string ns;
        std::string encoding;
        std::string doc;
        std::string extName;
        std::string defaultSoapAction;
        InvokeOptions options = 0;
        std::vector<MethodInfo> methods;  // only methods with registered information

        bool isDocument() const { return (options & kIoDocument) != 0; }
        // Registered information of method `internalName`, or nullptr.
        const MethodInfo* method(std::string_view internalName) const;
        // Rule 4 for operation `xmlName`.
        std::string soapActionFor(std::string_view xmlName) const;
    };

    InvokeRegistry() = default;
    InvokeRegistry(const InvokeRegistry&) = delete;
    InvokeRegistry& operator=(const InvokeRegistry&) = delete;

    // RegisterInterface. REQUIRES: `iface` outlives the registry. Returns false when it is
    // already registered (rule 1).
    bool registerInterface(const InterfaceDesc& iface, std::string_view ns,
                           std::string_view encoding, std::string_view doc,
                           std::string_view extName, std::string_view unit = {});
    // RegisterDefaultSOAPAction.
    void registerDefaultSoapAction(const InterfaceDesc& iface, std::string_view pattern);
    // RegisterInvokeOptions: adds `option` to the interface's options.
    void registerInvokeOptions(const InterfaceDesc& iface, InvokeOption option);
    // RegisterMethodInfo. `returnOption` is an option text such as [ReturnName="XResult"] or
    // a bare name. REQUIRES: `method` belongs to `iface`.
    void registerMethodInfo(const InterfaceDesc& iface, const MethodDesc& method,
                            std::string_view externalName, std::string_view returnOption,
                            ElementFlags returnFlags);
    // RegisterParamInfo for parameter or result part `internalParamName` of method `methodName`.
    // `options` is an option text such as [Namespace="u", ArrayItemName="x"] (or empty).
    void registerParamInfo(const InterfaceDesc& iface, std::string_view methodName,
                           std::string_view internalParamName, std::string_view externalParamName,
                           std::string_view options, ElementFlags flags);

    // Lookups; nullptr when absent. GUIDs compare without regard to case or braces.
    const InterfaceInfo* find(const InterfaceDesc& iface) const;
    const InterfaceInfo* findByGuid(std::string_view guid) const;
    const InterfaceInfo* findByName(std::string_view name) const;

    // The information a call of parameter `param` uses: its registered entry or, by rule 3, an
    // entry with the interface namespace, no item name and no flags.
    static ParamInfo effectiveParam(const InterfaceInfo& iface, const MethodInfo* method,
                                    const ParamDesc& param);

    std::size_t interfaceCount() const;
    std::size_t methodCount() const;  // methods with registered information
    std::size_t paramCount() const;   // registered parameters and result parts

  private:
    InterfaceInfo* findMutable(const InterfaceDesc& iface);

    mutable std::shared_mutex mutex_;
    std::deque<InterfaceInfo> interfaces_;
};

}  // namespace web::soap
