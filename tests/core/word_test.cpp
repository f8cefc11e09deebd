// The word tokenizer: where words start and end, which characters they keep, the
// hyphen trim and the two emptying rules, the longest word and the boundary count.
// Each row is a whole text; the expected items are everything the analysers append,
// in order (numbers included, as they interleave with words), empty items too.

#include "ScanFixture.h"

#include <optional>
#include <ostream>

namespace telsom::test {
namespace {

using Texts = std::vector<std::u16string>;

// Feeds a row's text through the tokenizer, then compares the items it appended and, where the row
// asks for it, the longest word, its measure and the number of boundaries. The same text then goes
// to a second check of the scan against the routines. Items come out in the order they are
// finished, which need not be the order they start: in "H2O" the digit is dropped from the word
// without ending it, so "2" is appended before "HO".
struct WordRow {
    const char* name;
    // Raw bytes, while the expected items are UTF-16. The rows cover both encodings: "caf\xE9" in
    // code page 1252 and "caf\xC3\xA9" in UTF-8 must give the same four characters.
    std::string text;
    Texts items;
    // Unset means not checked. An empty string is a real expectation: it says that the words found
    // were emptied and none became the longest.
    std::optional<std::u16string> longestWord = std::nullopt;
    // Not the length of longestWord: the rows expect one less than the word's length before
    // trimming. "hond" measures 3, "--aap" measures 4 though it is kept as "-aap", and "--"
    // measures 1 though nothing of it is left. A word that was emptied by the one character rule
    // leaves 0.
    std::optional<std::int64_t> longestWordLen = std::nullopt;
    // Counts the places where an end character or line break closes or opens something, not the
    // words: "aap... noot" has two words but four boundaries, one for each period and one for the
    // blank.
    std::optional<std::int64_t> boundaries = std::nullopt;
};

// Shows the text itself, passed through Escape, since many rows differ only in control characters
// or bytes that would not print well.
void PrintTo(const WordRow& row, std::ostream* os) {
    *os << '"' << Escape(row.text) << '"';
}

class Words : public ::testing::TestWithParam<WordRow> {};

// The items are compared as a whole list, so an extra empty item or a number in the wrong place
// fails the row just as a wrong word does.
TEST_P(Words, RawItems) {
    const WordRow& row = GetParam();
    Letter l;
    DriveText(l, row.text);
    EXPECT_EQ(Items(l.Words()), row.items);
    // A row that leaves this out still runs, but says nothing about the longest word. The next two
    // checks work the same way.
    if (row.longestWord) {
        EXPECT_EQ(l.State().LongestWord, *row.longestWord);
    }
    if (row.longestWordLen) {
        EXPECT_EQ(l.State().LongestWordLen, *row.longestWordLen);
    }
    if (row.boundaries) {
        EXPECT_EQ(l.State().BoundaryCount, *row.boundaries);
    }
    // Runs for rows without optional values too, and also after a mismatch above, because the
    // EXPECT checks record a failure and carry on.
    ExpectScanMatchesRoutines(row.text);
}

// Trimming takes one hyphen off each end before the emptying rules look at the word: "---" leaves
// "-", emptied as a single character; "----" leaves "--", which stays; "-----" leaves "---",
// emptied as a repeated character. "@@@" is emptied likewise, but the letters of "zzz" are kept.
// An emptied word still gives an item, so it shows as an empty string. In the row with every end
// character, 16 of them part 17 words, hence 16 boundaries. RowName turns the names into test
// names, so they must stay distinct.
INSTANTIATE_TEST_SUITE_P(
    Scan, Words,
    ::testing::Values(
        WordRow{"hyphen joins a word", "aap-noot", {u"aap-noot"}},
        WordRow{"inner hyphen run stays", "aap---noot", {u"aap---noot"}},
        WordRow{"comma ends a word and is not kept", "e-mail,", {u"e-mail"}},
        WordRow{"trailing hyphen at the line end goes", "aap-\r\nnoot", {u"aap", u"noot"}},
        WordRow{.name = "one hyphen goes at each end and a tie keeps the first",
                .text = "--aap aap-- -aap-",
                .items = {u"-aap", u"aap-", u"aap"},
                .longestWord = u"-aap",
                .longestWordLen = 4},
        WordRow{"apostrophe ends a word and opens the next", "don't", {u"don", u""}},
        WordRow{"apostrophe s falls to the one character rule", "auto's", {u"auto", u""}},
        WordRow{"lone apostrophe s gives one empty item", " 's ", {u""}},
        WordRow{"right single quotation mark is dropped", "don\x92t", {u"dont"}},
        WordRow{.name = "two hyphens are trimmed away but measure one",
                .text = " -- ",
                .items = {u""},
                .longestWord = u"",
                .longestWordLen = 1},
        WordRow{.name = "three hyphens fall to the one character rule",
                .text = " --- ",
                .items = {u""},
                .longestWord = u"",
                .longestWordLen = 0},
        WordRow{"four hyphens leave two", " ---- ", {u"--"}},
        WordRow{"five hyphens fall to the repeated character rule", " ----- ", {u""}},
        WordRow{.name = "periods after a word give no items",
                .text = "aap... noot",
                .items = {u"aap", u"noot"},
                .boundaries = 4},
        WordRow{"run of one letter is a word", "zzz", {u"zzz"}},
        WordRow{"exclamation marks give nothing", "!!!", {}},
        WordRow{"three at signs are emptied", " @@@ ", {u""}},
        WordRow{"two at signs are a word", " @@ ", {u"@@"}},
        WordRow{"digit is dropped and the blank after it ends the word",
                "aap1 noot",
                {u"1", u"aap", u"noot"}},
        WordRow{"leading digit is dropped", "1aap", {u"1", u"aap"}},
        WordRow{"digit inside a word is dropped", "H2O", {u"2", u"HO"}},
        WordRow{"digit dropped then the leading hyphen trimmed", "5-jarig", {u"5-", u"jarig"}},
        WordRow{.name = "end of text finishes the last word",
                .text = "aap noot",
                .items = {u"aap", u"noot"},
                .boundaries = 1},
        WordRow{.name = "last character after a blank stays pending",
                .text = "aap b",
                .items = {u"aap"},
                .boundaries = 2},
        WordRow{"last character after a line break is discarded", "aap\r\nb", {u"aap"}},
        WordRow{"one character text gives one empty item", "a", {u""}},
        WordRow{.name = "single letters are emptied and never the longest",
                .text = "a b c\r\n",
                .items = {u"", u"", u""},
                .longestWord = u"",
                .longestWordLen = 0},
        WordRow{.name = "a tie keeps the earlier longest word",
                .text = "kat hond muis\r\n",
                .items = {u"kat", u"hond", u"muis"},
                .longestWord = u"hond",
                .longestWordLen = 3},
        WordRow{"accented letter of code page 1252 is kept", "caf\xE9", {u"caf\u00E9"}},
        WordRow{"UTF 8 accent is one character", "caf\xC3\xA9", {u"caf\u00E9"}},
        WordRow{"times and division signs are word characters",
                "x\xD7y \xF7\xF7",
                {u"x\u00D7y", u"\u00F7\u00F7"}},
        WordRow{.name = "LF ends a word like CR",
                .text = "aap noot\nmies vuur\n",
                .items = {u"aap", u"noot", u"mies", u"vuur"},
                .boundaries = 3},
        WordRow{.name = "CR LF ends a word",
                .text = "aap noot\r\nmies vuur\r\n",
                .items = {u"aap", u"noot", u"mies", u"vuur"},
                .boundaries = 3},
        WordRow{"LF only blank line between words", "aap\n\nnoot\n", {u"aap", u"noot"}},
        WordRow{"CR LF blank line between words", "aap\r\n\r\nnoot\r\n", {u"aap", u"noot"}},
        WordRow{"CR only line start opens no word", "aap\rnoot mies\r", {u"aap", u"mies"}},
        WordRow{"form feed before CR LF loses the word", "aap\x0C\r\n", {}},
        WordRow{"form feed before LF loses the word", "aap\x0C\n", {}},
        WordRow{
            "word pending before a lone LF does not join the next line", "ab\x0C \ncd\n", {u"cd"}},
        WordRow{
            "word pending before CR LF does not join the next line", "ab\x0C \r\ncd\r\n", {u"cd"}},
        WordRow{.name = "closing brace opens nothing before a blank",
                .text = "a} b\r\n",
                .items = {u"", u""},
                .boundaries = 1},
        WordRow{.name = "closing brace opens before a period",
                .text = "a}.b\r\n",
                .items = {u"", u""},
                .boundaries = 2},
        WordRow{.name = "leading blank counts two boundaries",
                .text = " aap\r\n",
                .items = {u"aap"},
                .boundaries = 2},
        WordRow{.name = "leading LF is no boundary of its own",
                .text = "\naap\n",
                .items = {u"aap"},
                .boundaries = 1},
        WordRow{.name = "leading CR LF is no boundary of its own",
                .text = "\r\naap\r\n",
                .items = {u"aap"},
                .boundaries = 1},
        WordRow{"no break space does not split", "aap\xA0noot", {u"aapnoot"}},
        WordRow{.name = "every end character splits and opens",
                .text = "ab\"cd#ef'gh(ij)kl,mn.op/qr:st;uv[wx\\yz]AB_CD{EF}GH\r\n",
                .items = {u"ab", u"cd", u"ef", u"gh", u"ij", u"kl", u"mn", u"op", u"qr", u"st",
                          u"uv", u"wx", u"yz", u"AB", u"CD", u"EF", u"GH"},
                .boundaries = 16},
        WordRow{.name = "dropped characters join the runs around them",
                .text = "a!b$c%d&e*f+g<h=i>j?k^l`m|n~o\x7Fp\x80q\xBFr9s\r\n",
                .items = {u"9", u"abcdefghijklmnopqrs"},
                .longestWord = u"abcdefghijklmnopqrs",
                .longestWordLen = 18,
                .boundaries = 0}),
    [](const ::testing::TestParamInfo<WordRow>& info) { return RowName(info.param.name); });

} // namespace
} // namespace telsom::test
