#pragma once

// A word list's items as plain strings, for comparisons that show the difference.

#include "platform/text/Utf.h"
#include "words/WordList.h"

#include <cstddef>
#include <string>
#include <vector>

namespace telsom::test {

using Texts = std::vector<std::u16string>;

inline Texts Items(const WordList& list) {
    Texts out;
    out.reserve(list.ItemCount());
    for (std::size_t i = 0; i < list.ItemCount(); ++i)
        out.emplace_back(list.Item(i));
    return out;
}

// The same in UTF-8, for expectations written as narrow literals.
inline std::vector<std::string> Utf8Items(const WordList& list) {
    std::vector<std::string> out;
    out.reserve(list.ItemCount());
    for (std::size_t i = 0; i < list.ItemCount(); ++i)
        out.push_back(ToUtf8(list.Item(i)));
    return out;
}

} // namespace telsom::test
