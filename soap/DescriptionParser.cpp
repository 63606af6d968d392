/*
 * Parses a line-based text description of a SOAP unit into a UnitDesc. Each line is split into
 * tokens and walked by a Cursor; an unindented line starts a statement, and an indented one adds
 * to the interface, class or enumeration opened last. Types may be named before they are declared,
 * so Reader collects those references and settles them after the last line, then links the unit.
 * The first error anywhere is thrown as a Fault and ends the parse, so the caller receives either
 * a finished unit or an error.
 */
#include "soap/DescriptionParser.h"

#include <functional>
#include <span>
#include <stdexcept>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/web/soap/Namespaces.h"
#include "soap/Text.h"

namespace soap {

using web::soap::ArrayDesc;
using web::soap::ClassDesc;
using web::soap::ElementFlags;
using web::soap::EnumDesc;
using web::soap::InterfaceDesc;
using web::soap::MethodDesc;
using web::soap::ParamDesc;
using web::soap::Registration;
using web::soap::RegistrationKind;
using web::soap::TypeCategory;
using web::soap::TypeRef;
using web::soap::UnitDesc;
using web::soap::ValueKind;

std::string DescriptionError::text() const {
    if (line == 0) return cat({file, ": ", message});
    return cat({file, ":", std::to_string(line), ": ", message});
}

namespace {

// Thrown inside the reader only; parseDescription turns it into a DescriptionError.
struct Fault {
    // Lines count from 1; 0 means the fault concerns the whole file.
    int line;
    std::string message;
};

struct Token {
    // A view into the description text, not a copy. Whatever must outlive the parse is copied into
    // a std::string by the statement that reads it.
    std::string_view text;
    // Kept apart from the text because a quoted word does not count as a keyword: "default" in
    // quotes is a literal URI, while the bare word selects a built-in namespace.
    bool quoted = false;
};

// Plain range checks do not depend on the locale and stay defined for negative char values, which
// the standard character functions do not accept.
bool isAsciiLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
bool isHex(char c) {
    return isDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// A name of the unit or an element: an ASCII identifier.
bool isIdentifier(std::string_view s) {
    // The empty test comes first so that s[0] exists.
    if (s.empty() || !(isAsciiLetter(s[0]) || s[0] == '_')) return false;
    for (char c : s) {
        if (!(isAsciiLetter(c) || isDigit(c) || c == '_')) return false;
    }
    return true;
}

// An enumeration value: letters (UTF-8 ones included), digits and underscores.
bool isEnumValue(std::string_view s) {
    if (s.empty() || isDigit(s[0])) return false;
    for (char c : s) {
        // Every byte of a multi-byte UTF-8 character has its high bit set, so testing single bytes
        // lets such letters through without decoding them.
        const bool utf8 = (static_cast<unsigned char>(c) & 0x80) != 0;
        if (!(utf8 || isAsciiLetter(c) || isDigit(c) || c == '_')) return false;
    }
    return true;
}

bool isGuid(std::string_view s) {
    // X stands for one hexadecimal digit of either case; braces and hyphens must match exactly, 38
    // characters in all.
    static constexpr std::string_view kShape = "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}";
    // Equal lengths are what keep both index expressions in the loop within range.
    if (s.size() != kShape.size()) return false;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (kShape[i] == 'X' ? !isHex(s[i]) : s[i] != kShape[i]) return false;
    }
    return true;
}

// The lookup is case-sensitive: "string" is built in, while "String" would be taken for a type of
// the unit. The table is built on the first call, and its keys view string literals, which live as
// long as the program.
const std::unordered_map<std::string_view, ValueKind>& simpleTypes() {
    static const std::unordered_map<std::string_view, ValueKind> kTypes = {
        // clang-format off
      {"string", ValueKind::String},     {"WideString", ValueKind::String},
      {"Integer", ValueKind::Int},       {"SmallInt", ValueKind::Short},
      {"Byte", ValueKind::UnsignedByte}, {"Int64", ValueKind::Long},
      {"Double", ValueKind::Double},     {"Boolean", ValueKind::Boolean},
      {"Variant", ValueKind::AnyType},   {"TXSDateTime", ValueKind::DateTime},
      {"TXSDecimal", ValueKind::Decimal}, {"IXMLDocument", ValueKind::XmlDocument},
        // clang-format on
    };
    return kTypes;
}

// A text type is carried as a plain String kind; its name stays in the reference and tells it
// apart from the built-in string.
ValueKind kindOf(TypeCategory category) {
    switch (category) {
        case TypeCategory::Enum:
            return ValueKind::Enum;
        case TypeCategory::Array:
            return ValueKind::Array;
        case TypeCategory::Text:
            return ValueKind::String;
        // Class shares the return after the switch, so every path yields a value.
        case TypeCategory::Class:
            break;
    }
    return ValueKind::Class;
}

// The tokens of one line, without its comment, into `tokens` (reused from line to line).
void tokenize(std::string_view line, int lineNo, std::vector<Token>& tokens) {
    tokens.clear();
    std::size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        // The reader splits at line feeds only, so the carriage return of a Windows line ending
        // arrives here and is dropped as blank space.
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
        } else if (c == '#') {
            // Reached only outside quotes, so a # within quoted text is kept. After a word it
            // needs no space before it: Foo#note yields Foo.
            break;
        } else if (c == '"') {
            // There are no escapes: quoted text ends at the next quotation mark and can neither
            // contain one nor run on to another line.
            const std::size_t close = line.find('"', i + 1);
            if (close == std::string_view::npos) throw Fault{lineNo, "unterminated quoted text"};
            // The quotation marks are left out: with the opening mark at 4 and the closing one at
            // 9, this takes 4 characters from position 5, and scanning resumes at 10.
            tokens.push_back({line.substr(i + 1, close - i - 1), true});
            i = close + 1;
        } else {
            std::size_t j = i;
            while (j < line.size() && line[j] != ' ' && line[j] != '\t' && line[j] != '\r' &&
                   line[j] != '#') {
                // Rejects text such as ns"x", where the space before the quoted part was
                // forgotten, instead of splitting it in two.
                if (line[j] == '"') throw Fault{lineNo, "quotation mark inside a word"};
                ++j;
            }
            tokens.push_back({line.substr(i, j - i), false});
            i = j;
        }
    }
}

// Walks the tokens of one statement.
class Cursor {
  public:
    // Holds a reference to the caller's vector, which must stay alive and unchanged while the
    // cursor is in use. The reader makes a new cursor for each non-empty line before refilling the
    // vector.
    Cursor(const std::vector<Token>& tokens, int line) : tokens_(tokens), line_(line) {}

    bool atEnd() const { return pos_ == tokens_.size(); }
    int line() const { return line_; }

    // The next token, whatever it is. `what` names it in the error when the line ends.
    Token take(std::string_view what) {
        // fail throws, so the read below never goes past the last token.
        if (atEnd()) fail(cat({"missing ", what}));
        return tokens_[pos_++];
    }
    // The next unquoted token.
    std::string_view word(std::string_view what) {
        const Token t = take(what);
        if (t.quoted) fail(cat({what, " must not be quoted"}));
        return t.text;
    }
    std::string_view identifier(std::string_view what) {
        const std::string_view w = word(what);
        if (!isIdentifier(w)) fail(cat({"'", w, "' is not a valid ", what}));
        return w;
    }
    std::string_view quoted(std::string_view what) {
        const Token t = take(what);
        if (!t.quoted) fail(cat({what, " must be quoted"}));
        return t.text;
    }
    void expect(std::string_view keyword) {
        // The keyword is passed on in quotes so that a line ending too early reports, for example,
        // missing 'guid'.
        const Token t = take(cat({"'", keyword, "'"}));
        if (t.quoted || t.text != keyword) {
            fail(cat({"expected '", keyword, "', found '", t.text, "'"}));
        }
    }
    // Consumes `keyword` when it is next.
    bool accept(std::string_view keyword) {
        // On a mismatch the position does not move, so optional clauses can be tried one after
        // another. They are still bound to the order in which the statement asks for them.
        if (atEnd() || tokens_[pos_].quoted || tokens_[pos_].text != keyword) return false;
        ++pos_;
        return true;
    }
    bool nextIsQuoted() const { return !atEnd() && tokens_[pos_].quoted; }
    // Statements call this once they have read all they know; otherwise surplus words on the line
    // would be ignored in silence.
    void end() {
        if (!atEnd()) fail(cat({"unexpected '", tokens_[pos_].text, "'"}));
    }
    // Being noreturn lets functions such as readNamespace end in a call to it without a return
    // value.
    [[noreturn]] void fail(const std::string& message) const { throw Fault{line_, message}; }

  private:
    const std::vector<Token>& tokens_;
    std::size_t pos_ = 0;
    int line_;
};

std::string readNamespace(Cursor& in) {
    const Token t = in.take("namespace");
    if (t.quoted) {
        // A quoted namespace is taken literally, without checking its form; only empty text is
        // refused.
        if (t.text.empty()) in.fail("empty namespace URI");
        return std::string(t.text);
    }
    namespace roles = web::soap::ns;
    if (t.text == "default") return std::string(roles::kDefaultService);
    if (t.text == "arrays") return std::string(roles::kSerializationArrays);
    if (t.text == "stream") return std::string(roles::kMessageStreaming);
    if (t.text == "ravex") return std::string(roles::kRouteMonitoringService);
    if (t.text == "pamcard") return std::string(roles::kFreightPaymentService);
    if (t.text == "safetrace") return std::string(roles::kTraceabilityService);
    // The length test refuses a bare "dc:". For "dc:Acme.Data", the part after the first three
    // characters, "Acme.Data", is passed on.
    if (t.text.starts_with("dc:") && t.text.size() > 3)
        return roles::dataContract(t.text.substr(3));
    in.fail(cat({"unknown namespace '", t.text,
                 "' (expected default, arrays, stream, ravex, pamcard, safetrace, "
                 "dc:<CLR namespace> or a quoted URI)"}));
}

ElementFlags readFlags(Cursor& in) {
    const std::string_view w = in.word("flags");
    // A lone hyphen says that no flag applies. It has to be written, because a missing word here
    // is an error.
    if (w == "-") return web::soap::kRequired;
    ElementFlags flags = 0;
    for (char c : w) {
        ElementFlags bit = 0;
        switch (c) {
            case 'O':
                bit = web::soap::kOptional;
                break;
            case 'U':
                bit = web::soap::kUnbounded;
                break;
            case 'N':
                bit = web::soap::kNillable;
                break;
            case 'Q':
                bit = web::soap::kUnqualified;
                break;
            case 'R':
                bit = web::soap::kXmlDocument;
                break;
            default:
                in.fail(cat({"'", w, "' is not a set of flags (letters OUNQR or -)"}));
        }
        // The letters may come in any order, but each just once: for "NON" the second N finds its
        // bit already set and fails.
        if ((flags & bit) != 0) in.fail(cat({"flag ", std::string_view(&c, 1), " given twice"}));
        flags |= bit;
    }
    return flags;
}

// A type reference: simple kinds are settled here, names of the unit after the whole file
// is read (types may be used before they are declared).
TypeRef readType(Cursor& in) {
    const std::string_view w = in.identifier("type name");
    TypeRef ref;
    // Built-in names win over names of the unit. A built-in reference keeps an empty name, which
    // later tells resolveTypes to leave its kind alone.
    if (auto it = simpleTypes().find(w); it != simpleTypes().end()) {
        ref.kind = it->second;
    } else {
        ref.kind = ValueKind::Class;  // placeholder until the name is resolved
        ref.name = std::string(w);
    }
    return ref;
}

// The search resumes behind the inserted text, so a replacement that contains `from` is not
// expanded again. `from` must not be empty, since an empty string matches at every position and
// the loop would not end.
std::string replaceAll(std::string text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

// Holds the state of one parse and serves for a single read, because that call gives the unit
// away.
class Reader {
  public:
    // The span is kept, not copied. The earlier units must outlive the read, since copied elements
    // point at their type descriptions until the end of the file.
    explicit Reader(std::span<const UnitDesc* const> earlier)
        : unit_(std::make_unique<UnitDesc>()), earlier_(earlier) {}

    std::unique_ptr<UnitDesc> read(std::string_view text) {
        int lineNo = 0;
        std::size_t start = 0;
        std::vector<Token> tokens;
        // Using <= takes in a last line without a line feed. For "a\nb", of size 3, the lines
        // start at 0 and 2, and the next start, 4, ends the loop. A text that ends in a line feed
        // just gives one more empty line.
        while (start <= text.size()) {
            std::size_t stop = text.find('\n', start);
            if (stop == std::string_view::npos) stop = text.size();
            const std::string_view line = text.substr(start, stop - start);
            ++lineNo;
            tokenize(line, lineNo, tokens);
            // Blank and comment lines produce no tokens and leave the open block open, so they may
            // stand between indented lines.
            if (!tokens.empty()) {
                Cursor in(tokens, lineNo);
                // Only the first character counts, not the depth. It exists, because a line with
                // tokens is not empty.
                const bool indented = line[0] == ' ' || line[0] == '\t';
                if (indented) {
                    continuation(in);
                } else {
                    declaration(in);
                }
            }
            start = stop + 1;
        }
        // An empty file ends up here as well; a file that opens with some other statement has
        // already failed in declaration.
        if (!haveUnit_) throw Fault{0, "no 'unit' statement"};
        // Must come before the link, so that the unit is linked with its named references already
        // settled.
        resolveTypes();
        try {
            unit_->link();
        } catch (const std::invalid_argument& e) {
            throw Fault{0, e.what()};
        }
        // A member is not moved out by a plain return, and a unique_ptr cannot be copied, so the
        // move is explicit.
        return std::move(unit_);
    }

  private:
    enum class Block { None, Interface, Class, Enum };

    // A named type reference waiting for the end of the file, with the line that wrote it.
    struct PendingRef {
        int line;
        // A function instead of a stored reference, because the vectors of interfaces, operations,
        // parameters and elements grow during the read and may move their contents. The indexes
        // and heap pointers captured in it stay valid.
        std::function<TypeRef&()> ref;
    };

    // The pattern and flags of a 'returns' line, copied into each operation that follows in the
    // same interface.
    struct ReturnRule {
        bool given = false;
        std::string pattern;
        ElementFlags flags = 0;
        bool part = false;
        ElementFlags partFlags = 0;
        std::string partNs;
        std::string partItem;
    };

    void declaration(Cursor& in) {
        const std::string_view keyword = in.word("statement");
        if (keyword != "unit" && !haveUnit_) in.fail("the file must start with a 'unit' statement");
        // Closes the previous block before the statement runs; interface, enum and a class without
        // a model open their own again. An indented line after a batch, array or alias is
        // therefore an error.
        block_ = Block::None;
        if (keyword == "unit") {
            unitStatement(in);
        } else if (keyword == "interface") {
            interfaceStatement(in);
        } else if (keyword == "batch") {
            // The procedure name is checked but not stored. Only the running number matters, and
            // it is stamped on the registrations that follow.
            in.identifier("procedure name");
            in.end();
            ++batch_;
        } else if (keyword == "class") {
            classStatement(in);
        } else if (keyword == "alias") {
            aliasStatement(in);
        } else if (keyword == "enum") {
            enumStatement(in);
        } else if (keyword == "array") {
            arrayStatement(in);
        } else if (keyword == "text") {
            textStatement(in);
        } else {
            in.fail(cat({"unknown statement '", keyword, "'"}));
        }
    }

    // The open block decides how the line is read, so the same words can mean different things
    // under an interface and a class.
    void continuation(Cursor& in) {
        switch (block_) {
            case Block::Interface:
                interfaceLine(in);
                return;
            case Block::Class:
                propertyLine(in);
                return;
            case Block::Enum:
                enumValuesLine(in);
                return;
            case Block::None:
                break;
        }
        in.fail("indented line outside an interface, class or enumeration");
    }

    void unitStatement(Cursor& in) {
        if (haveUnit_) in.fail("second 'unit' statement");
        unit_->name = std::string(in.identifier("unit name"));
        in.end();
        haveUnit_ = true;
    }

    void interfaceStatement(Cursor& in) {
        InterfaceDesc iface;
        iface.name = std::string(in.identifier("interface name"));
        for (const InterfaceDesc& other : unit_->interfaces) {
            if (other.name == iface.name)
                in.fail(cat({"interface ", iface.name, " is declared twice"}));
        }
        in.expect("guid");
        const std::string_view guid = in.word("GUID");
        if (!isGuid(guid)) in.fail(cat({"'", guid, "' is not a GUID in braces"}));
        iface.guid = std::string(guid);
        in.expect("ns");
        iface.ns = readNamespace(in);
        // The optional clauses have a fixed order: encoding, document, then at most one of
        // http-get and http-post. In another order, the clause that comes too late is reported as
        // unexpected by end().
        if (in.accept("encoding")) iface.encoding = std::string(in.quoted("encoding"));
        if (in.accept("document")) iface.options |= web::soap::kIoDocument;
        if (in.accept("http-get")) {
            iface.binding = web::soap::Binding::HttpGet;
        } else if (in.accept("http-post")) {
            iface.binding = web::soap::Binding::HttpPost;
        }
        in.end();
        unit_->interfaces.push_back(std::move(iface));
        // The rule belongs to one interface, so the next one starts without it and must state its
        // own.
        returns_ = ReturnRule{};
        block_ = Block::Interface;
    }

    InterfaceDesc& currentInterface() { return unit_->interfaces.back(); }

    void interfaceLine(Cursor& in) {
        const std::string_view keyword = in.word("interface line");
        InterfaceDesc& iface = currentInterface();
        if (keyword == "action") {
            std::string action;
            // The namespace prefix is optional and must be an unquoted name, since a quoted token
            // is taken as the action text at once. With a prefix, the text is appended directly to
            // the URI, with no separator added.
            if (!in.nextIsQuoted()) action = readNamespace(in);
            action += in.quoted("action text");
            in.end();
            iface.defaultSoapAction = std::move(action);
        } else if (keyword == "returns") {
            // Operations copy the rule when they are read, so a later rule would miss those
            // already stored.
            if (!iface.methods.empty()) in.fail("'returns' must come before the first operation");
            returns_.given = true;
            returns_.pattern = std::string(in.quoted("return element pattern"));
            returns_.flags = readFlags(in);
            if (in.accept("part")) {
                returns_.part = true;
                returns_.partFlags = readFlags(in);
                if (in.accept("ns")) returns_.partNs = readNamespace(in);
                if (in.accept("item")) returns_.partItem = std::string(in.identifier("item name"));
            }
            in.end();
        } else if (keyword == "op") {
            operationLine(in, iface);
        } else if (keyword == "param") {
            paramLine(in, iface);
        } else {
            in.fail(cat({"unknown interface line '", keyword, "'"}));
        }
    }

    void operationLine(Cursor& in, InterfaceDesc& iface) {
        MethodDesc m;
        m.name = std::string(in.identifier("operation name"));
        for (const MethodDesc& other : iface.methods) {
            if (other.name == m.name) in.fail(cat({"operation ", m.name, " is declared twice"}));
        }
        // The colon must stand as a word of its own: "op Get : string" works, while "Get:" is a
        // single word and no valid identifier.
        if (in.accept(":")) m.result.type = readType(in);  // else a procedure: no result
        in.end();
        if (returns_.given) {
            m.hasMethodInfo = true;
            m.returnFlags = returns_.flags;
            // With the pattern "%operationName%Result", the operation GetRoute gets a return
            // element named GetRouteResult. A pattern without the placeholder gives every
            // operation the same name.
            m.result.name = replaceAll(returns_.pattern, "%operationName%", m.name);
            m.result.registered = returns_.part;
            m.result.flags = returns_.partFlags;
            m.result.ns = returns_.partNs;
            m.result.itemName = returns_.partItem;
        }
        iface.methods.push_back(std::move(m));
        // Taken after the push, so both indexes point at the operation just stored.
        const std::size_t i = unit_->interfaces.size() - 1;
        const std::size_t k = iface.methods.size() - 1;
        // Procedures and built-in results are queued too; resolveTypes skips them because their
        // type name is empty.
        pend(in.line(),
             [this, i, k]() -> TypeRef& { return unit_->interfaces[i].methods[k].result.type; });
    }

    void paramLine(Cursor& in, InterfaceDesc& iface) {
        // Guards the call to back() below, which needs at least one operation.
        if (iface.methods.empty()) in.fail("'param' before the first operation");
        MethodDesc& m = iface.methods.back();
        ParamDesc p;
        // These two words always count as a direction when they come first, so "param out string"
        // reads string as the name and then misses the type.
        if (in.accept("var")) {
            p.direction = web::soap::ParamDirection::InOut;
        } else if (in.accept("out")) {
            p.direction = web::soap::ParamDirection::Out;
        }
        p.name = std::string(in.identifier("parameter name"));
        for (const ParamDesc& other : m.params) {
            if (other.name == p.name) in.fail(cat({"parameter ", p.name, " is declared twice"}));
        }
        p.type = readType(in);
        // Anything after the type must begin with flags. To give just a namespace or an item name,
        // write a hyphen first, as in "- item Row".
        if (!in.atEnd()) {
            p.registered = true;
            p.flags = readFlags(in);
            if (in.accept("ns")) p.ns = readNamespace(in);
            if (in.accept("item")) p.itemName = std::string(in.identifier("item name"));
        }
        in.end();
        m.params.push_back(std::move(p));
        const std::size_t i = unit_->interfaces.size() - 1;
        const std::size_t k = iface.methods.size() - 1;
        const std::size_t n = m.params.size() - 1;
        pend(in.line(), [this, i, k, n]() -> TypeRef& {
            return unit_->interfaces[i].methods[k].params[n].type;
        });
    }

    // The name of a new type declaration: inside a batch, not built in, not taken.
    std::string newTypeName(Cursor& in) {
        if (batch_ == 0) in.fail("type declared before the first 'batch'");
        std::string name(in.identifier("type name"));
        // readType looks among the built-in types first, so a unit type with such a name could
        // never be referred to.
        if (simpleTypes().count(name) != 0) in.fail(cat({name, " is a built-in type"}));
        // emplace leaves an existing entry untouched, so the message shows the line of the first
        // declaration. Classes, aliases, enumerations, arrays and texts share this one set of
        // names.
        if (auto [it, added] = declared_.emplace(name, in.line()); !added) {
            in.fail(
                cat({"type ", name, " is already declared on line ", std::to_string(it->second)}));
        }
        return name;
    }

    // Name and optional XML name of a class, enumeration or array declaration.
    void typeHeader(Cursor& in, web::soap::TypeDesc& t) {
        t.name = newTypeName(in);
        if (in.accept("xml")) {
            t.xmlName = std::string(in.identifier("XML name"));
            // An XML name is stored only where it differs from the type name, and repeating the
            // name is refused as redundant.
            if (t.xmlName == t.name)
                in.fail(cat({"the XML name of ", t.name, " repeats its name"}));
        }
    }

    // The closing "ns N" of a class, enumeration or array declaration, to the end of the line.
    void typeNamespace(Cursor& in, web::soap::TypeDesc& t) {
        in.expect("ns");
        t.ns = readNamespace(in);
        in.end();
    }

    // Appends a registration of the type in the current batch; the reference is valid until the
    // next registration.
    Registration& registerType(RegistrationKind kind, const std::string& name) {
        Registration r;
        r.kind = kind;
        r.typeName = name;
        r.batch = static_cast<std::uint16_t>(batch_);
        // Registrations are kept in the order of the file, so a class comes ahead of the item
        // names of its elements.
        return unit_->registrations.emplace_back(std::move(r));
    }

    void classStatement(Cursor& in) {
        auto c = std::make_unique<ClassDesc>();
        // The object stays at its heap address when the unique_ptr moves into the unit, so this
        // pointer remains usable afterwards.
        ClassDesc* cp = c.get();
        const ClassDesc* model = nullptr;
        const UnitDesc* modelUnit = nullptr;
        c->name = newTypeName(in);
        if (in.accept("like")) {
            std::tie(modelUnit, model) = likeTarget(in);
            in.end();
            c->ns = model->ns;
            // The copy keeps the model's identity on the wire. If the model's wire name is
            // Address, a copy called TAddress gets the XML name Address, while a copy called
            // Address needs none.
            if (model->wireName() != c->name) c->xmlName = model->wireName();
        } else {
            if (in.accept("xml")) {
                c->xmlName = std::string(in.identifier("XML name"));
                if (c->xmlName == c->name)
                    in.fail(cat({"the XML name of ", c->name, " repeats its name"}));
            }
            typeNamespace(in, *c);
        }
        registerType(RegistrationKind::XSClass, c->name);
        classes_[c->name] = cp;
        unit_->classes.push_back(std::move(c));
        propNames_.clear();
        // Only a class without a model opens a block. After "like" the block stays closed, so the
        // copied element list cannot be extended by indented lines.
        if (model == nullptr) {
            block_ = Block::Class;
            return;
        }
        // The model's elements, flags and item names; each named element type becomes this unit's
        // type of the same XML identity, settled once the whole file is read.
        for (const web::soap::PropDesc& mp : model->props) {
            web::soap::PropDesc p;
            p.name = mp.name;
            p.flags = mp.flags;
            p.type.kind = mp.type.kind;
            if (mp.type.desc != nullptr) {
                // The size before the push is the index the copied element is about to get. The
                // current line is stored so that a later failure points at the "like" statement.
                likeRefs_.push_back({in.line(), cp, cp->props.size(), mp.type.desc, model->name});
                p.type.name = mp.type.desc->name;  // replaced when settled
            } else {
                p.type.name = mp.type.name;  // a text type keeps its name
            }
            propNames_.insert(p.name);
            cp->props.push_back(std::move(p));
        }
        // Item names live in registrations and not in the elements, so they are copied separately,
        // under the new class and the current batch. The loop walks the earlier unit's list while
        // the additions go to this unit's, so it is not disturbed.
        for (const Registration& r : modelUnit->registrations) {
            if (r.kind != RegistrationKind::ExternalPropName || r.typeName != model->name) continue;
            Registration& own = registerType(RegistrationKind::ExternalPropName, cp->name);
            own.propName = r.propName;
            own.itemName = r.itemName;
        }
    }

    // "<Unit>.<Class>": a field-carrying class of an earlier unit.
    std::pair<const UnitDesc*, const ClassDesc*> likeTarget(Cursor& in) {
        // Read as a plain word because an identifier cannot hold a dot. The first dot separates
        // the two names.
        const std::string_view target = in.word("model class");
        const std::size_t dot = target.find('.');
        if (dot == std::string_view::npos) {
            in.fail(cat({"'", target, "' is not <Unit>.<Class>"}));
        }
        const std::string_view unitName = target.substr(0, dot);
        const std::string_view className = target.substr(dot + 1);
        for (const UnitDesc* u : earlier_) {
            if (u->name != unitName) continue;
            const ClassDesc* model = u->findClass(className);
            if (model == nullptr) in.fail(cat({"unit ", unitName, " has no class ", className}));
            // aliasStatement stores a base and no elements, so copying from an alias would produce
            // an empty class.
            if (!model->base.empty()) {
                in.fail(cat({model->name, " of ", unitName,
                             " is an alias; name the class it derives from"}));
            }
            return {u, model};
        }
        // Only units handed in by the caller can be models, so a unit must be parsed after those
        // it copies from.
        in.fail(cat({"unit ", unitName, " is not read before ", unit_->name}));
    }

    void textStatement(Cursor& in) {
        auto t = std::make_unique<web::soap::TextDesc>();
        typeHeader(in, *t);
        typeNamespace(in, *t);
        registerType(RegistrationKind::XSInfo, t->name);
        unit_->texts.push_back(std::move(t));
    }

    void propertyLine(Cursor& in) {
        // The last class is the one being read: its block opens only once it is stored, and any
        // further statement closes that block.
        ClassDesc& c = *unit_->classes.back();
        web::soap::PropDesc p;
        p.name = std::string(in.identifier("element name"));
        if (!propNames_.insert(p.name).second) {
            in.fail(cat({"element ", p.name, " is declared twice in ", c.name}));
        }
        p.type = readType(in);
        // Flags are required for an element, unlike for a parameter, so one without any needs a
        // hyphen.
        p.flags = readFlags(in);
        if (in.accept("item")) {
            std::string itemName(in.identifier("item name"));
            Registration& r = registerType(RegistrationKind::ExternalPropName, c.name);
            r.propName = p.name;
            r.itemName = std::move(itemName);
            // Whether the type is an array may not be known yet, since it can be declared further
            // down. The check is left to resolveTypes, using the index this element gets at the
            // push below.
            itemLines_.push_back({in.line(), &c, c.props.size()});
        }
        in.end();
        c.props.push_back(std::move(p));
        const std::size_t n = c.props.size() - 1;
        ClassDesc* cp = &c;
        pend(in.line(), [cp, n]() -> TypeRef& { return cp->props[n].type; });
    }

    void aliasStatement(Cursor& in) {
        auto c = std::make_unique<ClassDesc>();
        c->name = newTypeName(in);
        in.expect("of");
        c->base = std::string(in.identifier("base class"));
        in.end();
        // Unlike other type references, a base must come earlier in the file, because its
        // namespace and wire name are copied right here. Aliases are entered in the same map, so
        // an alias may itself serve as a base.
        auto base = classes_.find(c->base);
        if (base == classes_.end()) {
            in.fail(cat(
                {"base class ", c->base, " of alias ", c->name, " must be declared before it"}));
        }
        c->ns = base->second->ns;
        if (base->second->wireName() != c->name) c->xmlName = base->second->wireName();
        registerType(RegistrationKind::XSClass, c->name);
        classes_[c->name] = c.get();
        unit_->classes.push_back(std::move(c));
    }

    void enumStatement(Cursor& in) {
        auto e = std::make_unique<EnumDesc>();
        typeHeader(in, *e);
        typeNamespace(in, *e);
        registerType(RegistrationKind::XSInfo, e->name);
        // The values come on later lines, so whether there are any can be checked only at the end
        // of the file.
        enumLines_.emplace_back(e.get(), in.line());
        unit_->enums.push_back(std::move(e));
        block_ = Block::Enum;
    }

    void enumValuesLine(Cursor& in) {
        EnumDesc& e = *unit_->enums.back();
        // Values may be spread over several indented lines; they add up in the order written, and
        // duplicates are caught across lines. The loop uses up the whole line, so no end() is
        // needed.
        while (!in.atEnd()) {
            const std::string_view v = in.word("value");
            if (!isEnumValue(v)) in.fail(cat({"'", v, "' is not a valid enumeration value"}));
            if (e.ordinalOf(v) >= 0) {
                in.fail(cat({"value ", v, " is given twice in ", e.name}));
            }
            e.values.emplace_back(v);
        }
    }

    void arrayStatement(Cursor& in) {
        auto a = std::make_unique<ArrayDesc>();
        typeHeader(in, *a);
        // The item type comes between the optional XML name and the namespace, as in "array TRows
        // xml Rows of TRow ns default".
        in.expect("of");
        a->item = readType(in);
        typeNamespace(in, *a);
        registerType(RegistrationKind::XSInfo, a->name);
        ArrayDesc* ap = a.get();
        unit_->arrays.push_back(std::move(a));
        pend(in.line(), [ap]() -> TypeRef& { return ap->item; });
    }

    void pend(int line, std::function<TypeRef&()> ref) {
        pending_.push_back({line, std::move(ref)});
    }

    // Settles the kind of every named reference, then checks what needs all kinds known.
    void resolveTypes() {
        // The keys view names held by the unit's heap objects, which do not move. No name can
        // occur twice, as newTypeName refuses a second declaration of any category.
        std::unordered_map<std::string_view, TypeCategory> categories;
        for (const auto& c : unit_->classes) categories.emplace(c->name, TypeCategory::Class);
        for (const auto& e : unit_->enums) categories.emplace(e->name, TypeCategory::Enum);
        for (const auto& a : unit_->arrays) categories.emplace(a->name, TypeCategory::Array);
        for (const auto& t : unit_->texts) categories.emplace(t->name, TypeCategory::Text);
        // Elements copied by "like" are not in pending_. Their kind came from the model, and they
        // need only a name, which must belong to a type of the same category.
        settleLikeRefs();
        for (const PendingRef& p : pending_) {
            TypeRef& ref = p.ref();
            // Built-in types and the missing result of a procedure have no name and need no
            // lookup.
            if (ref.name.empty()) continue;
            auto it = categories.find(ref.name);
            // Reports the line that used the name, not the end of the file where the failure is
            // found.
            if (it == categories.end()) throw Fault{p.line, cat({"unknown type ", ref.name})};
            ref.kind = kindOf(it->second);
        }
        for (const auto& [e, line] : enumLines_) {
            if (e->values.empty())
                throw Fault{line, cat({"enumeration ", e->name, " has no values"})};
        }
        // Runs after the loop over pending_, because until then a named type still has its
        // placeholder kind and a genuine array would be refused.
        for (const ItemLine& item : itemLines_) {
            const web::soap::PropDesc& p = item.cls->props[item.prop];
            if (p.type.kind != ValueKind::Array) {
                throw Fault{item.line, cat({"item name given for ", item.cls->name, ".", p.name,
                                            ", which is not an array"})};
            }
        }
    }

    // An element copied from a class of an earlier unit whose type is named there.
    struct LikeRef {
        int line;
        ClassDesc* cls;
        std::size_t prop;
        // Points into an earlier unit, which must therefore outlive the parse.
        const web::soap::TypeDesc* modelType;  // the element's type in the earlier unit
        std::string modelClass;
    };

    // Each copied element's type becomes this unit's field class, enumeration, array or text of
    // the model type's namespace and XML name.
    void settleLikeRefs() {
        std::unordered_map<std::string, std::vector<const web::soap::TypeDesc*>> byIdentity;
        auto add = [&](const web::soap::TypeDesc& t) {
            // The line feed keeps the two parts of the key apart. Text read from a description
            // cannot contain one, so "ab" with "c" does not collide with "a" with "bc".
            byIdentity[cat({t.ns, "\n", t.wireName()})].push_back(&t);
        };
        for (const auto& c : unit_->classes) {
            // An alias has the namespace and wire name of its base, so adding it would make every
            // lookup of that base ambiguous.
            if (c->base.empty()) add(*c);
        }
        for (const auto& e : unit_->enums) add(*e);
        for (const auto& a : unit_->arrays) add(*a);
        for (const auto& t : unit_->texts) add(*t);
        for (const LikeRef& r : likeRefs_) {
            const web::soap::TypeDesc& m = *r.modelType;
            web::soap::PropDesc& p = r.cls->props[r.prop];
            const auto it = byIdentity.find(cat({m.ns, "\n", m.wireName()}));
            std::vector<const web::soap::TypeDesc*> found;
            if (it != byIdentity.end()) {
                for (const web::soap::TypeDesc* t : it->second) {
                    // Types of different categories may share a namespace and XML name; only those
                    // of the model type's category are candidates.
                    if (t->category == m.category) found.push_back(t);
                }
            }
            // Exactly one match is required. With two classes of the same identity in this unit
            // there is no ground for choosing, so that is an error just like finding none.
            if (found.size() != 1) {
                throw Fault{r.line, cat({r.cls->name, ".", p.name, " (like ", r.modelClass,
                                         "): ", found.empty() ? "no" : "more than one",
                                         " type of the unit is \"", m.wireName(), "\" in ", m.ns})};
            }
            // The unit's own name replaces the one copied from the model: an element typed TAddr
            // there may become TAddress here if both have the same namespace and wire name.
            p.type.name = found.front()->name;
        }
    }

    struct ItemLine {
        int line;
        const ClassDesc* cls;
        std::size_t prop;
    };

    std::unique_ptr<UnitDesc> unit_;
    bool haveUnit_ = false;
    Block block_ = Block::None;
    // Counts the batches seen so far; 0 means none yet, and then no type may be declared.
    int batch_ = 0;
    ReturnRule returns_;
    std::unordered_map<std::string, int> declared_;  // type name -> line
    // Points at classes owned by unit_, aliases included, for finding the base of an alias.
    std::unordered_map<std::string, const ClassDesc*> classes_;
    std::vector<PendingRef> pending_;
    std::vector<std::pair<const EnumDesc*, int>> enumLines_;
    std::vector<ItemLine> itemLines_;
    std::vector<LikeRef> likeRefs_;
    std::span<const UnitDesc* const> earlier_;
    std::unordered_set<std::string> propNames_;  // elements of the class being read
};

}  // namespace

// The file name is used only in the error, and nothing is read from disk. Only a Fault becomes an
// error result; other exceptions, such as running out of memory, pass through to the caller.
DescriptionResult parseDescription(std::string_view fileName, std::string_view text,
                                   std::span<const UnitDesc* const> earlier) {
    DescriptionResult result;
    try {
        // If read throws, the assignment does not take place and the half-built unit is destroyed
        // with the temporary reader.
        result.unit = Reader(earlier).read(text);
    } catch (const Fault& f) {
        result.error = DescriptionError{std::string(fileName), f.line, f.message};
    }
    return result;
}

}  // namespace soap
