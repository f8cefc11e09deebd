#pragma once

#include "readability/Chars.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace telsom::readability {

// The readability's words, cut from a stream of code points.
//
// A word is a run of letters (Chars.h: any script, accents and combining marks
// included). An apostrophe, a hyphen or a full stop between two letters stays inside
// it ("zo'n", "auto's", "e-mail", "d.w.z", "J.P"), so that an abbreviation or a row of
// initials is one word. An apostrophe before s, t or n that ends there starts the word
// ("'s", "'t", "'n", and "'s-Hertogenbosch"); before any other letter it is a quote.
// A run of letters and digits that holds a digit is a number, not a word ("A4", "H2O",
// "3e"); a hyphen after it separates ("A4-formaat" gives "formaat").
class WordTokenizer final {
  public:
    WordTokenizer() { word_.reserve(64); }

    // Inside a word or a number, or neither; for the sentence rule's look at the word
    // before a full stop, asked before the stop is stepped.
    bool InWord() const { return state_ == State::Word || state_ == State::AposLetter; }
    bool InNumber() const { return state_ == State::Number; }
    std::u16string_view Word() const { return word_; }

    // The fast path for a run of letters (no surrogates) inside a word: the same as
    // stepping them one by one.
    bool InLetters() const { return state_ == State::Word; }
    void AppendLetters(std::u16string_view letters) { word_.append(letters); }

    // Steps one code point; calls onWord(std::u16string_view) for each word it ends.
    template <typename OnWord> void Step(char32_t c, std::uint8_t bits, OnWord&& onWord) {
        switch (state_) {
        case State::Word:
            if (bits & kLetter) {
                Append(c);
            } else if (bits & kDigit) {
                state_ = State::Number;
            } else if (IsApostrophe(c) || IsHyphen(c) || c == u'.') {
                joiner_ = c;
                state_ = State::Joiner;
            } else {
                onWord(std::u16string_view(word_));
                state_ = State::None;
            }
            return;
        case State::Joiner:
            if (bits & kLetter) {
                Append(joiner_);
                Append(c);
                state_ = State::Word;
                return;
            }
            onWord(std::u16string_view(word_));
            state_ = State::None;
            break;
        case State::Apos:
            if (c == u's' || c == u't' || c == u'n') {
                word_.assign(1, u'\'');
                Append(c);
                state_ = State::AposLetter;
                return;
            }
            if (IsLeadingApostrophe(c)) return;
            state_ = State::None;
            break;
        case State::AposLetter:
            if (bits & kLetter) {
                // A quote before a word that starts with s, t or n.
                word_.erase(0, 1);
                Append(c);
                state_ = State::Word;
                return;
            }
            if (bits & kDigit) {
                state_ = State::Number;
                return;
            }
            if (IsHyphen(c)) {
                joiner_ = c;
                state_ = State::Joiner;
                return;
            }
            onWord(std::u16string_view(word_));
            state_ = State::None;
            break;
        case State::Number:
            if (bits & (kLetter | kDigit)) return;
            state_ = State::None;
            break;
        case State::None:
            break;
        }
        // Nothing open: c may start a word, a number or a leading apostrophe.
        if (bits & kLetter) {
            word_.clear();
            Append(c);
            state_ = State::Word;
        } else if (bits & kDigit) {
            state_ = State::Number;
        } else if (IsLeadingApostrophe(c)) {
            state_ = State::Apos;
        }
    }

    // The text (or a paragraph) ends: ends the open word.
    template <typename OnWord> void Flush(OnWord&& onWord) {
        if (state_ == State::Word || state_ == State::Joiner || state_ == State::AposLetter)
            onWord(std::u16string_view(word_));
        state_ = State::None;
    }

  private:
    enum class State : std::uint8_t { None, Word, Joiner, Apos, AposLetter, Number };

    void Append(char32_t c) {
        if (c < 0x10000) {
            word_.push_back(static_cast<char16_t>(c));
        } else {
            word_.push_back(static_cast<char16_t>(0xD7C0 + (c >> 10)));
            word_.push_back(static_cast<char16_t>(0xDC00 | (c & 0x3FF)));
        }
    }

    State state_ = State::None;
    char32_t joiner_ = 0;
    // Grows to the longest word once; cleared, never freed, between words.
    std::u16string word_;
};

} // namespace telsom::readability
