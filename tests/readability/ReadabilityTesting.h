#pragma once

// What the readability tests share: a whole text through one analyser, and UTF-16
// text as UTF-8 for messages and comparisons.

#include "readability/ReadabilityAnalyser.h"

#include <unicode/unistr.h>

#include <string>
#include <string_view>

namespace telsom::readability::test {

inline Readability Analyse(std::u16string_view text) {
    ReadabilityAnalyser analyser;
    analyser.Feed(text);
    return analyser.Finish();
}

inline std::string Narrow(std::u16string_view text) {
    std::string out;
    icu::UnicodeString(false, text.data(), static_cast<int32_t>(text.size())).toUTF8String(out);
    return out;
}

} // namespace telsom::readability::test
