#pragma once

// Word (.docx, Office Open XML) documents: which parts hold the text, and the text of
// a part's paragraphs.

#include "documents/LineWriter.h"
#include "documents/MarkupParser.h"

#include <string>
#include <string_view>
#include <vector>

namespace telsom::documents {

class ZipArchive;

// What [Content_Types].xml says about a package.
struct PackageParts {
    std::string main;      // the main document part's member name; empty for none
    std::string footnotes; // empty when there are none
    std::string endnotes;
    bool spreadsheet = false;  // an Excel workbook
    bool presentation = false; // a PowerPoint presentation
};

// Parses the archive's [Content_Types].xml; nullopt-like empty parts when it has none.
// Throws DocumentError when the member is damaged or malformed.
PackageParts ReadPackageParts(const ZipArchive& archive);

// One part (main document, footnotes or endnotes): each w:p a line, w:t its text,
// w:tab a tab, w:br and w:cr line ends. Left out: w:del and w:moveFrom (tracked
// deletions and moves away), field instructions (between a field's begin and its
// separator), property elements, mc:Fallback (a copy of mc:Choice) and the
// separator notes.
class WordText final : public MarkupHandler {
  public:
    explicit WordText(LineWriter& writer) : writer_(writer) {}

    void Start(std::string_view uri, std::string_view name,
               std::span<const MarkupAttribute> attributes) override;
    void End(std::string_view uri, std::string_view name) override;
    void Text(std::string_view text) override;

  private:
    LineWriter& writer_;
    int depth_ = 0;
    int skipFrom_ = 0; // the depth of the element being left out; 0 for none
    bool inText_ = false;
    bool preserve_ = false;
    std::string text_;
    // Open fields, innermost last: true while in the instruction.
    std::vector<bool> fields_;
    int instructions_ = 0;
};

} // namespace telsom::documents
