// Documents written by real programs from one Dutch text: pandoc's Word, OpenDocument,
// EPUB and HTML, groff's PDF. Each one's text must be the plain text's lines (plus
// the title that the format shows), and the core's scan must give its figures and
// list exactly as for the plain text saved as a file.

#include "DocumentTesting.h"

#include "documents/DocumentKind.h"

#include "support/ListItems.h"
#include "support/OpenTextFile.h"
#include "support/RunProgram.h"
#include "support/StateText.h"
#include "support/TempFiles.h"

#include "analysis/Letter.h"
#include "analysis/OpenText.h"
#include "platform/system/InOutError.h"
#include "platform/text/Utf.h"
#include "report/DutchErrorText.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace telsom::test {
namespace {

using documents::DocumentKind;

const std::vector<std::string> kParagraphs = {
    "De kat zit op de mat, en de hond ligt in de mand.",
    "Op 12-03-2024 om 10:30 kostte \xC3\xA9\xC3\xA9n brood \xE2\x82\xAC 2,50; dat is "
    "niet veel.",
    "Zee\xC3\xABn, caf\xC3\xA9s en ru\xC3\xAFnes: de kat zit weer op de mat.",
    "Oma's fiets-bel rinkelt 3 keer, en de hond blaft 3 keer.",
};
const std::string kTitle = "Telproef";

bool HasTool(const std::string& tool) {
    return std::system(("command -v " + tool + " >/dev/null 2>&1").c_str()) == 0;
}

void RunTool(const std::string& command) {
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
}

std::string Lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

// The fixtures, made once for all tests in a folder of their own.
class Fixtures : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        dir_ = new TempDir();
        std::ofstream html(Path("in.html"), std::ios::binary);
        html << "<!DOCTYPE html>\n<html lang=\"nl\"><head><meta charset=\"utf-8\"><title>" << kTitle
             << "</title></head>\n<body>\n";
        for (const std::string& p : kParagraphs)
            html << "<p>" << p << "</p>\n";
        html << "</body></html>\n";
        html.close();
        // One line a paragraph, so that the PDF's lines are the paragraphs: no
        // hyphenation, no ligatures, no adjusting, and a straight apostrophe and hyphen.
        std::ofstream roff(Path("in.roff"), std::ios::binary);
        roff << ".nh\n.na\n.lg 0\n.cflags 0 \\-\n";
        for (const std::string& p : kParagraphs) {
            std::string line;
            for (const char c : p)
                line += c == '\''  ? std::string("\\(aq")
                        : c == '-' ? std::string("\\-")
                                   : std::string(1, c);
            roff << line << "\n.br\n";
        }
    }
    static void TearDownTestSuite() {
        delete dir_;
        dir_ = nullptr;
    }

    static std::filesystem::path Path(const std::string& name) { return dir_->Path() / name; }

    // Makes the fixture of this kind with pandoc (or groff for "pdf"), once.
    static std::filesystem::path Make(const std::string& format) {
        const std::filesystem::path out = Path("out." + format);
        if (std::filesystem::exists(out)) return out;
        if (format == "pdf")
            RunTool("groff -k -Tpdf " + Path("in.roff").string() + " > " + out.string());
        else
            RunTool("pandoc -s -f html -t " + format + " " + Path("in.html").string() + " -o " +
                    out.string() + " 2>/dev/null");
        return out;
    }

    static TempDir* dir_;
};

TempDir* Fixtures::dir_ = nullptr;

struct FixtureRow {
    const char* format;
    DocumentKind kind;
    // The title's lines before the paragraphs, as the format shows it.
    std::vector<std::string> titleLines;
};

inline void PrintTo(const FixtureRow& row, std::ostream* os) {
    *os << row.format;
}

class FixtureText : public Fixtures, public testing::WithParamInterface<FixtureRow> {};

TEST_P(FixtureText, IsThePlainTextAndScansToItsFigures) {
    const FixtureRow& row = GetParam();
    const char* tool = row.kind == DocumentKind::Pdf ? "groff" : "pandoc";
    if (!HasTool(tool)) GTEST_SKIP() << tool << " is not installed";
    const std::filesystem::path file = Make(row.format);
    ASSERT_EQ(documents::DetectFileKind(file).kind, row.kind);

    std::vector<std::string> lines = row.titleLines;
    lines.insert(lines.end(), kParagraphs.begin(), kParagraphs.end());
    const std::string plain = Lines(lines);

    const ReadResult read = ReadPath(file, row.kind);
    ASSERT_FALSE(read.error) << read.message;
    EXPECT_EQ(read.text, plain);

    const TempFile extracted(read.text);
    const TempFile plainFile(plain);
    Letter fromDocument;
    OpenTextFile(fromDocument, extracted.Name());
    Letter fromPlain;
    OpenTextFile(fromPlain, plainFile.Name());
    EXPECT_EQ(StateText(fromDocument.State()), StateText(fromPlain.State()));
    EXPECT_EQ(Items(fromDocument.Words()), Items(fromPlain.Words()));
}

INSTANTIATE_TEST_SUITE_P(
    RealPrograms, FixtureText,
    testing::Values(FixtureRow{"docx", DocumentKind::Docx, {kTitle}},
                    FixtureRow{"odt", DocumentKind::Odt, {kTitle}},
                    // A title page, then the chapter under the title as its heading.
                    FixtureRow{"epub", DocumentKind::Epub, {kTitle, kTitle}},
                    // The title element is in the head; the body repeats it as a heading.
                    FixtureRow{"html", DocumentKind::Html, {kTitle}},
                    FixtureRow{"pdf", DocumentKind::Pdf, {}}),
    [](const auto& info) { return std::string(info.param.format); });

TEST_F(Fixtures, BlocksFromAFileAndFromMemoryAreTheSameTextAndProgressReachesTheEnd) {
    if (!HasTool("pandoc")) GTEST_SKIP() << "pandoc is not installed";
    const std::filesystem::path file = Make("docx");
    const auto reader = documents::OpenDocument(file, DocumentKind::Docx);
    std::string text;
    std::uint64_t last = 0;
    while (reader->Read(text)) {
        EXPECT_GE(reader->Consumed(), last);
        last = reader->Consumed();
    }
    EXPECT_EQ(reader->Consumed(), reader->Size());
    EXPECT_EQ(reader->Size(), std::filesystem::file_size(file));
    EXPECT_FALSE(reader->Read(text)) << "a finished reader stays finished";
    EXPECT_EQ(DocumentText(ReadAll(file), DocumentKind::Docx), text);
}

TEST_F(Fixtures, WordFootnotesAndTrackedChangesFromPandoc) {
    if (!HasTool("pandoc")) GTEST_SKIP() << "pandoc is not installed";
    // pandoc writes a footnote, a deletion and an insertion from this Markdown.
    std::ofstream(Path("notes.md"))
        << "Een zin met een noot.[^1] En [weg]{.deletion author=\"A\" "
           "date=\"2024-01-01T00:00:00Z\"}[erbij]{.insertion author=\"A\" "
           "date=\"2024-01-01T00:00:00Z\"} tekst.\n\n[^1]: De noot zelf.\n";
    RunTool("pandoc -f markdown -t docx " + Path("notes.md").string() + " -o " +
            Path("notes.docx").string());
    RunTool("pandoc -f markdown -t odt " + Path("notes.md").string() + " -o " +
            Path("notes.odt").string());
    // Word: the note's text after a blank run that follows its reference mark.
    EXPECT_EQ(ReadPath(Path("notes.docx"), DocumentKind::Docx).text,
              "Een zin met een noot. En erbij tekst.\r\n De noot zelf.\r\n");
    // pandoc's OpenDocument has no tracked changes: both words are plain text there.
    EXPECT_EQ(ReadPath(Path("notes.odt"), DocumentKind::Odt).text,
              "Een zin met een noot. En wegerbij tekst.\r\nDe noot zelf.\r\n");
}

// A damaged document opened as "Open Tekstbestand" opens it: a failed read, in Dutch,
// that keeps the words of the text before the damage in reading order.
TEST(DamagedDocument, OpensAsAFailedReadKeepingTheTextBeforeTheDamage) {
    std::string body;
    for (int i = 0; i < 3; ++i)
        body += "<w:p><w:r><w:t>De kat zat op de mat.</w:t></w:r></w:p>";
    const TempFile file(MakeDocx(body + "<w:p><w:r><w:t>kapot</w:r></w:p>"));
    Letter l;
    try {
        OpenText(l, file.Name());
        FAIL() << "a damaged document was read whole";
    } catch (const InOutError& e) {
        EXPECT_TRUE(DutchErrorText(e).ends_with(": het document is beschadigd"))
            << DutchErrorText(e);
    }
    const std::vector<std::u16string> items = Items(l.Words());
    ASSERT_GE(items.size(), 3u * 6);
    EXPECT_EQ(std::vector<std::u16string>(items.begin(), items.begin() + 6),
              (std::vector<std::u16string>{u"De", u"kat", u"zat", u"op", u"de", u"mat"}));
}

} // namespace
} // namespace telsom::test
