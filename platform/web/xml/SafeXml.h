// Parsing XML that comes from outside: answers of services, XML documents inside them.
//
// The parser loads no DTD, resolves no external entity, opens no network connection and
// refuses any document that declares a document type (SOAP messages never carry one), so
// neither local files nor entity expansion can be smuggled in. Size, nesting and the attributes
// of one element are capped, the last before parsing (see Prescan.h).
// Errors are returned, never thrown, and carry the line where they were found.
#pragma once

#include <libxml/tree.h>

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace web::xml {

struct Limits {
    std::size_t maxBytes = 32u * 1024u * 1024u;  // whole document
    int maxDepth = 128;                          // element nesting
    std::size_t maxAttributes = 1000;            // attributes of one element
};

struct DocFree {
    void operator()(xmlDoc* doc) const { xmlFreeDoc(doc); }
};
using DocPtr = std::unique_ptr<xmlDoc, DocFree>;

struct ParseResult {
    DocPtr doc;         // set on success
    std::string error;  // set on failure
    int line = 0;       // line of the error, 0 when unknown
    bool ok() const { return doc != nullptr; }
};

// Parses `text` under `limits`. A text whose XML declaration names no encoding is read in
// `encoding` when that is given (a charset sent beside the text), else as UTF-8.
ParseResult parse(std::string_view text, const Limits& limits = {}, std::string_view encoding = {});

// The element children of `node`, in order (text, comments and others skipped).
xmlNode* firstElement(xmlNode* node);
xmlNode* nextElement(xmlNode* node);
// Local name and namespace URI of an element (the URI is empty when unqualified).
std::string_view localName(const xmlNode* node);
std::string_view namespaceUri(const xmlNode* node);
// Concatenated text and CDATA content of the direct children of `node`.
std::string textOf(const xmlNode* node);
// The value of attribute `name` in namespace `nsUri`, or nullptr-equivalent false.
bool attribute(const xmlNode* node, const char* name, std::string_view nsUri, std::string& out);
// Serialises `node` with its subtree (namespaces in scope declared on it).
std::string serialize(xmlNode* node);

}  // namespace web::xml
