// Long work that tells how far it got and stops when asked: the file scan and the
// paste analysis report through ScanProgress and end with ScanStopped; and the fresh
// Letter that such work runs on gives what the same work on the shown one gives.

#include "ScanFixture.h"
#include "analysis/OpenText.h"
#include "analysis/ReadCharacters.h"
#include "support/ExampleTexts.h"

#include "platform/system/ScanProgress.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <thread>
#include <utility>
#include <vector>

namespace telsom::test {
namespace {

using namespace std::chrono_literals;

// Records every report; asks to stop at the Advance numbered stopAt (from 1; 0:
// never), or at the first Proceed when stopInFold.
class Recorder final : public ScanProgress {
  public:
    std::vector<std::pair<std::uint64_t, std::uint64_t>> calls;
    std::size_t stopAt = 0;
    bool stopInFold = false;
    int proceeds = 0;

    bool Advance(std::uint64_t done, std::uint64_t total) override {
        calls.emplace_back(done, total);
        return stopAt == 0 || calls.size() < stopAt;
    }
    bool Proceed() override {
        ++proceeds;
        return !stopInFold;
    }
};

// The worked example repeated to at least `bytes`.
std::string LongText(std::size_t bytes) {
    std::string text;
    while (text.size() < bytes)
        text += kExample;
    return text;
}

std::vector<std::u16string> AllLabels(const SummaryLabels& labels) {
    std::vector<std::u16string> out;
    for (std::size_t i = 0; i < kLabelCount; ++i)
        out.push_back(labels[static_cast<LabelId>(i)]);
    return out;
}

// --- The file scan's reports -------------------------------------------------------------

enum class Feed { Whole, Pieces, PipeBlocks };

struct ReportRow {
    const char* name;
    Feed feed;
    std::size_t bytes;
};
void PrintTo(const ReportRow& row, std::ostream* os) {
    *os << row.name;
}

class ScanReports : public ::testing::TestWithParam<ReportRow> {};

TEST_P(ScanReports, EveryBlockUpToTheSizeAndTheResultUnchanged) {
    const ReportRow& row = GetParam();
    const std::string text = LongText(row.bytes);
    MemoryFileSystem fs;
    if (row.feed == Feed::Whole) fs.Put("/mem/t.txt", text);
    if (row.feed == Feed::Pieces) fs.PutInPieces("/mem/t.txt", text, 0);
    if (row.feed == Feed::PipeBlocks) fs.PutSlow("/mem/t.txt", text, 64 * 1024, 0us, false);

    Letter plain(fs);
    OpenTextFile(plain, u"/mem/t.txt");
    Letter reported(fs);
    Recorder progress;
    OpenText(reported, u"/mem/t.txt", TextEncoding::Auto, &progress);

    ASSERT_FALSE(progress.calls.empty());
    const std::uint64_t size = row.feed == Feed::PipeBlocks ? 0 : text.size();
    std::uint64_t last = 0;
    for (const auto& [done, total] : progress.calls) {
        EXPECT_GT(done, last) << "each report comes after more bytes were read";
        EXPECT_EQ(total, size);
        last = done;
    }
    EXPECT_EQ(last, text.size());
    EXPECT_GE(progress.proceeds, 1) << "the fold asks whether to go on";
    EXPECT_EQ(AllLabels(reported.Labels()), AllLabels(plain.Labels()));
    EXPECT_EQ(Items(reported.Words()), Items(plain.Words()));
}

INSTANTIATE_TEST_SUITE_P(
    Feeds, ScanReports,
    ::testing::Values(ReportRow{"FileOfThreeBlocksTellsItsSize", Feed::Whole, 600 * 1024},
                      ReportRow{"ShortReadsEachReported", Feed::Pieces, 4 * 1024},
                      ReportRow{"PipeHasNoSize", Feed::PipeBlocks, 300 * 1024}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Several texts as one figure ----------------------------------------------------------

// How a file of a row is held: read whole, in short reads, failing after `arg` bytes,
// refused at its opening, or a pipe (no size); Told: the size told ahead is `arg`, as
// when the file grew or shrank after it was looked at.
enum class Held { Whole, Pieces, Failing, Refused, Pipe, Told };

struct HeldFile {
    Held held;
    std::size_t bytes;
    std::size_t arg = 0;
};

struct SeveralRow {
    const char* name;
    std::vector<HeldFile> files;
};
void PrintTo(const SeveralRow& row, std::ostream* os) {
    *os << row.name;
}

// Sizes told ahead that the files do not have.
class ChangedFiles final : public MemoryFileSystem {
  public:
    std::map<std::string, std::uint64_t> told;
    std::optional<std::uint64_t> SizeOf(const std::string& path) override {
        const auto it = told.find(path);
        return it != told.end() ? it->second : MemoryFileSystem::SizeOf(path);
    }
};

// Takes the characters and nothing else.
class IgnoredCharacters final : public CharacterSink {
  public:
    void Begin(std::size_t) override {}
    void Feed(std::u16string_view) override {}
    void Finish() override {}
    void Failed(std::exception_ptr) override {}
};

class SeveralTexts : public ::testing::TestWithParam<SeveralRow> {};

// The scan and the reading again for the occurrences report several texts as one
// figure from 0 to their total, whatever each text does on the way.
TEST_P(SeveralTexts, ProgressRunsOnceUpToTheTotal) {
    ChangedFiles fs;
    std::vector<std::u16string> names;
    std::uint64_t total = 0, read = 0;
    bool sized = true;
    for (const HeldFile& file : GetParam().files) {
        const std::string path = "/mem/" + std::to_string(names.size()) + ".txt";
        const std::string text = LongText(file.bytes).substr(0, file.bytes);
        names.push_back(FromUtf8(path));
        std::uint64_t size = text.size();
        switch (file.held) {
        case Held::Whole:
            fs.Put(path, text);
            break;
        case Held::Pieces:
            fs.PutInPieces(path, text, 1);
            break;
        case Held::Failing:
            fs.Put(path, text, file.arg);
            break;
        case Held::Refused:
            fs.Refuse(path, EACCES), size = 0;
            break;
        case Held::Pipe:
            fs.PutSlow(path, text, 64 * 1024, 0us, false), sized = false;
            break;
        case Held::Told:
            fs.Put(path, text), fs.told[path] = size = file.arg;
            break;
        }
        total += size;
        read += file.held == Held::Failing   ? file.arg
                : file.held == Held::Refused ? 0
                                             : text.size();
    }
    const std::uint64_t expectedTotal = sized ? total : 0;
    const std::uint64_t end = sized ? total : read;

    for (const bool scan : {true, false}) {
        SCOPED_TRACE(scan ? "the scan" : "the reading again");
        std::vector<std::unique_ptr<TextSource>> owned;
        std::vector<TextSource*> sources;
        for (const std::u16string& name : names) {
            owned.push_back(SourceForFile(fs, name, TextEncoding::Auto, OpenAs::Detected));
            sources.push_back(owned.back().get());
        }
        Recorder progress;
        if (scan) {
            Letter l(fs);
            OpenTexts(l, u"Bestand: ...", sources, &progress);
        } else {
            IgnoredCharacters sink;
            ReadCharacters(sources, sink, &progress);
        }
        ASSERT_FALSE(progress.calls.empty());
        std::uint64_t last = 0;
        for (const auto& [done, reportedTotal] : progress.calls) {
            EXPECT_GE(done, last) << "the figure never goes back";
            if (sized) {
                EXPECT_LE(done, total);
            }
            EXPECT_EQ(reportedTotal, expectedTotal) << "the total of all the texts, from the first";
            last = done;
        }
        EXPECT_EQ(last, end);
        EXPECT_EQ(fs.OpenStreams(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, SeveralTexts,
    ::testing::Values(
        SeveralRow{
            "FilesOfSeveralBlocksAndShortReads",
            {{Held::Whole, 600 * 1024}, {Held::Pieces, 4 * 1024}, {Held::Whole, 300 * 1024}}},
        SeveralRow{"FailedAndRefusedTextsInTheMiddleCountAsDone",
                   {{Held::Whole, 300 * 1024},
                    {Held::Failing, 600 * 1024, 300 * 1024},
                    {Held::Refused, 1000},
                    {Held::Whole, 300 * 1024}}},
        // Its text is read again for the list in reading order, from its start.
        SeveralRow{"AFailedFirstTextReadAgain",
                   {{Held::Failing, 600 * 1024, 400 * 1024}, {Held::Whole, 4 * 1024}}},
        SeveralRow{"TextsThatGrewOrShrankStayWithinTheTotal",
                   {{Held::Told, 600 * 1024, 200 * 1024},
                    {Held::Told, 4 * 1024, 300 * 1024},
                    {Held::Whole, 300 * 1024}}},
        SeveralRow{"APipeAmongThemShowsTheBytesRead",
                   {{Held::Whole, 300 * 1024}, {Held::Pipe, 200 * 1024}, {Held::Refused, 10}}}),
    [](const auto& info) { return std::string(info.param.name); });

// --- Stopping ----------------------------------------------------------------------------

struct StopRow {
    const char* name;
    std::size_t stopAt;
    bool stopInFold;
};
void PrintTo(const StopRow& row, std::ostream* os) {
    *os << row.name;
}

class ScanStops : public ::testing::TestWithParam<StopRow> {};

TEST_P(ScanStops, EndsWithoutErrorClosesTheFileAndLeavesTheLetterReusable) {
    const StopRow& row = GetParam();
    const std::string text = LongText(600 * 1024);
    MemoryFileSystem fs;
    fs.Put("/mem/t.txt", text);

    Letter l(fs);
    Recorder progress;
    progress.stopAt = row.stopAt;
    progress.stopInFold = row.stopInFold;
    EXPECT_THROW(OpenText(l, u"/mem/t.txt", TextEncoding::Auto, &progress), ScanStopped);
    EXPECT_EQ(fs.OpenStreams(), 0);
    if (row.stopAt != 0) {
        EXPECT_EQ(progress.calls.size(), row.stopAt) << "nothing is read after the stop";
        EXPECT_LT(progress.calls.back().first, text.size());
        EXPECT_EQ(progress.proceeds, 0) << "no fold after a stop";
    }

    // The next scan starts afresh.
    OpenTextFile(l, u"/mem/t.txt");
    Letter fresh(fs);
    OpenTextFile(fresh, u"/mem/t.txt");
    EXPECT_EQ(AllLabels(l.Labels()), AllLabels(fresh.Labels()));
    EXPECT_EQ(Items(l.Words()), Items(fresh.Words()));
}

INSTANTIATE_TEST_SUITE_P(Moments, ScanStops,
                         ::testing::Values(StopRow{"AtTheFirstBlock", 1, false},
                                           StopRow{"AtTheSecondBlock", 2, false},
                                           StopRow{"InTheFold", 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// After a failed read the text before the failure is read again for the list in
// reading order: reported from its start up to the failure, and stopped when asked,
// which ends the work as a stop (the window then drops it) rather than as the error.
TEST(ScanStop, ReadingAgainAfterAFailedReadIsReportedAndStops) {
    const std::string text = LongText(600 * 1024);
    const std::size_t failAfter = 400 * 1024;
    MemoryFileSystem fs;
    fs.Put("/mem/t.txt", text, failAfter);
    for (const std::size_t stopAt : {std::size_t{0}, std::size_t{3}}) {
        SCOPED_TRACE(stopAt);
        Letter l(fs);
        Recorder progress;
        progress.stopAt = stopAt;
        if (stopAt == 0) {
            EXPECT_THROW(OpenText(l, u"/mem/t.txt", TextEncoding::Auto, &progress), InOutError);
            ASSERT_EQ(progress.calls.size(), 4u) << "two blocks read, then the same again";
            EXPECT_EQ(progress.calls[1].first, failAfter);
            EXPECT_LT(progress.calls[2].first, failAfter);
            EXPECT_EQ(progress.calls[3].first, failAfter);
            // The list in reading order: the example's words again and again, where
            // the counted list would give each word's occurrences together.
            const Texts items = Items(l.Words());
            const std::size_t whole = failAfter / kExample.size() * kExampleRaw.size();
            ASSERT_GE(items.size(), whole);
            for (std::size_t i = 0; i < whole; ++i)
                ASSERT_EQ(items[i], kExampleRaw[i % kExampleRaw.size()]) << "item " << i;
        } else {
            EXPECT_THROW(OpenText(l, u"/mem/t.txt", TextEncoding::Auto, &progress), ScanStopped);
            EXPECT_EQ(progress.calls.size(), stopAt) << "nothing is read after the stop";
        }
        EXPECT_EQ(fs.OpenStreams(), 0);
    }
}

// Another thread asks, as the window does when its dialog is cancelled: the scan of a
// slow pipe (250 reads of 10 ms) ends at the next block.
TEST(ScanStop, FromAnotherThreadEndsASlowScanAtTheNextBlock) {
    const std::string text = LongText(250 * 4096);
    MemoryFileSystem fs;
    fs.PutSlow("/mem/pipe", text, 4096, 10ms, false);

    class Flagged final : public ScanProgress {
      public:
        std::atomic<std::uint64_t> done{0};
        std::atomic<bool> stop{false};
        bool Advance(std::uint64_t bytes, std::uint64_t) override {
            done.store(bytes);
            return !stop.load();
        }
        bool Proceed() override { return !stop.load(); }
    } progress;

    Letter l(fs);
    bool stopped = false;
    std::thread worker([&] {
        try {
            OpenText(l, u"/mem/pipe", TextEncoding::Auto, &progress);
        } catch (const ScanStopped&) {
            stopped = true;
        }
    });
    while (progress.done.load() == 0)
        std::this_thread::sleep_for(1ms);
    progress.stop.store(true);
    worker.join();

    EXPECT_TRUE(stopped);
    EXPECT_LT(progress.done.load(), text.size());
    EXPECT_EQ(fs.OpenStreams(), 0);
}

// --- The paste analysis ------------------------------------------------------------------

TEST(PasteProgress, ReportsTheCharactersCutAndStopsWhenAsked) {
    std::u16string text;
    while (text.size() < 1024 * 1024)
        text += u"De kat, de hond.\r\nDe kat! ";
    Letter plain;
    plain.PasteWords(text);

    Letter reported;
    Recorder progress;
    reported.PasteWords(text, &progress);
    ASSERT_GE(progress.calls.size(), 4u);
    std::uint64_t last = 0;
    for (const auto& [done, total] : progress.calls) {
        EXPECT_GE(done, last);
        EXPECT_EQ(total, text.size());
        last = done;
    }
    EXPECT_EQ(progress.calls.back().first, text.size());
    EXPECT_GE(progress.proceeds, 1);
    EXPECT_EQ(Items(reported.Words()), Items(plain.Words()));
    EXPECT_EQ(AllLabels(reported.Labels()), AllLabels(plain.Labels()));

    for (const bool inFold : {false, true}) {
        Letter stopped;
        Recorder stopper;
        stopper.stopAt = inFold ? 0 : 2;
        stopper.stopInFold = inFold;
        EXPECT_THROW(stopped.PasteWords(text, &stopper), ScanStopped) << "in the fold: " << inFold;
        if (!inFold) {
            EXPECT_LT(stopper.calls.back().first, text.size());
        }
    }
}

// --- Work on a Letter of its own -----------------------------------------------------------

// The window runs a scan or a paste on a fresh Letter and shows it when the work ends.
// Whatever the shown Letter held (a scan, a view, a paste, a failed scan), the fresh
// one then holds what the same work on the shown one would have left, down to the
// figures a failed scan keeps and the counts a paste adds to.
struct CarryRow {
    const char* name;
    std::function<void(Letter&)> before;
    // The work: a file to scan (its path) or a text to paste.
    std::string scan;
    std::u16string paste;
};
void PrintTo(const CarryRow& row, std::ostream* os) {
    *os << row.name;
}

class FreshLetter : public ::testing::TestWithParam<CarryRow> {
  protected:
    void SetUp() override {
        fs_.Put("/mem/kat.txt", kExample);
        fs_.Put("/mem/ander.txt", "Een ander, kort verhaal.\r\nEen 2e regel van 12 woorden");
        fs_.Put("/mem/kapot.txt", kExample, 30); // fails after 30 bytes
    }
    MemoryFileSystem fs_;
};

TEST_P(FreshLetter, EndsAsTheSameWorkOnTheShownLetter) {
    const CarryRow& row = GetParam();
    const bool scan = !row.scan.empty();
    auto work = [&](Letter& l, bool viewWasShown) {
        if (scan) {
            l.ResetForNewFile();
            if (viewWasShown) l.RestoreList(); // the window unticks the view's box
            l.ClearListForScan();
            l.ScanFile(FromUtf8(row.scan));
        } else {
            if (viewWasShown) l.RestoreList();
            l.PasteWords(row.paste);
        }
    };

    Letter direct(fs_);
    row.before(direct);
    const bool view = !direct.State().ListBackup.empty();
    bool failed = false;
    try {
        work(direct, view);
    } catch (const InOutError&) {
        failed = true;
    }

    Letter shown(fs_);
    row.before(shown);
    Letter fresh(fs_);
    if (scan)
        fresh.PrepareScanAfter(shown);
    else
        fresh.PreparePasteAfter(shown);
    try {
        work(fresh, false);
        EXPECT_FALSE(failed);
    } catch (const InOutError&) {
        EXPECT_TRUE(failed);
        fresh.KeepFoldOf(shown);
    }

    EXPECT_EQ(StateText(fresh.State()), StateText(direct.State()));
    EXPECT_EQ(TableText(fresh.State()), TableText(direct.State()));
    EXPECT_EQ(Items(fresh.Words()), Items(direct.Words()));
    EXPECT_EQ(fresh.Words().Sorted(), direct.Words().Sorted());
    EXPECT_EQ(AllLabels(fresh.Labels()), AllLabels(direct.Labels()));
}

void ScanKat(Letter& l) {
    OpenTextFile(l, u"/mem/kat.txt");
}

INSTANTIATE_TEST_SUITE_P(
    Work, FreshLetter,
    ::testing::Values(
        CarryRow{"ScanAfterAScan", ScanKat, "/mem/ander.txt", {}},
        CarryRow{"ScanAfterTheCountView",
                 [](Letter& l) {
                     ScanKat(l);
                     l.SortByCount();
                 },
                 "/mem/ander.txt",
                 {}},
        CarryRow{"FailedReadKeepsTheLabelsAndTheFold", ScanKat, "/mem/kapot.txt", {}},
        CarryRow{"MissingFileKeepsTheLabelsAndTheFold", ScanKat, "/mem/weg.txt", {}},
        CarryRow{"PasteAfterAScanKeepsItsFigures", ScanKat, {}, u"De kat, de hond.\r\nDe kat!"},
        CarryRow{"PasteAfterTheLengthView",
                 [](Letter& l) {
                     ScanKat(l);
                     l.SortByLength();
                 },
                 {},
                 u"kat Kat KAT"},
        CarryRow{"PasteAfterAPaste",
                 [](Letter& l) {
                     ScanKat(l);
                     l.PasteWords(u"een twee twee");
                 },
                 {},
                 u"drie drie"},
        CarryRow{"PasteAfterAFailedScan",
                 [](Letter& l) {
                     ScanKat(l);
                     try {
                         OpenTextFile(l, u"/mem/kapot.txt");
                     } catch (const InOutError&) {
                     }
                 },
                 {},
                 u"vier"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace telsom::test
