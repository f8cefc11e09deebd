#include "analysis/Letter.h"

#include "analysis/TextScan.h"

#include "words/WordFold.h"

#include "platform/memory/ReleaseMemory.h"
#include "platform/system/InOutError.h"
#include "platform/text/Latin1SortKeys.h"
#include "platform/text/TextFileReader.h"

#include "platform/text/Utf.h"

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
    return u"Bestand: ..." + OneLineName(std::u16string_view(fileName).substr(tail));
}

std::u16string Letter::FilesLabel(const std::vector<std::u16string>& fileNames) {
    if (fileNames.size() == 1) return FileNameLabel(fileNames.front());
    // The longest folder path that every name starts with.
    std::u16string folder;
    if (!fileNames.empty()) {
        const std::u16string& first = fileNames.front();
        const std::size_t end = first.rfind(u'/');
        folder = end == std::u16string::npos ? std::u16string() : first.substr(0, end + 1);
        for (const std::u16string& name : fileNames) {
            const auto same = std::mismatch(folder.begin(), folder.end(), name.begin(), name.end());
            folder.resize(static_cast<std::size_t>(same.first - folder.begin()));
            const std::size_t slash = folder.rfind(u'/');
            folder.resize(slash == std::u16string::npos ? 0 : slash + 1);
        }
        if (folder.size() > 1) folder.pop_back(); // its last slash
    }
    return FileNameLabel(folder + u" (" + DecimalText(static_cast<long long>(fileNames.size())) +
                         u" bestanden)");
}

void Letter::ScanFile(const std::u16string& fileName, TextEncoding encoding,
                      ScanProgress* progress) {
    labels_[LabelId::Label10] = FileNameLabel(fileName);
    if (fileName.empty()) {
        FinishScan(progress);
        return;
    }
    TextFileReader reader(*fs_, encoding);
    reader.Assign(fileName);
    ScanFile(reader, progress);
}

void Letter::ScanFile(TextSource& source, ScanProgress* progress) {
    labels_[LabelId::Label10] = FileNameLabel(source.Name());
    source.Rewind();
    BeginScan(source.SizeHint());
    ScanText(source, progress);
    FinishScan(progress);
}

void Letter::BeginScan(std::uint64_t sizeHint, bool countEachText) {
    countEachText_ = countEachText;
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
    texts_.push_back({source.Name(), {}, {}, {}, {}});
    ScanCounts before = std::move(state_.Counts());
    static_cast<ScanState&>(state_) = ScanState{};
    auto addUp = [&] {
        texts_.back().counts = state_.Counts();
        before.Absorb(state_.Counts(), 0);
        state_.Counts() = std::move(before);
        if (countEachText_) CountLastText();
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
            texts_.back().failure = readFailure;
        } catch (...) {
            scan.Abandon();
            throw;
        }
        if (!readFailure) scan.Finish();
        texts_.back().cut = scan.Cut();
    } catch (...) {
        addUp();
        throw;
    }
    addUp();
    if (readFailure) {
        // With several texts the list holds the others' words too: no order to find.
        if (texts_.size() == 1) RecoverReadingOrder(source, fed, progress);
        std::rethrow_exception(readFailure);
    }
}

void Letter::SkipText(const std::u16string& name, std::exception_ptr failure) {
    texts_.push_back({name, {}, std::move(failure), {}, {}});
    if (countEachText_) rawOfText_.emplace_back();
}

void Letter::FinishScan(ScanProgress* progress) {
    try {
        warmUp_.Join();
    } catch (...) {
        // The fold makes the table itself.
    }
    if (countEachText_) {
        BigVector<std::uint32_t> rowOfRaw;
        FoldWordList(words_, state_, collation_, progress, &rowOfRaw);
        MapTextsToRows(rowOfRaw);
    } else {
        BuildWordList(progress);
    }
    WriteSummary();
}

void Letter::CountLastText() {
    BigVector<std::uint64_t> now = words_.Occurrences();
    std::vector<std::pair<std::uint32_t, std::uint64_t>>& own = rawOfText_.emplace_back();
    for (std::size_t id = 0; id < now.size(); ++id) {
        const std::uint64_t before = id < occurrencesBefore_.size() ? occurrencesBefore_[id] : 0;
        if (now[id] > before) own.emplace_back(static_cast<std::uint32_t>(id), now[id] - before);
    }
    occurrencesBefore_ = std::move(now);
}

void Letter::MapTextsToRows(const BigVector<std::uint32_t>& rowOfRaw) {
    for (std::size_t t = 0; t < texts_.size() && t < rawOfText_.size(); ++t) {
        std::vector<RowCount>& rows = texts_[t].rows;
        for (const auto& [id, n] : rawOfText_[t])
            if (rowOfRaw[id] != kNoRow)
                rows.push_back({rowOfRaw[id], static_cast<std::int64_t>(n)});
        // Raw texts that differ in case share a row: one entry a row.
        std::sort(rows.begin(), rows.end(),
                  [](const RowCount& a, const RowCount& b) { return a.row < b.row; });
        std::size_t kept = 0;
        for (const RowCount& r : rows) {
            if (kept > 0 && rows[kept - 1].row == r.row)
                rows[kept - 1].count += r.count;
            else
                rows[kept++] = r;
        }
        rows.resize(kept);
    }
    rawOfText_.clear();
    Release(occurrencesBefore_);
}

} // namespace telsom
