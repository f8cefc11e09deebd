// Character, letter, digit, blank, line, empty-line and longest-line figures after a
// whole scan (the end-of-text finishing included).

#include "ScanFixture.h"
#include "support/LetterTesting.h"

#include <cstdint>
#include <limits>
#include <ostream>

namespace telsom::test {
namespace {

// Figures has eight fields of one type, filled by position, so a row or FiguresOf with two of them
// swapped still compiles; any change of order must be made in the struct, in FiguresOf and in the
// rows together. The defaulted comparison covers every field, and GoogleTest finds PrintTo by
// argument lookup, so a mismatch shows both sets of figures with their labels.
struct Figures {
    std::int64_t chars, letters, digits, blanks, lines, emptyLines, longestLen, longestNo;
    friend bool operator==(const Figures&, const Figures&) = default;
    friend void PrintTo(const Figures& f, std::ostream* os) {
        *os << "{chars " << f.chars << ", letters " << f.letters << ", digits " << f.digits
            << ", blanks " << f.blanks << ", lines " << f.lines << ", empty " << f.emptyLines
            << ", longest " << f.longestLen << " at line " << f.longestNo << "}";
    }
};

Figures FiguresOf(const AnalysisState& s) {
    return {s.CharCount, s.LetterCount,    s.DigitCount,     s.BlankCount,
            s.LineCount, s.EmptyLineCount, s.LongestLineLen, s.LongestLineNo};
}

// The text is built from a plain literal, so a zero byte in a row would end it early. The name
// goes through RowName to become the test's name, which GoogleTest requires to be unique within
// the suite.
struct CounterRow {
    const char* name;
    std::string text;
    Figures expected;
};

void PrintTo(const CounterRow& row, std::ostream* os) {
    *os << '"' << Escape(row.text) << '"';
}

// The instantiation's prefix makes this suite "Scan/Counters", so the plain TEST named Counters
// further down belongs to a separate suite and does not mix fixture classes with it.
class Counters : public ::testing::TestWithParam<CounterRow> {};

// A new Letter for each row keeps one row's counts out of the next. The state is read after
// ScanText returns, when the last line has been closed: "abc\n" gives two lines, the second one
// empty.
TEST_P(Counters, FiguresAfterScan) {
    const CounterRow& row = GetParam();
    Letter l;
    ScanText(l, row.text);
    EXPECT_EQ(FiguresOf(l.State()), row.expected) << "text \"" << Escape(row.text) << '"';
}

// Figures: chars, letters, digits, blanks, lines, empty lines, longest line, its number.
INSTANTIATE_TEST_SUITE_P(
    Scan, Counters,
    ::testing::Values(
        CounterRow{
            "equally long later line keeps the first", "ab\r\ncd\r\n", {4, 4, 0, 0, 3, 1, 2, 1}},
        CounterRow{"LF only lines count like CR LF lines", "ab\ncd\n", {4, 4, 0, 0, 3, 1, 2, 1}},
        CounterRow{
            "strictly longer line takes the record", "ab\r\ncde\r\n", {5, 5, 0, 0, 3, 1, 3, 2}},
        CounterRow{"LF only longer last line is measured", "ab\ncde\n", {5, 5, 0, 0, 3, 1, 3, 2}},
        CounterRow{"CR after LF is an empty line", "ab\r\n\r\ncd", {4, 4, 0, 0, 3, 1, 2, 1}},
        CounterRow{"LF only blank line is counted", "ab\n\ncd", {4, 4, 0, 0, 3, 1, 2, 1}},
        CounterRow{"single line ended by CR LF", "abc\r\n", {3, 3, 0, 0, 2, 1, 3, 1}},
        CounterRow{"single line ended by LF is measured", "abc\n", {3, 3, 0, 0, 2, 1, 3, 1}},
        CounterRow{"text beginning with CR LF counts the empty first line",
                   "\r\nab\r\n",
                   {2, 2, 0, 0, 3, 2, 2, 2}},
        CounterRow{"text beginning with LF counts the empty first line",
                   "\nab\n",
                   {2, 2, 0, 0, 3, 2, 2, 2}},
        CounterRow{"only CR LF line ends", "\r\n\r\n\r\n", {0, 0, 0, 0, 4, 4, 0, 0}},
        CounterRow{"only LF line ends", "\n\n\n", {0, 0, 0, 0, 4, 4, 0, 0}},
        CounterRow{"CR only lines raise no line count inside the scan",
                   "ab\rcd\r",
                   {4, 4, 0, 0, 1, 0, 2, 0}},
        CounterRow{"CR only CR after CR is an empty line", "ab\r\rcde", {5, 5, 0, 0, 1, 1, 3, 1}},
        CounterRow{"CR only three CRs give two empty lines", "a\r\r\rb", {2, 2, 0, 0, 1, 2, 1, 0}},
        CounterRow{"CR only text beginning with CR counts the empty first line",
                   "\rab",
                   {2, 2, 0, 0, 1, 1, 2, 1}},
        CounterRow{"CR only empty lines may outnumber lines", "\r\r\r", {0, 0, 0, 0, 1, 3, 0, 0}},
        CounterRow{"tab counts as blank form feed only in the line",
                   "\tA\x0C"
                   "b",
                   {3, 2, 0, 1, 1, 0, 4, 1}},
        CounterRow{"accented letter and no-break space are characters only",
                   "caf\xE9\xA0x",
                   {6, 4, 0, 0, 1, 0, 6, 1}},
        CounterRow{"digits blanks and tabs", "12 3\t4 x", {8, 1, 4, 3, 1, 0, 8, 1}},
        CounterRow{"DEL and high bytes count control characters do not",
                   "\x7F\x80\xFF\x01\x1F",
                   {3, 0, 0, 0, 1, 0, 5, 1}},
        CounterRow{"empty text is one line and no record", "", {0, 0, 0, 0, 1, 0, 0, 0}},
        CounterRow{"one character is the longest first line", "x", {1, 1, 0, 0, 1, 0, 1, 1}}),
    [](const ::testing::TestParamInfo<CounterRow>& info) { return RowName(info.param.name); });

// The counters are 64-bit: a text of several GiB passes 2^31 without wrapping.
TEST(Counters, PassTwoToTheThirtyOneWithoutWrapping) {
    // Held as 64 bits so that sums such as kMax32 + 3 in the expectations do not overflow
    // themselves.
    constexpr std::int64_t kMax32 = std::numeric_limits<std::int32_t>::max();
    Letter l;
    AnalysisState& s = LetterTesting::State(l);
    s.CharCount = s.LetterCount = s.DigitCount = s.BlankCount = kMax32;
    // LineCharCount starts at the limit too, so that the length of the current line, and with it
    // the longest-line record, must also pass 2^31.
    s.LineCount = s.EmptyLineCount = s.LineCharCount = kMax32;
    s.PrevChar = u'x';
    for (const char16_t c : std::u16string_view(u"a 1\n\n")) {
        l.AnalyseChar(c);
        // AnalyseChar leaves the previous character to its caller. It must be set after the call:
        // the second LF has to see the first one before it to count as an empty line.
        s.PrevChar = c;
    }
    EXPECT_EQ(s.CharCount, kMax32 + 3);
    EXPECT_EQ(s.LetterCount, kMax32 + 1);
    EXPECT_EQ(s.DigitCount, kMax32 + 1);
    EXPECT_EQ(s.BlankCount, kMax32 + 1);
    // The characters go in one by one without the end-of-text finishing, so the two LFs add
    // exactly two lines and the text after the last LF adds none, nor a second empty line.
    EXPECT_EQ(s.LineCount, kMax32 + 2);
    EXPECT_EQ(s.EmptyLineCount, kMax32 + 1);
    // The three characters before the first LF extend a line already kMax32 long, and that LF sets
    // the record. kMax32 lines were counted before it, so its number is kMax32 + 1.
    EXPECT_EQ(s.LongestLineLen, kMax32 + 3);
    EXPECT_EQ(s.LongestLineNo, kMax32 + 1);
}

} // namespace
} // namespace telsom::test
