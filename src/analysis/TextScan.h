#pragma once

#include "analysis/Letter.h"
#include "scan/ByteScanner.h"
#include "scan/RangeWords.h"
#include "scan/SpellingShards.h"

#include "platform/system/Workers.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace telsom {

// How a scan shares a text over the cores: chunks of chunkBytes, two a worker a
// round, on `threads` workers.
struct ScanShare {
    unsigned threads = 1;
    std::size_t chunkBytes = std::size_t{1} << 20;
    std::size_t spellings = 0; // likely in the text, from its size (0: unknown)
    // As many threads as the process has cores (TELSOM_THREADS); chunks sized so that
    // a text of sizeHint bytes (0: unknown) makes several rounds of them.
    static ScanShare ForMachine(std::uint64_t sizeHint = 0);
};

// One scan of a text through a Letter, from its first character to the end-of-text
// finishing: the one way the file scan (and the tests) run the analysers over a
// text. The first character goes through the per-character routines, being its own
// predecessor; the rest goes through the block scanner.
//
// A list that keeps only counts (a file scan's, WordList::KeepCountsOnly) is filled
// by workers side by side. The text is cut into chunks, and a chunk is scanned from
// its first line start whose state is known without its predecessor: after a line
// feed and before a character above the blank, no word or number is pending and
// both may open, whatever came before (ChunkStart). The bytes before that point (the
// chunk's head) are scanned in order with the state the chunks before them left,
// and the chunk's counts and line figures are then merged in (Absorb), chunk after
// chunk: the counts are those of one scan in order. The words go to each worker's
// RangeWords with their positions in the text, and SpellingShards merges them, by
// shard, into the list's texts in order of first arrival and their counts. On one
// core the text is scanned in order through the same RangeWords and merge.
//
// A list that keeps the reading order (after a failed read, or a list given by the
// caller) gets its words in order on this thread.
//
// The caller resets the Letter for a new file first.
class TextScan final {
  public:
    // Nothing read yet: a read at the end of a text gives Ctrl+Z.
    explicit TextScan(Letter& letter, ScanShare share = ScanShare::ForMachine());
    ~TextScan();
    TextScan(const TextScan&) = delete;
    TextScan& operator=(const TextScan&) = delete;

    // The next bytes of the text, in the scan's byte form (TextDecoder.h).
    void Feed(std::string_view bytes);
    // The end of the text: the end-of-text finishing.
    void Finish();
    // A failed read: the state and the list keep what the bytes fed so far gave, with
    // no end-of-text finishing.
    void Abandon();
    // The workers that scanned chunks of the text so far (the tests check that a run
    // on several really shared it).
    unsigned WorkersUsed() const;

  private:
    struct Chunk;
    // The bytes in order on this thread, with the state so far.
    void FeedInOrder(std::string_view bytes);
    void Store();
    void ScanChunk(Chunk& chunk, unsigned worker);
    void Absorb(Chunk& chunk);
    void Round();
    // Every chunk fed so far scanned and absorbed.
    void Drain();
    // The workers' words into the list, in order of first arrival.
    void MergeWords();
    std::vector<RangeWords*> AllWords() const;
    RangeWords& Heads() { return *words_.back(); }

    Letter& l_;
    ScanShare share_;
    Workers workers_;
    const bool inRanges_; // the list keeps counts only
    bool started_ = false;
    bool failed_ = false; // a round failed: the chunks are left as they are
    bool merged_ = false;
    WordFeeder feeder_;                                   // without inRanges_
    std::optional<BasicByteScanner<WordFeeder>> ordered_; // without inRanges_
    std::optional<BasicByteScanner<RangeWords>> scanner_; // the heads'
    // One a worker, then the heads' (the whole text on one core).
    std::vector<std::unique_ptr<RangeWords>> words_;
    std::vector<char> used_; // by worker: scanned a chunk
    std::uint64_t seed_;     // the words' hash's, for every worker and the merge
    SpellingShards shards_;
    std::uint64_t chunks_ = 0; // numbered so far
    std::unique_ptr<Chunk> filling_;
    std::vector<std::unique_ptr<Chunk>> filled_; // to scan in the next round
    std::vector<std::unique_ptr<Chunk>> spare_;
};

} // namespace telsom
