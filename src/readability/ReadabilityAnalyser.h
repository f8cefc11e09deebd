#pragma once

#include "readability/Readability.h"
#include "readability/Sentences.h"
#include "readability/Words.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace telsom::readability {

// Counts a text's sentences, paragraphs, words and syllables as it streams by.
//
// The text comes as UTF-16 in pieces of any size: a piece may end inside a surrogate
// pair, a CR LF or a word. A line ends at LF, CR LF or CR; line numbers start at 1.
// A paragraph ends at an empty line (one with nothing but white space), at
// EndParagraph (a document's own paragraph end) and at the text's end; it counts when
// it holds a word. An unpaired surrogate is a character of no class (neither letter
// nor white space).
//
// Use: Feed the pieces, call EndParagraph where a document's paragraph ends, then
// Finish. Finish makes the analyser ready for the next text.
class ReadabilityAnalyser final {
  public:
    // source: the text's number among several, kept with its longest sentences.
    explicit ReadabilityAnalyser(std::size_t source = 0);

    void Feed(std::u16string_view piece);
    void EndParagraph();
    Readability Finish();

  private:
    void Step(char32_t c, std::uint8_t bits);
    void OnWord(std::u16string_view word);
    void EndParagraphAfterFlush();

    std::size_t source_;
    ReadabilityCounts counts_;
    WordTokenizer words_;
    SentenceSplitter sentences_;
    std::int64_t line_ = 1;
    std::int64_t paragraphWords_ = 0;
    char16_t highSurrogate_ = 0;
    bool previousCr_ = false;
    bool lineBlank_ = true;         // the line so far holds only white space
    bool numberStartsLine_ = false; // the open number is the first thing on its line
};

} // namespace telsom::readability
