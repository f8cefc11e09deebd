#include "analysis/TextScan.h"

#include "scan/TallyMerge.h"

#include "platform/system/RandomSeed.h"
#include "platform/text/CodePage1252.h"

#include <algorithm>
#include <cmath>

namespace telsom {

namespace {

// Where a chunk's scan may start without knowing what came before: right after a
// line feed and at a character above the blank. The line feed finished any pending
// number, dropped any pending word and closed the line; the character opens a word
// and a number whatever the flags were. Returns the chunk's size if there is none.
std::size_t ChunkStart(std::string_view bytes) {
    for (std::size_t at = bytes.find('\n'); at != std::string_view::npos;
         at = bytes.find('\n', at + 1))
        if (at + 1 < bytes.size() && static_cast<unsigned char>(bytes[at + 1]) > cc::kBlank)
            return at + 1;
    return bytes.size();
}

// Chunks a round: twice the workers, so that uneven chunks even out.
constexpr std::size_t kChunksPerWorker = 2;
// Chunk sizes: a text of known size is cut into about this many chunks a worker,
// within these bounds (small ones so that a test's text still makes many; at most
// what a core's caches hold a few times over).
constexpr std::uint64_t kChunksOfAText = 8;
constexpr std::size_t kSmallestChunk = std::size_t{4} << 10;
constexpr std::size_t kLargestChunk = std::size_t{2} << 20;

// The bytes a scanner's block: its letter masks are made in one pass and read by the
// next, which finds the bytes in the core's cache only if the block fits there.
constexpr std::size_t kScanPiece = std::size_t{64} << 10;

// Segments: the in-order scan before the first chunk is 0, chunk k's head 2k + 1 and
// its body 2k + 2.
constexpr std::uint64_t HeadSegment(std::uint64_t chunk) {
    return 2 * chunk + 1;
}

// A text's vocabulary grows about with the square root of its length (Heaps' law):
// 70 spellings times the root of the size in bytes came within a tenth from 10 MB to
// 100 MB of Dutch-like text. At most a table of 2^20 slots, so that a huge text of
// few words does not pay for a table it never fills.
std::size_t ExpectedSpellings(std::uint64_t bytes) {
    constexpr double kSpellingsPerRootByte = 70;
    constexpr double kMost = (std::uint64_t{1} << 20) / 4 * 3;
    return static_cast<std::size_t>(
        std::min(kSpellingsPerRootByte * std::sqrt(static_cast<double>(bytes)), kMost));
}

} // namespace

ScanShare ScanShare::ForMachine(std::uint64_t sizeHint) {
    ScanShare share{Workers::Available()};
    share.sizeHint = sizeHint;
    if (sizeHint > 0)
        share.chunkBytes = static_cast<std::size_t>(std::clamp<std::uint64_t>(
            sizeHint / (kChunksOfAText * share.threads), kSmallestChunk, kLargestChunk));
    return share;
}

struct TextScan::Chunk {
    std::string bytes;
    std::uint64_t number = 0;
    std::size_t start = 0; // ChunkStart: bytes before it are the head
    ScanState state;       // what the bytes from start on gave, from a fresh state
    char16_t last = 0;     // the chunk's last character
    unsigned worker = 0;   // whose tally has its words
    std::vector<std::uint32_t> occurrences;
};

TextScan::TextScan(Letter& letter, ScanShare share)
    : l_(letter), share_{share.threads, std::max<std::size_t>(share.chunkBytes, 1)},
      workers_(share.threads), keepOrder_(letter.words_.KeepsOrder()), used_(workers_.Threads(), 0),
      masks_(workers_.Threads() + 1) {
    l_.lastChar_ = cc::kCtrlZ;
    l_.firstCall_ = false;
    const std::uint64_t seed = RandomSeed();
    const unsigned workers = workers_.Threads() > 1 ? workers_.Threads() : 0;
    const std::size_t each = ExpectedSpellings(share.sizeHint / std::max(workers, 1u));
    for (std::size_t k = 0; k < workers; ++k)
        tallies_.push_back(std::make_unique<WordTally>(seed, each));
    // The heads' tally: the whole text on one thread, a few lines a chunk on more.
    tallies_.push_back(std::make_unique<WordTally>(seed, workers == 0 ? each : 0));
    StartHeadSegment(0);
}

TextScan::~TextScan() = default;

unsigned TextScan::WorkersUsed() const {
    return static_cast<unsigned>(std::count(used_.begin(), used_.end(), 1));
}

void TextScan::StartHeadSegment(std::uint64_t segment) {
    std::vector<std::uint32_t>* occurrences = nullptr;
    if (keepOrder_)
        occurrences = &segments_.emplace_back(Segment{tallies_.size() - 1, {}}).occurrences;
    tallies_.back()->StartSegment(segment, occurrences);
}

void TextScan::FeedInOrder(std::string_view bytes) {
    if (bytes.empty()) return;
    if (!scanner_) scanner_.emplace(l_.state_, *tallies_.back(), l_.lastChar_, &masks_.back());
    scanner_->Scan(bytes);
}

void TextScan::Feed(std::string_view bytes) {
    if (bytes.empty()) return;
    if (!started_) {
        const char16_t first = CodePage1252()[static_cast<unsigned char>(bytes[0])];
        l_.StartText(first);
        l_.NextChar(first);
        started_ = true;
        bytes.remove_prefix(1);
    }
    if (workers_.Threads() <= 1) {
        FeedInOrder(bytes);
        return;
    }
    while (!bytes.empty()) {
        if (!filling_) {
            if (spare_.empty()) {
                filling_ = std::make_unique<Chunk>();
                filling_->bytes.reserve(share_.chunkBytes);
            } else {
                filling_ = std::move(spare_.back());
                spare_.pop_back();
            }
            filling_->number = chunks_++;
        }
        std::string& to = filling_->bytes;
        const std::size_t take = std::min(bytes.size(), share_.chunkBytes - to.size());
        to.append(bytes.substr(0, take));
        bytes.remove_prefix(take);
        if (to.size() == share_.chunkBytes) {
            filled_.push_back(std::move(filling_));
            if (filled_.size() == kChunksPerWorker * workers_.Threads()) Round();
        }
    }
}

void TextScan::ScanChunk(Chunk& chunk, unsigned worker) {
    const std::string_view bytes = chunk.bytes;
    chunk.start = ChunkStart(bytes);
    chunk.state = ScanState{};
    chunk.worker = worker;
    chunk.occurrences.clear();
    if (chunk.start == bytes.size()) return;
    used_[worker] = 1;
    WordTally& tally = *tallies_[worker];
    tally.StartSegment(HeadSegment(chunk.number) + 1, keepOrder_ ? &chunk.occurrences : nullptr);
    BasicByteScanner<WordTally> scanner(chunk.state, tally, cc::kLF, &masks_[worker]);
    // In pieces that stay in the core's cache between the classes and the rules.
    for (std::size_t at = chunk.start; at < bytes.size(); at += kScanPiece)
        scanner.Scan(bytes.substr(at, kScanPiece));
    scanner.Store();
    chunk.last = scanner.Last();
}

void TextScan::Round() {
    try {
        workers_.RunIndexed(filled_.size(), [&](std::size_t part, unsigned worker) {
            ScanChunk(*filled_[part], worker);
        });
        for (auto& chunk : filled_) {
            const std::string_view bytes = chunk->bytes;
            StartHeadSegment(HeadSegment(chunk->number));
            FeedInOrder(bytes.substr(0, chunk->start));
            if (chunk->start < bytes.size()) Absorb(*chunk);
        }
    } catch (...) {
        failed_ = true;
        throw;
    }
    for (auto& chunk : filled_) {
        chunk->bytes.clear();
        spare_.push_back(std::move(chunk));
    }
    filled_.clear();
}

// The head ended with a line feed: the line is closed, no word or number pends, and
// the counts so far are those before the chunk's start.
void TextScan::Absorb(Chunk& chunk) {
    Store();
    AnalysisState& s = l_.state_;
    s.Absorb(chunk.state, s.LineCount);
    s.Stream() = chunk.state.Stream();
    l_.lastChar_ = chunk.last;
    if (keepOrder_) segments_.push_back({chunk.worker, std::move(chunk.occurrences)});
}

void TextScan::MergeWords() {
    Store();
    std::vector<WordTally*> tallies;
    for (auto& tally : tallies_)
        tallies.push_back(tally.get());
    const MergedWords merged = MergeTallies(tallies, workers_, keepOrder_);
    WordList& list = l_.words_;
    std::vector<StringPool::Id> ids(merged.texts.size());
    list.InternAll(merged.texts.data(), merged.texts.size(), ids.data());
    const std::size_t distinct = list.Pool().Size();
    if (!keepOrder_) {
        list.AddCounted(ids.data(), merged.counts.data(), ids.size(), distinct);
        return;
    }
    std::vector<StringPool::Id> items;
    for (const Segment& segment : segments_) {
        const std::vector<std::uint32_t>& ranks = merged.ranks[segment.tally];
        items.resize(segment.occurrences.size());
        for (std::size_t i = 0; i < items.size(); ++i)
            items[i] = ids[ranks[segment.occurrences[i]]];
        list.AppendInterned(items.data(), items.size(), distinct);
    }
}

void TextScan::Drain() {
    if (failed_ || merged_) return;
    if (filling_ && !filling_->bytes.empty()) filled_.push_back(std::move(filling_));
    if (!filled_.empty()) Round();
    try {
        MergeWords();
    } catch (...) {
        failed_ = true;
        throw;
    }
    merged_ = true;
    tallies_.clear();
    segments_.clear();
}

void TextScan::Store() {
    if (!scanner_) return;
    scanner_->Store();
    l_.lastChar_ = scanner_->Last();
    scanner_.reset();
}

void TextScan::Finish() {
    Drain();
    Store();
    l_.FinishText();
}

void TextScan::Abandon() {
    try {
        Drain();
    } catch (...) {
        // The failure that brought the scan here is the one to report.
    }
    Store();
}

} // namespace telsom
