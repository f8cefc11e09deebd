// The platform layer: code page 1252, the text-file reader, the word list with its
// sorted mode, collation, lower-casing, file names, big blocks and the string pool.

#include "platform/CodePage1252.h"
#include "platform/Collation.h"
#include "platform/FilePath.h"
#include "platform/FileSystem.h"
#include "platform/HugeArray.h"
#include "platform/IdCode.h"
#include "platform/InOutError.h"
#include "platform/Latin1SortKeys.h"
#include "platform/LowerCase.h"
#include "platform/SortKeys.h"
#include "platform/StringPool.h"
#include "platform/TextFileReader.h"
#include "platform/Utf.h"
#include "platform/WordList.h"

#include "support/ListItems.h"
#include "support/TempFiles.h"

#include <gtest/gtest.h>
#include <unicode/locid.h>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <numeric>
#include <ostream>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace telsom {
namespace {

namespace fs = std::filesystem;

using test::Items;
using test::Utf8Items;

// --- Code page 1252 ------------------------------------------------------------------

struct ByteRow {
    const char* name;
    unsigned char byte;
    char16_t expected;
};
void PrintTo(const ByteRow& row, std::ostream* os) { *os << row.name; }

class CodePageTest : public testing::TestWithParam<ByteRow> {};

TEST_P(CodePageTest, DecodesByte) {
    EXPECT_EQ(static_cast<unsigned>(CodePage1252()[GetParam().byte]),
              static_cast<unsigned>(GetParam().expected));
}

// The five bytes the code page leaves undefined, 81, 8D, 8F, 90 and 9D, must decode to the control
// code of the same number, not to U+FFFD. 1A is an ordinary code in this table; that it ends a
// text is a rule of the reader.
INSTANTIATE_TEST_SUITE_P(
    Rows, CodePageTest,
    testing::Values(ByteRow{"NulStaysNul", 0x00, 0x0000},
                    ByteRow{"CtrlZIsAnOrdinaryCode", 0x1A, 0x001A},
                    ByteRow{"AsciiLetter", 0x41, u'A'},
                    ByteRow{"EuroSign", 0x80, 0x20AC},
                    ByteRow{"Undefined81IsC1Control", 0x81, 0x0081},
                    ByteRow{"Undefined8DIsC1Control", 0x8D, 0x008D},
                    ByteRow{"Undefined8FIsC1Control", 0x8F, 0x008F},
                    ByteRow{"Undefined90IsC1Control", 0x90, 0x0090},
                    ByteRow{"Undefined9DIsC1Control", 0x9D, 0x009D},
                    ByteRow{"Ellipsis", 0x85, 0x2026},
                    ByteRow{"SCaron", 0x8A, 0x0160},
                    ByteRow{"LeftDoubleQuote", 0x93, 0x201C},
                    ByteRow{"YDiaeresisAt9F", 0x9F, 0x0178},
                    ByteRow{"NoBreakSpace", 0xA0, 0x00A0},
                    ByteRow{"EAcute", 0xE9, 0x00E9},
                    ByteRow{"LastByteIsLatin1", 0xFF, 0x00FF}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CodePage, UpperHalfOutsideRow80To9FIsLatin1) {
    // The counter is an unsigned int, since an unsigned char would wrap from 0xFF to 0 and never
    // leave the loop. With the loop below it this covers the two ranges that decode to themselves;
    // 80 to 9F are sampled in the rows above.
    for (unsigned b = 0xA0; b <= 0xFF; ++b)
        EXPECT_EQ(static_cast<unsigned>(CodePage1252()[b]), b) << "byte " << b;
    for (unsigned b = 0x00; b < 0x80; ++b)
        EXPECT_EQ(static_cast<unsigned>(CodePage1252()[b]), b) << "byte " << b;
}

// --- Text-file reader ----------------------------------------------------------------

class TextFileReaderTest : public testing::Test {
protected:
    // Puts the bytes into the temporary directory and returns the path as UTF-16, the form Assign
    // takes.
    std::u16string Write(const std::string& name, const std::string& bytes) {
        return FromUtf8(dir_.Write(name, bytes));
    }
    std::u16string PathOf(const std::string& name) const {
        return FromUtf8((dir_.Path() / name).string());
    }

    // Reads as the scan does: test for the end, then read.
    static std::u16string ReadAll(TextFileReader& reader) {
        // The end has to be tested before each read: a read at the end does not fail but returns
        // 26, so a loop without the test would not stop.
        std::u16string text;
        while (!reader.Eof()) text.push_back(reader.ReadChar());
        return text;
    }

    test::TempDir dir_;
};

TEST_F(TextFileReaderTest, ReadsEveryByteAsOneDecodedCharacter) {
    TextFileReader reader;
    reader.Assign(Write("a.txt", "De\x80 \xE9\r\n"));
    reader.Reset();
    EXPECT_EQ(ReadAll(reader), u"De\u20AC \u00E9\r\n");
}

TEST_F(TextFileReaderTest, CtrlZEndsTheTextAndLaterReadsYield26) {
    TextFileReader reader;
    // The literal is cut in two because a hex escape takes as many hex digits as follow: "\x1Acd"
    // would be read as one escape.
    reader.Assign(Write("z.txt", "ab\x1A" "cd"));
    reader.Reset();
    EXPECT_EQ(ReadAll(reader), u"ab");
    EXPECT_TRUE(reader.Eof());
    // Reading on gives the same 26 again and does not step past the Ctrl-Z, so c and d stay out of
    // reach.
    EXPECT_EQ(reader.ReadChar(), char16_t{26});
    EXPECT_EQ(reader.ReadChar(), char16_t{26});
    EXPECT_TRUE(reader.Eof());
}

TEST_F(TextFileReaderTest, ReadPastTheLastByteYields26) {
    TextFileReader reader;
    reader.Assign(Write("e.txt", ""));
    reader.Reset();
    EXPECT_TRUE(reader.Eof());
    EXPECT_EQ(reader.ReadChar(), char16_t{26});
}

TEST_F(TextFileReaderTest, ResetReopensAtTheFirstByte) {
    TextFileReader reader;
    reader.Assign(Write("r.txt", "xyz"));
    reader.Reset();
    EXPECT_EQ(reader.ReadChar(), u'x');
    reader.Reset();
    EXPECT_EQ(ReadAll(reader), u"xyz");
    reader.Reset(); // also after the end
    EXPECT_EQ(ReadAll(reader), u"xyz");
    reader.Close();
    EXPECT_FALSE(reader.IsOpen());
}

// The default reader turns the three bytes into one U+FEFF and leaves it in the text for the
// caller. With Windows1252 given, EF, BB and BF are decoded one by one.
TEST_F(TextFileReaderTest, ByteOrderMarkIsOneCharacterOrThreeAsCodePage1252) {
    TextFileReader reader;
    reader.Assign(Write("bom.txt", "\xEF\xBB\xBFok"));
    reader.Reset();
    EXPECT_EQ(ReadAll(reader), u"\uFEFFok");
    TextFileReader asCodePage(DefaultFileSystem(), TextEncoding::Windows1252);
    asCodePage.Assign(Write("bom.txt", "\xEF\xBB\xBFok"));
    asCodePage.Reset();
    EXPECT_EQ(ReadAll(asCodePage), u"\u00EF\u00BB\u00BFok");
}

TEST_F(TextFileReaderTest, TextLargerThanOneBlockReadsWhole) {
    // Two full blocks and a rest of 100, so both a boundary between full blocks and one before a
    // short block occur. The values run from 0 to 250; 26 is replaced, since a Ctrl-Z would end
    // the text there.
    std::string bytes(2 * TextFileReader::kBlockSize + 100, 'a');
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(i % 251);
        bytes[i] = static_cast<char>(b == 26 ? 'x' : b);
    }
    // Characters that decode to other codes right at the block boundary.
    bytes[TextFileReader::kBlockSize - 1] = '\x80';
    bytes[TextFileReader::kBlockSize] = '\x9D';
    std::u16string expected;
    for (char b : bytes) expected.push_back(CodePage1252()[static_cast<unsigned char>(b)]);

    TextFileReader reader;
    reader.Assign(Write("big.txt", bytes));
    reader.Reset();
    EXPECT_TRUE(ReadAll(reader) == expected);

    // The same file once more through NextChars, which hands out runs of characters and signals
    // the end with an empty one. Both ways of reading must give one text.
    reader.Reset();
    std::u16string blocks;
    for (auto chars = reader.NextChars(); !chars.empty(); chars = reader.NextChars())
        blocks += chars;
    EXPECT_TRUE(blocks == expected);
}

TEST_F(TextFileReaderTest, CtrlZInALaterBlockEndsTheText) {
    std::string bytes(TextFileReader::kBlockSize + 50, 'q');
    // The Ctrl-Z is the sixth byte of the second block: kBlockSize + 5 characters come before it,
    // and the 44 bytes after it do not count.
    bytes[TextFileReader::kBlockSize + 5] = '\x1A';
    TextFileReader reader;
    reader.Assign(Write("late.txt", bytes));
    reader.Reset();
    EXPECT_EQ(ReadAll(reader).size(), TextFileReader::kBlockSize + 5);
}

TEST_F(TextFileReaderTest, NameOver259UnitsIsRefusedOnAssignNamingTheFile) {
    // "/tmp/" is 5 units, so 255 more make 260, one over the limit. The refusal comes from Assign,
    // before anything is opened.
    const std::u16string longName = u"/tmp/" + std::u16string(255, u'n'); // 260 units
    TextFileReader reader;
    try {
        reader.Assign(longName);
        FAIL() << "a 260-unit name was accepted";
    } catch (const InOutError& e) {
        EXPECT_NE(std::string(e.what()).find(ToUtf8(longName)), std::string::npos) << e.what();
    }
    EXPECT_FALSE(reader.IsOpen());
}

TEST_F(TextFileReaderTest, NameOf259UnitsIsAssigned) {
    TextFileReader reader;
    // 5 + 254 = 259 units. The test makes no such file: Assign only takes the name, and whether
    // the file exists shows at Reset.
    EXPECT_NO_THROW(reader.Assign(u"/tmp/" + std::u16string(254, u'n')));
}

TEST_F(TextFileReaderTest, MissingFileIsRefusedOnOpenNamingTheFile) {
    const std::u16string name = PathOf("missing.txt");
    TextFileReader reader;
    reader.Assign(name);
    try {
        reader.Reset();
        FAIL() << "a missing file was opened";
    } catch (const InOutError& e) {
        EXPECT_NE(std::string(e.what()).find(ToUtf8(name)), std::string::npos) << e.what();
    }
    EXPECT_FALSE(reader.IsOpen());
}

TEST_F(TextFileReaderTest, DirectoryIsRefusedNamingIt) {
    fs::create_directory(dir_.Path() / "sub");
    const std::u16string name = PathOf("sub");
    TextFileReader reader;
    reader.Assign(name);
    try {
        // Reading is part of the try because a directory may be opened without an error, as on
        // POSIX systems, and fail only at the first read. Either moment is accepted as long as the
        // message names it.
        reader.Reset();
        while (!reader.Eof()) reader.ReadChar();
        FAIL() << "a directory was read as a text";
    } catch (const InOutError& e) {
        EXPECT_NE(std::string(e.what()).find(ToUtf8(name)), std::string::npos) << e.what();
    }
}

// A stream that delivers a few bytes and then fails, as a disk read can midway.
class FailingFileSystem final : public FileSystem {
    class Stream final : public ByteStream {
    public:
        // The first call copies "ab", cut to the size asked for; the call after it throws. served_
        // is kept per stream, so a file opened again delivers its two bytes anew.
        std::size_t Read(char* buffer, std::size_t size) override {
            if (served_) throw InOutError("read failed: broken.txt");
            served_ = true;
            const std::string bytes = "ab";
            const std::size_t n = std::min(size, bytes.size());
            bytes.copy(buffer, n);
            return n;
        }

    private:
        bool served_ = false;
    };

public:
    std::unique_ptr<ByteStream> OpenRead(const std::string&) override {
        return std::make_unique<Stream>();
    }
};

TEST(TextFileReaderFailure, ReadFailingMidwayRaisesInOutErrorAfterTheBytesRead) {
    FailingFileSystem failing;
    TextFileReader reader(failing);
    reader.Assign(u"broken.txt");
    reader.Reset();
    std::u16string got;
    EXPECT_THROW(
        {
            while (!reader.Eof()) got.push_back(reader.ReadChar());
        },
        InOutError);
    EXPECT_EQ(got, u"ab");
}

// --- Collation -----------------------------------------------------------------------

TEST(Collation, IgnoresCaseKeepsAccentsAndOrdersBlankColonDigitLetter) {
    Collation coll;
    EXPECT_EQ(coll.Compare(u"Kat", u"kAT"), 0);
    EXPECT_LT(coll.Compare(u"b", u"C"), 0);
    EXPECT_LT(coll.Compare(u"een", u"één"), 0);
    EXPECT_LT(coll.Compare(u"één", u"eeo"), 0); // accents weigh less than letters
    EXPECT_LT(coll.Compare(u" ", u":"), 0);
    EXPECT_LT(coll.Compare(u":", u"0"), 0);
    EXPECT_LT(coll.Compare(u"9", u"a"), 0);
    EXPECT_LT(coll.Compare(u"10", u"2"), 0); // digits compare one at a time
    // Keys are byte strings that compare with plain < and ==. They must agree with Compare: a
    // blank before a digit puts "a b" first, and texts that differ only in case share one key.
    EXPECT_LT(coll.SortKey(u"a b"), coll.SortKey(u"a1"));
    EXPECT_EQ(coll.SortKey(u"DE"), coll.SortKey(u"de"));
}

// The table keys must order texts exactly as the collation's own keys do, equal
// where those are equal. Sorted by the collation's keys, every neighbouring pair must
// then compare the same way by table keys: the two orders are one.
void ExpectTableKeysSortLikeCollation(const std::vector<std::u16string>& texts) {
    // Null when the weights of the ICU in use do not fit the table; without it there is nothing to
    // compare, so the assertion ends the helper.
    const Latin1SortKeys* table = Latin1SortKeys::Get();
    ASSERT_NE(table, nullptr) << "ICU's weights no longer fit the table";
    Collation coll;
    std::vector<std::string> own(texts.size()), native(texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (!table->Covers(texts[i])) continue; // sorts with the collation's keys
        table->Append(texts[i], own[i]);
        coll.AppendSortKey(texts[i], native[i]);
    }
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < texts.size(); ++i)
        if (table->Covers(texts[i])) order.push_back(i);
    // Only the middle dot is left out: a contraction joins it to an L before it.
    EXPECT_GT(order.size(), texts.size() * 99 / 100);
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return native[a] < native[b]; });
    std::size_t wrong = 0;
    for (std::size_t k = 1; k < order.size() && wrong < 5; ++k) {
        const std::size_t a = order[k - 1], b = order[k];
        // After the sort a pair is equal or rising by the collation's keys. Equal demands equal
        // table keys, rising demands strictly rising ones; a tie in only one of the two orders
        // counts as a fault too.
        if (native[a] == native[b] ? own[a] == own[b] : own[a] < own[b]) continue;
        ++wrong;
        ADD_FAILURE() << ToUtf8(texts[a]) << " (" << a << ") and " << ToUtf8(texts[b]) << " (" << b
                      << ") sort apart from the collation";
    }
}

TEST(Latin1SortKeys, EveryTextOfUpToTwoCharactersSortsLikeTheCollation) {
    // 1 + 256 + 65536 = 65793 texts. 512 of them hold a middle dot, U+00B7, and drop out; that is
    // 0.8 percent and stays within the one percent the helper allows.
    std::vector<std::u16string> texts{u""};
    for (char16_t a = 0; a <= 0xFF; ++a) {
        texts.emplace_back(1, a);
        for (char16_t b = 0; b <= 0xFF; ++b) texts.push_back({a, b});
    }
    ExpectTableKeysSortLikeCollation(texts);
}

// Longer texts that share long prefixes and differ in case, accents, expansions
// (ß, æ, the fractions), ignorable controls and signs.
TEST(Latin1SortKeys, LongerTextsSortLikeTheCollation) {
    const std::u16string alphabet = u"aAeEéÉèêëiïoOöuUsSßæÆøåyÿzZ0129½¼ -.,:'@()\t\r\x01\xAD\xA0\x85";
    std::mt19937 random(11);
    std::vector<std::u16string> texts;
    for (int i = 0; i < 20000; ++i) {
        // About one text in three starts empty, the others from an earlier text cut to at most 11
        // units. Up to 4 characters are then inserted at random places, so neighbours in the order
        // often share a beginning and differ late.
        std::u16string text = texts.empty() || random() % 3 == 0 ? u"" : texts[random() % texts.size()];
        text.resize(std::min<std::size_t>(text.size(), random() % 12));
        for (int extra = static_cast<int>(random() % 5); extra > 0; --extra)
            text.insert(text.begin() + static_cast<std::ptrdiff_t>(random() % (text.size() + 1)),
                        alphabet[random() % alphabet.size()]);
        texts.push_back(text);
    }
    ExpectTableKeysSortLikeCollation(texts);
}

// One text beyond the table gives the whole set the collation's keys: table keys and
// collation keys never meet in one comparison. Either way the keys sort as the
// collation does.
TEST(SortKeys, OneTextBeyondTheTableGivesEveryTextTheCollationKeys) {
    const Collation coll;
    const std::vector<std::u16string> latin1 = {u"één", u"Een", u"e-n", u"eén", u"12", u"ß"};
    for (const bool beyond : {false, true}) {
        std::vector<std::u16string> texts = latin1;
        if (beyond) texts.push_back(u"\u0436");
        SortKeys keys;
        // Every text has to be admitted before the first key is made: one text outside the table
        // changes the source of the keys for the whole set, and a key made earlier would not
        // compare with the later ones.
        for (const std::u16string& text : texts)
            keys.Admit(text);
        EXPECT_EQ(keys.FromTable(), !beyond);
        std::vector<std::string> made(texts.size());
        for (std::size_t i = 0; i < texts.size(); ++i)
            keys.Append(coll, texts[i], made[i]);
        if (beyond) {
            for (std::size_t i = 0; i < texts.size(); ++i)
                EXPECT_EQ(made[i], coll.SortKey(texts[i]));
        }
        // All pairs in both directions, and each text with itself, so smaller, equal and greater
        // are each checked against Compare.
        for (std::size_t a = 0; a < texts.size(); ++a)
            for (std::size_t b = 0; b < texts.size(); ++b) {
                const int order = coll.Compare(texts[a], texts[b]);
                EXPECT_EQ(made[a] < made[b], order < 0)
                    << ToUtf8(texts[a]) << " " << ToUtf8(texts[b]);
                EXPECT_EQ(made[a] == made[b], order == 0)
                    << ToUtf8(texts[a]) << " " << ToUtf8(texts[b]);
            }
    }
}

// ICU takes its default locale from the environment; the order and the lower-casing
// must not follow it.
class DefaultLocaleTest : public testing::Test {
protected:
    void SetLocale(const char* name) {
        UErrorCode status = U_ZERO_ERROR;
        icu::Locale::setDefault(icu::Locale(name), status);
        ASSERT_FALSE(U_FAILURE(status));
    }
    // The default locale belongs to the whole process. Without the way back in TearDown, tests
    // that run later in the same process would meet the Danish or Turkish one.
    void SetUp() override { saved_ = icu::Locale::getDefault(); }
    void TearDown() override {
        UErrorCode status = U_ZERO_ERROR;
        icu::Locale::setDefault(saved_, status);
    }

    icu::Locale saved_;
};

TEST_F(DefaultLocaleTest, DanishDefaultDoesNotMoveAaAfterZ) {
    // Danish rules sort aa as å, after z; a collation made from the default locale would fail
    // here.
    SetLocale("da_DK");
    Collation coll;
    EXPECT_LT(coll.Compare(u"aa", u"z"), 0);
}

TEST_F(DefaultLocaleTest, TurkishDefaultDoesNotChangeLowerI) {
    SetLocale("tr_TR");
    EXPECT_EQ(LowerCase(u"I"), u"i");
}

// --- Word list -----------------------------------------------------------------------

struct SortRow {
    const char* name;
    std::vector<std::u16string> added;
    std::vector<std::string> expected;
};
void PrintTo(const SortRow& row, std::ostream* os) { *os << row.name; }

class SortedListTest : public testing::TestWithParam<SortRow> {
protected:
    Collation coll_;
};

// The order is built here by inserting one item at a time; the two tests after it reach it by one
// sort and by a bulk add. The rows are shared, so the three ways cannot drift apart.
TEST_P(SortedListTest, AddInSortedModeInsertsAtPlace) {
    WordList list(coll_);
    list.SetSorted(true);
    for (const auto& item : GetParam().added) list.Add(item);
    EXPECT_EQ(Utf8Items(list), GetParam().expected);
}

TEST_P(SortedListTest, SwitchingSortedOnResortsTheItems) {
    WordList list(coll_);
    for (const auto& item : GetParam().added) list.Add(item);
    list.SetSorted(true);
    EXPECT_TRUE(list.Sorted());
    EXPECT_EQ(Utf8Items(list), GetParam().expected);
}

TEST_P(SortedListTest, AddAllInSortedModeGivesTheSameOrder) {
    WordList list(coll_);
    list.SetSorted(true);
    list.AddAll(GetParam().added);
    EXPECT_EQ(Utf8Items(list), GetParam().expected);
}

// Equal keys keep the order of arrival, so ab, Ab, aB stay as added and a sort must be stable.
// Counts are padded on the left for this order: "   9: kat" and "  10: de" first differ in the
// third character, blank against 1, and a blank sorts before a digit. Unpadded, 10 would come
// before 9.
INSTANTIATE_TEST_SUITE_P(
    Rows, SortedListTest,
    testing::Values(
        SortRow{"CaseIgnored", {u"C", u"b", u"a"}, {"a", "b", "C"}},
        SortRow{"BlankAndColonBeforeDigitsDigitsBeforeLetters",
                {u"a", u"1", u":x", u" x", u"Z", u"9"},
                {" x", ":x", "1", "9", "a", "Z"}},
        SortRow{"CaseOnlyDifferenceKeepsArrivalOrder", {u"ab", u"Ab", u"aB"}, {"ab", "Ab", "aB"}},
        SortRow{"CaseOnlyDifferenceKeepsArrivalOrderReversed",
                {u"Ab", u"ab", u"a"},
                {"a", "Ab", "ab"}},
        SortRow{"AccentsSortAfterThePlainWord", {u"eeo", u"één", u"een"}, {"een", "één", "eeo"}},
        SortRow{"DigitsCompareOneAtATime",
                {u"2", u"101", u"1000", u"10", u"100"},
                {"10", "100", "1000", "101", "2"}},
        SortRow{"RightAlignedCountsSortByCount",
                {u"  10: de", u"   9: kat", u" 100: het", u"   2: op"},
                {"   2: op", "   9: kat", "  10: de", " 100: het"}},
        SortRow{"EmptyItemFirst", {u"a", u""}, {"", "a"}},
        SortRow{"TextsBeyondLatin1AndTheMiddleDotSortAmongTheOthers",
                {u"\u0436", u"l\u00B7", u"z", u"b", u"a", u"\u20AC", u"l"},
                {"\u20AC", "a", "b", "l", "l\u00B7", "z", "\u0436"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WordList, UnsortedAddGoesToTheEnd) {
    Collation coll;
    WordList list(coll);
    EXPECT_FALSE(list.Sorted());
    list.Add(u"kat");
    list.Add(u"De");
    list.Add(u"kat");
    EXPECT_EQ(Utf8Items(list), (std::vector<std::string>{"kat", "De", "kat"}));
    list.Clear();
    EXPECT_EQ(list.ItemCount(), 0u);
}

TEST(WordList, SortedAddKeepsLaterEqualItemsAfterEarlierOnes) {
    Collation coll;
    WordList list(coll);
    list.Add(u"b");
    list.Add(u"d");
    // Switching on sorts what is there. c, a and B then find places among b and d, and the equal B
    // goes after b, the later D after d.
    list.SetSorted(true);
    list.AddAll({u"c", u"a", u"B"});
    list.Add(u"D");
    EXPECT_EQ(Utf8Items(list), (std::vector<std::string>{"a", "b", "B", "c", "d", "D"}));
}

TEST(WordList, SwitchingSortedOffKeepsTheOrderAndAppendsAtTheEnd) {
    Collation coll;
    WordList list(coll);
    list.SetSorted(true);
    list.AddAll({u"b", u"a"});
    list.SetSorted(false);
    list.Add(u"0");
    EXPECT_EQ(Utf8Items(list), (std::vector<std::string>{"a", "b", "0"}));
}

TEST(WordList, SortingFindsOneMisplacedPairAnywhereInALongList) {
    // A long list is checked for order in two halves; a pair out of order at either
    // end or across the cut must still make it sort.
    constexpr std::size_t kItems = 70000;
    std::vector<std::u16string> sorted;
    for (std::size_t i = 0; i < kItems; ++i) {
        // Starting at 1000000 gives every number seven digits. Digits compare one at a time, so
        // only with equal lengths is the text order also the order of the numbers.
        const std::string digits = std::to_string(1000000 + i);
        sorted.emplace_back(u"w" + std::u16string(digits.begin(), digits.end()));
    }
    // Pairs at both ends and around the middle. With 70000 items the cut lies at 35000: the pair
    // at 34999 crosses it, those at 34998 and 35000 lie right beside it.
    for (const std::size_t at : {std::size_t{0}, kItems / 2 - 2, kItems / 2 - 1, kItems / 2, kItems - 2}) {
        std::vector<std::u16string> items = sorted;
        std::swap(items[at], items[at + 1]);
        Collation coll;
        WordList list(coll);
        list.AddAll(items);
        list.SetSorted(true);
        ASSERT_EQ(list.ItemCount(), kItems);
        for (std::size_t i = 0; i < kItems; ++i)
            ASSERT_TRUE(list.Item(i) == sorted[i]) << "pair at " << at << ", item " << i;
    }
}

TEST(WordList, UnsortedAddAllAppendsInOrder) {
    Collation coll;
    WordList list(coll);
    list.Add(u"z");
    list.AddAll({u"b", u"a", u"b"});
    EXPECT_EQ(Utf8Items(list), (std::vector<std::string>{"z", "b", "a", "b"}));
}

TEST(WordList, TextIsEveryItemFollowedByCrLf) {
    Collation coll;
    WordList list(coll);
    EXPECT_EQ(list.Text(), u"");
    list.Add(u"de (3x)");
    list.Add(u"");
    list.Add(u"   3: één");
    EXPECT_EQ(list.Text(), u"de (3x)\r\n\r\n   3: één\r\n");
}

struct SplitRow {
    const char* name;
    std::u16string text;
    std::vector<std::string> expected;
};
void PrintTo(const SplitRow& row, std::ostream* os) { *os << row.name; }

class SetTextTest : public testing::TestWithParam<SplitRow> {};

TEST_P(SetTextTest, ReplacesTheContentByTheLines) {
    Collation coll;
    WordList list(coll);
    list.Add(u"old");
    list.SetText(GetParam().text);
    EXPECT_EQ(Utf8Items(list), GetParam().expected);
}

// A line break ends an item and does not open a new one, so "a\r\nb\r\n" has two items and a lone
// CR LF gives one empty item. LF CR counts as two breaks, with an empty item between a and b.
INSTANTIATE_TEST_SUITE_P(
    Rows, SetTextTest,
    testing::Values(SplitRow{"EmptyTextGivesEmptyList", u"", {}},
                    SplitRow{"CrLfSeparates", u"a\r\nb\r\n", {"a", "b"}},
                    SplitRow{"LastLineWithoutBreak", u"a\r\nb", {"a", "b"}},
                    SplitRow{"LoneCrSeparates", u"a\rb", {"a", "b"}},
                    SplitRow{"LoneLfSeparates", u"a\nb", {"a", "b"}},
                    SplitRow{"LfCrIsTwoBreaks", u"a\n\rb", {"a", "", "b"}},
                    SplitRow{"EmptyLinesAreItems", u"a\r\n\r\nb\r\n", {"a", "", "b"}},
                    SplitRow{"LeadingBlanksKept", u"   3: de\r\n  10: het\r\n",
                             {"   3: de", "  10: het"}},
                    SplitRow{"LoneBreakIsOneEmptyItem", u"\r\n", {""}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WordList, TextRoundTripsThroughSetText) {
    Collation coll;
    WordList list(coll);
    list.AddAll({u"12", u"de (3x)", u"en", u"één"});
    const std::u16string text = list.Text();
    WordList copy(coll);
    copy.SetText(text);
    EXPECT_TRUE(copy.Text() == text);
}

// --- Lower-casing --------------------------------------------------------------------

struct LowerRow {
    const char* name;
    std::u16string text;
    std::u16string expected;
};
void PrintTo(const LowerRow& row, std::ostream* os) { *os << row.name; }

class LowerCaseTest : public testing::TestWithParam<LowerRow> {};

TEST_P(LowerCaseTest, LowersAndKeepsTheLength) {
    const std::u16string got = LowerCase(GetParam().text);
    EXPECT_TRUE(got == GetParam().expected) << ToUtf8(got);
    EXPECT_EQ(got.size(), GetParam().text.size());
}

// Full Unicode lower-casing would turn U+0130 into an i and a combining dot, two units, and the
// last sigma of a word into its final form. The simple mapping gives one code point for one, which
// keeps the length in these rows. The literals with \xD800 are split because a following A would
// be taken as another hex digit.
INSTANTIATE_TEST_SUITE_P(
    Rows, LowerCaseTest,
    testing::Values(LowerRow{"Ascii", u"De KAT", u"de kat"},
                    LowerRow{"AccentedCapitals", u"ÉÉN", u"één"},
                    LowerRow{"AlreadyLower", u"één 12", u"één 12"},
                    LowerRow{"DottedCapitalIBecomesPlainI", u"\u0130s", u"is"},
                    LowerRow{"CapitalSharpSBecomesSharpS", u"\u1E9E", u"\u00DF"},
                    LowerRow{"GreekSigmaSimpleMapping", u"\u03A3\u0391\u03A3", u"\u03C3\u03B1\u03C3"},
                    LowerRow{"SupplementaryLetterLowered", u"\U00010400x", u"\U00010428x"},
                    LowerRow{"UnpairedHighSurrogateUnchanged", u"\xD800" u"A", u"\xD800" u"a"},
                    LowerRow{"UnpairedLowSurrogateUnchanged", u"A\xDC00", u"a\xDC00"},
                    LowerRow{"Empty", u"", u""}),
    [](const auto& info) { return std::string(info.param.name); });

// --- UTF-8 -------------------------------------------------------------------------------

// Appending gives what converting and concatenating gives, for ASCII items (copied a
// byte a unit) and all others alike.
TEST(Utf8, AppendMatchesConversion) {
    const std::u16string items[] = {u"",           u"kat", u"\u00E9\u00E9n", u"x\U0001F600",
                                    u"a\xD800" u"b", u"\xDC00"};
    std::string appended = "list:";
    std::string converted = "list:";
    for (const std::u16string& item : items) {
        AppendUtf8(appended, item);
        converted += ToUtf8(item);
    }
    EXPECT_EQ(appended, converted);
    EXPECT_EQ(ToUtf8(u"a\xD800" u"b"), "a\xEF\xBF\xBD" "b"); // an unpaired surrogate: U+FFFD
}

// --- File names --------------------------------------------------------------------------

struct PathRow {
    const char* name;
    std::string bytes;
    std::u16string text;
};

class FilePathTest : public testing::TestWithParam<PathRow> {};

TEST_P(FilePathTest, DecodesAndRoundTrips) {
    EXPECT_EQ(FilePathText(GetParam().bytes), GetParam().text);
    EXPECT_EQ(FilePathBytes(GetParam().text), GetParam().bytes);
}

// A byte that is not part of valid UTF-8 becomes the unit U+DC00 plus the byte, so EF turns into
// U+DCEF. A broken sequence is escaped byte by byte: E2 82 before x gives DCE2 and DC82. An
// overlong slash and an encoded surrogate are treated so too, since decoding them would lose the
// exact bytes on the way back.
INSTANTIATE_TEST_SUITE_P(
    Names, FilePathTest,
    testing::Values(
        PathRow{"Ascii", "/tmp/brief.txt", u"/tmp/brief.txt"},
        PathRow{"Utf8", "caf\xC3\xA9 \xF0\x9F\x98\x80", u"caf\u00E9 \U0001F600"},
        PathRow{"Latin1ByteIsEscaped", "na\xEFme", u"na\xDCEFme"},
        PathRow{"LoneContinuationByte", "\x80", u"\xDC80"},
        PathRow{"TruncatedSequenceThenAscii", "\xE2\x82x", u"\xDCE2\xDC82x"},
        PathRow{"OverlongSlash", "\xC0\xAF", u"\xDCC0\xDCAF"},
        PathRow{"EncodedSurrogateStaysBytes", "\xED\xA0\x80", u"\xDCED\xDCA0\xDC80"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FilePath, AnyBytesRoundTripAndOtherLoneSurrogatesBecomeReplacement) {
    std::mt19937 random(7);
    // Zero is left out because a NUL cannot occur in a POSIX file name. Lengths run from 0 to 12,
    // enough for whole, cut and invalid sequences side by side.
    std::uniform_int_distribution<int> byte(1, 255);
    for (int round = 0; round < 2000; ++round) {
        std::string bytes(static_cast<std::size_t>(round % 13), '\0');
        for (char& b : bytes) b = static_cast<char>(byte(random));
        ASSERT_EQ(FilePathBytes(FilePathText(bytes)), bytes);
    }
    // The escapes cover U+DC80 to U+DCFF, for bytes from 80 up. U+D800 and U+DC7F lie outside that
    // range, stand for no byte and become EF BF BD, the UTF-8 form of U+FFFD.
    EXPECT_EQ(FilePathBytes(u"a\xD800" u"b\xDC7F"), "a\xEF\xBF\xBD" "b\xEF\xBF\xBD");
}

// --- Big blocks --------------------------------------------------------------------------

#if defined(__linux__)
namespace {
// msync fails with ENOMEM on memory that is not mapped.
bool IsMapped(const unsigned char* at) {
    // msync wants a page-aligned address, so the low bits are masked off; the mask relies on the
    // page size being a power of two. The address is not read here, so it may lie in memory that
    // has been freed.
    const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    return ::msync(reinterpret_cast<void*>(reinterpret_cast<std::uintptr_t>(at) & ~(page - 1)),
                   page, MS_ASYNC) == 0;
}
} // namespace
#endif

// Blocks of every kind (heap, mapped and faulted in, huge pages with a partial last
// page) come zero-filled and writable to their last byte, and a mapped block leaves
// no page of its mapping behind once the freed blocks are returned. From 256 KiB a
// block is a mapping of its own (on Linux), from 4 MiB one of whole huge pages.
TEST(BigBlocks, EverySizeIsZeroFilledWritableAndFullyReturned) {
    constexpr std::size_t kKiB = 1024, kMiB = 1024 * kKiB;
    struct Size {
        std::size_t bytes;
        bool mapped;
    };
    // Sizes on both sides of the two limits, plus 6 MiB + 123, whose last huge page is only partly
    // used.
    for (const auto [bytes, mappedOnLinux] :
         {Size{1, false}, Size{256 * kKiB - 1, false}, Size{256 * kKiB, true},
          Size{4 * kMiB - 1, true}, Size{4 * kMiB, true}, Size{4 * kMiB + 1, true},
          Size{6 * kMiB + 123, true}}) {
        SCOPED_TRACE(bytes);
        ReturnFreedMappings(); // a fresh mapping, not pages kept from an earlier block
#if defined(__linux__)
        const bool expectMapped = mappedOnLinux;
#else
        const bool expectMapped = false;
#endif
        bool mapped = false;
        // mapped comes back through the reference and belongs to the block: FreeHuge needs it and
        // the same byte count to give the memory back the way it came.
        auto* data = static_cast<unsigned char*>(AllocateHuge(bytes, mapped));
        EXPECT_EQ(mapped, expectMapped);
        EXPECT_EQ(MapsHuge(bytes), expectMapped); // what BigAllocator frees a block by
#if defined(__linux__)
        if (mapped) {
            // On a page boundary, from 4 MiB on a huge-page one (2 MiB).
            const auto at = reinterpret_cast<std::uintptr_t>(data);
            const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
            EXPECT_EQ(at % (bytes < 4 * kMiB ? page : 2 * kMiB), 0u);
        }
#endif
        EXPECT_EQ(data[0], 0);
        EXPECT_EQ(data[bytes / 2], 0);
        EXPECT_EQ(data[bytes - 1], 0);
        data[bytes - 1] = 1;
        FreeHuge(data, bytes, mapped);
        // Freeing alone may keep the pages for later blocks. They have to be returned before the
        // check below can find them unmapped.
        ReturnFreedMappings();
#if defined(__linux__)
        if (mapped) {
            // Up to the end of the page the block ends in, a huge page from 4 MiB on.
            const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
            const std::uintptr_t unit = bytes < 4 * kMiB ? page : 2 * kMiB;
            const std::uintptr_t first = reinterpret_cast<std::uintptr_t>(data);
            // Rounds up to the unit. 6 MiB + 123 with huge pages of 2 MiB ends at 8 MiB from the
            // start, 256 KiB with pages of 4 KiB at exactly 256 KiB. first is a multiple of the
            // unit, as checked above, so the distance depends on the size alone.
            const std::uintptr_t end = (first + bytes + unit - 1) & ~(unit - 1);
            for (std::uintptr_t at = first; at < end; at += page)
                ASSERT_FALSE(IsMapped(reinterpret_cast<const unsigned char*>(at)))
                    << "still mapped at +" << at - first;
        }
#endif
    }
}

#if defined(__linux__)
// Freed blocks are cut up for the next ones: a block never shares a byte with a live
// one, comes zero-filled when asked to, and does come from freed memory.
TEST(BigBlocks, FreedBlocksAreReusedWithoutOverlapAndZeroFilledOnRequest) {
    constexpr std::size_t kKiB = 1024, kMiB = 1024 * kKiB;
    // From 256 KiB up, so each block is mapped and FreeHuge can be given true. Three of the sizes
    // are no multiple of a page, so leftovers of uneven size arise.
    const std::size_t sizes[] = {256 * kKiB, 300 * kKiB + 7, kMiB, 4 * kMiB - 1, 4 * kMiB,
                                 5 * kMiB + 3, 9 * kMiB};
    struct Block {
        unsigned char* data;
        std::size_t bytes;
        unsigned char tag;
    };
    // A block is filled with its tag and read back in full before it is freed. If another block
    // had been laid over part of it, that part would hold another tag.
    auto intact = [](const Block& b) {
        return std::all_of(b.data, b.data + b.bytes, [&](unsigned char c) { return c == b.tag; });
    };
    std::mt19937 random(7);
    std::vector<Block> live;
    // Kept as numbers, since the memory itself is given up by the free. Ranges are not removed
    // when used again, for they serve only to show that some new block started inside a freed one.
    std::vector<std::pair<std::uintptr_t, std::uintptr_t>> freed; // the freed blocks' ranges
    bool reused = false;
    for (int step = 0; step < 300; ++step) {
        SCOPED_TRACE(step);
        if (!live.empty() && (live.size() >= 6 || random() % 2 == 0)) {
            const std::size_t k = random() % live.size();
            ASSERT_TRUE(intact(live[k])) << "a block was written through another";
            FreeHuge(live[k].data, live[k].bytes, true);
            freed.emplace_back(reinterpret_cast<std::uintptr_t>(live[k].data),
                               reinterpret_cast<std::uintptr_t>(live[k].data) + live[k].bytes);
            live.erase(live.begin() + static_cast<std::ptrdiff_t>(k));
            continue;
        }
        const std::size_t bytes = sizes[random() % std::size(sizes)];
        const bool zeroed = random() % 2 == 0;
        bool mapped = false;
        auto* data = static_cast<unsigned char*>(AllocateHuge(bytes, mapped, zeroed));
        ASSERT_TRUE(mapped);
        const auto at = reinterpret_cast<std::uintptr_t>(data);
        reused = reused || std::any_of(freed.begin(), freed.end(),
                                       [&](const auto& r) { return at >= r.first && at < r.second; });
        if (zeroed) {
            ASSERT_TRUE(std::all_of(data, data + bytes, [](unsigned char c) { return c == 0; }));
        }
        // From 1 to 255 and never 0, so a filled block cannot be mistaken for a zeroed one. Step
        // 254 gives 255 and step 255 starts at 1 again; two live blocks could share a tag only if
        // they are 255 steps apart.
        const auto tag = static_cast<unsigned char>(1 + step % 255);
        std::fill(data, data + bytes, tag);
        live.push_back({data, bytes, tag});
    }
    EXPECT_TRUE(reused);
    for (const Block& b : live) {
        EXPECT_TRUE(intact(b));
        FreeHuge(b.data, b.bytes, true);
    }
    ReturnFreedMappings();
}

// A vector reserves more than it fills: of a freed block only the pages that were
// filled stay with the process, the others are returned at once.
TEST(BigBlocks, PagesNeverFilledAreReturnedWhenTheBlockIsFreed) {
    constexpr std::size_t kMiB = 1024 * 1024;
    constexpr std::size_t bytes = 64 * kMiB;
    bool mapped = false;
    auto* data = static_cast<unsigned char*>(AllocateHuge(bytes, mapped, false));
    ASSERT_TRUE(mapped);
    // 8 MiB is a whole number of 2 MiB huge pages, so the border between filled and untouched
    // pages falls exactly there and both sides can be checked to the byte.
    std::fill(data, data + 8 * kMiB, 1);
    FreeHuge(data, bytes, mapped);
    EXPECT_TRUE(IsMapped(data));
    EXPECT_TRUE(IsMapped(data + 8 * kMiB - 1));
    EXPECT_FALSE(IsMapped(data + 8 * kMiB));
    EXPECT_FALSE(IsMapped(data + bytes - 1));
    ReturnFreedMappings();
    EXPECT_FALSE(IsMapped(data));
}
#endif

// --- String pool ---------------------------------------------------------------------

TEST(StringPool, GivesDenseIdsInArrivalOrder) {
    StringPool pool;
    EXPECT_EQ(pool.Intern(u"de"), 0u);
    EXPECT_EQ(pool.Intern(u"kat"), 1u);
    EXPECT_EQ(pool.Intern(u"de"), 0u);
    EXPECT_EQ(pool.Intern(u"De"), 2u); // exact texts: case counts
    EXPECT_EQ(pool.Intern(u""), 3u);
    EXPECT_EQ(pool.Size(), 4u);
    EXPECT_TRUE(pool.Text(2) == u"De");
    EXPECT_TRUE(pool.Text(3).empty());

    // Clear also restarts the ids: kat was 1 and is now 0, so ids from before must not be used
    // afterwards.
    pool.Clear();
    EXPECT_EQ(pool.Size(), 0u);
    EXPECT_EQ(pool.Intern(u"kat"), 0u);
}

// Words crafted to share a slot in one pool (the low bits of the hash pick it) must
// not share one in another: otherwise a text of such words makes every lookup walk
// all of them. Short words, words with a tail and long words hash three ways.
TEST(StringPool, WordsThatShareASlotInOnePoolAreSpreadInAnother) {
    // Twelve bits, so about one word in 4096 lands in slot 0 and 32 crafted words take some 131000
    // draws per length.
    constexpr std::uint32_t kSlotBits = 0xFFF;
    constexpr std::size_t kCrafted = 32;
    std::mt19937 random(7);
    std::uniform_int_distribution<int> letter(u'a', u'z');
    for (const std::size_t length : {6u, 12u, 24u}) {
        StringPool target, other;
        std::vector<std::u16string> crafted;
        while (crafted.size() < kCrafted) {
            std::u16string word(length, u' ');
            for (char16_t& c : word) c = static_cast<char16_t>(letter(random));
            if ((target.HashOf(word) & kSlotBits) == 0) crafted.push_back(word);
        }
        std::vector<std::uint32_t> slots;
        // The same words, hashed by the second pool. This works only if each pool hashes in its
        // own way; with one shared hash all 32 would be in slot 0 again.
        for (const std::u16string& word : crafted) slots.push_back(other.HashOf(word) & kSlotBits);
        std::sort(slots.begin(), slots.end());
        const auto distinct = std::unique(slots.begin(), slots.end()) - slots.begin();
        // 32 words spread at random over 4096 slots hardly ever meet, about 0.1 pairs on average.
        // 28 leaves room for chance, so a few shared slots do not fail the test.
        EXPECT_GE(distinct, 28) << "length " << length;
    }
}

// Texts that agree in their first units, or differ only by trailing NUL units (a
// pasted text may hold them), at every length up to well past any inline storage.
TEST(StringPool, TextsOfEveryLengthAndTrailingNulsStayApart) {
    std::vector<std::u16string> texts;
    for (std::size_t n = 0; n <= 40; ++n) {
        texts.push_back(std::u16string(n, u'a'));
        // The NUL is appended as a unit. For n = 2 this is "a" and a NUL, which differs from the
        // "a" of n = 1 only by that trailing zero: a pool that pads short texts with zeros has to
        // keep the length as well.
        if (n > 0) texts.push_back(std::u16string(n - 1, u'a') + u'\0');
        if (n > 0) texts.push_back(std::u16string(n - 1, u'a') + u'b');
    }
    StringPool pool;
    for (std::size_t i = 0; i < texts.size(); ++i)
        ASSERT_EQ(pool.Intern(texts[i]), static_cast<StringPool::Id>(i)) << "text " << i;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(pool.Intern(texts[i]), static_cast<StringPool::Id>(i)) << "text " << i;
        EXPECT_TRUE(pool.Text(static_cast<StringPool::Id>(i)) == texts[i]) << "text " << i;
    }
}

TEST(StringPool, KeepsTextsAcrossGrowth) {
    constexpr int kTexts = 50000;
    // 0 to 16 times x and then the number, so lengths run from 1 to 21 and no two texts are equal,
    // short and long ones mixed.
    auto text = [](int i) {
        return std::u16string(static_cast<std::size_t>(i % 17), u'x') + DecimalText(i);
    };
    StringPool pool;
    // Far fewer than the 50000 that follow, so the pool has to grow with texts in it.
    pool.Reserve(100);
    for (int round = 0; round < 2; ++round)
        for (int i = 0; i < kTexts; ++i)
            ASSERT_EQ(pool.Intern(text(i)), static_cast<StringPool::Id>(i)) << "round " << round;
    ASSERT_EQ(pool.Size(), static_cast<std::size_t>(kTexts));
    for (int i = 0; i < kTexts; i += 97) EXPECT_TRUE(pool.Text(i) == text(i)) << i;
}

// A scan hands over Latin-1 bytes: they must meet the same texts as their UTF-16
// forms, bytes from 0x80 up (no sign extension) and texts that differ only past
// their eighth or sixteenth unit included.
TEST(StringPool, Latin1TextsGetTheIdsOfTheirUtf16Forms) {
    std::vector<std::string> texts;
    for (std::size_t n = 0; n <= 20; ++n) {
        texts.push_back(std::string(n, 'a'));
        if (n > 0) texts.push_back(std::string(n - 1, 'a') + "\xE9");
        if (n > 0) texts.push_back(std::string(n - 1, 'a') + '\0');
    }
    texts.push_back("\xFF\xC0\x80");
    // By way of unsigned char, so E9 becomes U+00E9; a signed char would give U+FFE9.
    auto wide = [](const std::string& text) {
        std::u16string out;
        for (const char c : text) out.push_back(static_cast<unsigned char>(c));
        return out;
    };
    // One buffer, as a scan's batch holds them: the texts one after another, then the
    // padding the lookups may read into.
    std::string batch;
    for (const std::string& text : texts) batch += text;
    // Lookups may read up to kReadAhead bytes past a text, so the last one needs room behind it.
    // The filler is not zero, so read-ahead bytes that leaked into a hash or a comparison would
    // not pass for empty padding.
    batch.append(StringPool::kReadAhead, '\xAA');
    std::vector<std::string_view> views;
    std::size_t at = 0;
    for (const std::string& text : texts) {
        // Taken after the batch is complete, since appending to it could move its bytes and leave
        // the views dangling. The texts follow each other directly, with no terminator between
        // them.
        views.emplace_back(batch.data() + at, text.size());
        at += text.size();
    }
    std::vector<StringPool::Id> ids(views.size());

    StringPool bytesFirst;
    bytesFirst.InternAll(views.data(), views.size(), ids.data());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(ids[i], static_cast<StringPool::Id>(i)) << "text " << i;
        EXPECT_TRUE(bytesFirst.Text(ids[i]) == wide(texts[i])) << "text " << i;
        EXPECT_EQ(bytesFirst.Lookup(wide(texts[i])), ids[i]) << "text " << i;
    }

    StringPool wideFirst;
    // The opposite order: the UTF-16 forms come first, and interning the bytes must add nothing,
    // so the size stays that of texts.
    for (const std::string& text : texts) wideFirst.Intern(wide(text));
    wideFirst.InternAll(views.data(), views.size(), ids.data());
    EXPECT_EQ(wideFirst.Size(), texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i)
        EXPECT_EQ(ids[i], static_cast<StringPool::Id>(i)) << "text " << i;
}

// Every code length, at both ends of its range, one after another as the log holds
// them: each code's eight-byte store must not spoil the code before it.
// Texts appended without a lookup each (a fold's entries) must meet later lookups
// and interns as if they had been interned: short, long (stored apart) and empty
// ones, enough of them to outgrow the table the pool had.
TEST(StringPool, TextsAppendedUnindexedAreFoundOnceIndexed) {
    StringPool pool;
    // Takes id 0, so the appended texts start at 1 and their ids are one above their place in
    // texts.
    pool.Intern(u"kat");
    std::vector<std::u16string> texts = {u"hond", u"een woord van meer dan zestien tekens", u""};
    for (int i = 0; i < 3000; ++i) texts.push_back(u"w" + DecimalText(i));
    std::vector<std::u16string_view> views(texts.begin(), texts.end());
    std::vector<StringPool::Id> ids(views.size());
    pool.AppendDistinct(views.data(), views.size(), ids.data());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        ASSERT_EQ(ids[i], static_cast<StringPool::Id>(i + 1));
        ASSERT_TRUE(pool.Text(ids[i]) == texts[i]) << i;
    }
    // Appended texts are not in the table yet, and a lookup that missed one would look like an
    // unknown text; Lookup therefore throws until the pool is indexed.
    EXPECT_THROW(pool.Lookup(u"hond"), std::logic_error);

    EXPECT_EQ(pool.Intern(u"hond"), 1u); // interning indexes first
    for (std::size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(pool.Lookup(texts[i]), ids[i]) << i;
    EXPECT_EQ(pool.Lookup(u"kat"), 0u);
    EXPECT_EQ(pool.Intern(u"muis"), static_cast<StringPool::Id>(texts.size() + 1));
}

// A fold drops the lookup table once its lookups are done, and still reads the texts.
TEST(StringPool, WithoutItsLookupsKeepsTextsAndIdsAndRebuildsThemToIntern) {
    StringPool pool;
    std::vector<std::u16string> texts = {u"hond", u"een woord van meer dan zestien tekens", u""};
    for (int i = 0; i < 3000; ++i) texts.push_back(u"w" + DecimalText(i));
    for (const std::u16string& text : texts) pool.Intern(text);
    // Texts and ids live on without the table, so Text still works; looking up throws until an
    // Intern builds it again.
    pool.DropLookups();
    for (std::size_t i = 0; i < texts.size(); ++i)
        ASSERT_TRUE(pool.Text(static_cast<StringPool::Id>(i)) == texts[i]) << i;
    EXPECT_THROW(pool.Lookup(u"hond"), std::logic_error);

    // Three texts come before w0, so w2999 has id 3002: Intern rebuilt the table first and did not
    // append a copy.
    EXPECT_EQ(pool.Intern(u"w2999"), 3002u);
    EXPECT_EQ(pool.Intern(u"muis"), static_cast<StringPool::Id>(texts.size()));
    for (std::size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(pool.Lookup(texts[i]), i) << i;
}

TEST(StringPool, ATextAppendedTwiceIsCaughtWhenIndexed) {
    StringPool pool;
    pool.Intern(u"kat");
    const std::u16string_view again[] = {u"hond", u"kat"};
    StringPool::Id ids[2];
    // AppendDistinct takes the caller's word that the texts are new. kat is already there, and the
    // mistake comes to light only in Index.
    pool.AppendDistinct(again, 2, ids);
    EXPECT_THROW(pool.Index(), std::logic_error);
}

TEST(WordList, DistinctItemsAddedInBulkMeetLaterAdds) {
    Collation coll;
    WordList list(coll);
    const std::u16string_view entries[] = {u"aap (2x)", u"noot"};
    // The entries are stored in bulk; the Add after them must still find noot and reuse its id.
    // Hence two texts in the pool for three items, and the counts 1 and 2.
    list.AddDistinct(entries, 2);
    list.Add(u"noot");
    EXPECT_EQ(Items(list), (std::vector<std::u16string>{u"aap (2x)", u"noot", u"noot"}));
    EXPECT_EQ(list.Pool().Size(), 2u);
    EXPECT_EQ(list.Occurrences(), (BigVector<std::uint64_t>{1, 2}));
}

TEST(IdCode, CodesOfEveryLengthReadBackInOrder) {
    // Seven bits go into a byte, so the length grows at 2^7, 2^14, 2^21 and 2^28: 127 takes one
    // byte and 128 two, 268435455 takes four and the next one five.
    const std::vector<std::pair<std::uint32_t, std::size_t>> cases = {
        {0, 1},          {127, 1},        {128, 2},        {16383, 2},
        {16384, 3},      {2097151, 3},    {2097152, 4},    {268435455, 4},
        {268435456, 5},  {0xFFFFFFFFu, 5}, {0x12345678u, 5}, {1, 1},
    };
    // A code is written with an eight-byte store whatever its length, so kIdCodeRoom leaves space
    // behind the last code and keeps that store inside the buffer.
    std::vector<std::uint8_t> log(cases.size() * kMaxIdCode + kIdCodeRoom, 0xEE);
    std::size_t used = 0;
    for (const auto& [id, length] : cases) {
        EXPECT_EQ(PutIdCode(log.data() + used, id), length) << id;
        used += length;
    }
    std::vector<std::uint32_t> back;
    ForEachIdCode(log.data(), log.data() + used, [&](std::uint32_t id) { back.push_back(id); });
    ASSERT_EQ(back.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(back[i], cases[i].first) << i;
}

TEST(WordList, OccurrencesCountEachDistinctText) {
    Collation coll;
    WordList list(coll);
    for (const char16_t* w : {u"kat", u"De", u"kat", u"", u"kat"}) list.Add(w);
    // Indexed by pool id, not by place in the list. The at() below throws if the vector were
    // shorter than the pool, instead of reading past it.
    const BigVector<std::uint64_t> counts = list.Occurrences();
    std::map<std::string, std::uint64_t> byText;
    for (StringPool::Id id = 0; id < list.Pool().Size(); ++id)
        byText[ToUtf8(list.Pool().Text(id))] += counts.at(id);
    EXPECT_EQ(byText, (std::map<std::string, std::uint64_t>{{"kat", 3}, {"De", 1}, {"", 1}}));
}

TEST(WordList, EveryChangeMovesTheRevisionAndReadingDoesNot) {
    // A view redraws only when the revision moved: a change that kept it would leave
    // stale rows on screen.
    Collation coll;
    WordList list(coll);
    // The steps run one after another on a single list, so each works on what the ones before
    // left. Sorting needs the unsorted words added first, and Clear comes last, after TakePool,
    // where it must still move the revision.
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"Add", [&] { list.Add(u"kat"); }},
        {"AddAll", [&] {
             const std::u16string_view items[] = {u"de", u"Kat"};
             list.AddAll(items, 2);
         }},
        {"AddAll Latin-1", [&] {
             // The text is followed by kReadAhead bytes, which the lookups may read; the view
             // itself covers just the two letters.
             const std::string latin1 = std::string("op") + std::string(StringPool::kReadAhead, '\0');
             const std::string_view items[] = {std::string_view(latin1).substr(0, 2)};
             list.AddAll(items, 1);
         }},
        {"AddDistinct", [&] {
             const std::u16string_view items[] = {u"mat"};
             list.AddDistinct(items, 1);
         }},
        {"InternAll, AppendInterned", [&] {
             const std::string latin1 = std::string("in") + std::string(StringPool::kReadAhead, '\0');
             const std::string_view items[] = {std::string_view(latin1).substr(0, 2)};
             StringPool::Id id = 0;
             list.InternAll(items, 1, &id);
             list.AppendInterned(&id, 1, list.Pool().Size());
         }},
        {"sorting", [&] { list.SetSorted(true); }},
        {"sorted Add", [&] { list.Add(u"aap"); }},
        {"AddAll of strings", [&] { list.AddAll(std::vector<std::u16string>{u"zat"}); }},
        {"SetText", [&] { list.SetText(u"a\r\nb"); }},
        {"TakePool", [&] { (void)list.TakePool(); }},
        {"Clear", [&] { list.Clear(); }},
    };
    for (const auto& [name, change] : changes) {
        const std::uint64_t before = list.Revision();
        change();
        EXPECT_NE(list.Revision(), before) << name;
        const std::uint64_t after = list.Revision();
        (void)list.Text();
        if (list.ItemCount() > 0) (void)list.Item(0);
        (void)list.Occurrences();
        // Setting the mode the list already has must not count as a change either.
        list.SetSorted(list.Sorted());
        EXPECT_EQ(list.Revision(), after) << name << ": reading";
    }
}


// --- UTF-8 ---------------------------------------------------------------------------

// Long texts convert in pieces. Cut into pieces of a few units, every character,
// surrogate pair and broken sequence of these texts meets a cut somewhere: the
// result must be that of one whole conversion.
TEST(Utf8, PiecesConvertLikeTheWhole) {
    std::mt19937 random(7);
    // Single units, halves of a pair among them. Drawn at random they form whole pairs, lone
    // halves and halves in the wrong order; the bytes below likewise give whole characters,
    // cut-off sequences and stray continuation bytes.
    const std::u16string units = u"aé\u20AC\xD83D\xDE00\xD800\xDC00";
    const std::string bytes = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\x80\xBF\xC3\xE2\x82\xF0\xFF";
    for (int round = 0; round < 2000; ++round) {
        std::u16string text;
        std::string utf8;
        const int length = static_cast<int>(random() % 24);
        for (int i = 0; i < length; ++i) {
            text += units[random() % units.size()];
            utf8 += bytes[random() % bytes.size()];
        }
        // Four is the length of the longest UTF-8 character in bytes, so a piece can hold any
        // character whole; the sizes up to nine move the cuts to other places.
        for (std::size_t piece = 4; piece <= 9; ++piece) {
            std::string out = "x";
            detail::AppendUtf8InPieces(out, text, piece);
            ASSERT_EQ(out, "x" + ToUtf8(text)) << "round " << round << ", piece " << piece;
            ASSERT_EQ(detail::FromUtf8InPieces(utf8, piece), FromUtf8(utf8))
                << "round " << round << ", piece " << piece;
        }
    }
    // A pair and a character cut apart would each have become U+FFFD.
    std::string out;
    // A cut after four units would fall between D83D and DE00. For the bytes below, a cut after
    // four would leave F0 alone, parted from its three continuation bytes.
    detail::AppendUtf8InPieces(out, u"abc\xD83D\xDE00", 4);
    EXPECT_EQ(out, "abc\xF0\x9F\x98\x80");
    EXPECT_EQ(detail::FromUtf8InPieces("abc\xF0\x9F\x98\x80", 4), u"abc\xD83D\xDE00");
}

} // namespace
} // namespace telsom
