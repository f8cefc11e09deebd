#include "scan/ByteScanner.h"

#include "scan/ScanRules.h"

#include "platform/text/CodePage1252.h"
#include "platform/text/TextDecoder.h"
#include "platform/text/Utf.h"

#include <algorithm>
#include <bit>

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

// 0x80-0x9F decode to characters above 0xFF or to C1 controls; both have this class,
// and so does the stand-in byte for every other such character.
constexpr bool AllInOneClass() {
    for (unsigned b = 0x80; b < 0xA0; ++b)
        if (cc::kTable[b] != cc::kAboveFF) return false;
    return kByteClass[kStandInByte] == cc::kAboveFF;
}
static_assert(AllInOneClass());

// What the fast paths take for granted of the class table.
constexpr bool Holds(bool (*test)(unsigned)) {
    for (unsigned b = 0; b < 256; ++b)
        if (!test(b)) return false;
    return true;
}
// The class of every ASCII letter:
constexpr std::uint16_t kLetterClass = cc::Counted | cc::AsciiLetter | cc::NumberEnd | cc::WordChar;
// A letter is a printable ASCII word character that finishes a pending number and
// does nothing else: it starts, ends, joins or closes nothing.
static_assert(Holds([](unsigned b) {
    const std::uint16_t c = kByteClass[b];
    if (!(c & cc::AsciiLetter)) return true;
    return b < 0x80 && b >= '0' && b != '}' && c == kLetterClass;
}));
// After a start character, a letter opens a number (the start characters are the
// tab, LF and printable characters).
static_assert(Holds([](unsigned b) {
    return !(kByteClass[b] & cc::WordStart) || b >= cc::kBlank || b == cc::kTab || b == cc::kLF;
}));
// An end character decodes to itself and is neither collected into a word nor
// a number after a letter.
static_assert(Holds([](unsigned b) {
    const std::uint16_t c = kByteClass[b];
    return !(c & cc::WordEnd) || (b < 0x80 && !(c & (cc::WordChar | cc::Digit)));
}));

// The end of the run of ASCII letters starting at from, at most n: the first clear
// bit of the letter mask from there (the mask's bits from n on are clear).
// Inlined: the call cost more than a short word's run.
[[gnu::always_inline]] inline std::size_t LetterRunEnd(const std::uint64_t* letters,
                                                       std::size_t from) {
    std::size_t w = from / 64;
    const std::uint64_t rest = ~letters[w] >> (from % 64);
    if (rest != 0) return from + static_cast<std::size_t>(std::countr_zero(rest));
    while (letters[++w] == ~std::uint64_t{0}) {
    }
    return 64 * w + static_cast<std::size_t>(std::countr_zero(~letters[w]));
}

// Whether byte at is a letter; at most n (MaskWords has room for it).
[[gnu::always_inline]] inline bool IsLetter(const std::uint64_t* letters, std::size_t at) {
    return (letters[at / 64] >> (at % 64)) & 1;
}

} // namespace

template <typename Words>
BasicByteScanner<Words>::BasicByteScanner(ScanState& state, Words& words, char16_t last)
    : s_(state), words_(words), f_{state.Counts(), state.Stream().template As<std::string>()},
      prev_(last), before_(state.PrevChar) {}

template <typename Words> void BasicByteScanner<Words>::Store() {
    words_.Flush();
    f_.CharCount += static_cast<std::int64_t>(counts_.chars);
    f_.LetterCount += static_cast<std::int64_t>(counts_.letters);
    f_.DigitCount += static_cast<std::int64_t>(counts_.digits);
    f_.BlankCount += static_cast<std::int64_t>(counts_.blanks);
    counts_ = {};
    f_.PrevChar = before_;
    s_.Counts() = f_;
    s_.Stream() = f_.template As<std::u16string>();
}

template <typename Words> inline void BasicByteScanner<Words>::Out::AddItem(std::string_view item) {
    BasicByteScanner& b = scanner;
    const auto at = reinterpret_cast<std::uintptr_t>(item.data());
    if (item.size() <= Words::kPadded && at >= reinterpret_cast<std::uintptr_t>(b.blockBegin_) &&
        at + Words::kPadded <= reinterpret_cast<std::uintptr_t>(b.blockEnd_))
        b.words_.AddPadded(item);
    else
        b.words_.Add(item);
}

template <typename Words> void BasicByteScanner<Words>::Out::SetLongestWord(std::string_view word) {
    scanner.f_.LongestWord = FromLatin1(word);
}

template <typename Words>
inline void BasicByteScanner<Words>::Step(Out& out, char16_t p, std::uint16_t pcls, char16_t c,
                                          std::uint16_t cls) {
    rules::CountLineFeed(f_, c);
    rules::CollectNumber(f_, out, p, pcls, c, cls);
    rules::CollectWord(f_, out, p, pcls, c, cls, false);
    rules::TrackLine(f_, p, c);
}

// Most words are a run of letters after a start character and before an end
// character, with nothing pending: the word goes to the list straight from the text,
// and the run and its end take one step. Such words mostly follow one another, apart
// by their end character alone, or with a blank or an LF after it (which go through
// the rules, with the character known): the next one is taken in the same call while
// nothing is pending, which a blank or LF leaves so. A run that a word character or
// the block's end follows opens its word in one step.
template <typename Words>
inline bool BasicByteScanner<Words>::TakeWholeWords(const unsigned char* in, std::size_t& i,
                                                    std::size_t n, char16_t& p,
                                                    std::uint16_t& pcls) {
    if (!(pcls & cc::WordStart) || !f_.NumberBuf.empty() || !f_.WordBuf.empty() || f_.WordLen != 0)
        return false;
    const std::uint64_t* letters = letters_.data();
    Out out{*this};
    for (std::size_t at = i;;) {
        const std::size_t end = LetterRunEnd(letters, at + 1);
        const unsigned e = end < n ? in[end] : 0;
        const std::size_t run = end - at;
        f_.NumberOpen = true;
        ++f_.BoundaryCount;
        f_.WordLen = static_cast<std::int64_t>(run);
        if (end >= n || !(kByteClass[e] & cc::WordEnd)) {
            // The word goes on after the run, or past the block: the run opens it.
            f_.WordOpen = true;
            f_.WordBuf.assign(reinterpret_cast<const char*>(in + at), run);
            f_.LineCharCount += static_cast<std::int64_t>(run);
            i = end - 1;
            p = static_cast<char16_t>(in[i]); // a letter decodes to itself
            pcls = kByteClass[in[i]];
            return true;
        }
        f_.LineCharCount += static_cast<std::int64_t>(run) + (e != cc::kCR && e != cc::kLF);
        rules::FinishWord<true>(f_, out,
                                std::string_view(reinterpret_cast<const char*>(in + at), run));
        if (e == cc::kLF) // the word is finished: what else the LF does
            Step(out, in[end - 1], kLetterClass, cc::kLF, kByteClass[cc::kLF]);
        i = end;
        p = static_cast<char16_t>(e); // an end character decodes to itself
        pcls = kByteClass[e];
        std::size_t next = end + 1;
        if (next >= n) break;
        char16_t c = 0; // the blank or LF after the end character, if any
        if (e == cc::kCR) {
            if (in[next] != cc::kLF) break;
            c = cc::kLF;
            Step(out, cc::kCR, kByteClass[cc::kCR], cc::kLF, kByteClass[cc::kLF]);
        } else if (in[next] == cc::kBlank) {
            c = cc::kBlank;
            Step(out, p, pcls, cc::kBlank, kByteClass[cc::kBlank]);
        }
        if (c != 0) {
            i = next++;
            p = c;
            pcls = kByteClass[c];
        }
        if (!(pcls & cc::WordStart) || !IsLetter(letters, next)) break;
        at = next;
    }
    return true;
}

// Inside a run of letters only the word grows: no start, end, number or line event
// can happen there once a pending number is gone. The run goes into the word in one
// piece.
template <typename Words>
inline bool BasicByteScanner<Words>::TakeLetterRun(const unsigned char* in, std::size_t& i,
                                                   char16_t& p, std::uint16_t& pcls) {
    if (!(pcls & cc::AsciiLetter) || !f_.NumberBuf.empty()) return false;
    const std::size_t end = LetterRunEnd(letters_.data(), i + 1);
    const std::size_t run = end - i;
    f_.NumberOpen = true;
    f_.LineCharCount += static_cast<std::int64_t>(run);
    if (f_.WordOpen) {
        f_.WordLen += static_cast<std::int64_t>(run);
        f_.WordBuf.append(reinterpret_cast<const char*>(in + i), run);
    }
    i = end - 1;
    p = static_cast<char16_t>(in[i]); // a letter decodes to itself
    pcls = kByteClass[in[i]];
    return true;
}

template <typename Words> void BasicByteScanner<Words>::Scan(std::string_view bytes) {
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t n = bytes.size();
    blockBegin_ = bytes.data();
    blockEnd_ = bytes.data() + n;
    const ByteDecodeTable& decode = CodePage1252();
    char16_t p = prev_;
    std::uint16_t pcls = cc::Of(p);
    Out out{*this};
    letters_.resize(MaskWords(n));
    ClassifyBytes(in, n, letters_.data(), counts_);

    for (std::size_t i = 0; i < n; ++i) {
        const unsigned b = in[i];
        const std::uint16_t cls = kByteClass[b];
        if ((cls & cc::AsciiLetter) &&
            (TakeWholeWords(in, i, n, p, pcls) || TakeLetterRun(in, i, p, pcls)))
            continue;

        const char16_t c = decode[b];
        Step(out, p, pcls, c, cls);
        p = c;
        pcls = cls;
    }
    if (n >= 2)
        before_ = decode[in[n - 2]];
    else if (n == 1)
        before_ = prev_;
    prev_ = p;
}

template class BasicByteScanner<WordFeeder>;
template class BasicByteScanner<ChunkWords>;

} // namespace telsom
