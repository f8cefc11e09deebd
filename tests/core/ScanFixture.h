#pragma once

// Helpers shared by the scan tests: byte texts written to temporary files and
// scanned, the same texts driven through the per-character routines to see the raw
// items before the fold, and row names.

#include "support/ListItems.h"
#include "support/MemoryFileSystem.h"
#include "support/OpenTextFile.h"
#include "support/RoutineDrive.h"
#include "support/StateText.h"
#include "support/SummaryTexts.h"
#include "support/TempFiles.h"

#include "analysis/Letter.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>
#include <vector>

namespace telsom::test {

// A byte text with control characters and bytes from 0x7F up escaped, for messages.
inline std::string Escape(std::string_view bytes) {
    static const char* const kHex = "0123456789ABCDEF";
    std::string out;
    for (const char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        if (b == '\r')
            out += "\\r";
        else if (b == '\n')
            out += "\\n";
        else if (b == '\t')
            out += "\\t";
        else if (b < 0x20 || b >= 0x7F) {
            out += "\\x";
            out += kHex[b >> 4];
            out += kHex[b & 15];
        } else
            out += static_cast<char>(b);
    }
    return out;
}

// A row description turned into a test name: letters and digits kept, the rest
// squeezed to single underscores.
inline std::string RowName(std::string_view description) {
    std::string out;
    for (const char ch : description) {
        const auto b = static_cast<unsigned char>(ch);
        if (std::isalnum(b))
            out += ch;
        else if (!out.empty() && out.back() != '_')
            out += '_';
    }
    while (!out.empty() && out.back() == '_')
        out.pop_back();
    return out;
}

// What "Open Tekstbestand" does with a file holding these bytes.
inline void ScanText(Letter& l, std::string_view bytes) {
    const TempFile file(bytes);
    OpenTextFile(l, file.Name());
}

// Runs the per-character routines over the text the way the scan does, without the
// fold, so the raw list keeps its reading order.
inline void DriveText(Letter& l, std::string_view bytes) {
    DriveRoutines(l, TextOf(bytes));
}

// The items the analysers append for this text, in order, before the fold.
inline std::vector<std::u16string> RawItems(std::string_view bytes) {
    Letter l;
    DriveText(l, bytes);
    return Items(l.Words());
}

// The scan reads files through its own loop; it must leave exactly the state and the
// list that the per-character routines give for the same text.
inline void ExpectScanMatchesRoutines(std::string_view bytes) {
    Letter driven;
    DriveText(driven, bytes);
    driven.BuildWordList();
    Letter scanned;
    ScanText(scanned, bytes);
    EXPECT_EQ(StateText(scanned.State()), StateText(driven.State()))
        << "scan and routines differ on \"" << Escape(bytes) << '"';
    EXPECT_EQ(Items(scanned.Words()), Items(driven.Words()))
        << "scan and routines differ on \"" << Escape(bytes) << '"';
}

} // namespace telsom::test
