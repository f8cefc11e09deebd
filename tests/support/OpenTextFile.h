#pragma once

// What "Open Tekstbestand" does with the file of that name.

#include "analysis/OpenText.h"
#include "platform/text/Utf.h"

#include <string>

namespace telsom::test {

inline void OpenTextFile(Letter& l, const std::u16string& name,
                         TextEncoding encoding = TextEncoding::Auto) {
    OpenText(l, name, encoding, nullptr, OpenAs::Text);
}

// A path in UTF-8, as the file systems take it.
inline void OpenTextFile(Letter& l, const std::string& path,
                         TextEncoding encoding = TextEncoding::Auto) {
    OpenTextFile(l, FromUtf8(path), encoding);
}

} // namespace telsom::test
