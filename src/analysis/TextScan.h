#pragma once

#include "analysis/Letter.h"
#include "scan/ByteScanner.h"
#include "scan/WordTally.h"

#include "platform/system/Workers.h"

#include <deque>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace telsom {

// How a scan shares a text over the cores: rounds of chunks of chunkBytes, one chunk
// a part, on `threads` workers. One thread scans the text as it comes, in one piece.
struct ScanShare {
    unsigned threads = 1;
    std::size_t chunkBytes = std::size_t{1} << 20;
    std::uint64_t sizeHint = 0; // the text's size, if known: sizes the tallies
    // As many threads as the process has cores (TELSOM_THREADS); chunks sized so that
    // a text of sizeHint bytes (0: unknown) makes several rounds of them.
    static ScanShare ForMachine(std::uint64_t sizeHint = 0);
};

// One scan of a text through a Letter, from its first character to the end-of-text
// finishing: the one way the file scan (and the tests) run the analysers over a
// text. The first character goes through the per-character routines, being its own
// predecessor; the rest goes through the block scanner.
//
// The text is cut into chunks that are scanned side by side, each worker counting its
// words in a tally of its own (WordTally). A chunk is scanned from its first line
// start whose state is known without its predecessor: after a line feed and before a
// character above the blank, no word or number is pending and both may open, whatever
// came before (ChunkStart). The bytes before that point (the chunk's head) are
// scanned in order on this thread, with the state the chunks before them left and a
// tally of their own, and then the chunk's counts and line figures are added (Absorb),
// chunk after chunk. Every word carries its position in the text, so when the text
// ends the tallies merge into the list (MergeTallies) with the ids in order of first
// arrival: the results are those of one scan in order. A list that keeps the reading
// order gets each chunk's words as recorded, in order, after the merge.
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
    // The workers that scanned chunks so far: how far the scan really went side by side.
    unsigned WorkersUsed() const;

  private:
    struct Chunk;
    // Words of a list that keeps the reading order: which tally, and its entries.
    struct Segment {
        std::size_t tally;
        std::vector<std::uint32_t> occurrences;
    };
    // The bytes in order on this thread, with the state so far.
    void FeedInOrder(std::string_view bytes);
    // The head tally's words from now on form segment `segment`.
    void StartHeadSegment(std::uint64_t segment);
    void Store();
    void ScanChunk(Chunk& chunk, unsigned worker);
    void Absorb(Chunk& chunk);
    // Scans the filled chunks side by side, then their heads in order.
    void Round();
    // Every chunk fed so far scanned, and the words in the list.
    void Drain();
    void MergeWords();

    Letter& l_;
    ScanShare share_;
    Workers workers_;
    bool keepOrder_;
    std::vector<std::unique_ptr<WordTally>> tallies_; // one a worker, then the heads'
    std::vector<char> used_;                          // by worker: scanned a chunk
    std::vector<std::vector<std::uint64_t>> masks_;   // by worker, then the heads' scanner
    std::deque<Segment> segments_;                    // with keepOrder_: in the text's order
    std::optional<BasicByteScanner<WordTally>> scanner_;
    bool started_ = false;
    bool failed_ = false; // a round failed: the chunks are left as they are
    bool merged_ = false;
    std::uint64_t chunks_ = 0; // chunks handed out so far
    std::unique_ptr<Chunk> filling_;
    std::vector<std::unique_ptr<Chunk>> filled_; // to scan in the next round
    std::vector<std::unique_ptr<Chunk>> spare_;
};

} // namespace telsom
