// Reader of the proxy-unit description files (soap/schema/<Unit>.svc).
//
// A description states one unit as data: its invokable interfaces and its remotable types in
// their registration order. The reader turns it into a linked web::soap::UnitDesc, which the
// SOAP runtime registers and uses to write and read envelopes.
//
// Format (UTF-8, one statement per line):
//   # text                        comment to the end of the line (not inside "...")
//   A statement starting in column 0 opens a declaration; indented lines continue the latest
//   one. Tokens are separated by blanks; "..." is one token (no escapes, no inner quotes).
//
//   unit <Name>                                   first statement, exactly once
//   interface <Name> guid <{GUID}> ns <ns> [encoding "<text>"] [document] [http-get|http-post]
//                                 http-get / http-post mark a plain HTTP binding of the service,
//                                 registered like the others but never called
//     action [<ns>] "<text>"      default SOAP action: the namespace URI followed by the text
//     returns "<pattern>" <flags> [part <flags> [ns <ns>] [item <Name>]]
//                                 every operation has method information; its return element
//                                 is <pattern> with %operationName% replaced, with <flags>;
//                                 `part` registers the result part with its flags, namespace
//                                 and array item name;
//                                 without `returns` no method information is registered: the
//                                 return element is "<operation>Result" (document style) or
//                                 "return" (RPC)
//     op <Name> [: <Type>]        an operation (declaration order) and its result type; without
//                                 one, a procedure whose answer carries no result
//       param [var|out] <name> <Type> [<flags> [ns <ns>] [item <Name>]]
//                                 a parameter; given flags (even "-") it is registered with
//                                 them, otherwise it keeps the interface namespace, no flags.
//                                 `var` is sent and comes back in the answer, `out` comes back
//                                 only; without either it is an input
//   batch <Procedure>             the following types form the next registration procedure
//   class <Name> [xml <XmlName>] ns <ns>
//     <Element> <Type> <flags> [item <Name>]      one property per line, in wire order;
//                                 `item` registers the array item name right after the class
//   class <Name> like <Unit>.<Class>
//                                 a class with the XML name, namespace, elements, flags and item
//                                 names of a field-carrying class of an earlier unit; each
//                                 element of a named type takes this unit's field class,
//                                 enumeration, array or text type of the same namespace and XML
//                                 name (exactly one must exist)
//   alias <Name> of <Base>        a class deriving from <Base> (declared before), registered
//                                 under its base's namespace and XML name
//   enum <Name> [xml <XmlName>] ns <ns>
//     <Value> <Value> ...         the values in ordinal order, on any number of lines
//   array <Name> [xml <XmlName>] of <ItemType> ns <ns>
//   text <Name> [xml <XmlName>] ns <ns>
//                                 a text type: a string registered under its own XML name
//
//   <ns>    default | arrays | stream | ravex | pamcard | safetrace | dc:<CLR namespace> |
//           "<uri>"
//           (the role texts are those of platform/web/soap/Namespaces.h)
//   <flags> letters O U N Q R, each at most once, or "-" for none (required)
//   <Type>  string WideString Integer SmallInt Byte Int64 Double Boolean Variant TXSDateTime
//           TXSDecimal IXMLDocument, or a class, enumeration, array or text type of the unit
//
// Every type is registered where it is declared, so the file order is the registration order.
// Errors name the file, the line and what is wrong; the reader stops at the first one.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/web/soap/Descriptors.h"

namespace soap {

struct DescriptionError {
    std::string file;
    int line = 0;  // 1-based; 0 when the fault is not tied to one line
    std::string message;

    // "file:line: message" (or "file: message" for line 0).
    std::string text() const;
};

struct DescriptionResult {
    std::unique_ptr<web::soap::UnitDesc> unit;  // linked; null when `error` is set
    std::optional<DescriptionError> error;
};

// Reads description `text`; `fileName` is used only in error messages. `earlier` are the units
// read before it (in start-up order), whose classes `class ... like` may name.
// Returns the linked unit or the first error. Never throws on bad input.
DescriptionResult parseDescription(std::string_view fileName, std::string_view text,
                                   std::span<const web::soap::UnitDesc* const> earlier = {});

}  // namespace soap
