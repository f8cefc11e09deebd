// The file scan driver: the whole road of a file from its name to the fifteen
// summary labels and the folded list, the cancelled dialog, the file-name label, and
// what a failed open or read leaves behind.

#include "ScanFixture.h"
#include "support/ExampleTexts.h"

#include "analysis/AnalysisResult.h"
#include "analysis/TextScan.h"

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

namespace telsom::test {
namespace {

TEST(ScanFile, WorkedExampleGivesEveryLabelAndTheFoldedList) {
    Letter l;
    const TempFile file(kExample);
    OpenTextFile(l, file.Name());
    EXPECT_EQ(SummaryTexts(l.Labels()), kExampleLabels);
    EXPECT_EQ(Items(l.Words()), kExampleList);
    EXPECT_TRUE(l.Words().Sorted());
    EXPECT_EQ(l.State().BoundaryCount, 17);
    EXPECT_EQ(l.State().UniqueCount, 8);
    EXPECT_EQ(l.State().DuplicateCount, 5);
}

TEST(ScanFile, WorkedExampleAppendsWordsAndNumbersInReadingOrder) {
    EXPECT_EQ(RawItems(kExample), kExampleRaw);

    // The scan's own raw list, seen through a read that fails right after the last
    // byte (the text ends in CR LF, so the finishing would append nothing more).
    MemoryFileSystem fs;
    fs.Put("/mem/voorbeeld.txt", kExample, kExample.size());
    Letter l(fs);
    EXPECT_THROW(OpenTextFile(l, u"/mem/voorbeeld.txt"), InOutError);
    EXPECT_EQ(Items(l.Words()), kExampleRaw);
    EXPECT_EQ(l.State().BoundaryCount, 17);
}

struct FileRow {
    const char* name;
    std::string bytes;
    Texts labels;
    Texts list;
};

void PrintTo(const FileRow& row, std::ostream* os) {
    *os << '"' << Escape(row.bytes) << '"';
}

class ScanFiles : public ::testing::TestWithParam<FileRow> {};

TEST_P(ScanFiles, LabelsAndList) {
    const FileRow& row = GetParam();
    Letter l;
    ScanText(l, row.bytes);
    EXPECT_EQ(SummaryTexts(l.Labels()), row.labels);
    EXPECT_EQ(Items(l.Words()), row.list);
}

INSTANTIATE_TEST_SUITE_P(
    Scan, ScanFiles,
    ::testing::Values(
        FileRow{"empty file is one empty line", "", kEmptyTextLabels, {}},
        FileRow{"Ctrl Z first behaves as an empty file",
                "\x1A"
                "De kat\r\n",
                kEmptyTextLabels,
                {}},
        FileRow{"UTF 8 byte order mark is one character before the text",
                "\xEF\xBB\xBF"
                "ab",
                {u"3 Tekens (+ Spc/Tabs)", u"3 Tekens (- Spc/Tabs)", u"2 Letters", u"0 Cijfers",
                 u"1 Regels", u"1 Tekst Regels", u"0 Lege Regels", u"3 Tekens in 1e lange Regel: 1",
                 u"1 Woorden of Getallen", u"1 Unieke Woorden", u"0 Dubbele Woorden",
                 u"0 Getallen / Datums etc.", u"2 Letters in 1e lange Woord =", u"ab ",
                 u"0 Div.Tekens of Combinaties"},
                {u"ab"}},
        FileRow{"one letter is its own predecessor and no word",
                "x",
                {u"1 Tekens (+ Spc/Tabs)", u"1 Tekens (- Spc/Tabs)", u"1 Letters", u"0 Cijfers",
                 u"1 Regels", u"1 Tekst Regels", u"0 Lege Regels", u"1 Tekens in 1e lange Regel: 1",
                 u"0 Woorden of Getallen", u"0 Unieke Woorden", u"0 Dubbele Woorden",
                 u"0 Getallen / Datums etc.", u"0 Letters in 1e lange Woord =", u" ",
                 u"0 Div.Tekens of Combinaties"},
                {}},
        FileRow{"one digit is finished by the closing CR",
                "7",
                {u"1 Tekens (+ Spc/Tabs)", u"1 Tekens (- Spc/Tabs)", u"0 Letters", u"1 Cijfers",
                 u"1 Regels", u"1 Tekst Regels", u"0 Lege Regels", u"1 Tekens in 1e lange Regel: 1",
                 u"1 Woorden of Getallen", u"0 Unieke Woorden", u"0 Dubbele Woorden",
                 u"1 Getallen / Datums etc.", u"0 Letters in 1e lange Woord =", u" ",
                 u"0 Div.Tekens of Combinaties"},
                {u"7"}},
        FileRow{"no final line break closes and measures the last line",
                "kat\r\nde mat 125",
                {u"13 Tekens (+ Spc/Tabs)", u"11 Tekens (- Spc/Tabs)", u"8 Letters", u"3 Cijfers",
                 u"2 Regels", u"2 Tekst Regels", u"0 Lege Regels",
                 u"10 Tekens in 1e lange Regel: 2", u"4 Woorden of Getallen", u"3 Unieke Woorden",
                 u"0 Dubbele Woorden", u"1 Getallen / Datums etc.",
                 u"3 Letters in 1e lange Woord =", u"kat ", u"0 Div.Tekens of Combinaties"},
                {u"125", u"de", u"kat", u"mat"}},
        FileRow{"a repeated number is counted with the numbers, not the words",
                "12 12 12\r\n",
                {u"8 Tekens (+ Spc/Tabs)", u"6 Tekens (- Spc/Tabs)", u"0 Letters", u"6 Cijfers",
                 u"2 Regels", u"1 Tekst Regels", u"1 Lege Regels", u"8 Tekens in 1e lange Regel: 1",
                 u"3 Woorden of Getallen", u"0 Unieke Woorden", u"0 Dubbele Woorden",
                 u"3 Getallen / Datums etc.", u"0 Letters in 1e lange Woord =", u" ",
                 u"0 Div.Tekens of Combinaties"},
                {u"12 (3x)"}},
        FileRow{"words and numbers add up to the total",
                "De kat en de 2 katten: 12 12 kat\r\n",
                {u"32 Tekens (+ Spc/Tabs)", u"24 Tekens (- Spc/Tabs)", u"18 Letters", u"5 Cijfers",
                 u"2 Regels", u"1 Tekst Regels", u"1 Lege Regels",
                 u"32 Tekens in 1e lange Regel: 1", u"9 Woorden of Getallen", u"4 Unieke Woorden",
                 u"2 Dubbele Woorden", u"3 Getallen / Datums etc.",
                 u"6 Letters in 1e lange Woord =", u"katten ", u"0 Div.Tekens of Combinaties"},
                {u"12 (2x)", u"2", u"de (2x)", u"en", u"kat (2x)", u"katten"}},
        FileRow{"CR only empty lines make the text lines negative",
                "\r\r\r",
                {u"0 Tekens (+ Spc/Tabs)", u"0 Tekens (- Spc/Tabs)", u"0 Letters", u"0 Cijfers",
                 u"1 Regels", u"-2 Tekst Regels", u"3 Lege Regels",
                 u"0 Tekens in 1e lange Regel: 0", u"0 Woorden of Getallen", u"0 Unieke Woorden",
                 u"0 Dubbele Woorden", u"0 Getallen / Datums etc.",
                 u"0 Letters in 1e lange Woord =", u" ", u"0 Div.Tekens of Combinaties"},
                {}}),
    [](const ::testing::TestParamInfo<FileRow>& info) { return RowName(info.param.name); });

TEST(ScanFile, CtrlZMidwayEndsTheText) {
    Letter cut;
    ScanText(cut, "De kat\r\nzat\x1Aop de mat 12.\r\n");
    Letter whole;
    ScanText(whole, "De kat\r\nzat");
    EXPECT_EQ(SummaryTexts(cut.Labels()), SummaryTexts(whole.Labels()));
    EXPECT_EQ(Items(cut.Words()), (Texts{u"de", u"kat", u"zat"}));
    EXPECT_EQ(Items(cut.Words()), Items(whole.Words()));
}

// Numbered lines of words and numbers, at least `bytes` of them.
std::string NumberedLines(std::size_t bytes) {
    std::string text;
    for (int i = 0; text.size() < bytes; ++i)
        text += "Regel " + std::to_string(i) + ": De kat zat op de mat, 08.04.2026 -- caf\xE9\r\n";
    return text;
}

// A text of several read blocks: words, numbers and lines that straddle a block
// border come out as if read one character at a time, and a Ctrl+Z in a later block
// still ends the text.
TEST(ScanFile, TextAcrossReadBlocks) {
    const std::string text = NumberedLines(600'000);
    for (const std::size_t shift : {0, 1, 2, 5})
        ExpectScanMatchesRoutines(std::string(shift, 'x') + text);

    Letter cut;
    ScanText(cut, text + "Nog een regel\x1A" + text);
    Letter whole;
    ScanText(whole, text + "Nog een regel");
    EXPECT_EQ(SummaryTexts(cut.Labels()), SummaryTexts(whole.Labels()));
    EXPECT_EQ(Items(cut.Words()), Items(whole.Words()));
}

// The runs of these tests in chunks (TELSOM_CHUNK_BYTES) must really scan the text of
// TextAcrossReadBlocks, which is compared with the routines there, in many chunks side
// by side, and cut it alike on any machine: TELSOM_THREADS sets the threads there.
TEST(ScanFile, TextOfSeveralChunksIsScannedInSeveralPieces) {
    const std::string text = NumberedLines(600'000);
    Letter l;
    ScanText(l, text);
    ASSERT_EQ(l.Result().Texts().size(), 1u);
    const ScanCut& cut = l.Result().Texts().front().cut;
    const char* const set = std::getenv("TELSOM_CHUNK_BYTES");
    const std::uint64_t chunkBytes = set ? std::stoull(set) : 0;
    const unsigned threads = Workers::Available();
    if (threads <= 1 || chunkBytes == 0) {
        EXPECT_EQ(cut, ScanCut{}) << "scanned in one piece as it came";
        return;
    }
    ASSERT_LE(chunkBytes, text.size() / 4) << "a chunk size that cuts this text";
    EXPECT_EQ(cut.chunks, (text.size() + chunkBytes - 1) / chunkBytes);
    EXPECT_GE(cut.apart, 2u) << "several pieces scanned apart";
    if (chunkBytes >= 128) { // longer than any line: a line start in each chunk but a short last
        EXPECT_GE(cut.apart + 1, cut.chunks);
    }
    // Every round but the last scans a chunk on each thread, and the merge beside them.
    EXPECT_EQ(cut.widestRound, std::min<std::uint64_t>(cut.chunks, threads + 1));
}

struct CutRow {
    const char* name;
    ScanShare share;
    std::string text;
    ScanCut cut; // chunks, apart, rounds, parts, widestRound
};

void PrintTo(const CutRow& row, std::ostream* os) {
    *os << row.name;
}

class ScanCuts : public ::testing::TestWithParam<CutRow> {};

// How a text is cut follows from its bytes and the share alone: the chunks of the
// share's size in rounds of one chunk a thread, each round but the first merging the
// one before beside its scans. Fed in reads of 1000 bytes, which no chunk border
// follows.
TEST_P(ScanCuts, FollowFromTheTextAndTheShare) {
    const CutRow& row = GetParam();
    Letter l;
    l.ResetForNewFile();
    l.ClearListForScan();
    TextScan scan(l, row.share);
    for (std::size_t at = 0; at < row.text.size(); at += 1000)
        scan.Feed(std::string_view(row.text).substr(at, 1000));
    scan.Finish();
    const ScanCut& cut = scan.Cut();
    EXPECT_EQ(cut.chunks, row.cut.chunks);
    EXPECT_EQ(cut.apart, row.cut.apart);
    EXPECT_EQ(cut.rounds, row.cut.rounds);
    EXPECT_EQ(cut.parts, row.cut.parts);
    EXPECT_EQ(cut.widestRound, row.cut.widestRound);
}

INSTANTIATE_TEST_SUITE_P(
    Shares, ScanCuts,
    ::testing::Values(
        CutRow{"one thread scans in one piece", {1, 4096}, NumberedLines(40'000), {}},
        CutRow{"no chunk size scans in one piece", {8, 0}, NumberedLines(40'000), {}},
        CutRow{"text within a chunk is one chunk", {8, 4096}, NumberedLines(3000), {1, 1, 1, 1, 1}},
        CutRow{"as many chunks as threads are one round merged after it",
               {8, 4096},
               NumberedLines(8 * 4096).substr(0, 8 * 4096),
               {8, 8, 1, 8, 8}},
        CutRow{"ten chunks on eight threads merge the first round beside the second",
               {8, 4096},
               NumberedLines(9 * 4096 + 1000).substr(0, 9 * 4096 + 1000),
               {10, 10, 2, 11, 8}},
        CutRow{"twenty chunks on three threads take seven rounds",
               {3, 4096},
               NumberedLines(20 * 4096).substr(0, 20 * 4096 - 500),
               {20, 20, 7, 26, 4}},
        CutRow{"chunks without a line start are scanned in order",
               {8, 4096},
               std::string(3 * 4096, 'a') + NumberedLines(2 * 4096).substr(0, 2 * 4096),
               {5, 2, 1, 5, 5}}),
    [](const ::testing::TestParamInfo<CutRow>& info) { return RowName(info.param.name); });

TEST(ScanFile, CancelledDialogShowsTheResetValues) {
    MemoryFileSystem fs;
    Letter l(fs);
    OpenTextFile(l, u"");
    EXPECT_EQ(l.Labels()[LabelId::Label10], u"Bestand: ...");
    EXPECT_EQ(SummaryTexts(l.Labels()), kResetLabels);
    EXPECT_EQ(l.Words().ItemCount(), 0u);
    EXPECT_TRUE(l.Words().Sorted());
    EXPECT_EQ(fs.Opens(), 0);
}

TEST(ScanFile, CancelAfterAScanForgetsTheLongestWordAndTheList) {
    MemoryFileSystem fs;
    fs.Put("/mem/voorbeeld.txt", kExample);
    Letter l(fs);
    OpenTextFile(l, u"/mem/voorbeeld.txt");
    ASSERT_EQ(l.Labels()[LabelId::Label11], u"weer ");
    OpenTextFile(l, u"");
    EXPECT_EQ(l.Labels()[LabelId::Label10], u"Bestand: ...");
    EXPECT_EQ(SummaryTexts(l.Labels()), kResetLabels);
    EXPECT_EQ(l.Words().ItemCount(), 0u);
}

// A second file starts afresh: its figures do not depend on the file before it,
// neither through the longest word nor through the word and number flags (the
// first file leaves both open; the second begins with a form feed, which opens
// neither).
TEST(ScanFile, SecondFileGivesTheSameResultAsScannedFirst) {
    const std::string first = "Lange woorden, ";
    const std::string second = "\x0C"
                               "5ab c d\r\n";
    Letter after;
    ScanText(after, first);
    ASSERT_EQ(after.Labels()[LabelId::Label11], u"woorden ");
    ScanText(after, second);
    Letter fresh;
    ScanText(fresh, second);
    EXPECT_EQ(SummaryTexts(after.Labels()), SummaryTexts(fresh.Labels()));
    EXPECT_EQ(Items(after.Words()), Items(fresh.Words()));
    EXPECT_EQ(Items(fresh.Words()), Texts{});
    EXPECT_EQ(fresh.Labels()[LabelId::Label11], u" ");
    EXPECT_EQ(fresh.Labels()[LabelId::Label20], u"0 Getallen / Datums etc.");
}

TEST(ScanFile, FileNameLabelShowsAtMostTheLast50Units) {
    struct Case {
        std::u16string name, shown;
    };
    // 50 units: shown whole. 51: the first unit goes. The accented units count one each.
    const Case cases[] = {
        {u"/mem/tekst/01234567890123456789012345678901234.txt",
         u"Bestand: .../mem/tekst/01234567890123456789012345678901234.txt"},
        {u"/mem/tekst/012345678901234567890123456789012345.txt",
         u"Bestand: ...mem/tekst/012345678901234567890123456789012345.txt"},
        {u"/mem/verslagen/\u00E9\u00E9nentwintig/twee/drie/vier/vijf/zes/zeven/ach.txt",
         u"Bestand: ...\u00E9\u00E9nentwintig/twee/drie/vier/vijf/zes/zeven/ach.txt"},
    };
    for (const Case& c : cases) {
        MemoryFileSystem fs;
        fs.Put(ToUtf8(c.name), "aap noot\r\n");
        Letter l(fs);
        OpenTextFile(l, c.name);
        EXPECT_EQ(l.Labels()[LabelId::Label10], c.shown) << ToUtf8(c.name);
    }
}

// The failures that stop a scan before any text was read: the file-name label is
// already written, the summary labels keep the previous run's texts, and the list,
// cleared for the scan, stays empty.
void ExpectRefused(const std::u16string& name, const std::string& named) {
    Letter l;
    ScanText(l, kExample);
    ASSERT_EQ(SummaryTexts(l.Labels()), kExampleLabels);
    try {
        OpenTextFile(l, name);
        ADD_FAILURE() << "no error for " << named;
    } catch (const InOutError& e) {
        EXPECT_NE(std::string(e.what()).find(named), std::string::npos) << e.what();
    }
    const std::size_t tail = name.size() > 50 ? name.size() - 50 : 0;
    EXPECT_EQ(l.Labels()[LabelId::Label10], u"Bestand: ..." + name.substr(tail));
    EXPECT_EQ(SummaryTexts(l.Labels()), kExampleLabels);
    EXPECT_EQ(l.Words().ItemCount(), 0u);
}

TEST(ScanFile, MissingFileIsAnErrorNamingIt) {
    const auto path = std::filesystem::temp_directory_path() / "telsom-test-bestaat-niet.txt";
    std::filesystem::remove(path);
    ExpectRefused(FromUtf8(path.string()), path.string());
}

TEST(ScanFile, DirectoryIsAnErrorNamingIt) {
    const auto path = std::filesystem::temp_directory_path();
    ExpectRefused(FromUtf8(path.string()), path.string());
}

// A name of 260 units is refused as an invalid name, although the file exists; one
// of 259 is read.
TEST(ScanFile, NameOver259UnitsIsRefused) {
    const std::string dir = std::filesystem::temp_directory_path().string() + "/";
    // The file name itself may hold at most 255 bytes.
    if (dir.size() < 5 || dir.size() > 200) GTEST_SKIP() << "unsuitable temporary folder " << dir;
    const std::string name259 = dir + std::string(259 - dir.size() - 4, 'n') + ".txt";
    const std::string name260 = dir + std::string(260 - dir.size() - 4, 'n') + ".txt";
    ASSERT_EQ(name259.size(), 259u);
    ASSERT_EQ(name260.size(), 260u);
    const TempFile ok(std::filesystem::path(name259), "aap noot\r\n");
    const TempFile tooLong(std::filesystem::path(name260), "aap noot\r\n");

    Letter l;
    OpenTextFile(l, FromUtf8(name259));
    EXPECT_EQ(Items(l.Words()), (Texts{u"aap", u"noot"}));

    ExpectRefused(FromUtf8(name260), name260);
}

// A read that fails midway: the error leaves the scan at once. The state holds the
// reset values plus what the characters read so far added, the list the raw items so
// far in reading order, the summary labels the previous run's texts; the file-name
// label already names the new file. The next scan works normally.
TEST(ScanFile, ReadFailingMidwayKeepsWhatWasReadAndTheNextScanWorks) {
    const std::string text = "De kat zat\r\nop de mat\r\n";
    MemoryFileSystem fs;
    fs.Put("/mem/voorbeeld.txt", kExample);
    fs.Put("/mem/kapot.txt", text, 14); // fails after "De kat zat\r\nop"
    fs.Put("/mem/heel.txt", text);
    Letter l(fs);
    OpenTextFile(l, u"/mem/voorbeeld.txt");
    ASSERT_EQ(SummaryTexts(l.Labels()), kExampleLabels);

    EXPECT_THROW(OpenTextFile(l, u"/mem/kapot.txt"), InOutError);
    EXPECT_EQ(fs.OpenStreams(), 0) << "the file must be closed when the error leaves";
    EXPECT_EQ(l.Labels()[LabelId::Label10], u"Bestand: .../mem/kapot.txt");
    EXPECT_EQ(SummaryTexts(l.Labels()), kExampleLabels);
    EXPECT_FALSE(l.Words().Sorted());
    EXPECT_EQ(Items(l.Words()), (Texts{u"De", u"kat", u"zat"}));
    const AnalysisState& s = l.State();
    EXPECT_EQ(s.CharCount, 12);
    EXPECT_EQ(s.LetterCount, 10);
    EXPECT_EQ(s.BlankCount, 2);
    EXPECT_EQ(s.DigitCount, 0);
    EXPECT_EQ(s.LineCount, 1);
    EXPECT_EQ(s.EmptyLineCount, 0);
    EXPECT_EQ(s.LongestLineLen, 10);
    EXPECT_EQ(s.LongestLineNo, 1);
    EXPECT_EQ(s.LineCharCount, 2);
    EXPECT_EQ(s.BoundaryCount, 3);
    EXPECT_EQ(s.NumberCount, 0);
    EXPECT_EQ(s.DuplicateCount, 0);
    EXPECT_EQ(s.LongestWord, u"kat");
    EXPECT_EQ(s.LongestWordLen, 2);
    EXPECT_EQ(s.WordBuf, u"op");

    OpenTextFile(l, u"/mem/heel.txt");
    EXPECT_EQ(l.Labels()[LabelId::Label10], u"Bestand: .../mem/heel.txt");
    EXPECT_EQ(Items(l.Words()), (Texts{u"de (2x)", u"kat", u"mat", u"op", u"zat"}));
    EXPECT_EQ(l.Labels()[LabelId::Label2], u"6 Woorden of Getallen");
    EXPECT_EQ(l.Labels()[LabelId::Label6], u"3 Regels");
}

// The list of a failed read comes from reading the text before the failure again. A
// file that gives other words then, or fails sooner, leaves the words the scan
// counted: each word's occurrences together, in order of first arrival, and the
// error reported is the first read's.
struct ReReadRow {
    const char* behaviour;
    std::string later; // the file's bytes once its read failed
    std::size_t laterFailAfter;
    Texts raw;
};

std::ostream& operator<<(std::ostream& os, const ReReadRow& r) {
    return os << r.behaviour;
}

// Holds one file, which changes to other bytes as its read fails.
class ChangingFileSystem final : public FileSystem {
  public:
    ChangingFileSystem(std::string path, const ReReadRow& row)
        : path_(std::move(path)), row_(row) {}
    MemoryFileSystem files;

    std::unique_ptr<ByteStream> OpenRead(const std::string& path) override {
        return std::make_unique<Stream>(files.OpenRead(path), *this);
    }

  private:
    struct Stream final : ByteStream {
        Stream(std::unique_ptr<ByteStream> inner, ChangingFileSystem& fs)
            : inner(std::move(inner)), fs(fs) {}
        std::size_t Read(char* buffer, std::size_t size) override {
            try {
                return inner->Read(buffer, size);
            } catch (...) {
                fs.files.Put(fs.path_, fs.row_.later, fs.row_.laterFailAfter);
                throw;
            }
        }
        std::uint64_t SizeHint() const override { return inner->SizeHint(); }
        std::unique_ptr<ByteStream> inner;
        ChangingFileSystem& fs;
    };
    std::string path_;
    ReReadRow row_;
};

class ReadFailure : public testing::TestWithParam<ReReadRow> {};

TEST_P(ReadFailure, ListsTheWordsInReadingOrderOnlyWhenReadingAgainGivesThem) {
    const ReReadRow& row = GetParam();
    const std::string text = "de kat de hond\r\nen meer";
    ChangingFileSystem fs("/mem/kapot.txt", row);
    fs.files.Put("/mem/kapot.txt", text, 16); // fails after the first line
    Letter l(fs);

    try {
        OpenTextFile(l, u"/mem/kapot.txt");
        ADD_FAILURE() << "the read must fail";
    } catch (const InOutError& e) {
        EXPECT_NE(std::string(e.what()).find("/mem/kapot.txt"), std::string::npos) << e.what();
    }
    EXPECT_EQ(fs.files.OpenStreams(), 0);
    EXPECT_FALSE(l.Words().Sorted());
    EXPECT_EQ(Items(l.Words()), row.raw);
    EXPECT_EQ(l.State().CharCount, 14);
    EXPECT_EQ(l.State().LineCount, 1);
    EXPECT_EQ(l.State().LongestWord, u"hond");

    fs.files.Put("/mem/kapot.txt", text);
    OpenTextFile(l, u"/mem/kapot.txt");
    EXPECT_EQ(Items(l.Words()), (Texts{u"de (2x)", u"en", u"hond", u"kat", u"meer"}));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ReadFailure,
    testing::Values(ReReadRow{"same text again: reading order", "de kat de hond\r\nen meer", 16,
                              Texts{u"de", u"kat", u"de", u"hond"}},
                    ReReadRow{"other words again: grouped", "op de kat hond\r\nen meer",
                              MemoryFileSystem::kNoFailure, Texts{u"de", u"de", u"kat", u"hond"}},
                    ReReadRow{"fails sooner again: grouped", "de kat de hond\r\nen meer", 5,
                              Texts{u"de", u"de", u"kat", u"hond"}}),
    [](const testing::TestParamInfo<ReReadRow>& info) {
        std::string name = info.param.behaviour;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

} // namespace
} // namespace telsom::test
