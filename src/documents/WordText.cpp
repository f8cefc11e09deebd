/*
 * Finds a package's text parts and turns the WordprocessingML events of one part into lines.
 * ReadPackageParts runs a small handler over the content types; WordText handles a part's own XML.
 * Three states decide what WordText writes: skipFrom_ leaves out a whole subtree until the element
 * at that depth ends, instructions_ counts the open fields still in their instruction, and inText_
 * limits character data to w:t. The text of a w:t is gathered in text_ and written at its end.
 */
#include "documents/WordText.h"

#include "documents/ZipArchive.h"

#include <algorithm>
#include <array>

namespace telsom::documents {
namespace {

constexpr std::string_view kWordMain =
    "http://schemas.openxmlformats.org/wordprocessingml/2006/main";
constexpr std::string_view kWordStrict = "http://purl.oclc.org/ooxml/wordprocessingml/main";
constexpr std::string_view kCompatibility =
    "http://schemas.openxmlformats.org/markup-compatibility/2006";

// [Content_Types].xml is a list of short entries: a few KiB, 1 MiB at most.
constexpr std::uint64_t kMaxContentTypesBytes = 1 << 20;

// w: elements whose whole content is left out (sorted).
constexpr std::array<std::string_view, 16> kLeftOut = {
    "del",  "delInstrText",   "delText", "endnotePr", "footnotePr", "instrText", "moveFrom",
    "pPr",  "pPrChange",      "rPr",     "rPrChange", "sectPr",     "tblPr",     "tcPr",
    "trPr", "trackRevisions",
};
// The lookup is a binary search, so a name out of order stops the build. So does an array size
// larger than the list, which leaves empty names at the end.
static_assert(std::is_sorted(kLeftOut.begin(), kLeftOut.end()));

bool IsWord(std::string_view uri) {
    return uri == kWordMain || uri == kWordStrict;
}

bool IsXmlBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

class ContentTypes final : public MarkupHandler {
  public:
    PackageParts parts;

    void Start(std::string_view /*uri*/, std::string_view name,
               std::span<const MarkupAttribute> attributes) override {
        // Default entries, which give types by file extension, are passed over: an Override names
        // a single part.
        if (name != "Override") return;
        std::string_view part = FindAttribute(attributes, "PartName");
        const std::string_view type = FindAttribute(attributes, "ContentType");
        // Part names start at the package root and zip member names do not: "/word/document.xml"
        // becomes "word/document.xml".
        if (part.starts_with('/')) part.remove_prefix(1);
        if (type.ends_with("wordprocessingml.document.main+xml") ||
            type.ends_with("wordprocessingml.template.main+xml") ||
            type == "application/vnd.ms-word.document.macroEnabled.main+xml" ||
            type == "application/vnd.ms-word.template.macroEnabledTemplate.main+xml") {
            // The first main part wins, while a later footnotes or endnotes entry replaces an
            // earlier one.
            if (parts.main.empty()) parts.main = part;
        } else if (type.ends_with("wordprocessingml.footnotes+xml")) {
            parts.footnotes = part;
        } else if (type.ends_with("wordprocessingml.endnotes+xml")) {
            parts.endnotes = part;
        } else if (type.find("spreadsheetml") != std::string_view::npos ||
                   type.find("ms-excel") != std::string_view::npos) {
            parts.spreadsheet = true;
        } else if (type.find("presentationml") != std::string_view::npos ||
                   type.find("ms-powerpoint") != std::string_view::npos) {
            parts.presentation = true;
        }
    }
    void End(std::string_view, std::string_view) override {}
    void Text(std::string_view) override {}
};

} // namespace

PackageParts ReadPackageParts(const ZipArchive& archive) {
    const auto index = archive.Find("[Content_Types].xml");
    if (!index) return {};
    const std::string bytes = archive.ReadMember(*index, kMaxContentTypesBytes);
    ContentTypes types;
    MarkupParser parser(MarkupParser::Syntax::Xml, types, "[Content_Types].xml");
    parser.Feed(bytes);
    parser.Finish();
    return types.parts;
}

void WordText::Start(std::string_view uri, std::string_view name,
                     std::span<const MarkupAttribute> attributes) {
    ++depth_;
    if (skipFrom_ != 0) return;
    if (uri == kCompatibility && name == "Fallback") {
        skipFrom_ = depth_;
        return;
    }
    if (!IsWord(uri)) return;
    if (std::binary_search(kLeftOut.begin(), kLeftOut.end(), name)) {
        // Skipping pPr also keeps the w:tab elements of its tab stops from being written as tabs.
        skipFrom_ = depth_;
    } else if (name == "t") {
        inText_ = true;
        preserve_ = FindAttribute(attributes, "space") == "preserve";
        text_.clear();
    } else if (name == "tab" || name == "ptab") {
        if (instructions_ == 0) writer_.Literal("\t");
    } else if (name == "br" || name == "cr") {
        if (instructions_ == 0) writer_.EndLine();
    } else if (name == "noBreakHyphen") {
        if (instructions_ == 0) writer_.Literal("-");
    } else if (name == "fldChar") {
        const std::string_view type = FindAttribute(attributes, "fldCharType");
        if (type == "begin") {
            // For a field inside another's instruction the count runs: outer begin 1, inner begin
            // 2, inner separate 1, so the inner result is still left out, inner end 1, outer
            // separate 0, and the outer result is written.
            fields_.push_back(true);
            ++instructions_;
        } else if (type == "separate") {
            if (!fields_.empty() && fields_.back()) {
                fields_.back() = false;
                --instructions_;
            }
        } else if (type == "end" && !fields_.empty()) {
            // A field without a separator ends while still in its instruction; its count has to go
            // with it, or the text after it would be dropped.
            if (fields_.back()) --instructions_;
            fields_.pop_back();
        }
    } else if (name == "footnote" || name == "endnote") {
        // The separator lines and continuation notices that Word keeps as notes.
        const std::string_view type = FindAttribute(attributes, "type");
        if (!type.empty() && type != "normal") skipFrom_ = depth_;
    }
}

void WordText::End(std::string_view uri, std::string_view name) {
    if (skipFrom_ != 0) {
        if (depth_ == skipFrom_) skipFrom_ = 0;
        --depth_;
        return;
    }
    --depth_;
    if (!IsWord(uri)) return;
    if (name == "t") {
        inText_ = false;
        if (instructions_ != 0) return;
        // Trimmed only now: the text may have come in pieces, and a blank at the edge of a piece
        // can lie inside the run.
        std::string_view text = text_;
        // Without xml:space="preserve", blanks around a run's text do not count.
        if (!preserve_) {
            while (!text.empty() && IsXmlBlank(text.front()))
                text.remove_prefix(1);
            while (!text.empty() && IsXmlBlank(text.back()))
                text.remove_suffix(1);
        }
        // Literal, not Collapsible, so that blanks within the run stay as they are.
        writer_.Literal(text);
    } else if (name == "p") {
        writer_.EndLine();
    }
}

void WordText::Text(std::string_view text) {
    if (inText_ && skipFrom_ == 0) text_.append(text);
}

} // namespace telsom::documents
