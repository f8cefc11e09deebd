// Properties checked on many generated inputs:
// - a text gives the same figures and the same list whether its lines end in CR LF
//   or in LF alone, and whether it is saved in code page 1252, UTF-8 or UTF-16;
// - the distinct words, their repeats and the numbers add up to the words and numbers;
// - the fold gives what the plain n-by-n counting pass gives: lower-case every raw
//   item, count every item against every item, empty the repeats, mark the counts.

#include "ScanFixture.h"
#include "support/LetterTesting.h"

#include "platform/text/Collation.h"
#include "platform/text/TextDecoder.h"
#include "platform/text/Utf.h"

#include "support/IcuLowerCase.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <random>

namespace telsom::test {
namespace {

using Texts = std::vector<std::u16string>;

// Pieces a generated line is made of, as code page 1252 bytes: words in several
// cases, numbers with every separator, words that a control character leaves
// pending, and single characters of every class the analysers tell apart. No CR, LF
// or Ctrl+Z: line ends are added by the join.
// clang-format off
const std::vector<std::string> kWords = {
    "De", "de", "kat", "Kat", "\xE9\xE9n", "\xC9\xC9N", "caf\xE9", "zzz", "@@", "aap-", "-noot",
    "e-mail", "don't", "H2O", "A4-formaat", "x\xD7y", "ma\xF1" "ana",
    "12", "08.04.2026", "12:30", "1,50", "020-1234567", "12.", "3e", "1,,5", "12/",
    "noot\x0C", "mies\x01 ",
};
// clang-format on
const std::string kSingles = "abcxyzABCXYZ"                             // letters
                             "\xC0\xC9\xE9\xEB\xFC\xDF\xF1\xFF\xD7\xF7" // 0xC0-0xFF
                             "0123456789"                               // digits
                             ",-./:"                                    // number separators
                             "!\"#$%&'()*+;<=>?@[\\]^_`{|}~"            // the other signs
                             "\x7F\x80\x92\xA0\xBF" // DEL, high bytes, right quote, no-break space
                             "  \t\t\x0C\x01\x1F";  // blanks, tabs, form feed, other controls

std::string GenerateLine(std::mt19937& rng) {
    std::string line;
    const unsigned pieces = rng() % 10;
    for (unsigned i = 0; i < pieces; ++i) {
        switch (rng() % 4) {
        case 0:
            line += kWords[rng() % kWords.size()];
            break;
        case 1:
            line += ' ';
            break;
        default:
            line += kSingles[rng() % kSingles.size()];
            break;
        }
    }
    return line;
}

// The number a summary label begins with.
long long Figure(const std::u16string& label) {
    return std::stoll(ToUtf8(label));
}

// The words, their repeats and the numbers are the parts of the total: never negative,
// never more than it, and exactly it unless a number came out empty (only possible
// after a control character other than tab, CR and LF, or a CR without LF, which stop
// a number from opening).
void ExpectPartsAddUp(const Letter& l, std::string_view text) {
    const long long unique = Figure(l.Labels()[LabelId::Label15]);
    const long long repeated = Figure(l.Labels()[LabelId::Label18]);
    const long long numbers = Figure(l.Labels()[LabelId::Label20]);
    const long long total = Figure(l.Labels()[LabelId::Label2]);
    EXPECT_GE(unique, 0) << Escape(text);
    EXPECT_GE(repeated, 0) << Escape(text);
    EXPECT_LE(unique + repeated, total) << Escape(text);
    EXPECT_GE(unique + repeated + numbers, total) << Escape(text);
    bool plain = true;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto b = static_cast<unsigned char>(text[i]);
        if (b == '\r')
            plain = plain && i + 1 < text.size() && text[i + 1] == '\n';
        else if (b < 0x20 && b != '\t' && b != '\n')
            plain = false;
    }
    if (plain) {
        EXPECT_EQ(unique + repeated + numbers, total) << Escape(text);
    }
}

std::string Join(const std::vector<std::string>& lines, std::string_view lineEnd, bool final) {
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) text += lineEnd;
        text += lines[i];
    }
    if (final && !lines.empty()) text += lineEnd;
    return text;
}

TEST(LineEnds, CrLfAndLfTextsGiveEqualLabelsAndLists) {
    std::mt19937 rng(20260408);
    MemoryFileSystem fs;
    Letter crlf(fs);
    Letter lf(fs);
    for (int n = 0; n < 2000; ++n) {
        std::vector<std::string> lines(rng() % 7);
        for (std::string& line : lines)
            line = rng() % 5 == 0 ? std::string() : GenerateLine(rng);
        const bool final = rng() % 2 == 0;
        const std::string a = Join(lines, "\r\n", final);
        const std::string b = Join(lines, "\n", final);
        fs.Put("/mem/tekst.txt", a);
        OpenTextFile(crlf, u"/mem/tekst.txt");
        fs.Put("/mem/tekst.txt", b);
        OpenTextFile(lf, u"/mem/tekst.txt");

        EXPECT_EQ(SummaryTexts(lf.Labels()), SummaryTexts(crlf.Labels()))
            << "text " << n << ": \"" << Escape(a) << "\" against \"" << Escape(b) << '"';
        EXPECT_EQ(Items(lf.Words()), Items(crlf.Words()))
            << "text " << n << ": \"" << Escape(a) << "\" against \"" << Escape(b) << '"';
        ExpectPartsAddUp(crlf, a);
        ExpectPartsAddUp(lf, b);
        if (HasFailure()) break; // the first difference is the one to read
    }
}

// --- The same text in other encodings --------------------------------------------

std::string Utf16(std::u16string_view text, bool bigEndian) {
    std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (const char16_t u : text) {
        const char hi = static_cast<char>(u >> 8), lo = static_cast<char>(u & 0xFF);
        out += bigEndian ? hi : lo;
        out += bigEndian ? lo : hi;
    }
    return out;
}

// A code page 1252 text saved as UTF-8 or UTF-16 gives the labels and list of the
// code page 1252 copy. A mark is one more character, which behaves as the byte 0x81
// (U+0081) does at the start of that copy: above the blank, in no word or number.
TEST(Encodings, Utf8AndUtf16CopiesGiveTheCodePageCopysLabelsAndLists) {
    std::mt19937 rng(20261217);
    MemoryFileSystem fs;
    for (int n = 0; n < 1000; ++n) {
        std::vector<std::string> lines(rng() % 7);
        for (std::string& line : lines)
            line = rng() % 5 == 0 ? std::string() : GenerateLine(rng);
        const std::string ansi = Join(lines, rng() % 2 ? "\r\n" : "\n", rng() % 2 == 0);
        const std::u16string text = test::TextOf(ansi, TextEncoding::Windows1252);
        struct Copy {
            const char* name;
            std::string bytes;
            bool marked;
        };
        for (const Copy& copy : {Copy{"UTF-8", ToUtf8(text), false},
                                 Copy{"UTF-8 with mark", "\xEF\xBB\xBF" + ToUtf8(text), true},
                                 Copy{"UTF-16 LE", Utf16(text, false), true},
                                 Copy{"UTF-16 BE", Utf16(text, true), true}}) {
            fs.Put("/mem/tekst.txt", copy.marked ? "\x81" + ansi : ansi);
            Letter expected(fs);
            OpenTextFile(expected, u"/mem/tekst.txt", TextEncoding::Windows1252);
            fs.Put("/mem/tekst.txt", copy.bytes);
            Letter read(fs);
            OpenTextFile(read, u"/mem/tekst.txt");
            EXPECT_EQ(SummaryTexts(read.Labels()), SummaryTexts(expected.Labels()))
                << copy.name << " copy of text " << n << ": \"" << Escape(ansi) << '"';
            EXPECT_EQ(Items(read.Words()), Items(expected.Words()))
                << copy.name << " copy of text " << n << ": \"" << Escape(ansi) << '"';
        }
        if (HasFailure()) break; // the first difference is the one to read
    }
}

// --- The fold against the plain counting pass ----------------------------------

struct ReferenceFold {
    std::map<std::u16string, std::int64_t> counts; // distinct non-empty entries
    Texts entries;                                 // the list, in no particular order
    std::int64_t unique = 0;
    std::int64_t repeats = 0;
};

// Every entry compared with every entry, the repeats emptied during the pass of
// their first occurrence. (The re-sort before the pass only orders the result.)
ReferenceFold FoldByCountingPass(const Texts& raw) {
    Texts table;
    for (const std::u16string& item : raw)
        table.push_back(test::IcuLowerCase(item));
    std::vector<std::int64_t> counts(table.size());
    for (std::size_t i = 0; i < table.size(); ++i) {
        std::int64_t k = 0;
        for (std::size_t j = 0; j < table.size(); ++j) {
            if (table[i] == table[j]) {
                ++k;
                if (k > 1) table[j].clear();
            }
        }
        counts[i] = k;
    }
    ReferenceFold fold;
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (table[i].empty()) continue;
        ++fold.unique;
        fold.counts[table[i]] = counts[i];
        if (counts[i] < 2) {
            fold.entries.push_back(table[i]);
        } else {
            fold.entries.push_back(table[i] + u" (" + FromUtf8(std::to_string(counts[i])) + u"x)");
            fold.repeats += counts[i] - 1;
        }
    }
    return fold;
}

const Texts kRawVocabulary = {
    u"De",
    u"de",
    u"DE",
    u"kat",
    u"Kat",
    u"KAT",
    u"een",
    u"\u00E9\u00E9n",
    u"\u00C9\u00C9N",
    u"\u00C9\u00E9n",
    u"12",
    u"08.04.2026",
    u"12:30",
    u"",
    u"a-b",
    u"A-B",
    u"@@",
    u"zzz",
    u"ZZZ",
    u"stra\u00DFe",
    u"\u00FFx",
    u"\u0178X",
    u"caf\u00E9",
    u"CAF\u00C9",
    u"-aap",
    u"aap-",
    u"x\u00D7y",
    u"X\u00D7Y",
    u"1,50",
    u"--",
    // Equal but for accents or expansions: the marks decide their order.
    u"a",
    u"\u00E1",
    u"A",
    u"strasse",
    u"ACHT",
    u"\u00E1cht",
    // Pasted pieces may hold characters that sort at or below the blank of a mark.
    u"a\u000Bb",
    u"a\u00A0(1",
    u"\u00E1\u2028",
};

TEST(Fold, MatchesTheCountingPass) {
    std::mt19937 rng(3101);
    const Collation collation;
    for (int n = 0; n < 300; ++n) {
        // Lists from empty to a few hundred items; a narrow vocabulary now and then, so
        // that counts of ten and more occur.
        const std::size_t size = n == 0 ? 0 : rng() % 400;
        const std::size_t vocabulary = 1 + rng() % kRawVocabulary.size();
        Texts raw;
        for (std::size_t i = 0; i < size; ++i)
            raw.push_back(kRawVocabulary[rng() % vocabulary]);

        Letter l;
        LetterTesting::Words(l).SetSorted(n % 2 == 0); // the fold accepts either mode on entry
        for (const std::u16string& item : raw)
            LetterTesting::Words(l).Add(item);
        LetterTesting::State(l).DuplicateCount = 7; // the fold adds to it
        l.BuildWordList();
        const ReferenceFold want = FoldByCountingPass(raw);

        SCOPED_TRACE("list " + std::to_string(n) + " of " + std::to_string(size) + " items");
        Texts got = Items(l.Words());
        Texts wantEntries = want.entries;
        std::sort(got.begin(), got.end());
        std::sort(wantEntries.begin(), wantEntries.end());
        EXPECT_EQ(got, wantEntries);
        EXPECT_EQ(l.State().UniqueCount, want.unique);
        EXPECT_EQ(l.State().DuplicateCount, 7 + want.repeats);
        EXPECT_TRUE(l.Words().Sorted());

        std::map<std::u16string, std::int64_t> table;
        ASSERT_EQ(l.State().WordTable.size(), l.State().WordCounts.size());
        for (std::size_t i = 0; i < l.State().WordTable.size(); ++i)
            table[std::u16string(l.State().WordTable[i])] = l.State().WordCounts[i];
        EXPECT_EQ(table, want.counts);
        for (std::size_t i = 1; i < l.State().WordTable.size(); ++i)
            EXPECT_LE(collation.Compare(l.State().WordTable[i - 1], l.State().WordTable[i]), 0)
                << "table: " << ToUtf8(l.State().WordTable[i - 1]) << " before "
                << ToUtf8(l.State().WordTable[i]);

        const Texts shown = Items(l.Words());
        for (std::size_t i = 1; i < shown.size(); ++i)
            EXPECT_LE(collation.Compare(shown[i - 1], shown[i]), 0)
                << ToUtf8(shown[i - 1]) << " before " << ToUtf8(shown[i]);
        if (HasFailure()) break;
    }
}

} // namespace
} // namespace telsom::test
