#include "analysis/TextScan.h"

#include "platform/system/RandomSeed.h"
#include "platform/text/CodePage1252.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace telsom {

namespace {

// Chunks a round: twice the workers, so that uneven chunks even out.
constexpr std::size_t kChunksPerWorker = 2;
// Chunk sizes: a text of known size is cut into about this many chunks a worker,
// within these bounds (small ones so that a test's text still makes many; at most
// what a core's caches hold).
constexpr std::uint64_t kChunksOfAText = 8;
constexpr std::size_t kSmallestChunk = 256;
constexpr std::size_t kLargestChunk = std::size_t{1} << 20;
// Shards of about kShardSpellings each, at most 256: for the benchmark text's
// vocabulary a shard's table is then some 150 KB, and a small text's few shards cost
// a few vectors.
constexpr std::size_t kShardSpellings = 2048;
constexpr unsigned kMostShardBits = 8;

unsigned ShardBits(std::size_t spellings) {
    if (spellings == 0) return kMostShardBits; // unknown: as for a large text
    return std::min(kMostShardBits,
                    static_cast<unsigned>(std::bit_width(spellings / kShardSpellings)));
}
// The logs are merged once they hold this many words (16 MiB of them): the merge of
// a shard then meets most of its table's spellings again, so its table is worth
// fetching into the cache, and the memory stays bounded.
constexpr std::size_t kMergeAfter = std::size_t{1} << 19;

// The workers' small tables together.
constexpr std::size_t kTableBytes = std::size_t{16} << 20;
constexpr std::size_t kLeastTableBytes = std::size_t{128} << 10;
constexpr std::size_t kMostTableBytes = std::size_t{8} << 20;

// Segments of positions: the in-order scan before the first chunk is 0, chunk k's
// head 2k + 1 and its body 2k + 2.
constexpr std::uint64_t HeadSegment(std::uint64_t chunk) {
    return 2 * chunk + 1;
}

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

bool IsLatin1(std::u16string_view text) {
    return std::all_of(text.begin(), text.end(), [](char16_t c) { return c <= 0xFF; });
}

} // namespace

ScanShare ScanShare::ForMachine(std::uint64_t sizeHint) {
    ScanShare share{Workers::Available()};
    // A text's vocabulary grows about with the square root of its length (Heaps' law;
    // see Letter::BeginScan).
    share.spellings = static_cast<std::size_t>(
        std::min(70 * std::sqrt(static_cast<double>(sizeHint)), double{1 << 22}));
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
};

TextScan::TextScan(Letter& letter, ScanShare share)
    : l_(letter), share_{share.threads, std::max<std::size_t>(share.chunkBytes, 1),
                         share.spellings},
      workers_(share.threads),
      inRanges_(share.threads > 1 && !letter.words_.KeepsOrder() && !letter.words_.Sorted()),
      feeder_(letter.words_), used_(workers_.Threads(), 0), seed_(RandomSeed()),
      shards_(seed_, ShardBits(share.spellings), inRanges_ ? share.spellings : 0) {
    l_.lastChar_ = cc::kCtrlZ;
    l_.firstCall_ = false;
    if (!inRanges_) return;
    const std::uint64_t seed = seed_;
    // The workers' tables share kTableBytes, within what the cores' caches hold
    // together; none is larger than its share of the text's likely vocabulary needs.
    std::size_t bytes = std::clamp<std::size_t>(kTableBytes / workers_.Threads(), kLeastTableBytes,
                                                kMostTableBytes);
    if (share.spellings > 0)
        bytes = std::min(
            bytes, std::max(kLeastTableBytes, std::bit_ceil(share.spellings / workers_.Threads()) *
                                                  sizeof(RangeWords::Slot)));
    const auto slotBits =
        static_cast<unsigned>(std::countr_zero(std::bit_floor(bytes / sizeof(RangeWords::Slot))));
    for (unsigned k = 0; k <= workers_.Threads(); ++k)
        words_.push_back(std::make_unique<RangeWords>(seed, ShardBits(share.spellings),
                                                      k < workers_.Threads() ? slotBits : 12));
}

TextScan::~TextScan() = default;

unsigned TextScan::WorkersUsed() const {
    return static_cast<unsigned>(std::count(used_.begin(), used_.end(), 1));
}

std::vector<RangeWords*> TextScan::AllWords() const {
    std::vector<RangeWords*> all;
    for (const auto& words : words_)
        all.push_back(words.get());
    return all;
}

void TextScan::FeedInOrder(std::string_view bytes) {
    if (bytes.empty()) return;
    if (!scanner_) scanner_.emplace(l_.state_, Heads(), l_.lastChar_);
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
    if (!inRanges_) {
        if (!ordered_) ordered_.emplace(l_.state_, feeder_, l_.lastChar_);
        ordered_->Scan(bytes);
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
    if (chunk.start == bytes.size()) return;
    used_[worker] = 1;
    RangeWords& words = *words_[worker];
    words.StartSegment(HeadSegment(chunk.number) + 1);
    BasicByteScanner<RangeWords> scanner(chunk.state, words, cc::kLF);
    scanner.Scan(bytes.substr(chunk.start));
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
            Heads().StartSegment(HeadSegment(chunk->number));
            FeedInOrder(bytes.substr(0, chunk->start));
            if (chunk->start < bytes.size()) Absorb(*chunk);
        }
        std::size_t logged = 0;
        for (const auto& words : words_)
            logged += words->Logged();
        if (logged >= kMergeAfter) shards_.TakeLogs(AllWords(), workers_);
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
}

void TextScan::Drain() {
    if (failed_ || !inRanges_) return;
    if (filling_ && !filling_->bytes.empty()) filled_.push_back(std::move(filling_));
    if (!filled_.empty()) Round();
}

void TextScan::MergeWords() {
    if (merged_ || failed_) return;
    merged_ = true;
    const std::vector<RangeWords*> all = AllWords();
    shards_.TakeLogs(all, workers_);
    shards_.TakeTables(all, workers_);
    // What the scan kept goes before the list is built: later blocks reuse it.
    words_.clear();
    spare_.clear();
    const SpellingShards::Ordered words = shards_.InOrder(workers_);
    WordList& list = l_.words_;
    const std::size_t n = words.Size();
    if (list.Pool().Size() == 0) {
        list.AddCountedMade(
            n, workers_, [&](std::size_t i) { return words.Text(i).size(); },
            [&](std::size_t i, char16_t* out) {
                for (const char c : words.Text(i))
                    *out++ = static_cast<unsigned char>(c);
            },
            [&](std::size_t i) { return words.Count(i); });
    } else { // a text after others: some spellings are in the list already
        std::vector<std::string_view> texts(n);
        std::vector<std::uint64_t> counts(n);
        for (std::size_t i = 0; i < n; ++i) {
            texts[i] = words.Text(i);
            counts[i] = words.Count(i);
        }
        std::vector<StringPool::Id> ids(n);
        list.InternAll(texts.data(), n, ids.data());
        list.AddCounted(ids.data(), counts.data(), n, list.Pool().Size());
    }
    shards_.Clear();
}

void TextScan::Store() {
    if (ordered_) {
        ordered_->Store();
        l_.lastChar_ = ordered_->Last();
        ordered_.reset();
    }
    if (!scanner_) return;
    scanner_->Store();
    l_.lastChar_ = scanner_->Last();
    scanner_.reset();
}

void TextScan::Finish() {
    Drain();
    Store();
    if (!inRanges_) {
        feeder_.Flush();
        l_.FinishText();
        return;
    }
    // The finishing's items come after every word of the text: they go to the heads'
    // words at a segment after every chunk's, so that they are merged in order.
    std::vector<std::u16string> items;
    l_.heldItems_ = &items;
    try {
        l_.FinishText();
    } catch (...) {
        l_.heldItems_ = nullptr;
        throw;
    }
    l_.heldItems_ = nullptr;
    const bool latin1 = std::all_of(items.begin(), items.end(), IsLatin1);
    if (latin1) {
        Heads().StartSegment(HeadSegment(chunks_));
        for (const std::u16string& item : items) {
            std::string bytes(item.size(), '\0');
            std::transform(item.begin(), item.end(), bytes.begin(),
                           [](char16_t c) { return static_cast<char>(c); });
            Heads().Add(bytes);
        }
    }
    MergeWords();
    if (!latin1)
        for (const std::u16string& item : items)
            l_.words_.Add(item);
}

void TextScan::Abandon() {
    try {
        Drain();
    } catch (...) {
        // The failure that brought the scan here is the one to report.
    }
    Store();
    try {
        if (inRanges_)
            MergeWords();
        else
            feeder_.Flush();
    } catch (...) {
        // As above.
    }
}

} // namespace telsom
