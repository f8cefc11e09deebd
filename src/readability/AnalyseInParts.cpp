#include "readability/AnalyseInParts.h"

#include "readability/Chars.h"
#include "readability/ReadabilityAnalyser.h"

#include <thread>
#include <vector>

namespace telsom::readability {

namespace {

bool IsLineEnd(char16_t c) {
    return c == u'\n' || c == u'\r';
}

// The end of the line end at i (CR LF is one).
std::size_t AfterLineEnd(std::u16string_view text, std::size_t i) {
    if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') return i + 2;
    return i + 1;
}

std::int64_t CountLineEnds(std::u16string_view text) {
    std::int64_t ends = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'\n') {
            ++ends;
        } else if (text[i] == u'\r') {
            ++ends;
            if (i + 1 < text.size() && text[i + 1] == u'\n') ++i;
        }
    }
    return ends;
}

} // namespace

std::size_t NextPartStart(std::u16string_view text, std::size_t from) {
    const auto& classes = BmpClasses();
    // Step back to the start of the line holding from, so that its end is the first seen.
    std::size_t i = from;
    while (i > 0 && !IsLineEnd(text[i - 1]))
        --i;
    // A line that starts just after a CR is not a line if it starts with the LF of a CR LF.
    if (i > 0 && text[i - 1] == u'\r' && i < text.size() && text[i] == u'\n') ++i;
    while (i < text.size()) {
        // i starts a line: it is empty if only white space comes before its end.
        std::size_t j = i;
        while (j < text.size() && !IsLineEnd(text[j]) && (classes[text[j]] & kSpace))
            ++j;
        if (j < text.size() && IsLineEnd(text[j])) {
            const std::size_t next = AfterLineEnd(text, j);
            // The line before the empty one must end inside the part: i > 0.
            if (i > 0 && next >= from) return next;
            i = next;
            continue;
        }
        while (j < text.size() && !IsLineEnd(text[j]))
            ++j;
        if (j == text.size()) break;
        i = AfterLineEnd(text, j);
    }
    return text.size();
}

Readability AnalyseInParts(std::u16string_view text, unsigned parts, std::size_t source) {
    if (parts < 1) parts = 1;
    std::vector<std::u16string_view> pieces;
    std::size_t start = 0;
    for (unsigned k = 1; k < parts && start < text.size(); ++k) {
        const std::size_t end = NextPartStart(text, std::max(start + 1, text.size() * k / parts));
        if (end >= text.size()) break;
        pieces.push_back(text.substr(start, end - start));
        start = end;
    }
    pieces.push_back(text.substr(start));

    std::vector<Readability> results(pieces.size());
    std::vector<std::int64_t> lineEnds(pieces.size());
    {
        std::vector<std::jthread> threads;
        for (std::size_t k = 0; k < pieces.size(); ++k) {
            threads.emplace_back([&, k] {
                ReadabilityAnalyser analyser(source);
                analyser.Feed(pieces[k]);
                results[k] = analyser.Finish();
                lineEnds[k] = CountLineEnds(pieces[k]);
            });
        }
    }
    ReadabilityCounts all;
    std::int64_t linesBefore = 0;
    for (std::size_t k = 0; k < pieces.size(); ++k) {
        ReadabilityCounts& part = results[k].counts;
        for (LongSentence& s : part.longestSentences)
            s.line += linesBefore;
        all.Merge(part);
        linesBefore += lineEnds[k];
    }
    return Evaluate(std::move(all));
}

} // namespace telsom::readability
