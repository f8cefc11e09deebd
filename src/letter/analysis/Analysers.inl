// Per-character routines of Letter, inline so that a loop over them folds together.
// The rules themselves live in ScanRules.h. Included at the end of Letter.h only.
#pragma once

namespace telsom {

inline void Letter::CountChar(char16_t c) {
    if (cc::Of(c) & cc::Counted) ++State.CharCount;
    rules::CountLineFeed(State, c);
}

inline void Letter::CountLetter(char16_t c) {
    if (cc::Of(c) & cc::AsciiLetter) ++State.LetterCount;
}

inline void Letter::CountDigit(char16_t c) {
    if (cc::Of(c) & cc::Digit) ++State.DigitCount;
}

inline void Letter::CountBlank(char16_t c) {
    if (cc::Of(c) & cc::Blank) ++State.BlankCount;
}

inline void Letter::CollectNumber(char16_t c) {
    ListOut out{*this};
    const char16_t p = State.PrevChar;
    rules::CollectNumber(State, out, p, cc::Of(p), c, cc::Of(c));
}

inline void Letter::CollectWord(char16_t c) {
    ListOut out{*this};
    const char16_t p = State.PrevChar;
    rules::CollectWord(State, out, p, cc::Of(p), c, cc::Of(c), FirstCall);
}

inline void Letter::TrackLine(char16_t c) {
    rules::TrackLine(State, State.PrevChar, c);
}

inline void Letter::CloseLine() {
    rules::CloseLine(State);
}

inline void Letter::AnalyseChar(char16_t c) {
    CountChar(c);
    CountLetter(c);
    CountDigit(c);
    CountBlank(c);
    CollectNumber(c);
    CollectWord(c);
    TrackLine(c);
}

inline void Letter::NextChar(char16_t c) {
    State.PrevChar = LastChar;
    AnalyseChar(c);
    LastChar = c;
    FirstCall = false;
}

} // namespace telsom
