/*
 * Cuts the text around an occurrence into a row of left context, word and right context. One core
 * works through a slice function, so a HeldText, a plain view and the sliding window of
 * ContextFinder share it. ContextFinder passes text to its OccurrenceFinder, queues what that
 * reports, and emits a row once enough text has followed. Offsets count from the start of the
 * whole text throughout.
 */
#include "analysis/Concordance.h"

#include <algorithm>

namespace telsom {

namespace {

void ShowOnOneLine(std::u16string& text) {
    for (char16_t& c : text)
        if (c < u' ' || c == u'\x7F') c = u' ';
}

} // namespace

void HeldText::Append(std::u16string_view chars) {
    const std::size_t start = bytes_.size();
    bytes_.resize(start + chars.size());
    for (std::size_t i = 0; i < chars.size(); ++i) {
        const char16_t c = chars[i];
        if (c > 0xFF) {
            // Appending keeps wide_ sorted by offset, which the binary search in Slice needs. The
            // zero byte holds the place, so that an index in bytes_ stays the character's offset.
            wide_.emplace_back(start + i, c);
            bytes_[start + i] = '\0';
        } else {
            bytes_[start + i] = static_cast<char>(c);
        }
    }
}

std::u16string HeldText::Slice(std::uint64_t from, std::uint64_t to) const {
    to = std::min<std::uint64_t>(to, bytes_.size());
    from = std::min(from, to);
    std::u16string out(static_cast<std::size_t>(to - from), u'\0');
    // Without the cast, a byte such as 0xEB would widen to 0xFFEB where char is signed.
    for (std::uint64_t i = from; i < to; ++i)
        out[i - from] = static_cast<unsigned char>(bytes_[i]);
    // Character 0 sorts before any stored one, so an entry exactly at from is found too.
    auto it =
        std::lower_bound(wide_.begin(), wide_.end(), std::pair<std::uint64_t, char16_t>{from, 0});
    for (; it != wide_.end() && it->first < to; ++it)
        out[it->first - from] = it->second;
    return out;
}

void HeldText::Clear() {
    bytes_.clear();
    bytes_.shrink_to_fit();
    wide_.clear();
    wide_.shrink_to_fit();
}

ContextRow ContextOf(const Occurrence& o, std::size_t width, std::uint64_t size,
                     const std::function<std::u16string(std::uint64_t, std::uint64_t)>& slice) {
    const std::uint64_t begin = o.offset;
    const std::uint64_t end = std::min<std::uint64_t>(begin + o.length, size);
    // The test keeps the unsigned subtraction from wrapping: offset 3 with width 10 gives the left
    // context [0, 3). The right one may reach past the text, so slice has to clamp its end.
    ContextRow row{o, slice(begin > width ? begin - width : 0, begin), slice(begin, end),
                   slice(end, end + width)};
    ShowOnOneLine(row.left);
    ShowOnOneLine(row.word);
    ShowOnOneLine(row.right);
    return row;
}

ContextRow ContextOf(const HeldText& text, const Occurrence& o, std::size_t width) {
    return ContextOf(o, width, text.Size(),
                     [&](std::uint64_t from, std::uint64_t to) { return text.Slice(from, to); });
}

ContextRow ContextOf(std::u16string_view text, const Occurrence& o, std::size_t width) {
    return ContextOf(o, width, text.size(), [&](std::uint64_t from, std::uint64_t to) {
        to = std::min<std::uint64_t>(to, text.size());
        return std::u16string(text.substr(from, to - from));
    });
}

// The callback holds this and fills pending_, which is declared before finder_ and so outlives it.
ContextFinder::ContextFinder(std::u16string_view entry, std::size_t width, RowFound found)
    : width_(width), found_(std::move(found)),
      finder_(std::make_unique<OccurrenceFinder>(
          entry, [this](const Occurrence& o) { pending_.push_back(o); })) {}

ContextFinder::~ContextFinder() = default;

void ContextFinder::Feed(std::u16string_view chars) {
    history_.append(chars);
    finder_->Feed(chars);
    Emit(false);
    // Keep what a context may still need: the width before the earliest occurrence or
    // item still pending. Cut only when that frees at least half, so that the text is
    // moved a bounded number of times.
    std::uint64_t keep = finder_->PendingFrom();
    if (!pending_.empty()) keep = std::min<std::uint64_t>(keep, pending_.front().offset);
    keep = keep > width_ ? keep - width_ : 0;
    const std::uint64_t drop = keep - base_;
    // With width 10, base_ 100 and the earliest need at 500, keep is 490 and drop 390: 700 held
    // characters are cut, 1000 are not yet.
    if (drop > 0 && drop >= history_.size() / 2) {
        history_.erase(0, static_cast<std::size_t>(drop));
        base_ = keep;
    }
}

void ContextFinder::Finish() {
    finder_->Finish();
    Emit(true);
}

void ContextFinder::Abandon() {
    Emit(true);
}

void ContextFinder::Emit(bool all) {
    const std::uint64_t end = base_ + history_.size();
    std::size_t done = 0;
    for (; done < pending_.size(); ++done) {
        const Occurrence& o = pending_[done];
        // An occurrence at 100 of length 5 with width 10 waits until end is 115. Stopping at the
        // first one that must wait keeps the rows in order; with all set, they go out with
        // whatever right context there is.
        if (!all && o.offset + o.length + width_ > end) break;
        found_(ContextOf(o, width_, end, [&](std::uint64_t from, std::uint64_t to) {
            // history_ starts at base_, so offsets are clamped to what is held and then shifted.
            from = std::max(from, base_);
            to = std::min(std::max(to, from), end);
            return history_.substr(static_cast<std::size_t>(from - base_),
                                   static_cast<std::size_t>(to - from));
        }));
        ++rows_;
    }
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(done));
}

} // namespace telsom
