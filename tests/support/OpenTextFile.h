#pragma once

// What "Open Tekstbestand" does with the file of that name.

#include "letter/analysis/Letter.h"
#include "platform/Utf.h"

#include <string>

namespace telsom::test {

inline void OpenTextFile(Letter& l, const std::u16string& name) {
    l.ResetForNewFile();
    l.ClearListForScan();
    l.ScanFile(name);
}

// A path in UTF-8, as the file systems take it.
inline void OpenTextFile(Letter& l, const std::string& path) {
    OpenTextFile(l, FromUtf8(path));
}

} // namespace telsom::test
