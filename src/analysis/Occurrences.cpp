#include "analysis/Occurrences.h"

#include "analysis/PasteRules.h"

#include "scan/CharClass.h"
#include "scan/ScanRules.h"

#include "platform/text/LowerCase.h"

#include <algorithm>
#include <limits>
#include <utility>
#include <vector>

namespace telsom {

namespace {

// A word or number buffer of the rules that remembers where the units that a
// finished item may begin or end with were read: a trim takes at most one unit off
// each end, so an item, a view into the buffer, begins at its first or second unit
// and ends at its last or last but one.
struct TrackedText {
    using value_type = char16_t;
    std::u16string text;
    std::uint64_t first = 0, second = 0, beforeLast = 0, last = 0;
    const std::uint64_t* now = nullptr;

    void push_back(char16_t c) {
        if (text.empty()) first = *now;
        if (text.size() == 1) second = *now;
        beforeLast = last;
        last = *now;
        text.push_back(c);
    }
    // The units, read one after another from `from` on, as push_back would take them.
    void Append(std::u16string_view units, std::uint64_t from) {
        const std::size_t had = text.size(), n = units.size();
        if (n == 0) return;
        if (had == 0) first = from;
        if (had + n >= 2 && had <= 1) second = from + (1 - had);
        beforeLast = n >= 2 ? from + n - 2 : last;
        last = from + n - 1;
        text.append(units);
    }
    void clear() { text.clear(); }
    bool empty() const { return text.empty(); }
    std::size_t size() const { return text.size(); }
    const char16_t* data() const { return text.data(); }
    bool Holds(std::u16string_view item) const {
        return item.data() >= text.data() && item.data() < text.data() + text.size();
    }
    // The offsets of the item's first unit and one past its last.
    std::pair<std::uint64_t, std::uint64_t> Span(std::u16string_view item) const {
        const auto from = static_cast<std::size_t>(item.data() - text.data());
        const std::size_t to = from + item.size();
        return {from == 0 ? first : second, (to == text.size() ? last : beforeLast) + 1};
    }
};

std::uint32_t Saturated(std::uint64_t n) {
    return static_cast<std::uint32_t>(
        std::min<std::uint64_t>(n, std::numeric_limits<std::uint32_t>::max()));
}

Occurrence MakeOccurrence(std::uint64_t begin, std::uint64_t end, std::uint64_t line,
                          std::uint64_t lineStart) {
    Occurrence o{};
    o.offset = begin;
    o.length = std::min<std::uint64_t>(end - begin, Occurrence::kLongItem);
    o.line = Saturated(line);
    o.column = Saturated(begin - lineStart + 1);
    return o;
}

} // namespace

// The fields of the scan's state that the word and number rules use, with buffers
// that track positions; the counts the rules keep are kept and ignored.
struct OccurrenceFinder::State {
    TrackedText WordBuf;
    TrackedText NumberBuf;
    std::int64_t WordLen = 0;
    std::int64_t LongestWordLen = 0;
    std::int64_t NumberCount = 0;
    std::int64_t BoundaryCount = 0;
    bool WordOpen = false;
    bool NumberOpen = false;

    std::u16string entry;
    OccurrenceFound found;
    std::uint64_t at = 0;  // offset of the character being analysed
    char16_t prevChar = 0; // PrevChar of the routines: the character before lastChar
    char16_t lastChar = cc::kCtrlZ;
    bool started = false;
    // The line of the character at `at`, and where it began. Lines start after an LF
    // and at a character after a CR that is no LF: the scan's line ends.
    std::uint64_t line = 1;
    std::uint64_t lineStart = 0;
    // The line where each buffer's first unit was read.
    std::uint64_t wordLine = 1, wordLineStart = 0;
    std::uint64_t numberLine = 1, numberLineStart = 0;

    // The rules' Out.
    void AddItem(std::u16string_view item) {
        if (item.size() != entry.size() || item.empty()) return;
        if (LowerCase(item) != entry) return;
        const bool word = WordBuf.Holds(item);
        const TrackedText& buf = word ? WordBuf : NumberBuf;
        const auto [begin, end] = buf.Span(item);
        // Every item lies on the line of its first unit: a CR, an LF and two control
        // characters in a row all end or drop what is pending.
        const std::uint64_t itemLine = word ? wordLine : numberLine;
        const std::uint64_t itemLineStart = word ? wordLineStart : numberLineStart;
        found(MakeOccurrence(begin, end, itemLine, itemLineStart));
    }
    void SetLongestWord(std::u16string_view) {}

    void Analyse(char16_t c, bool first) {
        if (prevLineEnds(c)) {
            ++line;
            lineStart = at;
        }
        const bool wordEmpty = WordBuf.empty(), numberEmpty = NumberBuf.empty();
        const char16_t p = prevChar;
        rules::CollectNumber(*this, *this, p, cc::Of(p), c, cc::Of(c));
        rules::CollectWord(*this, *this, p, cc::Of(p), c, cc::Of(c), first);
        if (wordEmpty && !WordBuf.empty()) wordLine = line, wordLineStart = lineStart;
        if (numberEmpty && !NumberBuf.empty()) numberLine = line, numberLineStart = lineStart;
        if (c == cc::kLF) {
            ++line;
            lineStart = at + 1;
        }
    }
    // A CR that no LF follows ended the line before c.
    bool prevLineEnds(char16_t c) const { return started && lastChar == cc::kCR && c != cc::kLF; }

    void Feed(std::u16string_view chars);
    // The letters from chars[from] on, taken as Analyse would take them when both the
    // character before and the number buffer allow it; returns where the run ends.
    std::size_t LetterRun(std::u16string_view chars, std::size_t from);
    // The buffers note their units' offsets from `at`.
    void Track() {
        WordBuf.now = &at;
        NumberBuf.now = &at;
    }
    // A piece's start: a line feed came just before `offset`, so nothing is pending
    // and the next character above the blank opens a word and a number.
    void StartAfterLineFeed(std::uint64_t offset) {
        Track();
        at = offset;
        started = true;
        lastChar = cc::kLF;
        line = 1;
        lineStart = offset;
    }
};

OccurrenceFinder::OccurrenceFinder(std::u16string_view entry, OccurrenceFound found,
                                   Workers workers, std::size_t minPiece)
    : s_(std::make_unique<State>()), workers_(workers),
      minPiece_(std::max<std::size_t>(minPiece, 1)) {
    s_->entry = LowerCase(entry);
    s_->found = std::move(found);
    s_->Track();
}

OccurrenceFinder::~OccurrenceFinder() = default;

namespace {

bool IsAsciiLetter(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

} // namespace

// Letters after a letter, the most of a text, do one thing each: they join the word
// being collected, if one is (a number opens but has nothing to finish, no line
// ends). Such a run is taken in one step.
std::size_t OccurrenceFinder::State::LetterRun(std::u16string_view chars, std::size_t from) {
    std::size_t to = from;
    while (to < chars.size() && IsAsciiLetter(chars[to]))
        ++to;
    const std::size_t n = to - from;
    if (n == 0) return from;
    NumberOpen = true;
    if (WordOpen) { // then the letter before is in the buffer, on this line
        WordBuf.Append(chars.substr(from, n), at);
        WordLen += static_cast<std::int64_t>(n);
    }
    prevChar = n >= 2 ? chars[to - 2] : lastChar;
    lastChar = chars[to - 1];
    at += n;
    return to;
}

// As Letter::StartText and NextChar: the first character opens a word and a number
// when it is above the blank and is its own predecessor.
void OccurrenceFinder::State::Feed(std::u16string_view chars) {
    for (std::size_t i = 0; i < chars.size(); ++i) {
        if (started && NumberBuf.empty() && IsAsciiLetter(lastChar) && IsAsciiLetter(chars[i])) {
            i = LetterRun(chars, i);
            if (i == chars.size()) break;
        }
        const char16_t c = chars[i];
        bool first = false;
        if (!started) {
            if (c > cc::kBlank) WordOpen = NumberOpen = true;
            lastChar = c;
            first = true;
        }
        prevChar = lastChar;
        Analyse(c, first);
        started = true;
        lastChar = c;
        ++at;
    }
}

void OccurrenceFinder::Feed(std::u16string_view chars) {
    if (!s_->started && !chars.empty()) {
        s_->Feed(chars.substr(0, 1));
        chars.remove_prefix(1);
    }
    if (workers_.Threads() > 1 && chars.size() >= 2 * minPiece_)
        FeedInPieces(chars);
    else
        s_->Feed(chars);
}

void OccurrenceFinder::FeedInPieces(std::u16string_view chars) {
    // Where the pieces start: the first piece start at or after each even cut.
    const std::size_t parts = std::min<std::size_t>(workers_.Threads(), chars.size() / minPiece_);
    std::vector<std::size_t> starts;
    for (std::size_t k = 0; k < parts; ++k) {
        std::size_t at = std::max<std::size_t>(Workers::Cut(chars.size(), parts, k), 1);
        if (!starts.empty()) at = std::max(at, starts.back() + 1);
        while (at < chars.size() && !(chars[at - 1] == cc::kLF && chars[at] > cc::kBlank))
            ++at;
        if (at >= chars.size()) break;
        starts.push_back(at);
    }
    if (starts.empty()) {
        s_->Feed(chars);
        return;
    }
    s_->Feed(chars.substr(0, starts.front()));

    const std::uint64_t base = s_->at - starts.front();
    std::vector<std::unique_ptr<State>> pieces(starts.size());
    std::vector<std::vector<Occurrence>> places(starts.size());
    workers_.Run(starts.size(), [&](std::size_t k) {
        auto piece = std::make_unique<State>();
        piece->entry = s_->entry;
        piece->found = [&list = places[k]](const Occurrence& o) { list.push_back(o); };
        piece->StartAfterLineFeed(base + starts[k]);
        const std::size_t end = k + 1 < starts.size() ? starts[k + 1] : chars.size();
        piece->Feed(chars.substr(starts[k], end - starts[k]));
        pieces[k] = std::move(piece);
    });

    // Each piece numbered its lines from 1; the lines before it come first.
    std::uint64_t linesBefore = s_->line - 1;
    for (std::size_t k = 0; k < pieces.size(); ++k) {
        for (Occurrence o : places[k]) {
            o.line = Saturated(o.line + linesBefore);
            s_->found(o);
        }
        if (k + 1 < pieces.size()) linesBefore += pieces[k]->line - 1;
    }
    // The last piece goes on with the text.
    OccurrenceFound found = std::move(s_->found);
    *s_ = std::move(*pieces.back());
    s_->found = std::move(found);
    s_->line += linesBefore;
    s_->wordLine += linesBefore;
    s_->numberLine += linesBefore;
    s_->Track();
}

// As Letter::FinishText. Its CR comes after the last character, with the routines'
// PrevChar (the character before the last) as its predecessor.
void OccurrenceFinder::Finish() {
    State& s = *s_;
    if (s.lastChar == cc::kLF) return;
    char16_t p = s.prevChar;
    if (!s.started) p = 0;
    rules::CollectNumber(s, s, p, cc::Of(p), cc::kCR, cc::Of(cc::kCR));
    rules::CollectWord(s, s, p, cc::Of(p), cc::kCR, cc::Of(cc::kCR), false);
}

std::uint64_t OccurrenceFinder::Offset() const {
    return s_->at;
}

std::uint64_t OccurrenceFinder::PendingFrom() const {
    std::uint64_t from = s_->at;
    if (!s_->WordBuf.empty()) from = std::min(from, s_->WordBuf.first);
    if (!s_->NumberBuf.empty()) from = std::min(from, s_->NumberBuf.first);
    return from;
}

void FindPastedOccurrences(std::u16string_view text, std::u16string_view entry,
                           const OccurrenceFound& found) {
    const std::u16string lowered = LowerCase(entry);
    paste::Cut(
        text,
        [&](std::size_t start, std::size_t length, std::int64_t line, std::size_t lineStart) {
            if (length != lowered.size() || LowerCase(text.substr(start, length)) != lowered)
                return;
            found(
                MakeOccurrence(start, start + length, static_cast<std::uint64_t>(line), lineStart));
        },
        [](std::size_t) {});
}

} // namespace telsom
