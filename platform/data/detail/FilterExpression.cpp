/*
 * Compiles a filter text into a tree of nodes and evaluates that tree against rows. Parser reads
 * one token ahead and has one method per precedence level: parseOr() calls parseAnd(), that calls
 * parseNot(), and that calls parsePrimary(), which returns to parseOr() for parentheses. Field
 * names become indexes during parsing, so rows passed to matches() must keep the field order the
 * resolver used. Syntax errors and unknown fields surface in the constructor, by an exception.
 */
#include "platform/data/detail/FilterExpression.h"

#include <cctype>
#include <charconv>

#include "platform/data/Error.h"
#include "platform/data/detail/Text.h"

namespace data::detail {

// And, Or and Not use the child nodes, Not just the left one; the comparing kinds use the
// operands. An index of -1 means the constant of that side applies.
struct FilterExpression::Node {
    enum class Kind { Or, And, Not, Compare, IsNull, IsNotNull } kind;
    std::unique_ptr<Node> left, right;
    // Compare / IsNull operands: a field index or a constant.
    int leftField = -1, rightField = -1;
    Variant leftConst, rightConst;
    std::string op;
};

namespace {

struct Token {
    enum class Kind { End, Name, Text, Number, Op, LParen, RParen } kind = Kind::End;
    std::string text;
    std::size_t pos = 0;
};

class Parser {
  public:
    Parser(std::string_view src, const FilterExpression::Resolver& resolve)
        : src_(src), resolve_(resolve) {
        // Loads the first token, since the parse methods expect tok_ to hold the next unread one.
        advance();
    }

    std::unique_ptr<FilterExpression::Node> parse() {
        auto node = parseOr();
        // Without this check, trailing input such as the B in "A = 1 B" would be dropped silently.
        if (tok_.kind != Token::Kind::End) fail("unexpected '" + tok_.text + "'");
        return node;
    }

  private:
    using Node = FilterExpression::Node;

    [[noreturn]] void fail(const std::string& what) const {
        throw Error("filter expression, position " + std::to_string(tok_.pos + 1) + ": " + what);
    }

    // Does not tell a bracketed name from a bare one; callers test quotedName_ where [OR] must
    // stay a field name.
    bool keyword(const char* word) const {
        return tok_.kind == Token::Kind::Name && iequals(tok_.text, word);
    }

    void advance() {
        while (pos_ < src_.size() && std::isspace(static_cast<unsigned char>(src_[pos_]))) ++pos_;
        tok_ = Token{};
        tok_.pos = pos_;
        if (pos_ >= src_.size()) return;
        const char c = src_[pos_];
        if (c == '(' || c == ')') {
            tok_.kind = c == '(' ? Token::Kind::LParen : Token::Kind::RParen;
            tok_.text = std::string(1, c);
            ++pos_;
        } else if (c == '\'') {
            tok_.kind = Token::Kind::Text;
            ++pos_;
            for (;;) {
                // tok_.pos still marks the opening quote, so that is the position the message
                // gives.
                if (pos_ >= src_.size()) fail("unterminated text");
                if (src_[pos_] == '\'') {
                    if (pos_ + 1 < src_.size() && src_[pos_ + 1] == '\'') {
                        tok_.text += '\'';
                        pos_ += 2;
                        continue;
                    }
                    ++pos_;
                    break;
                }
                tok_.text += src_[pos_++];
            }
        } else if (c == '[') {
            const auto end = src_.find(']', pos_);
            if (end == std::string_view::npos) fail("unterminated field name");
            tok_.kind = Token::Kind::Name;
            tok_.text = std::string(src_.substr(pos_ + 1, end - pos_ - 1));
            tok_.pos = pos_;
            pos_ = end + 1;
            // Returns at once, because the end of the method clears this flag for the other
            // tokens.
            quotedName_ = true;
            return;
        } else if (std::isdigit(static_cast<unsigned char>(c)) || c == '.' ||
                   (c == '-' && pos_ + 1 < src_.size() &&
                    std::isdigit(static_cast<unsigned char>(src_[pos_ + 1])))) {
            // Takes digits and points loosely: "1.2.3" becomes one token, which operand() then
            // rejects. A minus belongs to the number only when a digit follows it directly.
            tok_.kind = Token::Kind::Number;
            std::size_t start = pos_++;
            while (pos_ < src_.size() &&
                   (std::isdigit(static_cast<unsigned char>(src_[pos_])) || src_[pos_] == '.'))
                ++pos_;
            tok_.text = std::string(src_.substr(start, pos_ - start));
        } else if (std::isalpha(static_cast<unsigned char>(c)) || c == '_' ||
                   static_cast<unsigned char>(c) >= 0x80) {
            // Bytes from 0x80 up count as letters, so UTF-8 names work unbracketed; names with
            // blanks or signs such as '$' need brackets.
            tok_.kind = Token::Kind::Name;
            std::size_t start = pos_;
            while (pos_ < src_.size() &&
                   (std::isalnum(static_cast<unsigned char>(src_[pos_])) || src_[pos_] == '_' ||
                    static_cast<unsigned char>(src_[pos_]) >= 0x80))
                ++pos_;
            tok_.text = std::string(src_.substr(start, pos_ - start));
        } else {
            // The two-character operators stand first, or "<=" would be read as "<" followed by a
            // stray "=".
            static const char* ops[] = {"<>", "!=", "<=", ">=", "=", "<", ">"};
            for (const char* op : ops) {
                if (src_.substr(pos_).starts_with(op)) {
                    tok_.kind = Token::Kind::Op;
                    tok_.text = op;
                    pos_ += std::string_view(op).size();
                    break;
                }
            }
            if (tok_.kind == Token::Kind::End)
                fail(std::string("unexpected character '") + c + "'");
            // One spelling is kept, so evaluate() has no "!=" to handle.
            if (tok_.text == "!=") tok_.text = "<>";
        }
        quotedName_ = false;
    }

    std::unique_ptr<Node> binary(Node::Kind kind, std::unique_ptr<Node> l,
                                 std::unique_ptr<Node> r) {
        auto n = std::make_unique<Node>();
        n->kind = kind;
        n->left = std::move(l);
        n->right = std::move(r);
        return n;
    }

    std::unique_ptr<Node> parseOr() {
        auto left = parseAnd();
        while (keyword("OR") && !quotedName_) {
            advance();
            // AND binds tighter because each side is a full parseAnd(): "A=1 OR B=2 AND C=3"
            // becomes Or(A=1, And(B=2, C=3)).
            left = binary(Node::Kind::Or, std::move(left), parseAnd());
        }
        return left;
    }

    std::unique_ptr<Node> parseAnd() {
        auto left = parseNot();
        while (keyword("AND") && !quotedName_) {
            advance();
            left = binary(Node::Kind::And, std::move(left), parseNot());
        }
        return left;
    }

    std::unique_ptr<Node> parseNot() {
        if (keyword("NOT") && !quotedName_) {
            advance();
            // NOT covers the comparison after it but stops before AND, so "NOT A=1 AND B=2"
            // negates just A=1.
            return binary(Node::Kind::Not, parseNot(), nullptr);
        }
        return parsePrimary();
    }

    // Reads an operand: sets either the field index or the constant.
    void operand(int& field, Variant& constant) {
        switch (tok_.kind) {
            case Token::Kind::Name:
                if (!quotedName_ && keyword("NULL")) {
                    constant = Variant::null();
                } else {
                    field = resolve_(tok_.text);
                    if (field < 0) fail("unknown field '" + tok_.text + "'");
                }
                break;
            case Token::Kind::Text:
                constant = Variant(tok_.text);
                break;
            case Token::Kind::Number: {
                double v = 0;
                const auto r =
                    std::from_chars(tok_.text.data(), tok_.text.data() + tok_.text.size(), v);
                // Requires the whole token to be consumed; from_chars() would otherwise accept
                // "1.2" out of "1.2.3". It ignores the locale, so the decimal sign is a point.
                if (r.ec != std::errc() || r.ptr != tok_.text.data() + tok_.text.size())
                    fail("bad number '" + tok_.text + "'");
                constant = Variant(v);
                break;
            }
            default:
                fail(tok_.kind == Token::Kind::End ? "operand missing"
                                                   : "unexpected '" + tok_.text + "'");
        }
        // Moves on only after the checks, so that fail() reports the operand's own position.
        advance();
    }

    std::unique_ptr<Node> parsePrimary() {
        // Parentheses group conditions, not operands: "A = (1)" fails in operand().
        if (tok_.kind == Token::Kind::LParen) {
            advance();
            auto inner = parseOr();
            if (tok_.kind != Token::Kind::RParen) fail("')' expected");
            advance();
            return inner;
        }
        auto n = std::make_unique<Node>();
        operand(n->leftField, n->leftConst);
        if (keyword("IS") && !quotedName_) {
            advance();
            bool negate = false;
            if (keyword("NOT")) {
                negate = true;
                advance();
            }
            if (!keyword("NULL")) fail("NULL expected");
            advance();
            n->kind = negate ? Node::Kind::IsNotNull : Node::Kind::IsNull;
            return n;
        }
        // A field alone is no condition, so "A" or "A AND B=1" ends here.
        if (tok_.kind != Token::Kind::Op) fail("comparison expected");
        n->kind = Node::Kind::Compare;
        n->op = tok_.text;
        advance();
        operand(n->rightField, n->rightConst);
        return n;
    }

    std::string_view src_;
    const FilterExpression::Resolver& resolve_;
    std::size_t pos_ = 0;
    Token tok_;
    bool quotedName_ = false;
};

const Variant& side(const std::vector<Variant>& row, int field, const Variant& constant) {
    // The index is not checked against the row, which must therefore hold a value for each field
    // the expression names.
    return field >= 0 ? row[static_cast<std::size_t>(field)] : constant;
}

bool evaluate(const FilterExpression::Node& n, const std::vector<Variant>& row, bool ci,
              bool partial) {
    using Kind = FilterExpression::Node::Kind;
    switch (n.kind) {
        case Kind::Or:
            return evaluate(*n.left, row, ci, partial) || evaluate(*n.right, row, ci, partial);
        case Kind::And:
            return evaluate(*n.left, row, ci, partial) && evaluate(*n.right, row, ci, partial);
        case Kind::Not:
            // Logic is two-valued, unlike SQL: with A null, "A > 5" is false and so "NOT A > 5" is
            // true.
            return !evaluate(*n.left, row, ci, partial);
        case Kind::IsNull:
            return side(row, n.leftField, n.leftConst).isNullOrEmpty();
        case Kind::IsNotNull:
            return !side(row, n.leftField, n.leftConst).isNullOrEmpty();
        case Kind::Compare:
            break;
    }
    const Variant& a = side(row, n.leftField, n.leftConst);
    Variant b = side(row, n.rightField, n.rightConst);
    // "=" holds when both sides are null and "<>" when exactly one is, so a null A matches "A <>
    // 5". The ordering operators never match a null.
    if (a.isNullOrEmpty() || b.isNullOrEmpty()) {
        const bool both = a.isNullOrEmpty() && b.isNullOrEmpty();
        if (n.op == "=") return both;
        if (n.op == "<>") return !both;
        return false;
    }
    // Applies to "=" with the constant on the right: 'Ab*' matches "Abel", as its first two bytes
    // equal the prefix. With other operators the star is compared as an ordinary character.
    if (partial && n.op == "=" && n.rightField < 0 && b.kind() == VariantKind::Text &&
        !b.text().empty() && b.text().back() == '*') {
        const std::string prefix(b.text().substr(0, b.text().size() - 1));
        const std::string value = a.toText();
        if (value.size() < prefix.size()) return false;
        return compareVariants(Variant(value.substr(0, prefix.size())), Variant(prefix), ci) == 0;
    }
    // A text constant against a number or date field compares as that kind.
    Variant left = a;
    try {
        // Whichever side is text is converted, field or constant. Number 10 against '9' thus
        // compares as 10 > 9, where text order would put "10" first.
        if (a.kind() == VariantKind::Text && b.kind() != VariantKind::Text)
            left = Variant(a.toFloat());
        else if (b.kind() == VariantKind::Text && a.kind() != VariantKind::Text)
            b = Variant(b.toFloat());
    } catch (const Error&) {
        // Text that is no number, such as 'abc', makes toFloat() throw; both sides then compare as
        // text instead of failing the filter.
        left = Variant(a.toText());
        b = Variant(b.toText());
    }
    const int c = compareVariants(left, b, ci);
    if (n.op == "=") return c == 0;
    if (n.op == "<>") return c != 0;
    if (n.op == "<") return c < 0;
    if (n.op == ">") return c > 0;
    if (n.op == "<=") return c <= 0;
    // Only ">=" is left, as the parser lets no other operator through.
    return c >= 0;
}

}  // namespace

FilterExpression::FilterExpression(std::string_view text, const Resolver& resolve) {
    // The parser refers to `text` and `resolve` just during this call; the nodes own copies, so
    // neither has to outlive it. parse() returns a tree or throws, so root_ is never null in a
    // finished object.
    Parser parser(text, resolve);
    root_ = parser.parse();
}

// Defined here because the unique_ptr needs the complete Node to delete it, and the header only
// declares that type.
FilterExpression::~FilterExpression() = default;

bool FilterExpression::matches(const std::vector<Variant>& row, bool caseInsensitive,
                               bool partialCompare) const {
    return evaluate(*root_, row, caseInsensitive, partialCompare);
}

}  // namespace data::detail
