/*
 * Turns UTF-16 units into code points with their class bits and drives the word and sentence
 * trackers with them. Feed joins surrogates and passes characters to Step, which also follows
 * lines and empty lines; finished words come back through OnWord, which updates the counts and the
 * open sentence. What is still open between two pieces lives in the members, so pieces must come
 * in text order, with Finish last.
 */
#include "readability/ReadabilityAnalyser.h"

#include "readability/Chars.h"
#include "readability/Syllables.h"

#include <utility>

namespace telsom::readability {

namespace {
constexpr char32_t kReplacement = 0xFFFD;
constexpr bool IsHigh(char16_t u) {
    return u >= 0xD800 && u <= 0xDBFF;
}
constexpr bool IsLow(char16_t u) {
    return u >= 0xDC00 && u <= 0xDFFF;
}
} // namespace

ReadabilityAnalyser::ReadabilityAnalyser(std::size_t source) : source_(source) {
    sentences_.SetSource(source);
}

void ReadabilityAnalyser::Feed(std::u16string_view piece) {
    const auto& classes = BmpClasses();
    const std::size_t size = piece.size();
    for (std::size_t i = 0; i < size; ++i) {
        const char16_t u = piece[i];
        // Most of a text is letters inside words: take a run of them at once.
        if (words_.InLetters() && sentences_.IsOpen() && highSurrogate_ == 0 &&
            (classes[u] & kLetter)) {
            // Step can be skipped for this run: a letter neither ends a line nor changes
            // lineBlank_ or previousCr_, which the word's earlier letters have already cleared.
            // Surrogates have no letter bit, so they end the run.
            std::size_t end = i + 1;
            while (end < size && (classes[piece[end]] & kLetter))
                ++end;
            const std::u16string_view run = piece.substr(i, end - i);
            words_.AppendLetters(run);
            sentences_.AppendLetters(run, line_);
            i = end - 1;
            continue;
        }
        if (highSurrogate_ != 0) {
            const char16_t high = std::exchange(highSurrogate_, 0);
            if (IsLow(u)) {
                const char32_t c = 0x10000 + ((char32_t{high} - 0xD800) << 10) + (u - 0xDC00);
                Step(c, ClassOf(c));
                continue;
            }
            // The high surrogate had no partner. It is stepped alone, and u is then handled as
            // usual, since it may itself be a high surrogate.
            Step(kReplacement, 0);
        }
        if (IsHigh(u)) {
            highSurrogate_ = u;
            continue;
        }
        Step(u, classes[u]);
    }
}

void ReadabilityAnalyser::Step(char32_t c, std::uint8_t bits) {
    // Counted again, this LF would raise line_ twice and pass for an empty line, ending the
    // paragraph.
    if (c == u'\n' && previousCr_) {
        previousCr_ = false; // the LF of a CR LF: the line ended at the CR
        return;
    }
    bool listNumber = false;
    if (c == u'.') {
        listNumber = words_.InNumber() && numberStartsLine_;
    } else if ((bits & kDigit) && !words_.InNumber()) {
        // Noted at the first digit, because that digit clears lineBlank_ before the full stop of
        // "1." arrives.
        numberStartsLine_ = lineBlank_;
    }
    // The sentences go first, so they see words_ as it was before c; words_.Step may then report a
    // word.
    sentences_.Step(c, bits, line_, words_, listNumber, counts_);
    words_.Step(c, bits, [this](std::u16string_view word) { OnWord(word); });
    if (c == u'\n' || c == u'\r') {
        // The line that ends held nothing: an empty line ends the paragraph. Its first
        // line end has ended any open word already.
        if (lineBlank_) EndParagraphAfterFlush();
        ++line_;
        lineBlank_ = true;
        previousCr_ = c == u'\r';
        return;
    }
    previousCr_ = false;
    if (!(bits & kSpace)) lineBlank_ = false;
}

void ReadabilityAnalyser::OnWord(std::u16string_view word) {
    ++counts_.words;
    counts_.syllables += CountSyllables(word);
    ++paragraphWords_;
    sentences_.AddWord();
}

void ReadabilityAnalyser::EndParagraphAfterFlush() {
    sentences_.EndParagraph(counts_);
    if (paragraphWords_ > 0) ++counts_.paragraphs;
    paragraphWords_ = 0;
}

void ReadabilityAnalyser::EndParagraph() {
    sentences_.BeforeParagraphEnd(counts_);
    // Flushing may still call OnWord, so it must precede the paragraph's check of paragraphWords_,
    // or the last word would count for the next paragraph.
    words_.Flush([this](std::u16string_view word) { OnWord(word); });
    EndParagraphAfterFlush();
}

Readability ReadabilityAnalyser::Finish() {
    if (highSurrogate_ != 0) {
        highSurrogate_ = 0;
        Step(kReplacement, 0);
    }
    EndParagraph();
    // This moves counts_ out, so the object must be reset before another text is fed.
    Readability result = Evaluate(std::move(counts_));
    *this = ReadabilityAnalyser(source_);
    return result;
}

} // namespace telsom::readability
