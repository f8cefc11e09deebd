#include "ByteScanner.h"

#include "FinishRules.h"

#include "../../platform/Utf.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace telsom {

namespace {

// Classes by byte: the class of the character the byte decodes to.
constexpr std::array<std::uint16_t, 256> MakeByteClasses() {
    std::array<std::uint16_t, 256> t{};
    for (unsigned b = 0; b < 256; ++b)
        t[b] = (b >= 0x80 && b < 0xA0) ? cc::kAboveFF : cc::kTable[b];
    return t;
}

constexpr std::array<std::uint16_t, 256> kByteClass = MakeByteClasses();

// 0x80-0x9F decode to characters above 0xFF or to C1 controls; both have this class.
static_assert(cc::kTable[0x81] == cc::kAboveFF);

// The end of the run of ASCII letters starting at in[from], at most n. Sixteen bytes
// at a time where SSE2 is there: words are runs of letters, most of a text.
// Inlined: the call cost more than a short word's run.
[[gnu::always_inline]] inline std::size_t LetterRunEnd(const unsigned char* in, std::size_t from,
                                                       std::size_t n) {
    std::size_t end = from;
#if defined(__SSE2__)
    // (b | 0x20) in 'a'..'z', as a signed compare: + 0x1F takes 'a'..'z' to -128..-103.
    const __m128i caseBit = _mm_set1_epi8(0x20);
    const __m128i shift = _mm_set1_epi8(0x1F);
    const __m128i limit = _mm_set1_epi8(-102);
    while (end + 16 <= n) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + end));
        const __m128i moved = _mm_add_epi8(_mm_or_si128(bytes, caseBit), shift);
        const auto letters =
            static_cast<unsigned>(_mm_movemask_epi8(_mm_cmplt_epi8(moved, limit)));
        if (letters != 0xFFFF) return end + static_cast<std::size_t>(__builtin_ctz(~letters));
        end += 16;
    }
#endif
    while (end < n && (kByteClass[in[end]] & cc::Letter)) ++end;
    return end;
}

std::string Narrow(const std::u16string& text) {
    std::string out(text.size(), '\0');
    for (std::size_t i = 0; i < text.size(); ++i) out[i] = static_cast<char>(text[i]);
    return out;
}

} // namespace

ByteScanner::ByteScanner(AnalysisState& state, WordList& words, char16_t last)
    : s_(state), words_(words), prev_(last), before_(state.PrevChar), lineCount_(state.LineCount),
      emptyLines_(state.EmptyLineCount), lineChars_(state.LineCharCount),
      longestLen_(state.LongestLineLen), longestNo_(state.LongestLineNo),
      boundaries_(state.BoundaryCount), wordLen_(state.WordLen),
      longestWordLen_(state.LongestWordLen), numberCount_(state.NumberCount),
      wordOpen_(state.WordOpen), numberOpen_(state.NumberOpen), wordBuf_(Narrow(state.WordBuf)),
      numberBuf_(Narrow(state.NumberBuf)) {}

void ByteScanner::Store() {
    words_.Flush();
    AnalysisState& s = s_;
    std::uint64_t chars = 0, letters = 0, digits = 0, blanks = 0;
    for (unsigned b = 0; b < 256; ++b) {
        const std::uint64_t n = histogram_[b];
        const std::uint16_t cls = kByteClass[b];
        if (cls & cc::Counted) chars += n;
        if (cls & cc::Letter) letters += n;
        if (cls & cc::Digit) digits += n;
        if (cls & cc::Blank) blanks += n;
    }
    histogram_.fill(0);
    chars += runLetters_;
    letters += runLetters_;
    runLetters_ = 0;
    s.CharCount += static_cast<std::int64_t>(chars);
    s.LetterCount += static_cast<std::int64_t>(letters);
    s.DigitCount += static_cast<std::int64_t>(digits);
    s.BlankCount += static_cast<std::int64_t>(blanks);
    s.PrevChar = before_;
    s.LineCount = lineCount_;
    s.EmptyLineCount = emptyLines_;
    s.LineCharCount = lineChars_;
    s.LongestLineLen = longestLen_;
    s.LongestLineNo = longestNo_;
    s.BoundaryCount = boundaries_;
    s.WordLen = wordLen_;
    s.LongestWordLen = longestWordLen_;
    s.NumberCount = numberCount_;
    s.WordOpen = wordOpen_;
    s.NumberOpen = numberOpen_;
    s.WordBuf = FromLatin1(wordBuf_);
    s.NumberBuf = FromLatin1(numberBuf_);
}

void ByteScanner::FinishNumber() {
    std::string& n = numberBuf_;
    TrimNumber(n);
    words_.Add(n);
    ++numberCount_;
    numberOpen_ = false;
    n.clear();
}

inline void ByteScanner::Finished(std::string_view word, std::int64_t length, bool padded) {
    if (padded)
        words_.AddPadded(word);
    else
        words_.Add(word);
    wordOpen_ = false;
    if (length - 1 > longestWordLen_) {
        s_.LongestWord = FromLatin1(word);
        longestWordLen_ = length - 1;
    }
}

void ByteScanner::FinishWord() {
    std::string& w = wordBuf_;
    TrimWord(w, wordLen_);
    Finished(w, wordLen_);
    wordLen_ = 0;
    w.clear();
}

inline void ByteScanner::FinishRun(std::string_view run, bool padded) {
    // What FinishWord does to a word of letters only: trimming leaves it as it is,
    // unless it is a single letter, which is no word.
    if (run.size() == 1)
        Finished({}, 0);
    else
        Finished(run, static_cast<std::int64_t>(run.size()),
                 padded && run.size() <= WordFeeder::kPadded);
}

void ByteScanner::Scan(std::string_view bytes) {
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t n = bytes.size();
    const ByteDecodeTable& decode = CodePage1252();
    char16_t p = prev_;
    std::uint16_t pcls = cc::Of(p);

    for (std::size_t i = 0; i < n; ++i) {
        const unsigned b = in[i];
        const char16_t c = decode[b];
        const std::uint16_t cls = kByteClass[b];

        // Most words are a run of letters after a start character and before an end
        // character other than LF, with nothing pending: the word goes to the list
        // straight from the text, and the run and its end take one step.
        if ((cls & cc::Letter) && (pcls & cc::WordStart) && numberBuf_.empty() &&
            wordBuf_.empty() && wordLen_ == 0) {
            const std::size_t end = LetterRunEnd(in, i + 1, n);
            const unsigned e = end < n ? in[end] : 0u;
            if (end < n && (kByteClass[e] & cc::WordEnd) && e != cc::kLF) {
                const std::size_t run = end - i;
                ++histogram_[b];
                ++histogram_[e];
                runLetters_ += run - 1;
                numberOpen_ = true;
                ++boundaries_;
                lineChars_ += static_cast<std::int64_t>(run) + (e != cc::kCR);
                FinishRun(std::string_view(reinterpret_cast<const char*>(in + i), run),
                          i + WordFeeder::kPadded <= n);
                i = end;
                p = static_cast<char16_t>(e); // an end character is ASCII
                pcls = kByteClass[e];
                continue;
            }
        }

        // Inside a run of letters only the word grows: no start, end, number or line
        // event can happen there once a pending number is gone. The run goes into
        // the word in one piece.
        constexpr std::uint16_t kPlain = cc::Letter;
        if ((cls & kPlain) && (pcls & kPlain) && numberBuf_.empty()) {
            const std::size_t end = LetterRunEnd(in, i + 1, n);
            const std::size_t run = end - i;
            ++histogram_[b];
            runLetters_ += run - 1; // the others: letters, so counted characters too
            numberOpen_ = true;
            lineChars_ += static_cast<std::int64_t>(run);
            if (wordOpen_) {
                wordLen_ += static_cast<std::int64_t>(run);
                wordBuf_.append(reinterpret_cast<const char*>(in + i), run);
            }
            i = end - 1;
            p = static_cast<char16_t>(in[i]); // a letter decodes to itself
            pcls = kByteClass[in[i]];
            continue;
        }
        ++histogram_[b];

        if (c == cc::kLF) ++lineCount_;

        // Number collector.
        if (c > cc::kBlank && (p >= cc::kBlank || p == cc::kTab || p == cc::kLF)) numberOpen_ = true;
        if (numberOpen_) {
            if (cls & cc::Digit)
                numberBuf_.push_back(static_cast<char>(b));
            else if ((cls & cc::NumberSep) && (pcls & cc::Digit))
                numberBuf_.push_back(static_cast<char>(b));
        }
        if (p >= u'0' && (cls & cc::NumberEnd) && !numberBuf_.empty()) FinishNumber();

        // Word tokenizer.
        if ((pcls & cc::WordStart) || (p == u'}' && c >= 0x21)) {
            wordOpen_ = true;
            ++boundaries_;
        }
        if (wordOpen_ && (cls & cc::WordChar)) {
            ++wordLen_;
            wordBuf_.push_back(static_cast<char>(b)); // a word's bytes decode to themselves
        }
        if (p >= 0x21 && (cls & cc::WordEnd) && !wordBuf_.empty()) FinishWord();
        if ((p < cc::kBlank && c < cc::kBlank) || c == cc::kLF) {
            wordBuf_.clear();
            wordLen_ = 0;
        }

        // Line tracker.
        if ((c == cc::kCR && (p == cc::kCR || p == cc::kLF)) || (c == cc::kLF && p == cc::kLF))
            ++emptyLines_;
        if (c == cc::kLF || (p == cc::kCR && c != cc::kLF)) {
            if (lineChars_ > longestLen_) {
                longestLen_ = lineChars_;
                longestNo_ = lineCount_;
            }
            lineChars_ = 0;
        }
        if (c != cc::kCR && c != cc::kLF) ++lineChars_;

        p = c;
        pcls = cls;
    }
    if (n >= 2)
        before_ = decode[in[n - 2]];
    else if (n == 1)
        before_ = prev_;
    prev_ = p;
}

} // namespace telsom
