// The block scanner must give exactly what the per-character routines give, state
// and list alike, wherever the blocks are cut, and however the text is shared out in
// chunks over the cores.
#include "analysis/Letter.h"
#include "analysis/TextScan.h"
#include "platform/text/CodePage1252.h"

#include "support/ListItems.h"

#include <gtest/gtest.h>

#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace telsom {
namespace {

// Bytes that exercise every rule: letters, accented and 0x80-0x9F bytes, digits, the
// number separators, the start and end signs, dropped signs, blanks and controls.
const std::string kAlphabet = "aAbzZ@-\xC0\xE9\xFF\xD7\x80\x81\x9D\xA0\xBF"
                              "0123456789,.:/-#?!\"'()[]{}\\_;<=>$%&*+^`|~ "
                              "\t\r\n\x0C\x01\x7F";

const char* const kSeparators[] = {" ",  "  ",    "\r\n",   ", ", ".\r\n\r\n",
                                   "\n", " \r\n", "\r\r\n", "\r", "\r\n "};

// longestRun: the longest run of letters; longer than 64, runs cross the words of the
// scanner's letter mask.
std::string RandomText(std::mt19937& rng, std::size_t length, std::size_t longestRun) {
    std::uniform_int_distribution<std::size_t> pick(0, kAlphabet.size() - 1);
    std::uniform_int_distribution<int> kind(0, 9);
    std::string text;
    while (text.size() < length) {
        // Mostly short words, so that words, numbers and lines really form.
        if (kind(rng) < 6) {
            text += "kat";
            if (kind(rng) < 3) text += "12";
        }
        // Now and then a long run of letters, ended by a byte next to a letter range.
        if (kind(rng) == 0) {
            const std::size_t run = 1 + rng() % longestRun;
            for (std::size_t k = 0; k < run; ++k)
                text += "azAZmqMQ"[rng() % 8];
            text += "@[`{\xC1\xE1\x5A"[rng() % 7];
        }
        // Often what stands between the words of a real text: the shapes the scanner
        // takes in one step, and their near misses.
        if (kind(rng) < 4) text += kSeparators[rng() % std::size(kSeparators)];
        text += kAlphabet[pick(rng)];
    }
    return text;
}

void Reference(Letter& l, const std::string& text) {
    l.StartText(CodePage1252()[static_cast<unsigned char>(text[0])]);
    for (const char b : text)
        l.NextChar(CodePage1252()[static_cast<unsigned char>(b)]);
    l.FinishText();
}

void Blockwise(Letter& l, const std::string& text, std::mt19937& rng, std::size_t longestBlock,
               ScanShare share) {
    TextScan scan(l, share);
    std::uniform_int_distribution<std::size_t> cut(1, longestBlock);
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t n = std::min(cut(rng), text.size() - at);
        scan.Feed(std::string_view(text).substr(at, n));
        at += n;
    }
    scan.Finish();
}

using test::Items;

struct Shape {
    std::size_t rounds, minLength, maxLength;
    std::size_t longestRun = 40, longestBlock = 40;
};

void ExpectSameAsRoutines(const Shape& shape, ScanShare share) {
    std::mt19937 rng(20261215);
    std::uniform_int_distribution<std::size_t> length(shape.minLength, shape.maxLength);
    for (std::size_t round = 0; round < shape.rounds; ++round) {
        const std::string text = RandomText(rng, length(rng), shape.longestRun);
        Letter a, b;
        for (Letter* l : {&a, &b}) {
            l->ResetForNewFile();
            l->ClearListForScan();
        }
        Reference(a, text);
        Blockwise(b, text, rng, shape.longestBlock, share);
        const AnalysisState& x = a.State();
        const AnalysisState& y = b.State();
        SCOPED_TRACE(::testing::PrintToString(text.substr(0, 300)));
        ASSERT_EQ(Items(a.Words()), Items(b.Words()));
        ASSERT_EQ(x.CharCount, y.CharCount);
        ASSERT_EQ(x.BlankCount, y.BlankCount);
        ASSERT_EQ(x.LetterCount, y.LetterCount);
        ASSERT_EQ(x.DigitCount, y.DigitCount);
        ASSERT_EQ(x.LineCount, y.LineCount);
        ASSERT_EQ(x.EmptyLineCount, y.EmptyLineCount);
        ASSERT_EQ(x.LineCharCount, y.LineCharCount);
        ASSERT_EQ(x.LongestLineLen, y.LongestLineLen);
        ASSERT_EQ(x.LongestLineNo, y.LongestLineNo);
        ASSERT_EQ(x.NumberCount, y.NumberCount);
        ASSERT_EQ(x.BoundaryCount, y.BoundaryCount);
        ASSERT_EQ(x.WordLen, y.WordLen);
        ASSERT_EQ(x.LongestWordLen, y.LongestWordLen);
        ASSERT_EQ(x.LongestWord, y.LongestWord);
        ASSERT_EQ(x.WordBuf, y.WordBuf);
        ASSERT_EQ(x.NumberBuf, y.NumberBuf);
        ASSERT_EQ(x.WordOpen, y.WordOpen);
        ASSERT_EQ(x.NumberOpen, y.NumberOpen);
        ASSERT_EQ(x.PrevChar, y.PrevChar);
    }
}

struct Share {
    const char* name;
    std::size_t shortTexts;
    ScanShare short_; // for texts of up to 300 bytes
    ScanShare long_;  // for texts of a few kilobytes to half a megabyte
};

void PrintTo(const Share& share, std::ostream* os) {
    *os << share.name;
}

class ByteScannerTest : public testing::TestWithParam<Share> {};

TEST_P(ByteScannerTest, MatchesThePerCharacterRoutinesOnGeneratedTexts) {
    ExpectSameAsRoutines({GetParam().shortTexts, 1, 300}, GetParam().short_);
}

// Blocks of many 64-byte groups, and runs of letters across groups and block ends.
TEST_P(ByteScannerTest, MatchesTheRoutinesWithLongBlocksAndLongRuns) {
    ExpectSameAsRoutines({GetParam().shortTexts / 10, 100, 3000, 200, 700}, GetParam().long_);
}

// Long enough that the words go to the list in many batches, on the lookup thread
// or from many chunks.
TEST_P(ByteScannerTest, MatchesTheRoutinesOnLongTexts) {
    ExpectSameAsRoutines({2, 400000, 600000}, GetParam().long_);
}

// One thread, with the lookups beside the scan or without; chunks of a few bytes, so
// that chunk starts fall everywhere, heads span whole chunks and rounds merge many
// (a round starts threads: fewer texts there).
INSTANTIATE_TEST_SUITE_P(Shares, ByteScannerTest,
                         testing::Values(Share{"OneThread", 3000, {1, 0}, {1, 0}},
                                         Share{"LookupsBesideTheScan", 3000, {2, 0}, {2, 0}},
                                         Share{"TwoThreadsSmallChunks", 500, {2, 16}, {2, 1000}},
                                         Share{"ThreeThreadsTinyChunks", 500, {3, 5}, {3, 65536}},
                                         Share{"EightThreadsOddChunks", 500, {8, 37}, {8, 100003}}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace telsom
