// Plain descriptions of a SOAP proxy unit: its invokable interfaces, its remotable classes,
// enumerations and array types, and the order in which the unit registers them.
//
// A unit is data. A description (written by hand or parsed from a description file) fills a
// `UnitDesc`, calls `UnitDesc::link()` once at its final address, and hands it to
// `Registries::registerUnit()` (Registries.h). The registries and every value created from the
// descriptors keep plain pointers into the unit, so a linked unit must stay where it is and
// outlive them (a library keeps its units for as long as it is loaded).
//
// Names inside a unit are the unit's own: the same class name may mean different types in two
// units, so every type reference in a unit is resolved inside that unit only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace web::soap {

// Element flag bits of a property, of a registered parameter and of a return element.
using ElementFlags = std::uint32_t;
inline constexpr ElementFlags kRequired = 0;      // plain field, always written
inline constexpr ElementFlags kOptional = 0x01;   // written only when its specified flag is set
inline constexpr ElementFlags kUnbounded = 0x02;  // array items repeat under the element's own name
inline constexpr ElementFlags kNillable = 0x04;   // an absent value is written as xsi:nil
inline constexpr ElementFlags kUnqualified = 0x08;  // written without namespace qualification
inline constexpr ElementFlags kXmlDocument = 0x80;  // holds an XML document, always written

// What an element holds. The simple kinds map to XML schema types:
//   String string, Int int, Short short, UnsignedByte unsignedByte, Long long, Double double,
//   Boolean boolean, AnyType anyType, DateTime dateTime, Decimal decimal, Base64 base64Binary.
// XmlDocument is an element whose content is a whole XML document (flag R).
// Enum, Class and Array name a type described in the same unit.
enum class ValueKind : std::uint8_t {
    None,  // no value: the result of a procedure
    String,
    Int,
    Short,
    UnsignedByte,
    Long,
    Double,
    Boolean,
    AnyType,
    DateTime,
    Decimal,
    Base64,
    XmlDocument,
    Enum,
    Class,
    Array,
};

// The XML schema type name of a simple kind ("int", "dateTime", ...); empty for None, Enum,
// Class, Array and XmlDocument.
std::string_view xsdTypeName(ValueKind kind);

struct TypeDesc;
struct ClassDesc;
struct TextDesc;
struct EnumDesc;
struct ArrayDesc;

// A reference to the type of a property, parameter, result or array item.
struct TypeRef {
    ValueKind kind = ValueKind::None;
    std::string name;                // the unit's type name for Enum, Class and Array; else empty
    const TypeDesc* desc = nullptr;  // set by UnitDesc::link() for Enum, Class and Array

    const ClassDesc* classDesc() const;  // REQUIRES: kind == Class and linked
    const EnumDesc* enumDesc() const;    // REQUIRES: kind == Enum and linked
    const ArrayDesc* arrayDesc() const;  // REQUIRES: kind == Array and linked
};

enum class TypeCategory : std::uint8_t { Class, Enum, Array, Text };

// What every named type of a unit has. The registration (RegisterXSClass / RegisterXSInfo)
// takes its namespace and names from here.
struct TypeDesc {
    TypeCategory category = TypeCategory::Class;
    std::string name;     // the unit's name of the type (class name); unique within the unit
    std::string xmlName;  // the XML type name when it differs from `name`; else empty
    std::string ns;       // XML namespace URI of the type

    virtual ~TypeDesc() = default;
    // The name the type has on the wire: `xmlName` when given, else `name`.
    const std::string& wireName() const { return xmlName.empty() ? name : xmlName; }
};

// One published property of a remotable class: one element of its complex type.
struct PropDesc {
    std::string name;  // element name, the service's own spelling
    TypeRef type;
    ElementFlags flags = kRequired;
};

// A remotable class. An alias class names its base and has no properties of its own.
struct ClassDesc final : TypeDesc {
    std::string base;                     // the base class's name in the unit; empty for none
    const ClassDesc* baseDesc = nullptr;  // set by link()
    std::vector<PropDesc> props;          // own properties in declaration (wire) order

    ClassDesc() { category = TypeCategory::Class; }
    // Every property of the class, inherited ones first, in wire order. Valid after link().
    const std::vector<PropDesc>& allProps() const { return linkedProps_; }
    // Index of the property `name` in allProps(), or -1.
    int propIndex(std::string_view name) const;
    // True when this class is `other` or derives from it.
    bool derivesFrom(const ClassDesc& other) const;

  private:
    friend struct UnitDesc;
    std::vector<PropDesc> linkedProps_;  // filled by UnitDesc::link()
};

// An enumeration: its values are the XML values exactly, the ordinal is the index.
struct EnumDesc final : TypeDesc {
    std::vector<std::string> values;

    EnumDesc() { category = TypeCategory::Enum; }
    // Ordinal of `value`, or -1 when it is not a value of the enumeration.
    int ordinalOf(std::string_view value) const;
};

// A dynamic array type. An array of UnsignedByte travels as one base64Binary element.
struct ArrayDesc final : TypeDesc {
    TypeRef item;

    ArrayDesc() { category = TypeCategory::Array; }
    bool isByteStream() const { return item.kind == ValueKind::UnsignedByte; }
};

// A named text type: a string registered under its own XML name (RegisterXSInfo), without
// elements of its own. References to it are of kind String and carry its name.
struct TextDesc final : TypeDesc {
    TextDesc() { category = TypeCategory::Text; }
};

enum class ParamDirection : std::uint8_t { In, InOut, Out };

// A parameter of an operation, or the result part of an operation (then `name` is the return
// element's name). `registered` says whether the unit registers parameter information for it
// (RegisterParamInfo); an unregistered one keeps the interface namespace, no item name and no
// flags, whatever the other fields hold.
struct ParamDesc {
    std::string name;
    TypeRef type;
    ParamDirection direction = ParamDirection::In;
    bool registered = false;
    std::string externalName;  // element name when it differs from `name`; else empty
    std::string ns;            // namespace of the value's content; empty for the interface's
    std::string itemName;      // element name of each array item; empty for none
    ElementFlags flags = kRequired;
};

// One operation of an invokable interface.
struct MethodDesc {
    std::string name;               // the operation's XML name
    std::string externalName;       // when it differs from `name`; else empty
    std::vector<ParamDesc> params;  // declaration order
    // Result: `result.type.kind == None` for a procedure. `result.name` is the return element's
    // name (the "[ReturnName=...]" option), `result.registered` whether a result part is
    // registered with RegisterParamInfo.
    ParamDesc result;
    bool hasMethodInfo = false;            // the unit calls RegisterMethodInfo for it
    ElementFlags returnFlags = kRequired;  // flags given with RegisterMethodInfo
};

enum InvokeOption : std::uint32_t {
    kIoDocument = 0x01,  // document style, parameters wrapped in the operation's element
    kIoLiteral = 0x02,   // recorded only; no proxy sends unwrapped parameters
    kIoSoap12 = 0x04,    // recorded only; every call speaks SOAP 1.1
};
using InvokeOptions = std::uint32_t;

// What an interface is bound as. Only SOAP bindings can be called; the plain HTTP GET and POST
// bindings a service publishes are registered with their marks and refused by the client.
enum class Binding : std::uint8_t { Soap, HttpGet, HttpPost };

struct InterfaceDesc {
    std::string name;
    Binding binding = Binding::Soap;
    std::string guid;      // "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}"
    std::string ns;        // XML namespace of the interface
    std::string encoding;  // "utf-8", "UTF-8", "ISO-8859-1" or empty
    std::string doc;
    std::string extName;
    std::string defaultSoapAction;    // pattern with "%operationName%"; empty sends ""
    InvokeOptions options = 0;        // registered with RegisterInvokeOptions, one call per bit
    std::vector<MethodDesc> methods;  // declaration order
};

// One step of a unit's type registration, in the unit's order.
enum class RegistrationKind : std::uint8_t {
    XSClass,           // RegisterXSClass of a class
    XSInfo,            // RegisterXSInfo of an enumeration, array type or text type
    ExternalPropName,  // RegisterExternalPropName: an array item name for one property
};

struct Registration {
    RegistrationKind kind = RegistrationKind::XSClass;
    std::string typeName;     // the unit's type name
    std::string propName;     // ExternalPropName: the property's name
    std::string itemName;     // ExternalPropName: the array item element name
    std::uint16_t batch = 0;  // the registration procedure it belongs to; no effect on behaviour
    const TypeDesc* desc = nullptr;  // set by link()
};

// A proxy unit: interfaces, types and the ordered type registrations.
struct UnitDesc {
    std::string name;
    int startupOrder = 0;  // position among the library's units (lower registers first)
    std::vector<InterfaceDesc> interfaces;
    std::vector<std::unique_ptr<ClassDesc>> classes;
    std::vector<std::unique_ptr<EnumDesc>> enums;
    std::vector<std::unique_ptr<ArrayDesc>> arrays;
    std::vector<std::unique_ptr<TextDesc>> texts;
    std::vector<Registration> registrations;

    UnitDesc() = default;
    UnitDesc(const UnitDesc&) = delete;
    UnitDesc& operator=(const UnitDesc&) = delete;

    // Resolves every type reference (properties, parameters, results, array items, alias bases,
    // registrations) inside the unit and computes each class's allProps().
    // Throws std::invalid_argument naming the first dangling or duplicate name, a base cycle, or
    // an array/enum/class reference of the wrong category. Calling it again re-links.
    void link();

    // The unit's type called `name`, or nullptr. Valid after link().
    const TypeDesc* findType(std::string_view name) const;
    const ClassDesc* findClass(std::string_view name) const;

  private:
    std::vector<std::pair<std::string_view, const TypeDesc*>> index_;  // sorted by name
};

}  // namespace web::soap
