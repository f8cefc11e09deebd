#include "analysis/Letter.h"

#include "analysis/TextScan.h"

#include "platform/system/InOutError.h"
#include "platform/text/Latin1SortKeys.h"
#include "platform/text/TextFileReader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>

namespace telsom {

namespace {

// The label shows at most the last 50 UTF-16 units of the path.
constexpr std::size_t kShownNameLength = 50;

} // namespace

std::u16string Letter::FileNameLabel(const std::u16string& fileName) {
    const std::size_t tail =
        fileName.size() > kShownNameLength ? fileName.size() - kShownNameLength : 0;
    return u"Bestand: ..." + fileName.substr(tail);
}

void Letter::ScanFile(const std::u16string& fileName, TextEncoding encoding,
                      ScanProgress* progress) {
    labels_[LabelId::Label10] = FileNameLabel(fileName);
    if (!fileName.empty()) {
        TextFileReader reader(*fs_, encoding);
        reader.Assign(fileName);
        reader.Rewind();
        BeginScan(reader.SizeHint());
        ScanText(reader, progress);
    }
    FinishScan(progress);
}

void Letter::BeginScan(std::uint64_t sizeHint) {
    // The fold's sort-key table takes ICU a few milliseconds to make, once a process;
    // a second core has nothing to do until the first batch of words is found. (A
    // failure here is left to the fold, which makes the table again.)
    if (Workers::Available() > 1 && !warmUp_.Started())
        warmUp_.Start([] { (void)Latin1SortKeys::Get(); });

    // The fold needs the counts of the words alone; their reading order only matters
    // when a read fails, and is then read again (RecoverReadingOrder).
    if (words_.ItemCount() == 0 && !words_.Sorted()) words_.KeepCountsOnly();

    // The lookup table doubles as different words come in, each time into fresh
    // memory. A text's vocabulary grows about with the square root of its length
    // (Heaps' law): 70 spellings times the root of the size in bytes came within a
    // tenth from 10 MB to 100 MB of Dutch-like text (at 1 MB it reserves half as much
    // again, which costs little), and reserving that spares the doublings. At most a
    // table of 2^20 slots (24 MB), so that a huge text of few words does not pay for a
    // table it never fills.
    constexpr double kSpellingsPerRootByte = 70;
    constexpr double kMaxReserved = (std::uint64_t{1} << 20) / 4 * 3;
    const double expected = kSpellingsPerRootByte * std::sqrt(static_cast<double>(sizeHint));
    words_.ReserveDistinct(static_cast<std::size_t>(std::min(expected, kMaxReserved)));
}

// Each text is scanned from a fresh stream state into counts of its own, which are
// then added to those of the texts before it: a text's lines are numbered from its
// start, whatever came before it.
void Letter::ScanText(TextSource& source, ScanProgress* progress) {
    struct CloseAtEnd {
        TextSource& source;
        ~CloseAtEnd() { source.Close(); }
    } closeAtEnd{source};
    sourceNames_.push_back(source.Name());
    ScanCounts before = std::move(state_.Counts());
    static_cast<ScanState&>(state_) = ScanState{};
    auto addUp = [&] {
        before.Absorb(state_.Counts(), 0);
        state_.Counts() = std::move(before);
    };

    std::uint64_t fed = 0; // bytes of the text analysed
    std::exception_ptr readFailure;
    try {
        TextScan scan(*this);
        try {
            // One call per block (256 KiB of a file, less from a pipe): nothing beside
            // the block's analysis.
            for (auto bytes = source.NextBytes(); !bytes.empty(); bytes = source.NextBytes()) {
                scan.Feed(bytes);
                fed += bytes.size();
                ReportProgress(progress, source.BytesRead(), source.SizeHint());
            }
        } catch (const InOutError&) {
            scan.Abandon(); // a failed read keeps what the characters before it added
            readFailure = std::current_exception();
        } catch (...) {
            scan.Abandon();
            throw;
        }
        if (!readFailure) scan.Finish();
    } catch (...) {
        addUp();
        throw;
    }
    addUp();
    if (readFailure) {
        RecoverReadingOrder(source, fed, progress);
        std::rethrow_exception(readFailure);
    }
}

void Letter::FinishScan(ScanProgress* progress) {
    try {
        warmUp_.Join();
    } catch (...) {
        // The fold makes the table itself.
    }
    BuildWordList(progress);
    WriteSummary();
}

} // namespace telsom
