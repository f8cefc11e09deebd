// The length view and the count view, built from the folded table, and the restore
// of the frequency list.

#include "analysis/Letter.h"
#include "platform/text/Utf.h"
#include "support/LetterTesting.h"

#include "support/ListItems.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace telsom {
namespace {

using test::Utf8Items;

// Adds each word n times to the letter's list and then folds once, without scanning a text. {De,
// 3} ends as the single entry de with count 3. Figures and labels that a test relies on must be
// set by the test itself.
void Fold(Letter& letter, const std::vector<std::pair<std::u16string, int>>& words) {
    for (const auto& [word, n] : words)
        for (int i = 0; i < n; ++i)
            LetterTesting::Words(letter).Add(word);
    letter.BuildWordList();
}

// --- Count view ----------------------------------------------------------------------

struct EntryRow {
    // Becomes part of the test's name through the generator below. gtest accepts only letters,
    // digits and underscores there, so a name with blanks would not do.
    const char* name;
    int count;
    std::string entry;
};
// gtest finds this by argument lookup and prints the row's name in messages; without it the struct
// would be shown as raw bytes.
void PrintTo(const EntryRow& row, std::ostream* os) {
    *os << row.name;
}

class CountEntryTest : public testing::TestWithParam<EntryRow> {};

TEST_P(CountEntryTest, WritesTheCountRightAligned) {
    Letter letter;
    Fold(letter, {{u"De", GetParam().count}});
    letter.SortByCount();
    EXPECT_EQ(Utf8Items(letter.Words()), std::vector<std::string>{GetParam().entry});
}

// The count is padded to four columns, but at least one blank always stays in front: 3 gets three
// blanks, 12 two, 120 one, and 1000 also one, which makes its row a column wider. A count of 1 is
// not written at all.
INSTANTIATE_TEST_SUITE_P(Rows, CountEntryTest,
                         testing::Values(EntryRow{"SeenOnceIsTheWordAlone", 1, "de"},
                                         EntryRow{"ThreeBlanksBeforeOneDigit", 3, "   3: de"},
                                         EntryRow{"LargestOneDigitCount", 9, "   9: de"},
                                         EntryRow{"TwoBlanksBeforeTwoDigits", 10, "  10: de"},
                                         EntryRow{"TwelveTimes", 12, "  12: de"},
                                         EntryRow{"LargestTwoDigitCount", 99, "  99: de"},
                                         EntryRow{"OneBlankBeforeThreeDigits", 100, " 100: de"},
                                         EntryRow{"HundredTwenty", 120, " 120: de"},
                                         EntryRow{"FourDigitsKeepOneBlank", 1000, " 1000: de"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CountView, RepeatedWordsFirstByAscendingCountThenWordsSeenOnce) {
    Letter letter;
    // The rows come in the order of their text. Padding makes that the order of the numbers up to
    // 100, but 1000 stands before 101 because the third digit decides, 0 before 1. That 100
    // precedes 1000 means the colon sorts before a digit, which plain code order would not give.
    // Equal counts fall back on the word, op before zo, and words seen once have no leading blank
    // and so follow.
    Fold(letter, {{u"van", 101},
                  {u"Kat", 9},
                  {u"noot", 1},
                  {u"de", 10},
                  {u"zo", 2},
                  {u"het", 100},
                  {u"aap", 1},
                  {u"en", 1000},
                  {u"12", 1},
                  {u"een", 99},
                  {u"op", 2}});
    letter.SortByCount();
    EXPECT_EQ(
        Utf8Items(letter.Words()),
        (std::vector<std::string>{"   2: op", "   2: zo", "   9: kat", "  10: de", "  99: een",
                                  " 100: het", " 1000: en", " 101: van", "12", "aap", "noot"}));
    EXPECT_TRUE(letter.Words().Sorted());
}

// --- Length view ---------------------------------------------------------------------

class LengthViewTest : public testing::TestWithParam<std::int64_t> {};

// The longest word is tekst (the scan leaves LongestWordLen at 4); the date is longer
// and is listed all the same, whatever LongestWordLen holds.
TEST_P(LengthViewTest, LongestFirstEqualLengthsInTableOrderNoMarks) {
    Letter letter;
    // Eleven rows fold to eight entries: De and de are one, kat and Kat are one. The date is added
    // twice, to show that the view writes no count beside it.
    Fold(letter, {{u"De", 1},
                  {u"kat", 1},
                  {u"en", 1},
                  {u"de", 1},
                  {u"hond", 1},
                  {u"12", 1},
                  {u"de", 1},
                  {u"Kat", 1},
                  {u"08.04.2026", 2},
                  {u"tekst", 1},
                  {u"Op", 1}});
    LetterTesting::State(letter).LongestWordLen = GetParam();
    letter.SortByLength();
    EXPECT_EQ(Utf8Items(letter.Words()), (std::vector<std::string>{"08.04.2026", "tekst", "hond",
                                                                   "kat", "12", "de", "en", "op"}));
    // The list must be out of sorted mode here, as sorting would put 12 before hond and undo the
    // order by length.
    EXPECT_FALSE(letter.Words().Sorted());
}

// 4 is less than the five letters of tekst, 0 is below every word and 40 above them all. The same
// list is expected each time.
INSTANTIATE_TEST_SUITE_P(LongestWordLen, LengthViewTest, testing::Values(4, 0, 40));

// Lower-casing takes the accent-like dot off İ: the pasted İa sorts after iÁ, so its
// entry ia follows iá within one length, though ia alone would come first.
TEST(LengthView, EntryFromACapitalIWithDotStandsWhereItsRawFormDoes) {
    Letter letter;
    // No BuildWordList call is needed: PasteWords leaves a folded table from which the view can be
    // built.
    letter.PasteWords(u"\u0130a i\u00C1");
    letter.SortByLength();
    EXPECT_EQ(Utf8Items(letter.Words()), (std::vector<std::string>{"i\u00E1", "ia"}));
}

// --- Save and restore ----------------------------------------------------------------

class ViewsOnAFoldTest : public testing::Test {
  protected:
    void SetUp() override {
        Fold(letter_, {{u"De", 3}, {u"kat", 2}, {u"08.04.2026", 1}, {u"hond", 1}, {u"en", 12}});
        // Set by hand, since Fold runs no scan. The views and the restore must leave both values
        // as they are. The 19 in the label is the sum of the counts, 3 + 2 + 1 + 1 + 12.
        LetterTesting::State(letter_).LongestWordLen = 3;
        LetterTesting::Labels(letter_)[LabelId::Label2] = u"19 Woorden of Getallen";
        frequencyList_ = letter_.ListText();
        // The expected texts below build on this list. A fatal failure in SetUp makes gtest skip
        // the test body, so no view is judged against a wrong start.
        ASSERT_EQ(frequencyList_, u"08.04.2026\r\nde (3x)\r\nen (12x)\r\nhond\r\nkat (2x)\r\n");
        // Taken last, when the fold and the hand-set values are in place; an earlier copy would
        // report those as changes made by a view.
        before_ = letter_.State();
        labelsBefore_ = letter_.Labels();
    }

    // Everything a view must leave alone.
    void ExpectStateAndLabelsUnchanged() const {
        // ListBackup is left out on purpose of the comparison: entering a view writes it, so it
        // differs from before_ even after a restore.
        const AnalysisState& s = letter_.State();
        EXPECT_TRUE(s.WordTable == before_.WordTable);
        EXPECT_EQ(s.WordCounts, before_.WordCounts);
        EXPECT_EQ(s.UniqueCount, before_.UniqueCount);
        EXPECT_EQ(s.DuplicateCount, before_.DuplicateCount);
        EXPECT_EQ(s.LongestWordLen, before_.LongestWordLen);
        EXPECT_EQ(s.CharCount, before_.CharCount);
        EXPECT_EQ(s.LineCount, before_.LineCount);
        EXPECT_EQ(s.NumberCount, before_.NumberCount);
        EXPECT_EQ(s.BoundaryCount, before_.BoundaryCount);
        EXPECT_TRUE(s.LongestWord == before_.LongestWord);
        for (std::size_t i = 0; i < kLabelCount; ++i) {
            const auto id = static_cast<LabelId>(i);
            EXPECT_TRUE(letter_.Labels()[id] == labelsBefore_[id]) << LabelName(id);
        }
    }

    Letter letter_;
    std::u16string frequencyList_;
    AnalysisState before_;
    SummaryLabels labelsBefore_;
};

TEST_F(ViewsOnAFoldTest, LengthViewSavesAndRestoresTheFrequencyList) {
    letter_.SortByLength();
    // The backup is the list's text from before the view, marks such as (3x) included. That is how
    // the restore can bring the marks back although the length view shows none.
    EXPECT_TRUE(letter_.State().ListBackup == frequencyList_);
    EXPECT_EQ(Utf8Items(letter_.Words()),
              (std::vector<std::string>{"08.04.2026", "hond", "kat", "de", "en"}));
    letter_.RestoreList();
    EXPECT_TRUE(letter_.ListText() == frequencyList_);
    ExpectStateAndLabelsUnchanged();
}

TEST_F(ViewsOnAFoldTest, CountViewSavesAndRestoresTheFrequencyList) {
    letter_.SortByCount();
    EXPECT_TRUE(letter_.State().ListBackup == frequencyList_);
    // de and en change places with kat compared to the frequency list, and the two words seen once
    // close the list without a count.
    EXPECT_EQ(letter_.ListText(), u"   2: kat\r\n   3: de\r\n  12: en\r\n08.04.2026\r\nhond\r\n");
    letter_.RestoreList();
    EXPECT_TRUE(letter_.ListText() == frequencyList_);
    ExpectStateAndLabelsUnchanged();
}

// The window leaves one view through the restore before it enters the other.
TEST_F(ViewsOnAFoldTest, SwitchingViewsAnyNumberOfTimesGivesBackTheFrequencyList) {
    // Each round goes from length to count and then from count to length, so both changes are
    // covered. Repeating them on one letter lets a difference show that only builds up over
    // several restores.
    for (int round = 0; round < 3; ++round) {
        letter_.SortByLength();
        letter_.RestoreList();
        EXPECT_TRUE(letter_.ListText() == frequencyList_) << "round " << round;
        letter_.SortByCount();
        letter_.RestoreList();
        EXPECT_TRUE(letter_.ListText() == frequencyList_) << "round " << round;
        letter_.SortByCount();
        letter_.RestoreList();
        letter_.SortByLength();
        letter_.RestoreList();
        EXPECT_TRUE(letter_.ListText() == frequencyList_) << "round " << round;
    }
    ExpectStateAndLabelsUnchanged();
}

// The restore keeps the sorted mode the view left: in both modes the same entries in
// the same order come back.
TEST_F(ViewsOnAFoldTest, RestoreKeepsTheSortedModeOfTheView) {
    letter_.SortByLength();
    letter_.RestoreList();
    EXPECT_FALSE(letter_.Words().Sorted());
    // Continues on the same letter, whose list the length view left unsorted: the count view must
    // switch sorted mode on again, and the restore must not switch it off.
    letter_.SortByCount();
    letter_.RestoreList();
    EXPECT_TRUE(letter_.Words().Sorted());
}

TEST(Views, EmptyTableGivesEmptyViewsAndEmptyRestore) {
    Letter fresh; // before any scan: no fold yet
    fresh.SortByLength();
    EXPECT_EQ(fresh.Words().ItemCount(), 0u);
    fresh.RestoreList();
    EXPECT_EQ(fresh.Words().ItemCount(), 0u);

    Letter cancelled; // a cancelled dialog folds the empty list
    cancelled.BuildWordList();
    cancelled.SortByCount();
    EXPECT_EQ(cancelled.Words().ItemCount(), 0u);
    // The view saved the text of an empty list, which is an empty string and not a lone line end.
    EXPECT_TRUE(cancelled.State().ListBackup.empty());
    cancelled.RestoreList();
    EXPECT_EQ(cancelled.Words().ItemCount(), 0u);
}

// A new file empties ListBackup before the active view's box is unticked.
TEST(Views, RestoreOfAnEmptiedBackupEmptiesTheList) {
    Letter letter;
    Fold(letter, {{u"kat", 2}});
    letter.SortByCount();
    // The word table still holds kat with count 2. An empty list after the restore shows that
    // RestoreList goes by the backup alone and does not rebuild from the table.
    LetterTesting::State(letter).ListBackup.clear();
    letter.RestoreList();
    EXPECT_EQ(letter.Words().ItemCount(), 0u);
}

} // namespace
} // namespace telsom
