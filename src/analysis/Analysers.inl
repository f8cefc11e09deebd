// Per-character routines of Letter, inline so that a loop over them folds together.
// The rules themselves live in ScanRules.h. Included at the end of Letter.h only.
#pragma once

namespace telsom {

inline void Letter::CountChar(char16_t c) {
    if (cc::Of(c) & cc::Counted) ++state_.CharCount;
    rules::CountLineFeed(state_, c);
}

inline void Letter::CountLetter(char16_t c) {
    if (cc::Of(c) & cc::AsciiLetter) ++state_.LetterCount;
}

inline void Letter::CountDigit(char16_t c) {
    if (cc::Of(c) & cc::Digit) ++state_.DigitCount;
}

inline void Letter::CountBlank(char16_t c) {
    if (cc::Of(c) & cc::Blank) ++state_.BlankCount;
}

inline void Letter::CollectNumber(char16_t c) {
    ListOut out{*this};
    const char16_t p = state_.PrevChar;
    rules::CollectNumber(state_, out, p, cc::Of(p), c, cc::Of(c));
}

inline void Letter::CollectWord(char16_t c) {
    ListOut out{*this};
    const char16_t p = state_.PrevChar;
    rules::CollectWord(state_, out, p, cc::Of(p), c, cc::Of(c), firstCall_);
}

inline void Letter::TrackLine(char16_t c) {
    rules::TrackLine(state_, state_.PrevChar, c);
}

inline void Letter::CloseLine() {
    rules::CloseLine(state_);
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
    state_.PrevChar = lastChar_;
    AnalyseChar(c);
    lastChar_ = c;
    firstCall_ = false;
}

} // namespace telsom
