// The paste analysis: clipboard text cut into lines and pieces, folded, two labels.

#include "analysis/Letter.h"
#include "platform/system/InOutError.h"
#include "platform/text/Utf.h"
#include "support/LetterTesting.h"

#include "support/ListItems.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace telsom {
namespace {

using test::Utf8Items;

// Runs whole texts through Letter::PasteWords and checks the folded list, the two labels it writes
// and the figures in the state. Table rows cover cutting and folding on a new Letter.
// PasteAfterScanTest instead starts from a Letter already filled, keeps a copy of its state and
// labels, and compares after the paste to tell what is replaced, what is added to and what stays.
// Two kinds of clipboard, one in memory and one that throws, cover the overload that reads the
// text itself.
struct PasteRow {
    const char* name;
    std::u16string text;
    // A line end closes a line and does not open a new one: "a\r\n" is 1 line, "a\r\n\r\nb" is 3
    // and the empty text is 0.
    int lines;
    // Never compared as text: the test uses just the number of pieces and the length of the
    // longest, so a misspelt piece of the right length would go unnoticed.
    std::vector<std::u16string> pieces; // as cut, case kept
    // One string for each distinct word, in list order, with the count added only from two up. Its
    // size doubles as the expected number of unique words.
    std::vector<std::string> list;      // after the fold
};
void PrintTo(const PasteRow& row, std::ostream* os) {
    *os << row.name;
}

class PasteTest : public testing::TestWithParam<PasteRow> {};

// Works on a new Letter, so the state holds the figures of this paste alone. That matters for
// DuplicateCount, which a paste adds to and does not reset.
TEST_P(PasteTest, CutsFoldsAndWritesTheTwoLabels) {
    const PasteRow& row = GetParam();
    Letter letter;
    letter.PasteWords(row.text);

    EXPECT_EQ(Utf8Items(letter.Words()), row.list);
    EXPECT_EQ(ToUtf8(letter.Labels()[LabelId::Label6]),
              std::to_string(row.lines) + " Regels (in Org.)");
    EXPECT_EQ(ToUtf8(letter.Labels()[LabelId::Label2]),
              std::to_string(row.list.size()) + " Unieke Woorden");
    EXPECT_EQ(letter.State().UniqueCount, static_cast<std::int64_t>(row.list.size()));

    // The fold saw exactly the pieces: every one counted, the longest one measured.
    const AnalysisState& s = letter.State();
    std::int64_t counted = 0;
    // For "De kat, de hond.\r\nDe kat!" the counts are 3 for de, 1 for hond and 2 for kat,
    // together the 6 pieces.
    for (const std::int64_t n : s.WordCounts)
        counted += n;
    EXPECT_EQ(counted, static_cast<std::int64_t>(row.pieces.size()));
    // DuplicateCount holds the repeats after a word's first appearance: in the same text 3 unique
    // words and 3 repeats make 6.
    EXPECT_EQ(s.UniqueCount + s.DuplicateCount, static_cast<std::int64_t>(row.pieces.size()));
    // Stays 0 for a row without pieces, which is also the length expected then.
    std::size_t longest = 0;
    // size() counts UTF-16 units, so a piece of two emoji has length 4 and beats "ab".
    for (const auto& piece : row.pieces)
        longest = std::max(longest, piece.size());
    EXPECT_EQ(s.LongestWordLen, static_cast<std::int64_t>(longest));
}

// The separators of numbers cut here, unlike in a file scan: 12:30 becomes 12 and 30. Names are
// used as test names unchanged, so they may hold only letters, digits and underscores, and have to
// be unique within their table.
INSTANTIATE_TEST_SUITE_P(
    Examples, PasteTest,
    testing::Values(
        PasteRow{"TwoLinesFoldedWithCounts",
                 u"De kat, de hond.\r\nDe kat!",
                 2,
                 {u"De", u"kat", u"de", u"hond", u"De", u"kat"},
                 {"de (3x)", "hond", "kat (2x)"}},
        PasteRow{"NumbersAreCutAtTheirSeparators",
                 u"08.04.2026 om 12:30",
                 1,
                 {u"08", u"04", u"2026", u"om", u"12", u"30"},
                 {"04", "08", "12", "2026", "30", "om"}},
        PasteRow{"HyphenAndApostropheCutAndOneCharacterPiecesListed",
                 u"e-mail zo'n",
                 1,
                 {u"e", u"mail", u"zo", u"n"},
                 {"e", "mail", "n", "zo"}},
        PasteRow{"DoubleQuotesPercentAndAmpersandStayInThePiece",
                 u"\"kat\" 50% a&b",
                 1,
                 {u"\"kat\"", u"50%", u"a&b"},
                 {"\"kat\"", "50%", "a&b"}},
        PasteRow{"CaseFormsFoldIntoOneEntry", u"Kat kat", 1, {u"Kat", u"kat"}, {"kat (2x)"}},
        PasteRow{"EmptyLineInsideCounts", u"a\r\n\r\nb", 3, {u"a", u"b"}, {"a", "b"}},
        PasteRow{"FinalLineEndAddsNoLine", u"a\r\n", 1, {u"a"}, {"a"}},
        PasteRow{"LoneCrLfIsOneLineWithoutPieces", u"\r\n", 1, {}, {}},
        PasteRow{"SeparatorsOnly", u"...", 1, {}, {}}, PasteRow{"EmptyText", u"", 0, {}, {}},
        PasteRow{"RunsOfSeparatorsGiveNoEmptyPieces", u"  a,, (b)  ", 1, {u"a", u"b"}, {"a", "b"}},
        PasteRow{"LengthCountsUtf16Units",
                 u"ab \U0001F600\U0001F600",
                 1,
                 {u"ab", u"\U0001F600\U0001F600"},
                 {"\U0001F600\U0001F600", "ab"}}),
    [](const auto& info) { return std::string(info.param.name); });

// CR followed by LF is one line end, and any other CR or LF is one by itself. In "a\r\r\nb" the
// first CR ends a line and the CR LF after it another, so there are 3 lines; "a\n\rb" has 3 as
// well, because LF CR is no pair.
INSTANTIATE_TEST_SUITE_P(
    LineEnds, PasteTest,
    testing::Values(PasteRow{"CrLfEndsALine", u"a\r\nb", 2, {u"a", u"b"}, {"a", "b"}},
                    PasteRow{"LoneCrEndsALine", u"a\rb\rc", 3, {u"a", u"b", u"c"}, {"a", "b", "c"}},
                    PasteRow{
                        "LoneLfEndsALine", u"a\nb\nc\n", 3, {u"a", u"b", u"c"}, {"a", "b", "c"}},
                    PasteRow{"LfCrIsTwoLineEnds", u"a\n\rb", 3, {u"a", u"b"}, {"a", "b"}},
                    PasteRow{"CrCrLfIsTwoLineEnds", u"a\r\r\nb", 3, {u"a", u"b"}, {"a", "b"}},
                    PasteRow{"LoneLfIsOneLine", u"\n", 1, {}, {}},
                    PasteRow{"LfCrAloneIsTwoLines", u"\n\r", 2, {}, {}},
                    PasteRow{"TwoCrLfAreTwoLines", u"\r\n\r\n", 2, {}, {}},
                    PasteRow{"LineEndCutsAPiece", u"kat\nkat", 2, {u"kat", u"kat"}, {"kat (2x)"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Each of the 20 separators cuts; everything else stays inside the piece.
INSTANTIATE_TEST_SUITE_P(
    Separators, PasteTest,
    testing::Values(
        PasteRow{"TwentySeparatorsCut",
                 u"a b.c,d(e)f;g:h+i=j-k?l!m<n>o[p]q/r#s't\tu",
                 1,
                 {u"a", u"b", u"c", u"d", u"e", u"f", u"g", u"h", u"i", u"j", u"k",
                  u"l", u"m", u"n", u"o", u"p", u"q", u"r", u"s", u"t", u"u"},
                 {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k",
                  "l", "m", "n", "o", "p", "q", "r", "s", "t", "u"}},
        PasteRow{"OtherAsciiSignsStay",
                 u"a_b*c@d$e~f{g}h|i\\j^k`l&m%n\"o",
                 1,
                 {u"a_b*c@d$e~f{g}h|i\\j^k`l&m%n\"o"},
                 {"a_b*c@d$e~f{g}h|i\\j^k`l&m%n\"o"}},
        PasteRow{"NoBreakSpaceStays", u"a\u00A0b", 1, {u"a\u00A0b"}, {"a\u00A0b"}},
        PasteRow{"TypographicQuotesStay",
                 u"\u201Ckat\u201D \u2018hond\u2019",
                 1,
                 {u"\u201Ckat\u201D", u"\u2018hond\u2019"},
                 {"\u2018hond\u2019", "\u201Ckat\u201D"}},
        PasteRow{"DashesStay", u"a\u2013b\u2014c", 1, {u"a\u2013b\u2014c"}, {"a\u2013b\u2014c"}},
        PasteRow{"DigitsStay", u"x2026y", 1, {u"x2026y"}, {"x2026y"}},
        PasteRow{"FormFeedStays", u"a\fb", 1, {u"a\fb"}, {"a\fb"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Paste, ReadsTheClipboardText) {
    MemoryClipboard clipboard;
    clipboard.SetText(u"De kat, de hond.\r\nDe kat!");
    Letter letter;
    letter.PasteWords(clipboard);
    EXPECT_EQ(Utf8Items(letter.Words()), (std::vector<std::string>{"de (3x)", "hond", "kat (2x)"}));
    EXPECT_TRUE(letter.Labels()[LabelId::Label6] == u"2 Regels (in Org.)");
    EXPECT_TRUE(letter.Labels()[LabelId::Label2] == u"3 Unieke Woorden");
}

// The clipboard is never given a text, and the paste still has to complete and write both labels.
TEST(Paste, EmptyClipboardGivesZeroFigures) {
    MemoryClipboard clipboard;
    Letter letter;
    // An old item, so that the empty list afterwards shows that the paste cleared it.
    LetterTesting::Words(letter).Add(u"oud");
    letter.PasteWords(clipboard);
    EXPECT_EQ(letter.Words().ItemCount(), 0u);
    EXPECT_EQ(letter.State().LongestWordLen, 0);
    EXPECT_TRUE(letter.Labels()[LabelId::Label6] == u"0 Regels (in Org.)");
    EXPECT_TRUE(letter.Labels()[LabelId::Label2] == u"0 Unieke Woorden");
}

// A state as a file scan leaves it, with a view entered afterwards.
class PasteAfterScanTest : public testing::Test {
  protected:
    void SetUp() override {
        for (const char16_t* w : {u"De", u"kat", u"zat", u"de", u"08.04.2026"})
            LetterTesting::Words(letter_).Add(w);
        // Fills WordTable and WordCounts, which the unreadable clipboard test later expects to
        // find unchanged. The figures below are set after it, so that the fold cannot overwrite
        // them.
        letter_.BuildWordList();
        AnalysisState& s = LetterTesting::State(letter_);
        // Set by hand and not counted from the five words above; the tests need only values that
        // they can recognise afterwards.
        s.CharCount = 54;
        s.BlankCount = 11;
        s.LetterCount = 31;
        s.DigitCount = 8;
        s.LineCount = 4;
        s.NumberCount = 1;
        s.BoundaryCount = 17;
        s.LongestWordLen = 3;
        s.LongestWord = u"weer";
        s.DuplicateCount = 1;
        // A different text for each label, so that a label overwritten or mixed up with another
        // shows.
        for (std::size_t i = 0; i < kLabelCount; ++i)
            LetterTesting::Labels(letter_)[static_cast<LabelId>(i)] =
                u"scan " + DecimalText(static_cast<long long>(i));
        // Entering the length view fills ListBackup. The assertion after it keeps the later checks
        // for an empty backup meaningful, and if it fails gtest skips the test body.
        letter_.SortByLength();
        ASSERT_FALSE(s.ListBackup.empty());
        // Copied after the view is entered, so that the snapshot is the state the paste really
        // starts from.
        before_ = s;
        labelsBefore_ = letter_.Labels();
    }

    // Passes over the two labels that a paste writes; a test has to check those itself.
    void ExpectOtherLabelsUnchanged() const {
        for (std::size_t i = 0; i < kLabelCount; ++i) {
            const auto id = static_cast<LabelId>(i);
            if (id == LabelId::Label6 || id == LabelId::Label2) continue;
            EXPECT_TRUE(letter_.Labels()[id] == labelsBefore_[id]) << LabelName(id);
        }
    }

    Letter letter_;
    AnalysisState before_;
    SummaryLabels labelsBefore_;
};

// Of the three pieces, two are unique and one is a repeat. UniqueCount and LongestWordLen are
// replaced, the latter going from 3 to 4 for hond, while DuplicateCount goes from 1 to 2.
TEST_F(PasteAfterScanTest, KeepsTheScanFiguresAndAddsTheRepeats) {
    letter_.PasteWords(u"Kat kat hond");
    const AnalysisState& s = LetterTesting::State(letter_);
    EXPECT_EQ(Utf8Items(letter_.Words()), (std::vector<std::string>{"hond", "kat (2x)"}));
    EXPECT_TRUE(s.ListBackup.empty());
    EXPECT_EQ(s.LongestWordLen, 4);
    EXPECT_EQ(s.UniqueCount, 2);
    EXPECT_EQ(s.DuplicateCount, before_.DuplicateCount + 1);
    // The table holds the bare folded words; the "(2x)" appears only in the list.
    EXPECT_TRUE(s.WordTable == (std::vector<std::u16string>{u"hond", u"kat"}));

    EXPECT_EQ(s.CharCount, before_.CharCount);
    EXPECT_EQ(s.BlankCount, before_.BlankCount);
    EXPECT_EQ(s.LetterCount, before_.LetterCount);
    EXPECT_EQ(s.DigitCount, before_.DigitCount);
    EXPECT_EQ(s.LineCount, before_.LineCount);
    EXPECT_EQ(s.NumberCount, before_.NumberCount);
    EXPECT_EQ(s.BoundaryCount, before_.BoundaryCount);
    // Only the length of the longest word follows the paste. The word itself stays that of the
    // scan.
    EXPECT_TRUE(s.LongestWord == before_.LongestWord);

    EXPECT_TRUE(letter_.Labels()[LabelId::Label6] == u"1 Regels (in Org.)");
    EXPECT_TRUE(letter_.Labels()[LabelId::Label2] == u"2 Unieke Woorden");
    ExpectOtherLabelsUnchanged();
}

// The length view after a paste lists every piece.
TEST_F(PasteAfterScanTest, LengthViewListsThePastedPieces) {
    letter_.PasteWords(u"Kat kat nijlpaard a");
    letter_.SortByLength();
    // Longest first, with lengths 9, 3 and 1. Kat and kat show as one item, here without a count.
    EXPECT_EQ(Utf8Items(letter_.Words()), (std::vector<std::string>{"nijlpaard", "kat", "a"}));
}

// The clipboard could not be opened: what was cleared before the read stays cleared,
// the previous fold and all labels stay.
class UnreadableClipboard final : public Clipboard {
  public:
    std::u16string GetText() override { throw ClipboardError("Kan klembord niet openen"); }
    void SetText(std::u16string_view) override { throw ClipboardError("Kan klembord niet openen"); }
};

// Pins the order inside PasteWords: the list, its backup and the longest length are cleared before
// the clipboard is read, while the fold, its counts and the labels are written after. Reading
// first or folding earlier would fail here.
TEST_F(PasteAfterScanTest, UnreadableClipboardRaisesAndLeavesTheFold) {
    UnreadableClipboard clipboard;
    EXPECT_THROW(letter_.PasteWords(clipboard), ClipboardError);
    const AnalysisState& s = LetterTesting::State(letter_);
    EXPECT_EQ(letter_.Words().ItemCount(), 0u);
    EXPECT_TRUE(s.ListBackup.empty());
    EXPECT_EQ(s.LongestWordLen, 0);
    // The old fold outlives the list, so after a failed paste the table still holds words while
    // the list is empty.
    EXPECT_TRUE(s.WordTable == before_.WordTable);
    EXPECT_EQ(s.WordCounts, before_.WordCounts);
    EXPECT_EQ(s.UniqueCount, before_.UniqueCount);
    EXPECT_EQ(s.DuplicateCount, before_.DuplicateCount);
    // Checked by name because ExpectOtherLabelsUnchanged leaves these two out.
    EXPECT_TRUE(letter_.Labels()[LabelId::Label6] == labelsBefore_[LabelId::Label6]);
    EXPECT_TRUE(letter_.Labels()[LabelId::Label2] == labelsBefore_[LabelId::Label2]);
    ExpectOtherLabelsUnchanged();
}

// Whatever sorted mode the last view left, the paste gives the same folded list.
TEST(Paste, ResultDoesNotDependOnTheSortedModeBefore) {
    for (const bool sorted : {false, true}) {
        Letter letter;
        // The mode is set before the old item is added, so the paste meets a list already in that
        // mode.
        LetterTesting::Words(letter).SetSorted(sorted);
        LetterTesting::Words(letter).Add(u"oud");
        // The pieces come in unsorted order, with zo first and aap last, so a list left in the
        // order of cutting would not match.
        letter.PasteWords(u"zo Op op aap");
        EXPECT_EQ(Utf8Items(letter.Words()), (std::vector<std::string>{"aap", "op (2x)", "zo"}))
            << "sorted " << sorted;
        EXPECT_TRUE(letter.Words().Sorted());
    }
}

} // namespace
} // namespace telsom
