// The text rules of each format, on small documents written inline: what counts,
// what is left out, where lines end.

#include "DocumentTesting.h"

#include "documents/EpubPackage.h"

#include <gtest/gtest.h>

#include <string>

namespace telsom::test {
namespace {

using documents::DocumentKind;

// Runs small inline documents through DocumentText and compares the whole extracted text with the
// expected UTF-8. Rows of name, markup and text feed three parameterised suites. The Word and
// OpenDocument suites first wrap the row's markup in a document with MakeDocx or MakeOdt, while
// the HTML suite hands it over as it stands. The EPUB tests build a zip of several entries and
// also check how the kind is detected and how hrefs resolve. The comparison is exact, so one
// missing or extra CR LF fails a row.
struct TextRow {
    // Becomes part of the GoogleTest test name, so it must be unique within its suite and hold
    // only letters, digits and underscores.
    const char* name;
    // A std::string rather than a char pointer because it carries its own length: the UTF-16 row
    // holds zero bytes, at which a C string would end.
    std::string markup;
    // Expected text in UTF-8 with CR LF line ends, one after the last line too.
    std::string text;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TextRow. A failing row is then shown by its name instead of as a dump of the struct's bytes.
inline void PrintTo(const TextRow& row, std::ostream* os) {
    *os << row.name;
}

// Passed as the last argument of each instantiation; without it GoogleTest would number the rows,
// and a failure would not tell which rule broke.
std::string RowNameOf(const testing::TestParamInfo<TextRow>& info) {
    return info.param.name;
}

// Holds no state of its own; a separate fixture per format lets each format have its own rows and
// its own test body.
class WordRules : public testing::TestWithParam<TextRow> {};

TEST_P(WordRules, BodyTextAsLines) {
    EXPECT_EQ(DocumentText(MakeDocx(GetParam().markup), DocumentKind::Docx), GetParam().text);
}

// Only runs outside deleted text, moved-away text and fallback copies count. Runs join with
// nothing between them: "ka", "t " and "zit" give "kat zit", where the blank survives only through
// xml:space="preserve". A w:tab inside a run is a tab character, while the same element name under
// w:pPr defines a tab stop and gives nothing. A field gives its result, here 7, and not its
// instruction PAGE. An empty w:p still gives a line.
INSTANTIATE_TEST_SUITE_P(
    Docx, WordRules,
    testing::Values(
        TextRow{"EachParagraphIsALineEmptyOnesToo",
                "<w:p><w:r><w:t>een</w:t></w:r></w:p><w:p/><w:p><w:r><w:t>twee</w:t></w:r></w:p>",
                "een\r\n\r\ntwee\r\n"},
        TextRow{"RunsJoinWithoutBlanks",
                "<w:p><w:r><w:t>ka</w:t></w:r><w:r><w:t xml:space=\"preserve\">t </w:t></w:r>"
                "<w:r><w:t>zit</w:t></w:r></w:p>",
                "kat zit\r\n"},
        TextRow{"BlanksAroundTextWithoutPreserveDoNotCount",
                "<w:p><w:r><w:t>  a  </w:t></w:r><w:r><w:t>b</w:t></w:r></w:p>", "ab\r\n"},
        TextRow{"TabIsATabButTabStopsInParagraphPropertiesAreNot",
                "<w:p><w:pPr><w:tabs><w:tab w:val=\"left\" w:pos=\"720\"/></w:tabs></w:pPr>"
                "<w:r><w:t>a</w:t><w:tab/><w:t>b</w:t></w:r></w:p>",
                "a\tb\r\n"},
        TextRow{"BreakAndCarriageReturnEndALine",
                "<w:p><w:r><w:t>a</w:t><w:br/><w:t>b</w:t><w:cr/><w:t>c</w:t></w:r></w:p>",
                "a\r\nb\r\nc\r\n"},
        TextRow{"DeletedTextIsLeftOutInsertedTextCounts",
                "<w:p><w:r><w:t xml:space=\"preserve\">En </w:t></w:r>"
                "<w:del w:id=\"1\"><w:r><w:delText>weg</w:delText></w:r></w:del>"
                "<w:ins w:id=\"2\"><w:r><w:t>erbij</w:t></w:r></w:ins></w:p>",
                "En erbij\r\n"},
        TextRow{"TextMovedAwayIsLeftOutTextMovedHereCounts",
                "<w:p><w:moveFrom w:id=\"1\"><w:r><w:t>oud</w:t></w:r></w:moveFrom>"
                "<w:moveTo w:id=\"2\"><w:r><w:t>nieuw</w:t></w:r></w:moveTo></w:p>",
                "nieuw\r\n"},
        TextRow{"FieldInstructionsAreLeftOutTheirResultCounts",
                "<w:p><w:r><w:t xml:space=\"preserve\">Pagina </w:t></w:r>"
                "<w:r><w:fldChar w:fldCharType=\"begin\"/></w:r>"
                "<w:r><w:instrText> PAGE </w:instrText></w:r>"
                "<w:r><w:fldChar w:fldCharType=\"separate\"/></w:r>"
                "<w:r><w:t>7</w:t></w:r><w:r><w:fldChar w:fldCharType=\"end\"/></w:r>"
                "<w:fldSimple w:instr=\" NUMPAGES \"><w:r><w:t>/9</w:t></w:r></w:fldSimple>"
                "</w:p>",
                "Pagina 7/9\r\n"},
        TextRow{"FallbackCopyOfAlternateContentIsLeftOut",
                "<w:p><mc:AlternateContent><mc:Choice Requires=\"wps\"><w:r><w:t>vak</w:t>"
                "</w:r></mc:Choice><mc:Fallback><w:r><w:t>vak</w:t></w:r></mc:Fallback>"
                "</mc:AlternateContent></w:p>",
                "vak\r\n"},
        TextRow{"TableCellsAreParagraphs",
                "<w:tbl><w:tr><w:tc><w:p><w:r><w:t>a</w:t></w:r></w:p></w:tc><w:tc><w:p><w:r>"
                "<w:t>b</w:t></w:r></w:p></w:tc></w:tr></w:tbl>",
                "a\r\nb\r\n"},
        TextRow{"CdataAndCharacterReferencesAreText",
                "<w:p><w:r><w:t>&#233;&amp;<![CDATA[<x>]]></w:t></w:r></w:p>", "\xC3\xA9&<x>\r\n"}),
    RowNameOf);

// Notes live in their own part of a Word document, so their text comes after the whole body and
// not at the place of the reference.
TEST(WordNotes, FootnotesFollowTheBodyWithoutTheSeparators) {
    // The reference sits in the first paragraph, yet "De noot." is expected after "Slot"; this
    // shows that the note is not inserted where it is referred to.
    const std::string body = "<w:p><w:r><w:t>Tekst</w:t></w:r><w:r><w:footnoteReference "
                             "w:id=\"1\"/></w:r></w:p><w:p><w:r><w:t>Slot</w:t></w:r></w:p>";
    // The first two notes have a w:type and only draw the separating lines. Each holds a
    // paragraph, so counting them would add two empty lines before "De noot.". The w:footnoteRef
    // mark in the real note gives no text either.
    const std::string notes =
        "<w:footnote w:type=\"separator\" w:id=\"-1\"><w:p><w:r><w:separator/></w:r></w:p>"
        "</w:footnote><w:footnote w:type=\"continuationSeparator\" w:id=\"0\"><w:p><w:r>"
        "<w:continuationSeparator/></w:r></w:p></w:footnote><w:footnote w:id=\"1\"><w:p><w:r>"
        "<w:footnoteRef/></w:r><w:r><w:t>De noot.</w:t></w:r></w:p></w:footnote>";
    EXPECT_EQ(DocumentText(MakeDocx(body, notes), DocumentKind::Docx),
              "Tekst\r\nSlot\r\nDe noot.\r\n");
}

class OdfRules : public testing::TestWithParam<TextRow> {};

// Same check as for Word, but the markup uses the text: and office: elements of OpenDocument,
// whose white space rules differ.
TEST_P(OdfRules, BodyTextAsLines) {
    EXPECT_EQ(DocumentText(MakeOdt(GetParam().markup), DocumentKind::Odt), GetParam().text);
}

// White space in the markup collapses to one blank and vanishes at the edges of a paragraph, so
// real blanks come from text:s. Its text:c is the count and a missing one means 1: the row with 3
// and none gives "a   b c". Such blanks stay even at the start of a line. A count of 4000000000
// gives 1024 blanks, which bounds the memory one element can claim. A note's body moves behind the
// last paragraph, while the sentence around it closes up to "Zin. Verder.".
INSTANTIATE_TEST_SUITE_P(
    Odt, OdfRules,
    testing::Values(
        TextRow{"ParagraphsAndHeadingsAreLinesEmptyOnesToo",
                "<text:h>Kop</text:h><text:p/><text:p>tekst</text:p>", "Kop\r\n\r\ntekst\r\n"},
        TextRow{"SpaceElementGivesItsCountOfBlanks",
                "<text:p>a<text:s text:c=\"3\"/>b<text:s/>c</text:p>", "a   b c\r\n"},
        TextRow{"WhiteSpaceRunsAreOneBlankNoneAtTheEdges", "<text:p>\n  een \t twee\n</text:p>",
                "een twee\r\n"},
        TextRow{"TabAndLineBreak", "<text:p>a<text:tab/>b<text:line-break/>c</text:p>",
                "a\tb\r\nc\r\n"},
        TextRow{"SpansJoinAndKeepTheirBlanks", "<text:p>de <text:span>kat</text:span> zit</text:p>",
                "de kat zit\r\n"},
        TextRow{"NoteBodiesFollowTheBodyWithoutTheirCitation",
                "<text:p>Zin.<text:note><text:note-citation>1</text:note-citation>"
                "<text:note-body><text:p>Noot.</text:p></text:note-body></text:note> "
                "Verder.</text:p><text:p>Slot</text:p>",
                "Zin. Verder.\r\nSlot\r\nNoot.\r\n"},
        TextRow{"TrackedChangeRecordsAreLeftOut",
                "<text:tracked-changes><text:changed-region text:id=\"c1\"><text:deletion>"
                "<text:p>weg</text:p></text:deletion></text:changed-region></text:tracked-changes>"
                "<text:p>blijft<text:change text:change-id=\"c1\"/></text:p>",
                "blijft\r\n"},
        TextRow{"AnnotationsAreLeftOut",
                "<text:p>a<office:annotation><text:p>opmerking</text:p></office:annotation>b"
                "</text:p>",
                "ab\r\n"},
        TextRow{"AHostileSpaceCountIsBounded", "<text:p><text:s text:c=\"4000000000\"/>x</text:p>",
                std::string(1024, ' ') + "x\r\n"}),
    RowNameOf);

class HtmlRules : public testing::TestWithParam<TextRow> {};

// The markup goes in as raw bytes, without a wrapper, because the choice of character set is part
// of what the rows test.
TEST_P(HtmlRules, WhatABrowserShows) {
    EXPECT_EQ(DocumentText(GetParam().markup, DocumentKind::Html), GetParam().text);
}

// A block element ends the line before it as well as its own, so "twee" inside the div stands
// apart from the p that follows. A br just before the end of a block adds no extra empty line: a,
// b, empty, c. Bytes labelled iso-8859-1 are read as windows-1252, as browsers do, so 0x80 becomes
// the euro sign. The UTF-16 row passes its length, 18 bytes (a mark of 2 and 8 units of 2), since
// the text would otherwise stop at the first zero byte.
INSTANTIATE_TEST_SUITE_P(
    Html, HtmlRules,
    testing::Values(
        TextRow{"BlockElementsEndLines",
                "<!DOCTYPE html><h1>Kop</h1><p>een</p><div>twee<p>drie</p>vier</div>"
                "<ul><li>a</li><li>b</li></ul>",
                "Kop\r\neen\r\ntwee\r\ndrie\r\nvier\r\na\r\nb\r\n"},
        TextRow{"BreakEndsALineEvenAnEmptyOne", "<p>a<br>b<br><br>c<br></p>",
                "a\r\nb\r\n\r\nc\r\n"},
        TextRow{"HeadScriptStyleAndTemplateAreLeftOut",
                "<html><head><title>Titel</title><style>p{}</style></head><body>"
                "<script>var x = 1;</script><p>zichtbaar</p><template><p>niet</p></template>"
                "</body></html>",
                "zichtbaar\r\n"},
        TextRow{"WhiteSpaceRunsAreOneBlankInlineElementsJoin",
                "<p>\n  de   <b>kat</b>\tzit\n  op <i>de</i><b>mat</b>  </p>",
                "de kat zit op demat\r\n"},
        TextRow{"CharacterReferencesAreDecoded", "<p>caf&eacute; &#8364;&#x20AC; &lt;&amp;&gt;</p>",
                "caf\xC3\xA9 \xE2\x82\xAC\xE2\x82\xAC <&>\r\n"},
        TextRow{"TableCellsAreSeparatedByATabRowsEndLines",
                "<table><tr><td>a</td><td>b</td></tr><tr><th>c</th><td>d</td></tr></table>",
                "a\tb\r\nc\td\r\n"},
        TextRow{"PreformattedTextKeepsItsBlanksAndLines", "<pre>  x  y\nz</pre>",
                "  x  y\r\nz\r\n"},
        TextRow{"MetaCharsetChoosesTheDecoding",
                "<html><head><meta charset=\"iso-8859-1\"></head><p>caf\xE9 \x80</p></html>",
                "caf\xC3\xA9 \xE2\x82\xAC\r\n"},
        TextRow{"HttpEquivContentTypeChoosesTheDecoding",
                "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; "
                "charset=windows-1252\"></head><p>\x93x\x94</p></html>",
                "\xE2\x80\x9Cx\xE2\x80\x9D\r\n"},
        TextRow{"WithoutACharsetUtf8BadBytesBecomeReplacementCharacters", "<p>caf\xC3\xA9 \xFF</p>",
                "caf\xC3\xA9 \xEF\xBF\xBD\r\n"},
        TextRow{"Utf8ByteOrderMarkIsNotText", "\xEF\xBB\xBF<p>a</p>", "a\r\n"},
        TextRow{"Utf16ByteOrderMarkChoosesUtf16",
                std::string("\xFF\xFE<\0p\0>\0\xE9\0<\0/\0p\0>\0", 18), "\xC3\xA9\r\n"},
        TextRow{"TextWithoutAnyElementIsOneLine", "gewoon tekst", "gewoon tekst\r\n"}),
    RowNameOf);

// Manifest order, spine order and file names are made to disagree, so that just one reading order
// gives the expected text.
TEST(Epub, SpineOrderDecidesNotTheManifestNorTheNames) {
    // The container names the package document; its folder, OEBPS, is the base for the hrefs in
    // the manifest.
    const std::string container =
        "<?xml version=\"1.0\"?><container version=\"1.0\" "
        "xmlns=\"urn:oasis:names:tc:opendocument:xmlns:container\"><rootfiles><rootfile "
        "full-path=\"OEBPS/content.opf\" media-type=\"application/oebps-package+xml\"/>"
        "</rootfiles></container>";
    // The spine lists b, css, a. Item b lies above the package's folder, css is no XHTML and gives
    // no text, and a has linear="no" but still counts. The %20 in its href must be decoded to
    // match the entry "a b.xhtml".
    const std::string package =
        "<?xml version=\"1.0\"?><package xmlns=\"http://www.idpf.org/2007/opf\" "
        "version=\"3.0\"><manifest>"
        "<item id=\"a\" href=\"text/a%20b.xhtml\" media-type=\"application/xhtml+xml\"/>"
        "<item id=\"b\" href=\"../b.xhtml\" media-type=\"application/xhtml+xml\"/>"
        "<item id=\"css\" href=\"s.css\" media-type=\"text/css\"/>"
        "</manifest><spine><itemref idref=\"b\"/><itemref idref=\"css\"/>"
        "<itemref idref=\"a\" linear=\"no\"/></spine></package>";
    // The mimetype entry stands first, as the EPUB container format requires.
    const std::string epub = MakeZip({
        {"mimetype", "application/epub+zip", true},
        {"META-INF/container.xml", container},
        {"OEBPS/content.opf", package},
        {"OEBPS/text/a b.xhtml", "<?xml version=\"1.0\"?><html><body><p>tweede</p>"
                                 "<p>derde</p></body></html>"},
        {"b.xhtml", "<html><head><title>x</title></head><body>eerste</body></html>"},
        {"OEBPS/s.css", "p { color: red }"},
    });
    // Detection gets only the bytes, with no file name to go by.
    EXPECT_EQ(documents::DetectBytesKind(epub).kind, DocumentKind::Epub);
    // The title "x" is left out, and the bare text of the body in b.xhtml still forms a line.
    EXPECT_EQ(DocumentText(epub, DocumentKind::Epub), "eerste\r\ntweede\r\nderde\r\n");
}

TEST(Epub, HrefsResolveAgainstThePackageDocument) {
    using documents::ResolveHref;
    // The fragment after # is dropped and %20 becomes a blank, since the result is compared with
    // names of zip entries.
    EXPECT_EQ(ResolveHref("OEBPS/content.opf", "text/ch%201.xhtml#x"), "OEBPS/text/ch 1.xhtml");
    EXPECT_EQ(ResolveHref("OEBPS/content.opf", "../a.xhtml"), "a.xhtml");
    // Two steps up from the root stay at the root instead of leaving ".." in the name.
    EXPECT_EQ(ResolveHref("content.opf", "../../a.xhtml"), "a.xhtml");
    // Steps of "." vanish, both at the start and in the middle of the path.
    EXPECT_EQ(ResolveHref("OEBPS/content.opf", "./x/./y.xhtml"), "OEBPS/x/y.xhtml");
}

} // namespace
} // namespace telsom::test
