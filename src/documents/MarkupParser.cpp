/*
 * Drives libxml2's push parsers and turns their C callbacks into MarkupHandler calls. Feed pushes
 * bytes in; libxml2 calls the free functions below with the MarkupParser as user data, and they
 * pass names, attributes and text on as views into libxml2's memory, which a handler must copy to
 * keep. XML errors are recorded during the callback, and Check throws them once libxml2 has
 * returned, so that this DocumentError does not unwind through C frames. Finish must follow the
 * last Feed, since libxml2 may hold input back until it knows that no more comes.
 */
#include "documents/MarkupParser.h"

#include "documents/DocumentError.h"

#include <libxml/HTMLparser.h>
#include <libxml/parser.h>
#include <libxml/parserInternals.h>
#include <libxml/xmlerror.h>

#include <algorithm>

namespace telsom::documents {
namespace {

// Null becomes an empty view, as for an element without a namespace or an HTML attribute without a
// value.
std::string_view View(const xmlChar* text) {
    return text ? std::string_view(reinterpret_cast<const char*>(text)) : std::string_view();
}

MarkupParser& Parser(void* user) {
    return *static_cast<MarkupParser*>(user);
}

void StartElementNs(void* user, const xmlChar* localName, const xmlChar* /*prefix*/,
                    const xmlChar* uri, int /*namespaceCount*/, const xmlChar** /*namespaces*/,
                    int attributeCount, int /*defaultedCount*/, const xmlChar** attributes) {
    MarkupParser& parser = Parser(user);
    const auto list = parser.Attributes(static_cast<std::size_t>(attributeCount));
    // Five pointers an attribute: local name, prefix, URI, value, end of the value.
    for (std::size_t i = 0; i < list.size(); ++i) {
        const xmlChar* const* a = attributes + 5 * i;
        // The value is not NUL-terminated: it ends at a[4], so its length is the difference of the
        // two pointers.
        list[i] = {View(a[0]), std::string_view(reinterpret_cast<const char*>(a[3]),
                                                static_cast<std::size_t>(a[4] - a[3]))};
    }
    parser.Handler().Start(View(uri), View(localName), list);
}

void EndElementNs(void* user, const xmlChar* localName, const xmlChar* /*prefix*/,
                  const xmlChar* uri) {
    Parser(user).Handler().End(View(uri), View(localName));
}

void StartHtmlElement(void* user, const xmlChar* name, const xmlChar** attributes) {
    MarkupParser& parser = Parser(user);
    std::size_t count = 0;
    // Names and values alternate up to a null name, and the array itself is null for an element
    // without attributes. {"id", "x", "hidden", null, null} counts 2, the second with an empty
    // value.
    while (attributes && attributes[2 * count])
        ++count;
    const auto list = parser.Attributes(count);
    for (std::size_t i = 0; i < count; ++i)
        list[i] = {View(attributes[2 * i]), View(attributes[2 * i + 1])};
    parser.Handler().Start({}, View(name), list);
}

void EndHtmlElement(void* user, const xmlChar* name) {
    Parser(user).Handler().End({}, View(name));
}

void Characters(void* user, const xmlChar* text, int length) {
    Parser(user).Handler().Text(
        std::string_view(reinterpret_cast<const char*>(text), static_cast<std::size_t>(length)));
}

void EntityDeclaration(void* user, const xmlChar* name, int /*type*/, const xmlChar* /*publicId*/,
                       const xmlChar* /*systemId*/, xmlChar* /*content*/) {
    Parser(user).OnEntityDeclaration(reinterpret_cast<const char*>(name));
}

void XmlError(void* user, xmlErrorPtr error) {
    if (error && error->level == XML_ERR_FATAL)
        Parser(user).OnFatalError(error->message, error->line);
}

void IgnoreError(void* /*user*/, xmlErrorPtr /*error*/) {}

void InitLibxml() {
    // Once per process, before the first parser: libxml2's own tables.
    static const bool done = [] {
        xmlInitParser();
        return true;
    }();
    (void)done;
}

} // namespace

std::string_view FindAttribute(std::span<const MarkupAttribute> attributes, std::string_view name) {
    for (const MarkupAttribute& a : attributes)
        if (a.name == name) return a.value;
    return {};
}

MarkupParser::MarkupParser(Syntax syntax, MarkupHandler& handler, std::string part)
    : syntax_(syntax), handler_(handler), part_(std::move(part)) {
    InitLibxml();
    // Only these callbacks: the defaults would build a tree and resolve entities and
    // subsets, and they take the parser, not `this`, as their first argument.
    xmlSAXHandler sax{};
    // Without this magic number libxml2 takes the handler for SAX1 and calls neither the namespace
    // callbacks nor serror.
    sax.initialized = XML_SAX2_MAGIC;
    sax.characters = Characters;
    if (syntax_ == Syntax::Xml) {
        sax.startElementNs = StartElementNs;
        sax.endElementNs = EndElementNs;
        sax.cdataBlock = Characters;
        sax.entityDecl = EntityDeclaration;
        sax.serror = XmlError;
        context_ = xmlCreatePushParserCtxt(&sax, this, nullptr, 0, part_.c_str());
        if (context_)
            xmlCtxtUseOptions(context_, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    } else {
        sax.startElement = StartHtmlElement;
        sax.endElement = EndHtmlElement;
        // Blanks between blocks are text too; the line writer drops what a browser
        // would not show.
        sax.ignorableWhitespace = Characters;
        sax.serror = IgnoreError;
        context_ =
            htmlCreatePushParserCtxt(&sax, this, nullptr, 0, part_.c_str(), XML_CHAR_ENCODING_UTF8);
        if (context_) {
            // IGNORE_ENC: a meta charset must not switch the decoding, since the
            // caller has converted the bytes to UTF-8 already.
            htmlCtxtUseOptions(context_, HTML_PARSE_RECOVER | HTML_PARSE_NONET |
                                             HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING |
                                             HTML_PARSE_IGNORE_ENC);
        }
    }
    if (!context_) throw std::bad_alloc();
}

MarkupParser::~MarkupParser() {
    // Freeing the context leaves a document that hangs on it to the caller, so the document goes
    // first.
    if (context_->myDoc) xmlFreeDoc(context_->myDoc);
    if (syntax_ == Syntax::Xml)
        xmlFreeParserCtxt(context_);
    else
        htmlFreeParserCtxt(context_);
}

std::span<MarkupAttribute> MarkupParser::Attributes(std::size_t count) {
    // Grows and never shrinks: after an element with 5 attributes, one with 2 gets the first 2 of
    // 5 slots. The next call reuses them, so a span holds only until the next element starts.
    if (attributes_.size() < count) attributes_.resize(count);
    return {attributes_.data(), count};
}

void MarkupParser::OnFatalError(const char* message, int line) {
    // The first error is kept, since later ones are often its consequences.
    if (failed_) return;
    failed_ = true;
    std::string text = message ? message : "unknown error";
    while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
        text.pop_back();
    error_ = "line " + std::to_string(line) + ": " + text;
}

void MarkupParser::OnEntityDeclaration(const char* name) {
    if (!failed_) {
        failed_ = true;
        error_ = "line " + std::to_string(xmlSAX2GetLineNumber(context_)) +
                 ": declares the entity \"" + std::string(name ? name : "") +
                 "\"; entities are not accepted";
    }
    // Nothing after the declaration is parsed, so no reference to the entity is reached; Check
    // throws when xmlParseChunk has returned.
    xmlStopParser(context_);
}

void MarkupParser::Check() {
    if (syntax_ == Syntax::Html) return;
    // Both are asked: failed_ covers a refused entity, whose declaration is well-formed XML, and
    // wellFormed an error that came without a fatal report.
    if (!failed_ && context_->wellFormed) return;
    if (error_.empty()) error_ = "not well-formed";
    throw DocumentError(DocumentErrorKind::MalformedXml,
                        "Malformed XML in " + part_ + ", " + error_);
}

void MarkupParser::Feed(std::string_view bytes) {
    // libxml2 takes an int: feed large inputs in pieces.
    constexpr std::size_t kPiece = std::size_t{1} << 20;
    while (!bytes.empty()) {
        const std::size_t n = std::min(bytes.size(), kPiece);
        if (syntax_ == Syntax::Xml)
            xmlParseChunk(context_, bytes.data(), static_cast<int>(n), 0);
        else
            htmlParseChunk(context_, bytes.data(), static_cast<int>(n), 0);
        // Checked after each piece, so that broken XML throws early and the rest is not parsed.
        // Input of 2.5 MiB goes in as 1, 1 and 0.5 MiB.
        Check();
        bytes.remove_prefix(n);
    }
}

// The terminating flag makes libxml2 process what it held back and, for XML, report elements still
// open, so that a truncated part fails here.
void MarkupParser::Finish() {
    if (syntax_ == Syntax::Xml)
        xmlParseChunk(context_, nullptr, 0, 1);
    else
        htmlParseChunk(context_, nullptr, 0, 1);
    Check();
}

} // namespace telsom::documents
