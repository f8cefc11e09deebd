#pragma once

// libxml2's push parsers, XML and HTML, set up for hostile input and driven by
// callbacks: no DOM is built, no network is used, no DTD or external entity is
// loaded, and an XML part that declares an entity is refused (none of the formats
// uses one, so that nothing is left to expand: "billion laughs" fails at once).

#include <span>
#include <string>
#include <string_view>
#include <vector>

struct _xmlParserCtxt;

namespace telsom::documents {

struct MarkupAttribute {
    std::string_view name; // the local name, without a prefix
    std::string_view value;
};

class MarkupHandler {
  public:
    // XML: the element's namespace URI and local name. HTML: an empty URI and the
    // lower-case name.
    virtual void Start(std::string_view uri, std::string_view name,
                       std::span<const MarkupAttribute> attributes) = 0;
    virtual void End(std::string_view uri, std::string_view name) = 0;
    // Character data, references decoded, in UTF-8; one run may come in pieces.
    virtual void Text(std::string_view text) = 0;

  protected:
    ~MarkupHandler() = default;
};

// The value of the attribute of that local name; empty when it is missing.
std::string_view FindAttribute(std::span<const MarkupAttribute> attributes, std::string_view name);

class MarkupParser final {
  public:
    enum class Syntax { Xml, Html };

    // `part` names the input in messages ("word/document.xml"). HTML input must be
    // UTF-8: it is parsed as such whatever it declares.
    MarkupParser(Syntax syntax, MarkupHandler& handler, std::string part);
    ~MarkupParser();
    MarkupParser(const MarkupParser&) = delete;
    MarkupParser& operator=(const MarkupParser&) = delete;

    // Parses the next bytes. XML that is not well-formed throws DocumentError
    // (MalformedXml) with libxml2's message; HTML is repaired as a browser would.
    void Feed(std::string_view bytes);
    // The end of the input.
    void Finish();

    // For libxml2's callbacks.
    MarkupHandler& Handler() { return handler_; }
    std::span<MarkupAttribute> Attributes(std::size_t count);
    void OnFatalError(const char* message, int line);
    void OnEntityDeclaration(const char* name);

  private:
    void Check();

    Syntax syntax_;
    MarkupHandler& handler_;
    std::string part_;
    _xmlParserCtxt* context_ = nullptr;
    std::string error_;
    bool failed_ = false;
    // Reused for every element's attributes: no allocation per element.
    std::vector<MarkupAttribute> attributes_;
};

} // namespace telsom::documents
