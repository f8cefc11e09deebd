// The number collector: which digit groups become numbers, what joins them and what
// finishes them. Each row is a whole text; the expected items are everything the
// analysers append, in order (words included, as they interleave with numbers).

#include "ScanFixture.h"

#include <ostream>

namespace telsom::test {
namespace {

using Texts = std::vector<std::u16string>;

// Checks which numbers a scan takes out of a short text and in what order they reach the list.
// RawItems drives a row's text through a new Letter, compares the list and the number count with
// the row, then hands the same text to ExpectScanMatchesRoutines for a second check. The cases sit
// in the table at the end, so a new rule needs a row there and no new test body.
struct NumberRow {
    // Free text with blanks, which gtest does not accept in a test name, so the table's name
    // function passes it through RowName. The results have to differ from row to row, since gtest
    // refuses duplicate names.
    const char* name;
    // Where the text stops is part of the case: "Totaal 125" ends right after a digit, while "12;
    // " carries the blank that finishes the number.
    std::string text;
    // The order is that of finishing, not of starting: in "abc12def " the number ends at the d
    // while the word runs on to the blank, so 12 comes before abcdef.
    Texts items;
    // Checked apart from the items because the list does not tell numbers from words: "items 1, 2,
    // 3 en 4." gives six items, four of them numbers.
    std::int64_t numberCount;
};

// gtest finds this by argument-dependent lookup, so it must stay in the namespace of NumberRow.
void PrintTo(const NumberRow& row, std::ostream* os) {
    *os << '"' << Escape(row.text) << '"';
}

class Numbers : public ::testing::TestWithParam<NumberRow> {};

TEST_P(Numbers, RawItems) {
    const NumberRow& row = GetParam();
    Letter l;
    DriveText(l, row.text);
    // EXPECT and not ASSERT, so that a wrong list still lets the count and the second check
    // report.
    EXPECT_EQ(Items(l.Words()), row.items);
    EXPECT_EQ(l.State().NumberCount, row.numberCount);
    ExpectScanMatchesRoutines(row.text);
}

// A single separator between digits is kept, as in 1.250,00. At the end of a number the full stop,
// comma and colon go, while the hyphen and slash stay, as in 12- and 12/. A digit right after CR
// is not collected: "12\r34\r" gives 12 and 4, still counted as two numbers, whereas in "12\r\n34
// " the LF stands between and 34 stays whole.
INSTANTIATE_TEST_SUITE_P(
    Scan, Numbers,
    ::testing::Values(
        NumberRow{"date and time stay whole",
                  "op 08.04.2026 om 12:30 ",
                  {u"op", u"08.04.2026", u"om", u"12:30"},
                  2},
        NumberRow{"amount with decimal comma", "kost 1,50 ", {u"kost", u"1,50"}, 1},
        NumberRow{"telephone number keeps its hyphen",
                  "tel 020-1234567 ",
                  {u"tel", u"020-1234567", u""},
                  1},
        NumberRow{"closing CR finishes a number at the end", "Totaal 125", {u"Totaal", u"125"}, 1},
        NumberRow{"single digit at the end is finished by the closing CR",
                  "Totaal 5",
                  {u"Totaal", u"5"},
                  1},
        NumberRow{"number with a full stop at the end is finished by the closing CR",
                  "Totaal 1.5",
                  {u"Totaal", u"1.5"},
                  1},
        NumberRow{"CR finishes a number", "Totaal 125\r\n", {u"Totaal", u"125"}, 1},
        NumberRow{"LF finishes a number like CR", "Totaal 125\n", {u"Totaal", u"125"}, 1},
        NumberRow{"CR after a full stop finishes and the full stop goes",
                  "eind 125.\r\n",
                  {u"eind", u"125"},
                  1},
        NumberRow{"LF after a full stop finishes like CR", "eind 125.\n", {u"eind", u"125"}, 1},
        NumberRow{"letter after a full stop finishes and the full stop goes",
                  "blz. 12. Dan",
                  {u"blz", u"12", u"Dan"},
                  1},
        NumberRow{"blank after a full stop finishes and keeps numbers apart",
                  "Hoofdstuk 12. 3 appels",
                  {u"Hoofdstuk", u"12", u"3", u"appels"},
                  2},
        NumberRow{"number at the end of a sentence is listed",
                  "Er zijn 12 appels en 7.\r\n",
                  {u"Er", u"zijn", u"12", u"appels", u"en", u"7"},
                  2},
        NumberRow{"amount at the end of a sentence stays whole",
                  "Totaal: 1.250,00.\r\n",
                  {u"Totaal", u"1.250,00"},
                  1},
        NumberRow{"numbers in a list stay apart and lose their commas",
                  "items 1, 2, 3 en 4.\r\n",
                  {u"items", u"1", u"2", u"3", u"en", u"4"},
                  4},
        NumberRow{"trailing comma goes", "Ik ben 40, jij\r\n", {u"Ik", u"ben", u"40", u"jij"}, 1},
        NumberRow{
            "hyphen after a comma is not collected and the comma goes", "25,- ", {u"25", u""}, 1},
        NumberRow{"digits inside a word are a number", "abc12def ", {u"12", u"abcdef"}, 1},
        NumberRow{"letter right after a number finishes it", "3e ", {u"3", u""}, 1},
        NumberRow{
            "hyphen after a digit stays in the number", "A4-formaat ", {u"4-", u"A-formaat"}, 1},
        NumberRow{"trailing hyphen stays", "12-jarig ", {u"12-", u"jarig"}, 1},
        NumberRow{"number sign finishes", "12#", {u"12"}, 1},
        NumberRow{"question mark finishes", "12?", {u"12"}, 1},
        NumberRow{"exclamation mark neither continues nor finishes", "12! Ja", {u"12", u"Ja"}, 1},
        NumberRow{"blank after a closing parenthesis finishes", "(12) 3 ", {u"12", u"3"}, 2},
        NumberRow{"semicolon lets the blank finish", "12; ", {u"12"}, 1},
        NumberRow{"trailing colon goes", "12: ", {u"12"}, 1},
        NumberRow{
            "colon after a full stop is not collected and the full stop goes", "12.: ", {u"12"}, 1},
        NumberRow{"trailing slash stays", "12/ ab", {u"12/", u"ab"}, 1},
        NumberRow{"leading minus is not collected", "-5 ", {u"5", u""}, 1},
        NumberRow{"second comma does not follow a digit", "1,,5 ", {u"1,5"}, 1},
        NumberRow{"single digits between blanks are numbers", "1 2 3\r\n", {u"1", u"2", u"3"}, 3},
        NumberRow{"CR LF lines keep numbers apart", "12\r\n34 ", {u"12", u"34"}, 2},
        NumberRow{"LF lines keep numbers apart like CR LF", "12\n34 ", {u"12", u"34"}, 2},
        NumberRow{"CR only digit right after CR is not collected", "12\r34\r", {u"12", u"4"}, 2},
        NumberRow{"finishing an emptied number appends an empty item",
                  "12\r5.ab",
                  {u"12", u"", u"ab"},
                  2}),
    [](const ::testing::TestParamInfo<NumberRow>& info) { return RowName(info.param.name); });

} // namespace
} // namespace telsom::test
