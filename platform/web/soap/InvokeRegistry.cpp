/*
 * Builds and searches a three-level store: interface entries hold method entries, which hold
 * parameter entries. Data goes in from the top down, because registering a method or parameter
 * first looks up its parent and returns silently when there is none. Interfaces match by
 * descriptor address, methods and parameters by internal name, and a repeated registration leaves
 * the first entry as it is. Registrations, lookups and counts lock mutex_ themselves, while
 * effectiveParam and the entries' own functions take no lock.
 */
#include "platform/web/soap/InvokeRegistry.h"

#include <cctype>
#include <mutex>

namespace web::soap {

namespace {

// GUID text without braces, upper case, so that "{ab-..}" and "AB-.." compare equal.
std::string normalGuid(std::string_view guid) {
    std::string out;
    out.reserve(guid.size());
    for (char c : guid) {
        if (c == '{' || c == '}' || c == ' ') continue;
        // The cast to unsigned char is needed because std::toupper is undefined for negative
        // values, which a plain char can hold for bytes above 127.
        out.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
    }
    return out;
}

}  // namespace

// Returns a pointer into `params`, so it must not be kept across a later registration that adds a
// parameter to this method.
const InvokeRegistry::ParamInfo* InvokeRegistry::MethodInfo::param(
    std::string_view internalName) const {
    for (const auto& p : params) {
        if (p.internalName == internalName) return &p;
    }
    return nullptr;
}

const InvokeRegistry::MethodInfo* InvokeRegistry::InterfaceInfo::method(
    std::string_view internalName) const {
    for (const auto& m : methods) {
        if (m.internalName == internalName) return &m;
    }
    return nullptr;
}

std::string InvokeRegistry::InterfaceInfo::soapActionFor(std::string_view xmlName) const {
    static constexpr std::string_view kPlaceholder = "%operationName%";
    std::string action = defaultSoapAction;
    // Each search resumes behind the inserted name, so a name that itself contained the
    // placeholder could not make the loop endless. With pattern "urn:a/%operationName%" and name
    // "Add", the match is at 6, its 15 characters become "Add", and the search goes on at 9.
    for (std::size_t pos = action.find(kPlaceholder); pos != std::string::npos;
         pos = action.find(kPlaceholder, pos + xmlName.size())) {
        action.replace(pos, kPlaceholder.size(), xmlName);
    }
    return action;
}

// Takes no lock: the caller must already hold mutex_ exclusively. Calling the public find() from a
// registration instead would lock the same non-recursive mutex twice.
InvokeRegistry::InterfaceInfo* InvokeRegistry::findMutable(const InterfaceDesc& iface) {
    for (auto& i : interfaces_) {
        if (i.desc == &iface) return &i;
    }
    return nullptr;
}

bool InvokeRegistry::registerInterface(const InterfaceDesc& iface, std::string_view ns,
                                       std::string_view encoding, std::string_view doc,
                                       std::string_view extName, std::string_view unit) {
    std::unique_lock lock(mutex_);
    if (findMutable(iface) != nullptr) return false;
    // A deque does not move its elements when it grows at the end, so InterfaceInfo pointers
    // handed out earlier stay valid. A vector would break them.
    InterfaceInfo& info = interfaces_.emplace_back();
    info.desc = &iface;
    info.unit = unit;
    info.ns = ns;
    info.encoding = encoding;
    info.doc = doc;
    info.extName = extName;
    return true;
}

void InvokeRegistry::registerDefaultSoapAction(const InterfaceDesc& iface,
                                               std::string_view pattern) {
    std::unique_lock lock(mutex_);
    // A later pattern replaces an earlier one, unlike the invoke options, which accumulate.
    if (InterfaceInfo* info = findMutable(iface)) info->defaultSoapAction = pattern;
}

void InvokeRegistry::registerInvokeOptions(const InterfaceDesc& iface, InvokeOption option) {
    std::unique_lock lock(mutex_);
    if (InterfaceInfo* info = findMutable(iface)) info->options |= option;
}

void InvokeRegistry::registerMethodInfo(const InterfaceDesc& iface, const MethodDesc& method,
                                        std::string_view externalName,
                                        std::string_view returnOption, ElementFlags returnFlags) {
    std::unique_lock lock(mutex_);
    InterfaceInfo* info = findMutable(iface);
    if (info == nullptr) return;
    for (auto& m : info->methods) {
        // Only the name is compared, so a second method of the same name in this interface gets no
        // entry of its own.
        if (m.internalName == method.name) return;
    }
    MethodInfo& m = info->methods.emplace_back();
    m.desc = &method;
    m.internalName = method.name;
    m.externalName = externalName;
    m.returnName = optionValue(returnOption, "ReturnName");
    // Text without a bracket is taken as the bare name. [ReturnName="XResult"] and XResult both
    // give "XResult", while a bracketed text without a ReturnName value leaves the name empty,
    // which selects the default.
    if (m.returnName.empty() && returnOption.find('[') == std::string_view::npos) {
        m.returnName = returnOption;
    }
    m.returnFlags = returnFlags;
}

void InvokeRegistry::registerParamInfo(const InterfaceDesc& iface, std::string_view methodName,
                                       std::string_view internalParamName,
                                       std::string_view externalParamName, std::string_view options,
                                       ElementFlags flags) {
    std::unique_lock lock(mutex_);
    InterfaceInfo* info = findMutable(iface);
    if (info == nullptr) return;
    for (auto& m : info->methods) {
        if (m.internalName != methodName) continue;
        // The duplicate test runs before emplace_back, so a repeated call adds no second entry and
        // paramCount() stays right.
        if (m.param(internalParamName) != nullptr) return;
        ParamInfo& p = m.params.emplace_back();
        p.internalName = internalParamName;
        p.externalName = externalParamName;
        p.ns = optionValue(options, "Namespace");
        p.itemName = optionValue(options, "ArrayItemName");
        p.flags = flags;
        return;
    }
}

const InvokeRegistry::InterfaceInfo* InvokeRegistry::find(const InterfaceDesc& iface) const {
    std::shared_lock lock(mutex_);
    for (const auto& i : interfaces_) {
        if (i.desc == &iface) return &i;
    }
    return nullptr;
}

const InvokeRegistry::InterfaceInfo* InvokeRegistry::findByGuid(std::string_view guid) const {
    // The wanted GUID is normalised once, before the lock is taken, to keep the locked part short.
    // Stored GUIDs stay as written in their descriptors and are normalised for each comparison.
    const std::string wanted = normalGuid(guid);
    std::shared_lock lock(mutex_);
    for (const auto& i : interfaces_) {
        if (normalGuid(i.desc->guid) == wanted) return &i;
    }
    return nullptr;
}

// Compares the descriptor's name exactly, including case. When several interfaces share a name,
// the one registered first is returned.
const InvokeRegistry::InterfaceInfo* InvokeRegistry::findByName(std::string_view name) const {
    std::shared_lock lock(mutex_);
    for (const auto& i : interfaces_) {
        if (i.desc->name == name) return &i;
    }
    return nullptr;
}

// Returns a copy, so filling in the namespace leaves the registered entry untouched. `method` may
// be null, which is treated like a method without an entry for the parameter.
InvokeRegistry::ParamInfo InvokeRegistry::effectiveParam(const InterfaceInfo& iface,
                                                         const MethodInfo* method,
                                                         const ParamDesc& param) {
    if (method != nullptr) {
        if (const ParamInfo* p = method->param(param.name)) {
            ParamInfo out = *p;
            if (out.ns.empty()) out.ns = iface.ns;
            return out;
        }
    }
    // The external name stays empty here, so elementName() falls back to the descriptor's
    // parameter name, and the flags keep their kRequired default.
    ParamInfo out;
    out.internalName = param.name;
    out.ns = iface.ns;
    return out;
}

std::size_t InvokeRegistry::interfaceCount() const {
    std::shared_lock lock(mutex_);
    return interfaces_.size();
}

std::size_t InvokeRegistry::methodCount() const {
    std::shared_lock lock(mutex_);
    std::size_t n = 0;
    for (const auto& i : interfaces_) n += i.methods.size();
    return n;
}

// Walks every method entry under one shared lock, so the sum cannot mix states from before and
// after a registration.
std::size_t InvokeRegistry::paramCount() const {
    std::shared_lock lock(mutex_);
    std::size_t n = 0;
    for (const auto& i : interfaces_) {
        for (const auto& m : i.methods) n += m.params.size();
    }
    return n;
}

}  // namespace web::soap
