/*
 * Walks a unit's descriptors and feeds them to the invoke and type registries, at most once per
 * unit name. Interfaces go in before the type registrations. The local mutex guards just the set
 * of unit names.
 */
#include "platform/web/soap/Registries.h"

namespace web::soap {

namespace {

void registerInterface(Registries& r, const UnitDesc& unit, const InterfaceDesc& iface) {
    r.invoke.registerInterface(iface, iface.ns, iface.encoding, iface.doc, iface.extName,
                               unit.name);
    // This must follow the registration above, because the invoke registry ignores actions,
    // options and methods of an interface it does not know.
    r.invoke.registerDefaultSoapAction(iface, iface.defaultSoapAction);
    for (InvokeOption option : {kIoDocument, kIoLiteral, kIoSoap12}) {
        if ((iface.options & option) != 0) r.invoke.registerInvokeOptions(iface, option);
    }
    for (const MethodDesc& m : iface.methods) {
        // Skipping the method also skips its parameters and result part, which would have no
        // method entry to attach to.
        if (!m.hasMethodInfo) continue;
        // An empty result name becomes [ReturnName=""], which reads back as empty, so the default
        // return name applies.
        r.invoke.registerMethodInfo(iface, m, m.externalName, returnNameOption(m.result.name),
                                    m.returnFlags);
        for (const ParamDesc& p : m.params) {
            if (!p.registered) continue;
            r.invoke.registerParamInfo(iface, m.name, p.name, p.externalName,
                                       paramOption(p.ns, p.itemName), p.flags);
        }
        if (m.result.registered) {
            r.invoke.registerParamInfo(iface, m.name, m.result.name, m.result.externalName,
                                       paramOption(m.result.ns, m.result.itemName), m.result.flags);
        }
    }
}

}  // namespace

bool Registries::registerUnit(const UnitDesc& unit) {
    {
        std::lock_guard lock(mutex_);
        // Testing and inserting in one step under the lock lets just one of two concurrent callers
        // go on. The name counts as registered from here, before the walk below has run.
        if (!units_.insert(unit.name).second) return false;
    }
    for (const InterfaceDesc& iface : unit.interfaces) registerInterface(*this, unit, iface);
    for (const Registration& reg : unit.registrations) {
        // reg.desc is dereferenced without a null test, so it must be set before the unit is
        // registered.
        const TypeDesc& t = *reg.desc;
        switch (reg.kind) {
            case RegistrationKind::XSClass:
                // The cast is unchecked: an XSClass registration must point to a ClassDesc.
                types.registerClass(static_cast<const ClassDesc&>(t), t.ns, t.name, t.xmlName,
                                    unit.name);
                break;
            case RegistrationKind::XSInfo:
                types.registerInfo(t, t.ns, t.name, t.xmlName, unit.name);
                break;
            case RegistrationKind::ExternalPropName:
                types.registerExternalPropName(t, reg.propName, itemNameOption(reg.itemName));
                break;
        }
    }
    return true;
}

bool Registries::isRegistered(const std::string& unitName) const {
    std::lock_guard lock(mutex_);
    return units_.count(unitName) != 0;
}

Registries& libraryRegistries() {
    // A function-local static is initialised once even when several threads make the first call
    // together.
    static Registries registries;
    return registries;
}

}  // namespace web::soap
