// Files of more than 4 GiB (ctest label "long"): every figure right past 2^32, no
// counter wrapping, and memory bounded by the distinct words, not by the file size.

#include "RobustFixture.h"

#include "platform/memory/ReleaseMemory.h"

#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>

namespace telsom::test {
namespace {

// As the programs' mains do: large blocks go back to the system when freed.
const bool kLargeBlocksMapped = (MapLargeBlocks(), true);

constexpr std::uint64_t kGiB = std::uint64_t{1} << 30;
// Far above what the distinct words need, far below the 4+ GiB of text.
constexpr std::uint64_t kMemoryBound = kGiB;

// One line of the streamed text: 35 characters (7 blanks, 17 letters, 8 digits) and
// CR LF; the items De kat zat op 08.04.2026 op de mat; 11 word boundaries (7 blanks,
// the two full stops inside the date, the one after mat, and the LF before the next
// line, which the first line lacks).
const std::string kLine = "De kat zat op 08.04.2026 op de mat.\r\n";

Texts LabelsForLines(std::int64_t n) {
    auto d = [](std::int64_t v) { return DecimalText(v); };
    return {d(35 * n) + u" Tekens (+ Spc/Tabs)",
            d(28 * n) + u" Tekens (- Spc/Tabs)",
            d(17 * n) + u" Letters",
            d(8 * n) + u" Cijfers",
            d(n + 1) + u" Regels",
            d(n) + u" Tekst Regels",
            u"1 Lege Regels",
            u"35 Tekens in 1e lange Regel: 1",
            d(8 * n) + u" Woorden of Getallen",
            u"5 Unieke Woorden", // de kat zat op mat
            d(7 * n - 5) + u" Dubbele Woorden",
            d(n) + u" Getallen / Datums etc.",
            u"3 Letters in 1e lange Woord =",
            u"kat ",
            d(3 * n - 1) + u" Div.Tekens of Combinaties"};
}

Texts ListForLines(std::int64_t n) {
    auto times = [](std::int64_t v) -> std::u16string {
        return v < 2 ? u"" : u" (" + DecimalText(v) + u"x)";
    };
    return {u"08.04.2026" + times(n), u"de" + times(2 * n), u"kat" + times(n),
            u"mat" + times(n),        u"op" + times(2 * n), u"zat" + times(n)};
}

// The formulas hold for small texts, where every figure can be checked quickly.
TEST(HugeFileFormulas, HoldForOneTwoAndThreeLines) {
    for (int n = 1; n <= 3; ++n) {
        std::string text;
        for (int i = 0; i < n; ++i)
            text += kLine;
        TestFiles files;
        files.Put("/mem/regels.txt", text);
        Letter l(files);
        OpenTextFile(l, "/mem/regels.txt");
        EXPECT_EQ(SummaryTexts(l.Labels()), LabelsForLines(n)) << n << " lines";
        EXPECT_EQ(Items(l.Words()), ListForLines(n)) << n << " lines";
    }
}

// Streams lines through a named pipe from a second thread: the scan reads a file of
// any size without it ever being on disk, in the pieces a pipe delivers.
class PipeWriter final {
  public:
    PipeWriter(std::string path, std::int64_t lines) : path_(std::move(path)) {
        thread_ = std::thread([this, lines] { Write(lines); });
    }
    ~PipeWriter() {
        // A scan that never opened the pipe leaves the writer waiting for a reader.
        const int fd = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK);
        thread_.join();
        if (fd >= 0) ::close(fd);
    }
    PipeWriter(const PipeWriter&) = delete;
    PipeWriter& operator=(const PipeWriter&) = delete;

    std::uint64_t Written() const { return written_; }

  private:
    void Write(std::int64_t lines) {
        const int fd = ::open(path_.c_str(), O_WRONLY);
        if (fd < 0) return;
        ::fcntl(fd, F_SETPIPE_SZ, 1 << 20);          // fewer switches between the threads
        constexpr std::int64_t kChunkLines = 28'000; // about 1 MiB
        std::string chunk;
        for (std::int64_t i = 0; i < kChunkLines; ++i)
            chunk += kLine;
        while (lines > 0) {
            const std::int64_t now = std::min(lines, kChunkLines);
            std::string_view rest(chunk.data(), static_cast<std::size_t>(now) * kLine.size());
            while (!rest.empty()) {
                const ssize_t n = ::write(fd, rest.data(), rest.size());
                if (n < 0 && errno == EINTR) continue;
                if (n <= 0) { // the reader went away
                    ::close(fd);
                    return;
                }
                rest.remove_prefix(static_cast<std::size_t>(n));
                written_ += static_cast<std::uint64_t>(n);
            }
            lines -= now;
        }
        ::close(fd);
    }

    std::string path_;
    std::atomic<std::uint64_t> written_{0};
    std::thread thread_;
};

TEST(HugeFile, StreamedTextOver4GiBGivesFiguresPast2To32InBoundedMemory) {
    std::signal(SIGPIPE, SIG_IGN);               // a failed scan closes the pipe under the writer
    constexpr std::int64_t kLines = 125'000'000; // 4 625 000 000 bytes
    static_assert(kLines * 37 > std::int64_t{4} << 30);
    static_assert(kLines * 35 > std::int64_t{1} << 32);
    TempDir dir;
    const std::string fifo = (dir.Path() / "stroom.txt").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);

    Letter l;
    {
        PipeWriter writer(fifo, kLines);
        OpenTextFile(l, fifo);
        EXPECT_EQ(writer.Written(), static_cast<std::uint64_t>(kLines) * kLine.size());
    }
    EXPECT_EQ(SummaryTexts(l.Labels()), LabelsForLines(kLines));
    EXPECT_EQ(Items(l.Words()), ListForLines(kLines));
    EXPECT_EQ(l.State().CharCount, 35 * kLines);
    EXPECT_LT(PeakResidentBytes(), kMemoryBound) << "peak resident memory";
}

// A sparse file of NUL bytes: one line of more than 2^32 characters.
TEST(HugeFile, OneLineOfNulBytesLongerThan2To32) {
    constexpr std::int64_t kBytes = (std::int64_t{4} << 30) + 12345;
    TempDir dir;
    const std::string path = (dir.Path() / "nul.bin").string();
    { std::ofstream create(path, std::ios::binary); }
    std::filesystem::resize_file(path, static_cast<std::uintmax_t>(kBytes));

    Letter l;
    OpenTextFile(l, path);
    EXPECT_EQ(l.Labels()[LabelId::Label0], u"0 Tekens (+ Spc/Tabs)");
    EXPECT_EQ(l.Labels()[LabelId::Label6], u"1 Regels");
    EXPECT_EQ(l.Labels()[LabelId::Label12], DecimalText(kBytes) + u" Tekens in 1e lange Regel: 1");
    EXPECT_EQ(l.Labels()[LabelId::Label2], u"0 Woorden of Getallen");
    EXPECT_EQ(l.Words().ItemCount(), 0u);
    EXPECT_LT(PeakResidentBytes(), kMemoryBound) << "peak resident memory";
}

// Past WordList::kMaxOrderedItems raw items the list keeps counts instead of the
// reading order. A read failing there shows each word's occurrences together, in
// order of first appearance; nothing is lost, and the next scan works.
TEST(HugeFile, ReadFailingPastTheOrderedLimitListsEveryOccurrenceGrouped) {
    const std::string line = "een twee een drie\r\n";
    const std::int64_t lines = static_cast<std::int64_t>(WordList::kMaxOrderedItems / 4 + 1000);
    std::string text;
    text.reserve(line.size() * static_cast<std::size_t>(lines));
    for (std::int64_t i = 0; i < lines; ++i)
        text += line;
    TestFiles files;
    files.Put("/schijf/groot.txt", text, text.size()); // fails after the last byte
    files.Put("/schijf/klein.txt", line);
    Letter l(files);
    OpenTextFile(l, "/schijf/klein.txt");
    const Texts before = SummaryTexts(l.Labels());

    EXPECT_THROW(OpenTextFile(l, "/schijf/groot.txt"), InOutError);
    EXPECT_EQ(SummaryTexts(l.Labels()), before);
    EXPECT_FALSE(l.Words().Sorted());
    const auto n = static_cast<std::size_t>(lines);
    ASSERT_EQ(l.Words().ItemCount(), 4 * n);
    EXPECT_EQ(l.Words().Item(0), u"een");
    EXPECT_EQ(l.Words().Item(2 * n - 1), u"een");
    EXPECT_EQ(l.Words().Item(2 * n), u"twee");
    EXPECT_EQ(l.Words().Item(3 * n - 1), u"twee");
    EXPECT_EQ(l.Words().Item(3 * n), u"drie");
    EXPECT_EQ(l.Words().Item(4 * n - 1), u"drie");

    OpenTextFile(l, "/schijf/klein.txt");
    EXPECT_EQ(SummaryTexts(l.Labels()), before);
    EXPECT_EQ(Items(l.Words()), (Texts{u"drie", u"een (2x)", u"twee"}));
}

// A scan looks its words up ahead of logging them, so the list may group past the
// ordered limit while the pool already holds texts that arrive later in the log.
// Those later texts still open an entry of their own, in order of first arrival.
TEST(HugeFile, WordsLookedUpAheadOfTheLogGroupLikeWordsAddedInTurn) {
    const std::size_t n = WordList::kMaxOrderedItems + 5000;
    const std::size_t vier = n - 3000, vijf = n - 10; // past the limit, in a later batch
    // Each text with the padding the lookups read into.
    std::vector<std::string> words = {"een", "twee", "drie", "vier", "vijf"};
    for (std::string& w : words)
        w.reserve(w.size() + StringPool::kReadAhead);
    auto item = [&](std::size_t i) -> std::string_view {
        return words[i == vier ? 3 : i == vijf ? 4 : i % 3];
    };

    Collation collation;
    WordList inTurn(collation), ahead(collation);
    // Every batch looked up before the first is logged, each logged with the count of
    // distinct texts its own lookups left.
    constexpr std::size_t kBatch = 1 << 20;
    std::vector<std::string_view> items;
    std::vector<std::vector<StringPool::Id>> ids;
    std::vector<std::size_t> distinct;
    for (std::size_t at = 0; at < n; at += kBatch) {
        items.clear();
        for (std::size_t i = at; i < std::min(n, at + kBatch); ++i)
            items.push_back(item(i));
        inTurn.AddAll(items.data(), items.size());
        ids.emplace_back(items.size());
        ahead.InternAll(items.data(), items.size(), ids.back().data());
        distinct.push_back(ahead.Pool().Size());
    }
    for (std::size_t b = 0; b < ids.size(); ++b)
        ahead.AppendInterned(ids[b].data(), ids[b].size(), distinct[b]);

    EXPECT_FALSE(ahead.KeepsOrder());
    ASSERT_EQ(ahead.ItemCount(), n);
    EXPECT_EQ(ahead.Occurrences(), inTurn.Occurrences());
    for (const std::size_t i : {std::size_t{0}, n / 3, n - 2, n - 1})
        EXPECT_EQ(ahead.Item(i), inTurn.Item(i)) << i;
    EXPECT_EQ(ahead.Item(n - 2), u"vier");
    EXPECT_EQ(ahead.Item(n - 1), u"vijf");
}

} // namespace
} // namespace telsom::test
