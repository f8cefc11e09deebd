#pragma once

#include "scan/ByteMasks.h"
#include "scan/CharClass.h"
#include "scan/ChunkWords.h"
#include "scan/ScanState.h"
#include "scan/WordFeeder.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace telsom {

// The scan's hot loop: runs the rules of ScanRules.h on a block of bytes in the
// scan's byte form (TextDecoder: code page 1252 bytes, with one stand-in byte for a
// character that a word or number never keeps), with the state held here rather
// than in the caller's, where the compiler can keep it close. It gives exactly the
// results of the per-character routines (a test compares the two on many generated
// texts); the routines stay the reference.
//
// Works on bytes, not decoded characters: every byte that a word or number keeps
// (ASCII and 0xC0-0xFF) decodes to its own value, and the bytes 0x80-0x9F, whatever
// they decode to, all fall in one class (a counted character that finishes a
// number and that a word drops).
//
// Words: where finished words go (Add, AddPadded of up to Words::kPadded bytes,
// Flush): the word feeder of a list, or the table of a chunk scanned beside others.
template <typename Words> class BasicByteScanner final {
  public:
    // last: the character analysed last (state.PrevChar is the one before it).
    BasicByteScanner(ScanState& state, Words& words, char16_t last);
    // Not for the first character of a text, which is its own predecessor.
    void Scan(std::string_view bytes);
    // Writes the fields back and waits for the word list; the state and the list are
    // then exactly as after the routines.
    void Store();
    char16_t Last() const { return prev_; }

  private:
    // The state that the rules change, under the same names; the buffers hold
    // Latin-1 units. The four character counters come from ClassifyBytes, and
    // PrevChar is before_.
    struct Fields : ScanCounts, BasicStreamState<std::string> {};
    // Where the rules put finished items.
    struct Out {
        BasicByteScanner& scanner;
        [[gnu::always_inline]] void AddItem(std::string_view item);
        void SetLongestWord(std::string_view word);
    };

    // The rules for character c after p.
    [[gnu::always_inline]] inline void Step(Out& out, char16_t p, std::uint16_t pcls, char16_t c,
                                            std::uint16_t cls);
    // Fast paths: each takes a stretch that starts at in[i] in one step, with the
    // effect the rules would have character by character, and returns false when its
    // conditions do not hold. On success, i, p and pcls are those of the stretch's
    // last character.
    [[gnu::always_inline]] inline bool TakeWholeWords(const unsigned char* in, std::size_t& i,
                                                      std::size_t n, char16_t& p,
                                                      std::uint16_t& pcls);
    [[gnu::always_inline]] inline bool TakeLetterRun(const unsigned char* in, std::size_t& i,
                                                     char16_t& p, std::uint16_t& pcls);

    ScanState& s_;
    Words& words_;
    Fields f_;
    ByteCounts counts_;
    std::vector<std::uint64_t> letters_; // the block's letter mask (ClassifyBytes)
    char16_t prev_;                      // the character analysed last
    char16_t before_;                    // the one before it: PrevChar as the routines leave it
    // The block being scanned: a word inside it with Words::kPadded bytes after
    // its start is copied as one block.
    const char* blockBegin_ = nullptr;
    const char* blockEnd_ = nullptr;
};

extern template class BasicByteScanner<WordFeeder>;
extern template class BasicByteScanner<ChunkWords>;
using ByteScanner = BasicByteScanner<WordFeeder>;

} // namespace telsom
