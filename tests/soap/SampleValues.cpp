/*
 * Builds test values by walking type descriptions: make turns one type into a value, and object
 * fills a class property by property through make, which calls object again for nested classes.
 * The depth rises by one for each nested object and ends the recursion. Both draw on one running
 * counter, so values depend on the order of calls and a fixed order gives the same values on every
 * run.
 */
#include "SampleValues.h"

#include <memory>
#include <stdexcept>
#include <string>

#include "soap/Text.h"

namespace soap_test {

using namespace web::soap;

namespace {

bool holdsObjects(const TypeRef& type) {
    if (type.kind == ValueKind::Class) return true;
    return type.kind == ValueKind::Array && type.arrayDesc()->item.kind == ValueKind::Class;
}

}  // namespace

ObjectPtr SampleValues::object(const ClassDesc& cls, int depth) {
    ObjectPtr obj = RemotableObject::make(cls);
    for (std::size_t i = 0; i < obj->size(); ++i) {
        const TypeRef& type = obj->prop(i).type;
        // Arrays of objects count as well, since their items would recurse too. With maxDepth_ 2,
        // object properties are filled at depths 0 and 1 and skipped at 2.
        if (holdsObjects(type) && depth >= maxDepth_) continue;
        // Handled here because make sees only the type, not the property name the root element
        // needs.
        if (type.kind == ValueKind::XmlDocument) {
            // The element is the document's root itself, so the root bears the element's name.
            const std::string& name = obj->prop(i).name;
            obj->set(i, XmlDocumentRef{std::make_shared<const std::string>(soap::cat(
                            {"<", name, " xmlns=\"urn:amostra\"><linha n=\"",
                             std::to_string(++counter_), "\">a &amp; b</linha></", name, ">"}))});
            continue;
        }
        obj->set(i, make(type, depth));
    }
    return obj;
}

Value SampleValues::make(const TypeRef& type, int depth) {
    // Taken before any recursion, so a container uses up a number itself: an array of Int at n = 1
    // holds 2000 (n = 2) and -3 (n = 3).
    const int n = ++counter_;
    switch (type.kind) {
        case ValueKind::String: {
            static const char* const kTexts[] = {"", "Carga nº 1 <&> \"aspas\" 'apóstrofo'",
                                                 "  espaços  ", "CNPJ 12.345.678/0001-90"};
            return n % 4 == 0 ? std::string() : soap::cat({kTexts[n % 4], " #", std::to_string(n)});
        }
        case ValueKind::Int:
            return static_cast<std::int32_t>(n % 3 == 0 ? -n : n * 1000);
        case ValueKind::Long:
            return static_cast<std::int64_t>(5'000'000'000LL + n);
        case ValueKind::Short:
            return static_cast<std::int16_t>(n % 2 == 0 ? -n : n);
        case ValueKind::UnsignedByte:
            return static_cast<std::uint8_t>(n % 256);
        case ValueKind::Double:
            return n % 2 == 0 ? 0.1 * n : -1.0e-7 * n;
        case ValueKind::Boolean:
            return n % 2 == 0;
        case ValueKind::Decimal:
            return Decimal(soap::cat(
                {n % 2 == 0 ? "123456789012345678901234567890." : "-0.000", std::to_string(n)}));
        case ValueKind::DateTime:
            return *DateTime::parse(n % 2 == 0 ? "2024-05-01T13:45:00.5-03:00"
                                               : "1999-12-31T23:59:59Z");
        case ValueKind::AnyType:
            return AnyValue{"string", soap::cat({"qualquer ", std::to_string(n)})};
        case ValueKind::Enum: {
            const EnumDesc& e = *type.enumDesc();
            return EnumValue{&e, static_cast<int>(static_cast<std::size_t>(n) % e.values.size())};
        }
        case ValueKind::Class:
            return object(*type.classDesc(), depth + 1);
        case ValueKind::Array: {
            // Must precede the item loop: a byte stream is held as Bytes, not as an Array of
            // numbers.
            if (type.arrayDesc()->isByteStream()) {
                return Bytes{{0x00, 0xFF, static_cast<std::uint8_t>(n % 256)}};
            }
            Array a;
            for (int k = 0; k < 2; ++k) a.items.push_back(make(type.arrayDesc()->item, depth));
            return a;
        }
        default:
            break;
    }
    // An XmlDocument asked for directly, as a parameter or array item, ends here.
    throw std::logic_error(soap::cat(
        {"no sample value for an element of kind ", std::to_string(static_cast<int>(type.kind))}));
}

}  // namespace soap_test
