#pragma once

#include "AnalysisState.h"
#include "CharClass.h"
#include "WordFeeder.h"

#include "../../platform/CodePage1252.h"
#include "../../platform/WordList.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace telsom {

// The scan's hot loop: runs the seven per-character routines of Letter on a block of
// code page 1252 bytes with the state held in locals, which the compiler can keep in
// registers. It gives exactly the results of calling the routines one character at a
// time (a test compares the two on many generated texts); the routines stay the
// readable definition.
//
// Works on bytes, not decoded characters: every byte that a word or number keeps
// (ASCII and 0xC0-0xFF) decodes to its own value, and the bytes 0x80-0x9F, whatever
// they decode to, all fall in one class (a counted character that finishes a
// number and that a word drops).
class ByteScanner final {
public:
    // last: the character analysed last (state.PrevChar is the one before it).
    ByteScanner(AnalysisState& state, WordList& words, char16_t last);
    // Not for the first character of a text, which is its own predecessor.
    void Scan(std::string_view bytes);
    // Writes the locals back and waits for the word list; the state and the list are
    // then exactly as after the routines.
    void Store();
    char16_t Last() const { return prev_; }

private:
    void FinishNumber();
    void FinishWord();
    // These two and WordFeeder::Add run once a word and are inlined into the loop: the
    // calls took 4-10 % of the CPU time of the 100 MB bench text.
    // A finished word goes to the list and may be the longest; length: its WordLen;
    // padded: the word can go to WordFeeder::AddPadded.
    [[gnu::always_inline]] inline void Finished(std::string_view word, std::int64_t length,
                                                bool padded = false);
    // Finishes a word that is the run of letters given, not collected in wordBuf_;
    // padded: the block holds WordFeeder::kPadded bytes from the run's start.
    [[gnu::always_inline]] inline void FinishRun(std::string_view run, bool padded);

    AnalysisState& s_;
    WordFeeder words_;
    std::array<std::uint64_t, 256> histogram_{};
    std::uint64_t runLetters_ = 0; // letters inside runs, counted apart from the histogram
    char16_t prev_;   // the character analysed last
    char16_t before_; // the one before it: PrevChar as the routines leave it
    std::int64_t lineCount_, emptyLines_, lineChars_, longestLen_, longestNo_;
    std::int64_t boundaries_, wordLen_, longestWordLen_, numberCount_;
    bool wordOpen_, numberOpen_;
    // Latin-1: every unit a word or number keeps is a byte that decodes to itself.
    std::string wordBuf_, numberBuf_;
};

} // namespace telsom
