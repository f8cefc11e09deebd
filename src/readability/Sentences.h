#pragma once

#include "readability/Abbreviations.h"
#include "readability/Chars.h"
#include "readability/Readability.h"
#include "readability/Words.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace telsom::readability {

// Sentences, cut from the same stream of code points as the words.
//
// A sentence ends at a stop (. ! ? or the ellipsis character, or a run of them such as
// "?!" and "...") with any closing quotes and brackets after it, then white space, when
// the next word starts a sentence: after opening quotes, brackets, dashes and bullets
// comes anything but a lower-case letter, or 's, 't or 'n ("'s Morgens"). So a stop
// before a lower-case word never ends a sentence: an ellipsis before one, a full stop
// of an abbreviation outside the list, or a mistake ("Ja. nee.") all continue it.
// A single full stop does not end a sentence after a listed abbreviation or initials
// (Abbreviations.h), nor after a number that begins its line (a list: "2. Kies"). A
// stop with no white space after it is inside a word or number (12.30, 08.04.2026,
// 1.250,00, www.voorbeeld.nl, "d.w.z."), so it never ends one either. A colon or
// semicolon does not end a sentence.
// A paragraph end ends the sentence too, with or without a stop (a title is a
// sentence of its own); the analyser says where paragraphs end.
// A sentence has at least one word: stops before the first word ("1. Inleiding",
// "..."), and a paragraph without a word, count no sentence.
class SentenceSplitter final {
  public:
    SentenceSplitter() { text_.reserve(kSentenceTextMax + 2); }

    // Steps one code point, before the word tokenizer sees it (the word before a full
    // stop is still open then). line: where c stands. listNumber: c is a full stop
    // after a number that begins its line. A sentence that ends goes to counts.
    void Step(char32_t c, std::uint8_t bits, std::int64_t line, const WordTokenizer& words,
              bool listNumber, ReadabilityCounts& counts) {
        if (state_ >= State::Pending && !StepPending(c, bits, line, counts)) return;
        if (state_ == State::Stop) {
            if (bits & (kStop | kCloser)) {
                if (bits & kStop) blocked_ = false; // a run, not a single full stop
                Text(c, bits, line);
                return;
            }
            if (bits & kSpace) {
                state_ = blocked_ ? State::Open : State::Pending;
                Text(c, bits, line);
                return;
            }
            state_ = State::Open;
        }
        if (bits & kStop) {
            state_ = State::Stop;
            blocked_ = c == u'.' &&
                       (listNumber || (words.InWord() &&
                                       ClassifyWordBeforeStop(words.Word()) != StopAfter::Word));
        }
        Text(c, bits, line);
    }

    // The fast path for a run of letters (no surrogates) inside a word: the same as
    // stepping them one by one.
    bool IsOpen() const { return state_ == State::Open; }
    void AppendLetters(std::u16string_view letters, std::int64_t line) {
        if (full_) return;
        if (text_.empty() || spacePending_) {
            for (const char16_t c : letters)
                Text(c, kLetter, line);
            return;
        }
        const std::size_t room = kSentenceTextMax - text_.size();
        if (letters.size() > room) {
            text_.append(letters.substr(0, room));
            full_ = true;
            return;
        }
        text_.append(letters);
    }

    // The tokenizer ended a word; it belongs to the open sentence.
    void AddWord() { ++words_; }

    // A paragraph end comes: settles a look-ahead the end decides ("'s" then the end),
    // before the tokenizer hands over its last word.
    void BeforeParagraphEnd(ReadabilityCounts& counts) {
        if (state_ == State::AposLetter) Resolve(true, counts);
    }
    // Ends the open sentence, if it has a word, and the paragraph.
    void EndParagraph(ReadabilityCounts& counts);

    void SetSource(std::size_t source) { source_ = source; }

  private:
    // Open: inside a sentence or before one. Stop: after a stop and its closers.
    // Pending: white space after them; Apos: then an apostrophe; AposLetter: then s, t
    // or n. The pending states hold what they saw in look_ until the next word decides.
    enum class State : std::uint8_t { Open, Stop, Pending, Apos, AposLetter };

    // The white space collapses to one blank, added before the next visible character.
    void Text(char32_t c, std::uint8_t bits, std::int64_t line) {
        if (bits & kSpace) {
            spacePending_ = !text_.empty();
            return;
        }
        if (text_.empty()) startLine_ = line;
        if (full_) return;
        const bool blank = spacePending_;
        const std::size_t units = (c >= 0x10000 ? 2 : 1) + (blank ? 1 : 0);
        if (text_.size() + units > kSentenceTextMax) {
            full_ = true;
            return;
        }
        if (blank) text_.push_back(u' ');
        spacePending_ = false;
        if (c < 0x10000) {
            text_.push_back(static_cast<char16_t>(c));
        } else {
            text_.push_back(static_cast<char16_t>(0xD7C0 + (c >> 10)));
            text_.push_back(static_cast<char16_t>(0xDC00 | (c & 0x3FF)));
        }
    }

    // Returns true when c is to be stepped as in the open state (the wait is over).
    bool StepPending(char32_t c, std::uint8_t bits, std::int64_t line, ReadabilityCounts& counts);
    void Look(char32_t c, std::int64_t line);
    void Resolve(bool ends, ReadabilityCounts& counts);
    void Close(ReadabilityCounts& counts);

    State state_ = State::Open;
    bool blocked_ = false;
    bool spacePending_ = false;
    bool full_ = false;
    std::int64_t words_ = 0;
    std::int64_t startLine_ = 0;
    std::size_t source_ = 0;
    std::u16string text_;
    std::array<char32_t, 8> look_{};
    std::size_t lookCount_ = 0;
    std::int64_t lookLine_ = 0;
};

} // namespace telsom::readability
