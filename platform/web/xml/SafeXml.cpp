/*
 * Turns outside XML into a libxml2 tree, or into an error with a line, and offers small helpers to
 * walk, read and write that tree. parse runs its checks one after another (size, prescan, the
 * parse itself, document type, root element, nesting), and the first that fails ends it. The
 * helpers work on raw nodes that the document owns, so the DocPtr must outlive each node and
 * string_view taken from it.
 */
#include "platform/web/xml/SafeXml.h"

#include <libxml/parser.h>
#include <libxml/xmlsave.h>

#include <mutex>
#include <vector>

#include "platform/web/xml/Prescan.h"

namespace web::xml {

namespace {

void initOnce() {
    static std::once_flag once;
    std::call_once(once, [] { xmlInitParser(); });
}

struct CtxtFree {
    void operator()(xmlParserCtxt* c) const { xmlFreeParserCtxt(c); }
};

// libxml2 ends its messages with a newline, which is stripped here; a null message becomes
// "malformed XML".
std::string trimmed(const char* message) {
    std::string s = message != nullptr ? message : "malformed XML";
    while (!s.empty() && (s.back() == '\n' || s.back() == ' ')) s.pop_back();
    return s;
}

// Deepest element nesting, walked without recursion; stops counting past `limit`.
bool deeperThan(xmlNode* root, int limit, int& line) {
    struct Frame {
        xmlNode* node;
        int depth;
    };
    // The stack lives on the heap, so a deep tree cannot exhaust the call stack. With limit 2, the
    // root at 1 and its child at 2 pass, while a grandchild is pushed at 3, popped and reported
    // with its line.
    std::vector<Frame> stack{{root, 1}};
    while (!stack.empty()) {
        Frame f = stack.back();
        stack.pop_back();
        if (f.depth > limit) {
            line = static_cast<int>(xmlGetLineNo(f.node));
            return true;
        }
        for (xmlNode* c = f.node->children; c != nullptr; c = c->next) {
            if (c->type == XML_ELEMENT_NODE) stack.push_back({c, f.depth + 1});
        }
    }
    return false;
}

// Whether `text` opens with an XML declaration that names its encoding.
bool declaresEncoding(std::string_view text) {
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    if (!text.starts_with("<?xml")) return false;
    // Only the part before the first "?>" is searched, so an attribute called encoding further
    // down does not count as a declaration.
    const std::size_t end = text.find("?>");
    return end != std::string_view::npos &&
           text.substr(0, end).find("encoding") != std::string_view::npos;
}

}  // namespace

ParseResult parse(std::string_view text, const Limits& limits, std::string_view encoding) {
    initOnce();
    ParseResult r;
    if (text.size() > limits.maxBytes) {
        r.error = "document of " + std::to_string(text.size()) + " bytes exceeds the limit of " +
                  std::to_string(limits.maxBytes) + " bytes";
        return r;
    }
    if (auto refusal = prescan(text, encoding, limits.maxAttributes)) {
        r.error = std::move(refusal->error);
        r.line = refusal->line;
        return r;
    }
    std::unique_ptr<xmlParserCtxt, CtxtFree> ctxt(xmlNewParserCtxt());
    if (!ctxt) {
        r.error = "out of memory";
        return r;
    }
    // No NOENT (no entity substitution), no DTDLOAD/DTDATTR, no HUGE (libxml2 keeps its own caps
    // on text nodes and nesting), no network.
    const int options =
        XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_NOCDATA;
    // The declaration's encoding rules; without one, the caller's (else libxml2's UTF-8).
    const std::string fallback(encoding);
    // An encoding handed to libxml2 overrides the declared one, so it is passed only when none is
    // declared. fallback supplies the terminating zero that a string_view does not promise.
    const char* given = !fallback.empty() && !declaresEncoding(text) ? fallback.c_str() : nullptr;
    xmlDoc* doc = xmlCtxtReadMemory(ctxt.get(), text.data(), static_cast<int>(text.size()), nullptr,
                                    given, options);
    // Owns the tree from here on, so each early return below frees it.
    DocPtr owned(doc);
    if (!ctxt->wellFormed || doc == nullptr) {
        // The error belongs to the context, so its text is copied into r before ctxt is destroyed.
        const xmlError* e = xmlCtxtGetLastError(ctxt.get());
        r.error = trimmed(e != nullptr ? e->message : nullptr);
        r.line = e != nullptr ? e->line : 0;
        return r;
    }
    if (doc->intSubset != nullptr || doc->extSubset != nullptr) {
        r.error = "document type declarations are not accepted";
        r.line = doc->intSubset != nullptr
                     ? static_cast<int>(xmlGetLineNo(reinterpret_cast<xmlNode*>(doc->intSubset)))
                     : 1;
        if (r.line <= 0) r.line = 1;
        return r;
    }
    xmlNode* root = xmlDocGetRootElement(doc);
    if (root == nullptr) {
        r.error = "document has no element";
        return r;
    }
    int line = 0;
    if (deeperThan(root, limits.maxDepth, line)) {
        r.error = "elements nested deeper than " + std::to_string(limits.maxDepth) + " levels";
        r.line = line;
        return r;
    }
    // Handed over only after the last check, so ok() is true for accepted documents alone.
    r.doc = std::move(owned);
    return r;
}

// A null node is accepted here and gives null, but nextElement needs a real one. To visit all
// child elements, start with firstElement(parent) and call nextElement(child) until it gives null.
xmlNode* firstElement(xmlNode* node) {
    xmlNode* c = node != nullptr ? node->children : nullptr;
    while (c != nullptr && c->type != XML_ELEMENT_NODE) c = c->next;
    return c;
}

xmlNode* nextElement(xmlNode* node) {
    xmlNode* c = node->next;
    while (c != nullptr && c->type != XML_ELEMENT_NODE) c = c->next;
    return c;
}

std::string_view localName(const xmlNode* node) {
    return reinterpret_cast<const char*>(node->name);
}

std::string_view namespaceUri(const xmlNode* node) {
    return node->ns != nullptr && node->ns->href != nullptr
               ? std::string_view(reinterpret_cast<const char*>(node->ns->href))
               : std::string_view();
}

// Text inside child elements is left out: an element holding x, a child element with y, then z
// gives "xz". Trees from parse hold CDATA as plain text nodes already (XML_PARSE_NOCDATA).
std::string textOf(const xmlNode* node) {
    std::string out;
    for (const xmlNode* c = node->children; c != nullptr; c = c->next) {
        if ((c->type == XML_TEXT_NODE || c->type == XML_CDATA_SECTION_NODE) &&
            c->content != nullptr) {
            out += reinterpret_cast<const char*>(c->content);
        }
    }
    return out;
}

// out is written only on a match. An attribute that is present but empty gives true and an empty
// out, which sets it apart from a missing one.
bool attribute(const xmlNode* node, const char* name, std::string_view nsUri, std::string& out) {
    for (const xmlAttr* a = node->properties; a != nullptr; a = a->next) {
        if (std::string_view(reinterpret_cast<const char*>(a->name)) != name) continue;
        const std::string_view uri =
            a->ns != nullptr && a->ns->href != nullptr
                ? std::string_view(reinterpret_cast<const char*>(a->ns->href))
                : std::string_view();
        // An attribute without a prefix has no namespace, even under a default one, so it is found
        // with an empty nsUri.
        if (uri != nsUri) continue;
        out.clear();
        for (const xmlNode* c = a->children; c != nullptr; c = c->next) {
            if (c->content != nullptr) out += reinterpret_cast<const char*>(c->content);
        }
        return true;
    }
    return false;
}

std::string serialize(xmlNode* node) {
    // A copy in a document of its own carries the declarations of the namespaces it uses.
    DocPtr doc(xmlNewDoc(reinterpret_cast<const xmlChar*>("1.0")));
    xmlNode* copy = doc ? xmlDocCopyNode(node, doc.get(), 1) : nullptr;
    if (copy == nullptr) return {};
    xmlDocSetRootElement(doc.get(), copy);
    xmlBuffer* buf = xmlBufferCreate();
    if (buf == nullptr) return {};
    xmlSaveCtxt* save = xmlSaveToBuffer(buf, "UTF-8", XML_SAVE_NO_DECL);
    std::string out;
    if (save != nullptr) {
        xmlSaveTree(save, copy);
        // Closing flushes the output into buf, so it must come before the buffer is read.
        xmlSaveClose(save);
        out.assign(reinterpret_cast<const char*>(xmlBufferContent(buf)),
                   static_cast<std::size_t>(xmlBufferLength(buf)));
    }
    xmlBufferFree(buf);
    return out;
}

}  // namespace web::xml
