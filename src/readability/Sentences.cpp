#include "readability/Sentences.h"

namespace telsom::readability {

bool SentenceSplitter::StepPending(char32_t c, std::uint8_t bits, std::int64_t line,
                                   ReadabilityCounts& counts) {
    switch (state_) {
    case State::Pending:
        if (bits & kSpace) {
            // Between opening marks and the word: one blank in the text.
            if (lookCount_ > 0 && look_[lookCount_ - 1] != u' ') Look(u' ', line);
            return false;
        }
        if (IsLeadingApostrophe(c)) {
            Look(c, line);
            state_ = State::Apos;
            return false;
        }
        if (bits & kOpener) {
            Look(c, line);
            return false;
        }
        Resolve(!(bits & kLower), counts);
        return true;
    case State::Apos:
        if (c == u's' || c == u't' || c == u'n') {
            Look(c, line);
            state_ = State::AposLetter;
            return false;
        }
        Resolve(!(bits & kLower), counts);
        return true;
    case State::AposLetter:
        // "'s Morgens" starts a sentence; "'sommige" is a quoted lower-case word.
        Resolve(!(bits & kLetter), counts);
        return true;
    case State::Open:
    case State::Stop:
        break;
    }
    return true;
}

void SentenceSplitter::Look(char32_t c, std::int64_t line) {
    if (lookCount_ == 0) lookLine_ = line;
    // A longer run of opening marks keeps its first few in the sentence's text.
    if (lookCount_ < look_.size()) look_[lookCount_++] = c;
}

void SentenceSplitter::Resolve(bool ends, ReadabilityCounts& counts) {
    if (ends && words_ > 0) Close(counts);
    // Otherwise the sentence goes on over the white space that the wait passed.
    spacePending_ = !text_.empty();
    for (std::size_t i = 0; i < lookCount_; ++i)
        Text(look_[i], ClassOf(look_[i]), lookLine_);
    lookCount_ = 0;
    state_ = State::Open;
}

void SentenceSplitter::Close(ReadabilityCounts& counts) {
    counts.AddSentence(source_, startLine_, words_, text_);
    words_ = 0;
    text_.clear();
    spacePending_ = false;
    full_ = false;
}

void SentenceSplitter::EndParagraph(ReadabilityCounts& counts) {
    if (state_ >= State::Pending) Resolve(true, counts);
    state_ = State::Open;
    if (words_ > 0) {
        Close(counts);
    } else {
        text_.clear();
        spacePending_ = false;
        full_ = false;
    }
}

} // namespace telsom::readability
