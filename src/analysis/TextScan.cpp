#include "analysis/TextScan.h"

#include "platform/system/NumberSetting.h"
#include "platform/system/RandomSeed.h"
#include "platform/text/CodePage1252.h"

#include <algorithm>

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

} // namespace

ScanShare ScanShare::ForMachine() {
    ScanShare share{Workers::Available()};
    if (const auto set = NumberSetting("TELSOM_CHUNK_BYTES", 0, std::size_t{1} << 30))
        share.chunkBytes = *set;
    return share;
}

struct TextScan::Chunk {
    explicit Chunk(std::uint64_t seed) : words(seed) {}
    std::string bytes;
    std::size_t start = 0; // ChunkStart: bytes before it are the head
    ScanState state;       // what the bytes from start on gave, from a fresh state
    char16_t last = 0;     // the chunk's last character
    ChunkWords words;
};

TextScan::TextScan(Letter& letter, ScanShare share)
    : l_(letter), share_(share), words_(letter.words_, share.chunkBytes == 0 ? share.threads : 1),
      seed_(RandomSeed()) {
    l_.lastChar_ = cc::kCtrlZ;
    l_.firstCall_ = false;
}

TextScan::~TextScan() = default;

void TextScan::FeedInOrder(std::string_view bytes) {
    if (bytes.empty()) return;
    if (!started_) {
        const char16_t first = CodePage1252()[static_cast<unsigned char>(bytes[0])];
        l_.StartText(first);
        l_.NextChar(first);
        started_ = true;
        bytes.remove_prefix(1);
    }
    if (!scanner_) scanner_.emplace(l_.state_, words_, l_.lastChar_);
    scanner_->Scan(bytes);
}

void TextScan::Feed(std::string_view bytes) {
    if (share_.threads <= 1 || share_.chunkBytes == 0) {
        FeedInOrder(bytes);
        return;
    }
    while (!bytes.empty()) {
        if (!filling_) {
            if (spare_.empty()) {
                filling_ = std::make_unique<Chunk>(seed_);
                filling_->bytes.reserve(share_.chunkBytes);
            } else {
                filling_ = std::move(spare_.back());
                spare_.pop_back();
            }
        }
        std::string& to = filling_->bytes;
        const std::size_t take = std::min(bytes.size(), share_.chunkBytes - to.size());
        to.append(bytes.substr(0, take));
        bytes.remove_prefix(take);
        if (to.size() == share_.chunkBytes) {
            filled_.push_back(std::move(filling_));
            if (filled_.size() == share_.threads) Round();
        }
    }
}

void TextScan::ScanChunk(Chunk& chunk) {
    const std::string_view bytes = chunk.bytes;
    chunk.start = ChunkStart(bytes);
    chunk.words.Clear();
    chunk.state = ScanState{};
    if (chunk.start == bytes.size()) return;
    BasicByteScanner<ChunkWords> scanner(chunk.state, chunk.words, cc::kLF);
    scanner.Scan(bytes.substr(chunk.start));
    scanner.Store();
    chunk.last = scanner.Last();
}

void TextScan::Round() {
    try {
        const Workers workers(share_.threads);
        // The merge first: it is one part, the scans are shared out around it.
        const std::size_t merges = scanned_.empty() ? 0 : 1;
        const std::size_t parts = merges + filled_.size();
        ++cut_.rounds;
        cut_.chunks += filled_.size();
        cut_.parts += parts;
        cut_.widestRound = std::max<std::uint64_t>(cut_.widestRound, parts);
        workers.Run(parts, [&](std::size_t part) {
            if (part < merges)
                MergeChunks(scanned_);
            else
                ScanChunk(*filled_[part - merges]);
        });
    } catch (...) {
        failed_ = true;
        throw;
    }
    for (auto& chunk : scanned_) {
        chunk->bytes.clear();
        spare_.push_back(std::move(chunk));
    }
    scanned_ = std::move(filled_);
    filled_.clear();
}

void TextScan::MergeChunks(std::vector<std::unique_ptr<Chunk>>& chunks) {
    for (auto& chunk : chunks) {
        const std::string_view bytes = chunk->bytes;
        FeedInOrder(bytes.substr(0, chunk->start));
        if (chunk->start == bytes.size()) continue;
        Absorb(*chunk);
        ++cut_.apart;
    }
}

// The head ended with a line feed: the line is closed, no word or number pends, and
// the counts so far are those before the chunk's start.
void TextScan::Absorb(Chunk& chunk) {
    Store();
    AnalysisState& s = l_.state_;
    s.Absorb(chunk.state, s.LineCount);
    s.Stream() = chunk.state.Stream();
    l_.lastChar_ = chunk.last;

    // The chunk's distinct words in order of first arrival are the list's new ones in
    // order: one lookup each, then the chunk's words as the list's ids.
    chunk.words.Texts(texts_);
    ids_.resize(texts_.size());
    l_.words_.InternAll(texts_.data(), texts_.size(), ids_.data());
    const std::vector<std::uint32_t>& local = chunk.words.Ids();
    items_.resize(local.size());
    for (std::size_t i = 0; i < local.size(); ++i)
        items_[i] = ids_[local[i]];
    l_.words_.AppendInterned(items_.data(), items_.size(), l_.words_.Pool().Size());
}

void TextScan::Drain() {
    if (failed_) return;
    if (filling_ && !filling_->bytes.empty()) filled_.push_back(std::move(filling_));
    if (!filled_.empty()) Round();
    try {
        MergeChunks(scanned_);
    } catch (...) {
        failed_ = true;
        throw;
    }
    scanned_.clear();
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
