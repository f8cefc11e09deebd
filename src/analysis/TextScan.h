#pragma once

#include "analysis/Letter.h"
#include "analysis/ScanCut.h"
#include "scan/ByteScanner.h"

#include "platform/system/Workers.h"

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace telsom {

// How a scan shares a text over the cores. Without chunks the text is scanned in one
// piece as it comes, with the word lookups on a second thread when there are two or
// more; with chunks of chunkBytes, chunks are scanned on up to `threads` threads.
//
// Chunks are not the default: on two cores they took 0.89 s for the 100 MB benchmark
// text where the lookups beside the scan took 0.72 s (1 MiB chunks, medians of
// alternating runs). Each chunk looks its words up in a table of its own, and the
// merge, which must go in order on one thread, looks every chunk's distinct words up
// again in the list's table (4.6 M lookups at 1 MiB chunks, 0.24 s) and counts the
// 13 M ids. With many cores the scans shrink and that merge is what remains.
struct ScanShare {
    unsigned threads = 1;
    std::size_t chunkBytes = 0; // 0: no chunks
    // As many threads as the process has cores, without chunks. TELSOM_CHUNK_BYTES=N
    // scans in chunks of N bytes instead, for measurements.
    static ScanShare ForMachine();
};

// One scan of a text through a Letter, from its first character to the end-of-text
// finishing: the one way the file scan (and the tests) run the analysers over a
// text. The first character goes through the per-character routines, being its own
// predecessor; the rest goes through the block scanner.
//
// In chunks (ScanShare), the text is cut into pieces that are scanned side by side.
// A chunk is scanned from its first line start whose state is known without its
// predecessor: after a line feed and before a character above the blank, no word or
// number is pending and both may open, whatever came before (ChunkStart). The bytes
// before that point (the chunk's head) are scanned in order with the state the
// chunks before them left, and then the chunk's counts, line figures and words are
// merged in (Absorb), chunk after chunk: the results are those of one scan in order.
// A round scans the next chunks while the merge of the round before runs beside it.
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

    // How the text fed so far was cut, up to the last round (Finish runs the last).
    const ScanCut& Cut() const { return cut_; }

  private:
    struct Chunk;
    // The bytes in order on this thread, with the state so far.
    void FeedInOrder(std::string_view bytes);
    void Store();
    void ScanChunk(Chunk& chunk);
    void MergeChunks(std::vector<std::unique_ptr<Chunk>>& chunks);
    void Absorb(Chunk& chunk);
    // Scans the filled chunks while the ones scanned before are merged.
    void Round();
    // Every chunk fed so far scanned and merged.
    void Drain();

    Letter& l_;
    ScanShare share_;
    WordFeeder words_;
    std::optional<ByteScanner> scanner_;
    bool started_ = false;
    bool failed_ = false; // a round failed: the chunks are left as they are
    std::uint64_t seed_;
    ScanCut cut_;
    std::unique_ptr<Chunk> filling_;
    std::vector<std::unique_ptr<Chunk>> filled_;  // to scan in the next round
    std::vector<std::unique_ptr<Chunk>> scanned_; // to merge in the next round
    std::vector<std::unique_ptr<Chunk>> spare_;
    std::vector<std::string_view> texts_; // the merge's
    std::vector<StringPool::Id> ids_;     // the merge's: the list's id of each distinct word
    std::vector<StringPool::Id> items_;   // the merge's: the chunk's words as the list's ids
};

} // namespace telsom
