// Per-character routines of Letter, inline so that the scan loop folds them together.
// Included at the end of Letter.h only.
#pragma once

namespace telsom {

inline void Letter::CountChar(char16_t c) {
    if (cc::Of(c) & cc::Counted) ++State.CharCount;
    if (c == cc::kLF) ++State.LineCount;
}

inline void Letter::CountLetter(char16_t c) {
    if (cc::Of(c) & cc::Letter) ++State.LetterCount;
}

inline void Letter::CountDigit(char16_t c) {
    if (cc::Of(c) & cc::Digit) ++State.DigitCount;
}

inline void Letter::CountBlank(char16_t c) {
    if (cc::Of(c) & cc::Blank) ++State.BlankCount;
}

// A number is a run of digits, joined by , - . / : only directly after a digit, so
// that dates, times, amounts and telephone numbers stay whole. It opens after a
// blank, tab, LF or printable character, and is finished by a finishing character
// whose predecessor is at or above '0'.
inline void Letter::CollectNumber(char16_t c) {
    AnalysisState& s = State;
    const char16_t p = s.PrevChar;
    if (c > cc::kBlank && (p >= cc::kBlank || p == cc::kTab || p == cc::kLF))
        s.NumberOpen = true;
    const std::uint16_t cls = cc::Of(c);
    if (s.NumberOpen) {
        if (cls & cc::Digit)
            s.NumberBuf.push_back(c);
        else if ((cls & cc::NumberSep) && (cc::Of(p) & cc::Digit))
            s.NumberBuf.push_back(c);
    }
    if (p >= u'0' && (cls & cc::NumberEnd) && !s.NumberBuf.empty()) FinishNumber();
}

// A word is a run of word characters (letters, @, 0xC0-0xFF and the hyphen) opened
// after a start character and ended by an end character whose predecessor is
// printable. Other characters (digits, most signs, everything above 0xFF) are
// dropped without splitting the word.
inline void Letter::CollectWord(char16_t c) {
    AnalysisState& s = State;
    const char16_t p = s.PrevChar;
    const std::uint16_t pcls = cc::Of(p);
    // A first LF is its own predecessor; it must not count a boundary that a CR LF
    // text, which cannot begin with LF, would not count.
    const bool start = ((pcls & cc::WordStart) && !(p == cc::kLF && FirstCall)) ||
                       (p == u'}' && c >= 0x21);
    if (start) {
        s.WordOpen = true;
        ++s.BoundaryCount;
    }
    const std::uint16_t cls = cc::Of(c);
    if (s.WordOpen && (cls & cc::WordChar)) {
        ++s.WordLen;
        s.WordBuf.push_back(c);
    }
    if (p >= 0x21 && (cls & cc::WordEnd) && !s.WordBuf.empty()) FinishWord();
    // Two control characters in a row, or a line feed, drop a pending word.
    if ((p < cc::kBlank && c < cc::kBlank) || c == cc::kLF) {
        if (!s.WordBuf.empty()) s.WordBuf.clear();
        s.WordLen = 0;
    }
}

// A line ends at LF, or at a CR not followed by LF, so LF-only text counts its lines
// like CR LF text; an empty line is a CR or LF right after a line end.
inline void Letter::TrackLine(char16_t c) {
    AnalysisState& s = State;
    const char16_t p = s.PrevChar;
    if ((c == cc::kCR && (p == cc::kCR || p == cc::kLF)) || (c == cc::kLF && p == cc::kLF))
        ++s.EmptyLineCount;
    if (c == cc::kLF || (p == cc::kCR && c != cc::kLF)) CloseLine();
    if (c != cc::kCR && c != cc::kLF) ++s.LineCharCount;
}

inline void Letter::CloseLine() {
    AnalysisState& s = State;
    if (s.LineCharCount > s.LongestLineLen) {
        s.LongestLineLen = s.LineCharCount;
        s.LongestLineNo = s.LineCount;
    }
    s.LineCharCount = 0;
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

} // namespace telsom
