#pragma once

#include "platform/system/Workers.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace telsom {

// One place where an entry of the frequency list occurs in a text. Offsets, lengths
// and columns count UTF-16 units of the text as read (a character beyond U+FFFF
// takes two), so that they index the characters TextFileReader::NextChars gives.
// 16 bytes, so that the occurrences of the most frequent word of a large text (a
// tenth of its words) stay small beside the text itself.
struct Occurrence {
    std::uint64_t offset : 48; // where the item as written begins
    std::uint64_t length : 16; // the item as written; kLongItem when longer
    std::uint32_t line;        // from 1, by the scan's line rules (saturates)
    std::uint32_t column;      // from 1, in the line (saturates)

    static constexpr std::uint64_t kLongItem = 0xFFFF;
};
static_assert(sizeof(Occurrence) == 16);

using OccurrenceFound = std::function<void(const Occurrence&)>;

// Finds the occurrences of one entry in a text read a character at a time, with the
// scan's own rules (ScanRules.h, run as Letter's per-character routines run them):
// every item the rules finish, lower-cased as the fold does, that equals the entry.
// So the occurrences are exactly the items the list counted for it, as many as its
// count. "As written" is the item's span in the text from its first to its last kept
// character: the characters a word drops without splitting stay inside it ("ec1ht"
// is an occurrence of "echt" five characters long), the hyphens trimmed off its ends
// do not.
//
// A large block is cut into pieces that are searched side by side: a piece starts at
// a line start whose state is known without what came before (after a line feed and
// before a character above the blank, as the scan's chunks start), and its places
// are handed on in the text's order once every piece is done, their lines counted on
// from the pieces before.
class OccurrenceFinder final {
  public:
    // Pieces are at least this long: shorter ones cost more to share out than they save.
    static constexpr std::size_t kMinPiece = 16 * 1024;

    // entry: as the list holds it (lower-cased); any other text is lower-cased first.
    OccurrenceFinder(std::u16string_view entry, OccurrenceFound found, Workers workers = Workers(),
                     std::size_t minPiece = kMinPiece);
    ~OccurrenceFinder();
    OccurrenceFinder(const OccurrenceFinder&) = delete;
    OccurrenceFinder& operator=(const OccurrenceFinder&) = delete;

    // The text's next characters.
    void Feed(std::u16string_view chars);
    // The end of the text: the item left pending is finished as the scan finishes it.
    void Finish();

    // Characters fed so far.
    std::uint64_t Offset() const;
    // Where the earliest item that may still be found begins: an occurrence reported
    // from now on never starts before it.
    std::uint64_t PendingFrom() const;

  private:
    struct State;
    void FeedInPieces(std::u16string_view chars);

    std::unique_ptr<State> s_;
    Workers workers_;
    std::size_t minPiece_;
};

// The same for a pasted text, with the paste's own cutting rules (PasteRules.h).
void FindPastedOccurrences(std::u16string_view text, std::u16string_view entry,
                           const OccurrenceFound& found);

} // namespace telsom
