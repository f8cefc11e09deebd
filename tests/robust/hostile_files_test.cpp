// Hostile and extreme files: what a user sees for each, and that the program keeps
// working after every failure.

#include "RobustFixture.h"
#include "support/ExampleTexts.h"
#include "support/RoutineDrive.h"

#include <cerrno>
#include <random>
#include <sys/stat.h>

namespace telsom::test {
namespace {

// ---------------------------------------------------------------------------------
// Odd contents: the figures and the list a user reads.

struct ContentRow {
    const char* behaviour;
    std::string bytes;
    Texts labels;
    Texts list;
};

std::ostream& operator<<(std::ostream& os, const ContentRow& r) {
    return os << r.behaviour;
}

class OddContent : public testing::TestWithParam<ContentRow> {};

TEST_P(OddContent, ShowsTheseFiguresAndThisList) {
    const ContentRow& row = GetParam();
    TempDir dir;
    Letter l;
    OpenTextFile(l, dir.Write("odd.txt", row.bytes));
    EXPECT_EQ(SummaryTexts(l.Labels()), row.labels);
    EXPECT_EQ(Items(l.Words()), row.list);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, OddContent,
    testing::Values(
        ContentRow{"empty file: one line, nothing else", "", kEmptyTextLabels, {}},
        ContentRow{"only Ctrl+Z: an empty text", "\x1A", kEmptyTextLabels, {}},
        ContentRow{
            "Ctrl+Z first: nothing after it is read", "\x1A" + kExample, kEmptyTextLabels, {}},
        // A NUL is a character of the line but not counted as one; it neither ends a
        // word nor lets the blank after it end one, so the words around it join.
        ContentRow{"NUL bytes join the words around them",
                   std::string("De\0kat\0 zat\r\n", 13),
                   {u"9 Tekens (+ Spc/Tabs)", u"8 Tekens (- Spc/Tabs)", u"8 Letters", u"0 Cijfers",
                    u"2 Regels", u"1 Tekst Regels", u"1 Lege Regels",
                    u"11 Tekens in 1e lange Regel: 1", u"1 Woorden of Getallen",
                    u"1 Unieke Woorden", u"0 Dubbele Woorden", u"0 Getallen / Datums etc.",
                    u"8 Letters in 1e lange Woord =", u"Dekatzat ", u"0 Div.Tekens of Combinaties"},
                   {u"dekatzat"}},
        // A mark is one character (U+FEFF), counted and dropped from the words.
        ContentRow{"UTF-8 file with byte-order mark reads as its text",
                   "\xEF\xBB\xBF"
                   "De kat\r\n",
                   {u"7 Tekens (+ Spc/Tabs)", u"6 Tekens (- Spc/Tabs)", u"5 Letters", u"0 Cijfers",
                    u"2 Regels", u"1 Tekst Regels", u"1 Lege Regels",
                    u"7 Tekens in 1e lange Regel: 1", u"2 Woorden of Getallen", u"2 Unieke Woorden",
                    u"0 Dubbele Woorden", u"0 Getallen / Datums etc.",
                    u"3 Letters in 1e lange Woord =", u"kat ", u"0 Div.Tekens of Combinaties"},
                   {u"de", u"kat"}},
        ContentRow{"UTF-16 file with byte-order mark reads as its text",
                   std::string("\xFF\xFE"
                               "D\0e\0 \0k\0a\0t\0\r\0\n\0",
                               18),
                   {u"7 Tekens (+ Spc/Tabs)", u"6 Tekens (- Spc/Tabs)", u"5 Letters", u"0 Cijfers",
                    u"2 Regels", u"1 Tekst Regels", u"1 Lege Regels",
                    u"7 Tekens in 1e lange Regel: 1", u"2 Woorden of Getallen", u"2 Unieke Woorden",
                    u"0 Dubbele Woorden", u"0 Getallen / Datums etc.",
                    u"3 Letters in 1e lange Woord =", u"kat ", u"0 Div.Tekens of Combinaties"},
                   {u"de", u"kat"}}),
    [](const testing::TestParamInfo<ContentRow>& info) {
        std::string name;
        for (const char* c = info.param.behaviour; *c; ++c)
            name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name;
    });

// A binary file: no crash; the figures are the plain counts of its bytes up to the
// first Ctrl+Z, and the list holds each word once, lower-cased.
TEST(BinaryFile, ProgramFileGivesThePlainCountsUpToItsFirstCtrlZ) {
    std::ifstream in("/proc/self/exe", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(bytes.size(), 1000u);
    Letter l;
    OpenTextFile(l, "/proc/self/exe");
    ExpectCounts(l.State(), PlainCounts(test::TextOf(bytes, TextEncoding::Auto)));
    ExpectSoundFrequencyList(l);
}

TEST(BinaryFile, RandomBytesWithoutCtrlZAreReadToTheEnd) {
    std::mt19937 random(2026);
    std::string bytes(4 << 20, '\0');
    for (char& b : bytes) {
        b = static_cast<char>(random() & 0xFF);
        if (b == '\x1A') b = 'Z';
    }
    TempDir dir;
    Letter l;
    OpenTextFile(l, dir.Write("random.bin", bytes));
    ExpectCounts(l.State(), PlainCounts(test::TextOf(bytes, TextEncoding::Auto)));
    EXPECT_GT(l.State().UniqueCount, 1000);
    ExpectSoundFrequencyList(l);
}

// ---------------------------------------------------------------------------------
// Extreme sizes.

TEST(ExtremeFile, OneLineOf50MBWithoutALineBreak) {
    std::string bytes;
    bytes.reserve(50'000'000);
    while (bytes.size() < 50'000'000)
        bytes += "Kat ";
    TempDir dir;
    Letter l;
    OpenTextFile(l, dir.Write("line.txt", bytes));
    EXPECT_EQ(
        SummaryTexts(l.Labels()),
        (Texts{u"50000000 Tekens (+ Spc/Tabs)", u"37500000 Tekens (- Spc/Tabs)",
               u"37500000 Letters", u"0 Cijfers", u"1 Regels", u"1 Tekst Regels", u"0 Lege Regels",
               u"50000000 Tekens in 1e lange Regel: 1", u"12500000 Woorden of Getallen",
               u"1 Unieke Woorden", u"12499999 Dubbele Woorden", u"0 Getallen / Datums etc.",
               u"3 Letters in 1e lange Woord =", u"Kat ", u"0 Div.Tekens of Combinaties"}));
    EXPECT_EQ(Items(l.Words()), (Texts{u"kat (12500000x)"}));
}

TEST(ExtremeFile, OneWordOf10MB) {
    std::string word;
    word.reserve(10'000'000);
    while (word.size() < 10'000'000)
        word += "Ab";
    TempDir dir;
    Letter l;
    OpenTextFile(l, dir.Write("word.txt", word + "\r\n"));
    EXPECT_EQ(l.Labels()[LabelId::Label7], u"10000000 Letters in 1e lange Woord =");
    EXPECT_EQ(l.Labels()[LabelId::Label11], FromUtf8(word) + u" ");
    EXPECT_EQ(l.Labels()[LabelId::Label12], u"10000000 Tekens in 1e lange Regel: 1");
    EXPECT_EQ(l.Labels()[LabelId::Label2], u"1 Woorden of Getallen");
    ASSERT_EQ(l.Words().ItemCount(), 1u);
    std::string lower = word;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](char c) { return c | 0x20; });
    EXPECT_TRUE(l.Words().Item(0) == FromUtf8(lower));

    // The views list it as well and give the list back.
    const std::u16string list = l.ListText();
    l.SortByLength();
    EXPECT_EQ(l.Words().ItemCount(), 1u);
    l.RestoreList();
    EXPECT_TRUE(l.ListText() == list);
}

// Five letters from a number: aaaaa, aaaab, ... all distinct.
std::string WordNo(std::uint32_t n) {
    std::string w(5, 'a');
    for (int i = 4; i >= 0; --i, n /= 26)
        w[static_cast<std::size_t>(i)] = static_cast<char>('a' + n % 26);
    return w;
}

TEST(ExtremeFile, OneMillionDistinctWordsListedOnceEachInOrder) {
    constexpr std::uint32_t kWords = 1'000'000;
    std::string bytes;
    bytes.reserve(kWords * 6 + kWords / 5);
    // Shuffled so that the list's order comes from the sort, not from the file.
    std::vector<std::uint32_t> order(kWords);
    for (std::uint32_t i = 0; i < kWords; ++i)
        order[i] = i;
    std::shuffle(order.begin(), order.end(), std::mt19937(7));
    for (std::uint32_t i = 0; i < kWords; ++i)
        bytes += WordNo(order[i]) + (i % 10 == 9 ? "\r\n" : " ");
    TempDir dir;
    Letter l;
    OpenTextFile(l, dir.Write("million.txt", bytes));
    EXPECT_EQ(l.Labels()[LabelId::Label2], u"1000000 Woorden of Getallen");
    EXPECT_EQ(l.Labels()[LabelId::Label15], u"1000000 Unieke Woorden");
    EXPECT_EQ(l.Labels()[LabelId::Label18], u"0 Dubbele Woorden");
    EXPECT_EQ(l.Labels()[LabelId::Label6], u"100001 Regels");
    ASSERT_EQ(l.Words().ItemCount(), kWords);
    for (std::uint32_t i = 0; i < kWords; i += 9973)
        ASSERT_EQ(l.Words().Item(i), FromUtf8(WordNo(i))) << "item " << i;
    EXPECT_EQ(l.Words().Item(kWords - 1), FromUtf8(WordNo(kWords - 1)));

    const std::u16string list = l.ListText();
    l.SortByCount();
    EXPECT_EQ(l.Words().ItemCount(), kWords);
    l.RestoreList();
    l.SortByLength();
    EXPECT_EQ(l.Words().ItemCount(), kWords);
    l.RestoreList();
    EXPECT_TRUE(l.ListText() == list);
}

// ---------------------------------------------------------------------------------
// Failures: the error names the file and the reason; Label10 already shows the new
// name; the summary labels keep the previous file's figures; the list holds the raw
// words read before the failure, in reading order, not folded; the file is closed;
// and the next scan works.

struct FailureRow {
    const char* behaviour;
    // Prepares the case; returns the path to open.
    std::function<std::string(TestFiles&, const TempDir&)> prepare;
    const char* reason;
    Texts raw; // the list the failure leaves
};

std::ostream& operator<<(std::ostream& os, const FailureRow& r) {
    return os << r.behaviour;
}

// A path of exactly n characters inside dir, through folders that do not exist
// (every part shorter than a file name may be).
std::string MissingPathOfLength(const TempDir& dir, std::size_t n) {
    std::string path = (dir.Path() / "weg").string();
    while (path.size() + 1 < n)
        path += '/' + std::string(std::min<std::size_t>(n - path.size() - 1, 100), 'n');
    path.resize(n, 'n');
    return path;
}

const std::string kPartly = "De kat zat op de mat\r\nen de hond\r\n";

class FailedScan : public testing::TestWithParam<FailureRow> {};

TEST_P(FailedScan, ErrorNamesFileAndReasonStateIsKeptNextScanWorks) {
    const FailureRow& row = GetParam();
    TempDir dir;
    TestFiles files;
    const std::string good = dir.Write("goed.txt", kExample);
    const std::string path = row.prepare(files, dir);

    Letter l(files);
    OpenTextFile(l, good);
    ASSERT_EQ(SummaryTexts(l.Labels()), kExampleLabels);
    const std::size_t descriptors = OpenDescriptors();

    try {
        OpenTextFile(l, path);
        FAIL() << "no error for " << path;
    } catch (const InOutError& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find(path), std::string::npos) << message;
        EXPECT_NE(message.find(row.reason), std::string::npos) << message;
    }
    EXPECT_EQ(files.OpenStreams(), 0);
    EXPECT_EQ(OpenDescriptors(), descriptors);
    EXPECT_EQ(l.Labels()[LabelId::Label10], FileLabel(path));
    EXPECT_EQ(SummaryTexts(l.Labels()), kExampleLabels);
    EXPECT_FALSE(l.Words().Sorted());
    EXPECT_EQ(Items(l.Words()), row.raw);

    OpenTextFile(l, good);
    EXPECT_EQ(l.Labels()[LabelId::Label10], FileLabel(good));
    EXPECT_EQ(SummaryTexts(l.Labels()), kExampleLabels);
    EXPECT_EQ(Items(l.Words()), kExampleList);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, FailedScan,
    testing::Values(
        FailureRow{"file deleted between choosing and opening",
                   [](TestFiles&, const TempDir& dir) {
                       const std::string path = dir.Write("verdwenen.txt", kExample);
                       std::filesystem::remove(path);
                       return path;
                   },
                   "No such file or directory",
                   {}},
        FailureRow{"name of 259 characters accepted then missing",
                   [](TestFiles&, const TempDir& dir) { return MissingPathOfLength(dir, 259); },
                   "No such file or directory",
                   {}},
        FailureRow{"name of 260 characters refused as invalid and not opened",
                   [](TestFiles& files, const TempDir& dir) {
                       const std::string path = MissingPathOfLength(dir, 260);
                       files.Put(path, kExample); // it would be readable
                       return path;
                   },
                   "Invalid file name",
                   {}},
        FailureRow{"a directory",
                   [](TestFiles&, const TempDir& dir) { return dir.Path().string(); },
                   "Is a directory",
                   {}},
        // A real file that the file system refuses to open, as it refuses a user
        // without read permission (root, who runs CI, may read every file).
        FailureRow{"no permission to read",
                   [](TestFiles& files, const TempDir& dir) {
                       const std::string path = dir.Write("geheim.txt", kExample);
                       std::filesystem::permissions(path, std::filesystem::perms::none);
                       files.Refuse(path, EACCES);
                       return path;
                   },
                   "Permission denied",
                   {}},
        FailureRow{"first read fails",
                   [](TestFiles& files, const TempDir&) {
                       files.Put("/schijf/kapot.txt", kPartly, 0);
                       return std::string("/schijf/kapot.txt");
                   },
                   "Input/output error",
                   {}},
        FailureRow{"read fails midway, words read so far listed in reading order",
                   [](TestFiles& files, const TempDir&) {
                       files.Put("/schijf/kapot.txt", kPartly,
                                 23); // up to "De kat zat op de mat\r\ne"
                       return std::string("/schijf/kapot.txt");
                   },
                   "Input/output error",
                   {u"De", u"kat", u"zat", u"op", u"de", u"mat"}},
        FailureRow{"read fails after the last byte, the pending word unlisted",
                   [](TestFiles& files, const TempDir&) {
                       files.Put("/schijf/kapot.txt", "een twee drie", 13);
                       return std::string("/schijf/kapot.txt");
                   },
                   "Input/output error",
                   {u"een", u"twee"}},
        // Reading at offset 0 of the process's own memory fails in the kernel.
        FailureRow{"read error reported by the system",
                   [](TestFiles&, const TempDir&) { return std::string("/proc/self/mem"); },
                   "Input/output error",
                   {}}),
    [](const testing::TestParamInfo<FailureRow>& info) {
        std::string name;
        for (const char* c = info.param.behaviour; *c; ++c)
            name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name;
    });

// The 260-character name is refused before any file is opened.
TEST(InvalidName, NameOf260CharactersIsNeverOpened) {
    TestFiles files;
    const std::string path = "/" + std::string(259, 'n');
    files.Put(path, kExample);
    Letter l(files);
    EXPECT_THROW(OpenTextFile(l, path), InOutError);
    EXPECT_EQ(files.Opens(), 0);
}

// A failed read keeps exactly what the characters before it added: the counters of
// the bytes read, the word being collected, and no fold.
TEST(FailedRead, ReadFailingMidwayKeepsTheCountsOfTheBytesRead) {
    TestFiles files;
    files.Put("/schijf/kapot.txt", kPartly, 23);
    Letter l(files);
    EXPECT_THROW(OpenTextFile(l, "/schijf/kapot.txt"), InOutError);
    const PlainCounts read(kPartly.substr(0, 23));
    EXPECT_EQ(l.State().CharCount, read.chars);
    EXPECT_EQ(l.State().LetterCount, read.letters);
    EXPECT_EQ(l.State().BlankCount, read.blanks);
    EXPECT_EQ(l.State().LineCount, 1); // the LF read; the last line is not counted
    EXPECT_EQ(l.State().WordBuf, u"e");
    EXPECT_EQ(l.State().UniqueCount, 0);
    EXPECT_TRUE(l.State().WordTable.empty());
}

// ---------------------------------------------------------------------------------
// Files that change while they are read. Neither is an error: the system reports the
// end of what is still there, or keeps the deleted file readable until it is closed.

std::string LinesOf(std::size_t bytes) {
    std::string text;
    for (int i = 0; text.size() < bytes; ++i)
        text += "Regel " + std::to_string(i) + " van de kat\r\n";
    return text;
}

TEST(ChangingFile, ShrinkingWhileReadGivesTheFiguresOfWhatWasRead) {
    const std::string bytes = LinesOf(1 << 20);
    TempDir dir;
    const std::string path = dir.Write("krimpt.txt", bytes);
    std::uint64_t readBefore = 0;
    TestFiles files;
    files.AfterFirstRead([&](std::uint64_t n) {
        readBefore = n;
        std::filesystem::resize_file(path, 100);
    });
    Letter l(files);
    OpenTextFile(l, path);
    ASSERT_GT(readBefore, 0u);
    ASSERT_LT(readBefore, bytes.size());

    Letter prefix;
    OpenTextFile(prefix, dir.Write("deel.txt", bytes.substr(0, readBefore)));
    EXPECT_EQ(SummaryTexts(l.Labels()), SummaryTexts(prefix.Labels()));
    EXPECT_EQ(Items(l.Words()), Items(prefix.Words()));
}

TEST(ChangingFile, DeletedWhileReadIsReadToItsEnd) {
    const std::string bytes = LinesOf(1 << 20);
    TempDir dir;
    const std::string path = dir.Write("weg.txt", bytes);
    TestFiles files;
    files.AfterFirstRead([&](std::uint64_t) { std::filesystem::remove(path); });
    Letter l(files);
    OpenTextFile(l, path);

    Letter whole;
    OpenTextFile(whole, dir.Write("heel.txt", bytes));
    EXPECT_EQ(SummaryTexts(l.Labels()), SummaryTexts(whole.Labels()));
    EXPECT_EQ(Items(l.Words()), Items(whole.Words()));
    ExpectCounts(l.State(), PlainCounts(test::TextOf(bytes, TextEncoding::Auto)));
}

// A file system may hand over a file a byte at a time (a pipe, a slow network
// share): the figures must not depend on it.
class OneByteAtATime final : public FileSystem {
  public:
    explicit OneByteAtATime(std::string bytes) : bytes_(std::move(bytes)) {}
    std::unique_ptr<ByteStream> OpenRead(const std::string&) override {
        struct Stream final : ByteStream {
            explicit Stream(const std::string& b) : bytes(b) {}
            std::size_t Read(char* buffer, std::size_t) override {
                if (pos == bytes.size()) return 0;
                *buffer = bytes[pos++];
                return 1;
            }
            const std::string& bytes;
            std::size_t pos = 0;
        };
        return std::make_unique<Stream>(bytes_);
    }

  private:
    std::string bytes_;
};

TEST(ShortReads, AByteAtATimeGivesTheSameFiguresAsWholeBlocks) {
    OneByteAtATime trickle(kExample);
    Letter l(trickle);
    OpenTextFile(l, "/pijp");
    EXPECT_EQ(SummaryTexts(l.Labels()), kExampleLabels);
    EXPECT_EQ(Items(l.Words()), kExampleList);
}

} // namespace
} // namespace telsom::test
