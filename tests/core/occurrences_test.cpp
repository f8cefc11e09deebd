// Where an entry occurs: found with the scan's own rules, so that every entry of a
// text has exactly as many occurrences as its count, each at its line and column.

#include "analysis/AnalysisResult.h"
#include "analysis/Concordance.h"
#include "analysis/FileSources.h"
#include "analysis/Letter.h"
#include "analysis/Occurrences.h"
#include "analysis/OpenText.h"
#include "analysis/ReadCharacters.h"
#include "platform/text/LowerCase.h"
#include "platform/text/TextFileReader.h"
#include "platform/text/Utf.h"
#include "scan/CharClass.h"
#include "support/ExampleTexts.h"
#include "support/MakeDocuments.h"
#include "support/OpenTextFile.h"
#include "support/TempFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace telsom {
namespace {

std::vector<ContextRow> RowsOf(const std::u16string& file, std::u16string_view entry,
                               std::size_t width = 10, std::size_t block = 0) {
    TextFileReader reader;
    reader.Assign(file);
    reader.Rewind();
    std::vector<ContextRow> rows;
    ContextFinder finder(entry, width, [&](const ContextRow& row) { rows.push_back(row); });
    for (auto chars = reader.NextChars(); !chars.empty(); chars = reader.NextChars()) {
        // Pieces of `block` characters, so that items and contexts span the cuts.
        for (std::size_t at = 0; at < chars.size(); at += block ? block : chars.size())
            finder.Feed(chars.substr(at, block ? block : chars.size()));
    }
    finder.Finish();
    return rows;
}

// Texts that reach the corners of the rules: line ends of every kind, encodings,
// words that digits and wide characters split or do not split, trimmed hyphens,
// numbers kept whole, the first and last character of the text.
const std::vector<std::string> kFixtures = {
    test::kExample,
    "De kat\nde KAT\rde kat\r\n\r\nkat",
    "noot\nmies\n\nnoot mies\n",
    "\xEF\xBB\xBF"
    "Caf\xC3\xA9 caf\xC3\xA9 \xE2\x80\x9C"
    "caf\xC3\xA9\xE2\x80\x9D \xF0\x9F\x98\x80 cafe",
    "Caf\xE9 caf\xE9 \x93"
    "caf\xE9\x94",
    std::string("\xFF\xFE"
                "D\0e\0 \0k\0a\0t\0 \0d\0e\0\r\0\n\0k\0a\0t\0",
                26),
    "Hoofdstuk 12. 3 appels, 12 peren; (12) 3 en 12:30 of 08.04.2026 om 12:30.",
    "ec1ht echt ECHT -echt- A4-formaat 3de -- @@@ ---- x-y",
    "  leading blanks\ttab\tseparated\x01\x02weird\rcr only\rlines\r",
    "a\x1A hidden after ctrl-z",
    "{brace}word}next (paren) [bracket] \"quote\" 'single'",
    "last",
    "\nfirst line feed",
    "12",
};

TEST(OccurrencesTest, EveryEntryOfEveryFixtureHasAsManyOccurrencesAsItsCount) {
    for (const std::string& bytes : kFixtures) {
        const test::TempFile file(bytes);
        Letter l;
        test::OpenTextFile(l, file.Name());
        for (const AnalysisResult::Entry& entry : l.Result().Entries()) {
            for (const std::size_t block : {std::size_t{0}, std::size_t{3}}) {
                const auto rows = RowsOf(file.Name(), entry.word, 5, block);
                EXPECT_EQ(static_cast<std::int64_t>(rows.size()), entry.count)
                    << ToUtf8(entry.word) << " in \"" << bytes << "\", pieces of " << block;
                for (const ContextRow& row : rows)
                    EXPECT_EQ(ToUtf8(row.word).empty(), false);
            }
        }
    }
}

// Each text's rows from a context finder of its own, as the front ends find them:
// through the one reading of the texts again (ReadCharacters).
class RowsOfEachText final : public CharacterSink {
  public:
    explicit RowsOfEachText(std::u16string_view entry) : entry_(entry) {}
    void Begin(std::size_t) override {
        rows.emplace_back();
        finder_ = std::make_unique<ContextFinder>(
            entry_, 5, [this](const ContextRow& row) { rows.back().push_back(row); });
    }
    void Feed(std::u16string_view chars) override { finder_->Feed(chars); }
    void Finish() override { finder_->Finish(); }
    void Failed(std::exception_ptr) override { finder_.reset(); }

    std::vector<std::vector<ContextRow>> rows;

  private:
    std::u16string entry_;
    std::unique_ptr<ContextFinder> finder_;
};

// A Word document and an OpenDocument text whose characters and byte form differ:
// typographic quotes and a euro sign (above U+00FF), accents, a tab, paragraphs as
// lines, a footnote after the body.
const std::string kWordBody =
    "<w:p><w:r><w:t>De \xE2\x80\x9Ckat\xE2\x80\x9D zit op de mat, om 12:30.</w:t></w:r></w:p>"
    "<w:p><w:r><w:t xml:space=\"preserve\">Caf\xC3\xA9 </w:t></w:r><w:r><w:tab/>"
    "<w:t>KAT-en ec1ht \xE2\x82\xAC 2,50 kat</w:t></w:r><w:r><w:footnoteReference "
    "w:id=\"1\"/></w:r></w:p>";
const std::string kWordNotes = "<w:footnote w:id=\"1\"><w:p><w:r><w:footnoteRef/></w:r><w:r>"
                               "<w:t>Een kat in de noot.</w:t></w:r></w:p></w:footnote>";
const std::string kOdtText =
    "<text:h>Zee\xC3\xABn en \xE2\x80\x9Ckatten\xE2\x80\x9D</text:h><text:p>de<text:s "
    "text:c=\"3\"/>kat<text:tab/>12-03-2024 katten, de kat</text:p>";

struct TextsCase {
    const char* name;
    std::vector<std::pair<std::string, std::string>> files; // suffix, bytes
};
void PrintTo(const TextsCase& c, std::ostream* os) {
    *os << c.name;
}

class OccurrencesOfTexts : public testing::TestWithParam<TextsCase> {};

// One file is opened as "Open Tekstbestand" opens it, several as one analysis; each
// is read again through its source as the open step chose it. Every entry has as
// many occurrences as its count, and with several texts as many in each text as the
// analysis counted in it.
TEST_P(OccurrencesOfTexts, EveryEntryHasAsManyOccurrencesAsItsCount) {
    std::vector<std::unique_ptr<test::TempFile>> files;
    std::vector<std::u16string> names;
    for (const auto& [suffix, bytes] : GetParam().files) {
        files.push_back(std::make_unique<test::TempFile>(test::FreshTempPath(suffix), bytes));
        names.push_back(files.back()->Name());
    }
    std::vector<std::unique_ptr<TextSource>> owned;
    std::vector<TextSource*> sources;
    for (const std::u16string& name : names) {
        owned.push_back(
            SourceForFile(DefaultFileSystem(), name, TextEncoding::Auto, OpenAs::Detected));
        sources.push_back(owned.back().get());
    }
    Letter l;
    if (names.size() == 1)
        OpenText(l, names.front());
    else
        OpenTexts(l, Letter::FilesLabel(names), sources);
    const std::vector<TextRecord>& texts = l.Result().Texts();
    ASSERT_FALSE(l.Result().Entries().empty());
    for (const AnalysisResult::Entry& entry : l.Result().Entries()) {
        RowsOfEachText found(entry.word);
        ReadCharacters(sources, found);
        ASSERT_EQ(found.rows.size(), names.size());
        std::int64_t all = 0;
        for (std::size_t k = 0; k < names.size(); ++k) {
            const auto n = static_cast<std::int64_t>(found.rows[k].size());
            all += n;
            if (names.size() == 1) continue;
            const std::vector<RowCount>& rows = texts[k].rows;
            const auto at = std::find_if(rows.begin(), rows.end(),
                                         [&](const RowCount& r) { return r.row == entry.row; });
            EXPECT_EQ(n, at == rows.end() ? 0 : at->count)
                << ToUtf8(entry.word) << " in text " << k;
        }
        EXPECT_EQ(all, entry.count) << ToUtf8(entry.word);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OccurrencesOfTexts,
    testing::Values(
        TextsCase{"SeveralTextFilesEachFromItsOwnStart",
                  {{".txt", "De kat\r\nde KAT"},
                   {".txt", "kat\nhond kat-"},
                   {".txt", "\xEF\xBB\xBF"
                            "Caf\xC3\xA9 \xE2\x80\x9Ckat\xE2\x80\x9D 12:30"}}},
        TextsCase{"AWordDocument", {{".docx", test::MakeDocx(kWordBody, kWordNotes)}}},
        TextsCase{"AnOpenDocumentText", {{".odt", test::MakeOdt(kOdtText)}}},
        TextsCase{"DocumentsAndTextFilesTogether",
                  {{".docx", test::MakeDocx(kWordBody, kWordNotes)},
                   {".txt", "de kat\r\n"},
                   {".odt", test::MakeOdt(kOdtText)}}},
        TextsCase{"AFileThatIsNotTextAmongThem",
                  {{".txt", "kat de kat"}, {".png", "\x89PNG\r\n\x1A\n kat"}, {".txt", "kat"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// A document's characters are its byte form with every character kept: one unit a
// byte, so that the scan's offsets index them.
TEST(OccurrencesTest, ADocumentsCharactersLineUpWithItsByteForm) {
    const test::TempFile file(test::FreshTempPath(".docx"), test::MakeDocx(kWordBody, kWordNotes));
    const auto source =
        SourceForFile(DefaultFileSystem(), file.Name(), TextEncoding::Auto, OpenAs::Detected);
    std::string bytes;
    source->Rewind();
    for (auto b = source->NextBytes(); !b.empty(); b = source->NextBytes())
        bytes += b;
    std::u16string chars;
    source->Rewind();
    for (auto c = source->NextChars(); !c.empty(); c = source->NextChars())
        chars += c;
    EXPECT_EQ(ToUtf8(chars).substr(0, 9), "De \xE2\x80\x9Ckat");
    ASSERT_EQ(chars.size(), bytes.size());
    for (std::size_t i = 0; i < chars.size(); ++i)
        EXPECT_EQ(static_cast<unsigned char>(bytes[i]), chars[i] <= 0xFF ? chars[i] : 0x81) << i;
}

struct Place {
    std::uint32_t line, column;
    std::string left, word, right;
};

struct PlaceRow {
    const char* name;
    std::string bytes;
    std::u16string entry;
    std::vector<Place> places;
};
void PrintTo(const PlaceRow& row, std::ostream* os) {
    *os << row.name;
}

class PlacesTest : public testing::TestWithParam<PlaceRow> {};

TEST_P(PlacesTest, GivesLineColumnWordAsWrittenAndContext) {
    const PlaceRow& row = GetParam();
    const test::TempFile file(row.bytes);
    std::vector<Place> got;
    for (const ContextRow& r : RowsOf(file.Name(), row.entry, 4))
        got.push_back({r.at.line, r.at.column, ToUtf8(r.left), ToUtf8(r.word), ToUtf8(r.right)});
    ASSERT_EQ(got.size(), row.places.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].line, row.places[i].line) << i;
        EXPECT_EQ(got[i].column, row.places[i].column) << i;
        EXPECT_EQ(got[i].left, row.places[i].left) << i;
        EXPECT_EQ(got[i].word, row.places[i].word) << i;
        EXPECT_EQ(got[i].right, row.places[i].right) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlacesTest,
    testing::Values(PlaceRow{"CR LF, CR and LF each end a line",
                             "De kat\r\nkat\rx kat\nkat",
                             u"kat",
                             {{1, 4, "De ", "kat", "  ka"},
                              {2, 1, "at  ", "kat", " x k"},
                              {3, 3, "t x ", "kat", " kat"},
                              {4, 1, "kat ", "kat", ""}}},
                    PlaceRow{"The word as written keeps its case and what it drops",
                             "Ec1HT echt-",
                             u"echt",
                             {{1, 1, "", "Ec1HT", " ech"}, {1, 7, "1HT ", "echt", "-"}}},
                    PlaceRow{"Numbers stay whole and lose a trailing full stop",
                             "Om 12:30. En 12:30",
                             u"12:30",
                             {{1, 4, "Om ", "12:30", ". En"}, {1, 14, " En ", "12:30", ""}}},
                    PlaceRow{"Columns count UTF-16 units; a wide character stays in the context",
                             "\xE2\x80\x9C"
                             "kat\xE2\x80\x9D",
                             u"kat",
                             {{1, 2, "\xE2\x80\x9C", "kat", "\xE2\x80\x9D"}}},
                    PlaceRow{"UTF-16 text with a byte-order mark",
                             std::string("\xFF\xFE"
                                         "a\0b\0 \0a\0b\0",
                                         12),
                             u"ab",
                             {{1, 2, "\xEF\xBB\xBF", "ab", " ab"},
                              {1, 5,
                               "\xEF\xBB\xBF"
                               "ab ",
                               "ab", ""}}},
                    PlaceRow{"An entry not in the list has no occurrence", "De kat", u"hond", {}}),
    [](const auto& info) {
        std::string name;
        for (const char c : std::string(info.param.name))
            name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

// A text made of the pieces that move the rules' state across a line start: line
// ends of every kind, blanks and control characters after them, digits, separators,
// hyphens, braces and wide characters, in an order that a fixed seed draws.
std::string RulesTestText(std::size_t pieces, unsigned seed) {
    static const char* const kParts[] = {"de",
                                         "De",
                                         "DE",
                                         "kat",
                                         "12",
                                         "12:30",
                                         "3.",
                                         "a-",
                                         "-b",
                                         "@@@",
                                         "}x",
                                         "{y",
                                         " ",
                                         " ",
                                         " ",
                                         "\n",
                                         "\n",
                                         "\r\n",
                                         "\r",
                                         "\n\n",
                                         "\n ",
                                         "\n\t",
                                         "\n\r",
                                         "\t",
                                         "\x01",
                                         "\x01\x02",
                                         ".",
                                         ",",
                                         "\xC3\xA9",
                                         "\xE2\x80\x9C",
                                         "\xF0\x9F\x98\x80",
                                         "e1e"};
    std::string text;
    std::uint32_t state = seed;
    for (std::size_t i = 0; i < pieces; ++i) {
        state = state * 1664525u + 1013904223u;
        text += kParts[(state >> 16) % std::size(kParts)];
    }
    return text;
}

// The places found in pieces side by side are those found in one pass, each at the
// same offset, line and column, for every entry and for pieces as short as a few
// characters.
TEST(OccurrencesTest, PiecesSideBySideFindWhatOnePassFinds) {
    for (const unsigned seed : {1u, 2u, 3u}) {
        const test::TempFile file(RulesTestText(3000, seed));
        Letter l;
        test::OpenTextFile(l, file.Name());
        TextFileReader reader;
        reader.Assign(file.Name());
        reader.Rewind();
        std::u16string text;
        for (auto chars = reader.NextChars(); !chars.empty(); chars = reader.NextChars())
            text += chars;
        const auto placesOf = [&](std::u16string_view entry, unsigned threads, std::size_t piece,
                                  std::size_t block) {
            std::vector<Occurrence> places;
            OccurrenceFinder finder(
                entry, [&](const Occurrence& o) { places.push_back(o); }, Workers(threads), piece);
            for (std::size_t at = 0; at < text.size(); at += block)
                finder.Feed(std::u16string_view(text).substr(at, block));
            finder.Finish();
            return places;
        };
        const auto same = [](const Occurrence& a, const Occurrence& b) {
            return a.offset == b.offset && a.length == b.length && a.line == b.line &&
                   a.column == b.column;
        };
        // Each character's line and column, counted here: a line ends at LF and at a
        // CR that no LF follows.
        std::vector<std::pair<std::uint32_t, std::uint32_t>> lineColumn;
        for (std::uint32_t i = 0, line = 1, column = 1; i < text.size(); ++i) {
            lineColumn.emplace_back(line, column++);
            const bool ends = text[i] == u'\n' ||
                              (text[i] == u'\r' && (i + 1 == text.size() || text[i + 1] != u'\n'));
            if (ends) ++line, column = 1;
        }
        for (const AnalysisResult::Entry& entry : l.Result().Entries()) {
            const auto one = placesOf(entry.word, 1, OccurrenceFinder::kMinPiece, text.size());
            EXPECT_EQ(static_cast<std::int64_t>(one.size()), entry.count) << ToUtf8(entry.word);
            // As written: the entry's characters, with what a word or number drops
            // between them (a word holds no digit; a number keeps a separator only
            // right after a digit).
            const bool number = entry.word.find_first_of(u"0123456789") != std::u16string::npos;
            for (const Occurrence& o : one) {
                std::u16string kept;
                for (std::size_t i = o.offset; i < o.offset + o.length; ++i) {
                    const std::uint16_t is = cc::Of(text[i]);
                    const bool afterDigit = i > 0 && (cc::Of(text[i - 1]) & cc::Digit);
                    if (number ? (is & cc::Digit) || ((is & cc::NumberSep) && afterDigit)
                               : (is & cc::WordChar))
                        kept += text[i];
                }
                kept = LowerCase(kept);
                EXPECT_EQ(ToUtf8(kept), ToUtf8(entry.word)) << "at " << o.offset;
                EXPECT_EQ(o.line, lineColumn[o.offset].first) << "at " << o.offset;
                EXPECT_EQ(o.column, lineColumn[o.offset].second) << "at " << o.offset;
            }
            for (const auto& [piece, block] : {std::pair{std::size_t{3}, text.size()},
                                               std::pair{std::size_t{5}, std::size_t{97}}}) {
                const auto many = placesOf(entry.word, 8, piece, block);
                ASSERT_EQ(many.size(), one.size()) << ToUtf8(entry.word) << ", seed " << seed;
                for (std::size_t i = 0; i < one.size(); ++i)
                    EXPECT_TRUE(same(many[i], one[i]))
                        << ToUtf8(entry.word) << " #" << i << ", seed " << seed << ", piece "
                        << piece << ": line " << many[i].line << " vs " << one[i].line
                        << ", offset " << many[i].offset << " vs " << one[i].offset;
            }
        }
    }
}

TEST(OccurrencesTest, PasteOccurrencesFollowThePastesCuttingRules) {
    const std::u16string text = u"De kat-kat.\r\nKAT's kat\rkat";
    Letter l;
    l.PasteWords(text);
    for (const AnalysisResult::Entry& entry : l.Result().Entries()) {
        std::int64_t n = 0;
        FindPastedOccurrences(text, entry.word, [&](const Occurrence&) { ++n; });
        EXPECT_EQ(n, entry.count) << ToUtf8(entry.word);
    }
    std::vector<Occurrence> found;
    FindPastedOccurrences(text, u"kat", [&](const Occurrence& o) { found.push_back(o); });
    ASSERT_EQ(found.size(), 5u);
    EXPECT_EQ(found[2].line, 2u);
    EXPECT_EQ(found[2].column, 1u);
    EXPECT_EQ(ToUtf8(ContextOf(text, found[2], 3).word), "KAT");
    EXPECT_EQ(ToUtf8(ContextOf(text, found[2], 3).left), ".  ");
    EXPECT_EQ(found[4].line, 3u);
}

// A failed read: what was found goes out with the context read so far; the item the
// text broke off in is not finished, as the scan leaves it unfinished.
TEST(OccurrencesTest, AnAbandonedTextGivesThePlacesFoundWithTheirContextSoFar) {
    std::vector<ContextRow> rows;
    ContextFinder finder(u"de", 10, [&](const ContextRow& row) { rows.push_back(row); });
    finder.Feed(u"de kat de kat de");
    EXPECT_EQ(rows.size(), 1u); // the second waits for its right context
    finder.Abandon();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].at.column, 1u);
    EXPECT_EQ(ToUtf8(rows[0].right), " kat de ka");
    EXPECT_EQ(rows[1].at.column, 8u);
    EXPECT_EQ(ToUtf8(rows[1].right), " kat de");
}

TEST(OccurrencesTest, HeldTextGivesBackEveryCharacter) {
    const std::u16string text = u"caf\u00E9 \u201Ckat\u201D \U0001F600 x";
    HeldText held;
    held.Append(text.substr(0, 5));
    held.Append(text.substr(5));
    EXPECT_EQ(held.Slice(0, held.Size()), text);
    EXPECT_EQ(held.Slice(5, 10), text.substr(5, 5));
    EXPECT_EQ(held.Slice(8, 1000), text.substr(8));
}

} // namespace
} // namespace telsom
