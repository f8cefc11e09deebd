// The JSON output, written in pieces as it goes: exactly the document the JSON library
// writes for the same values, and never more than a piece and a row in memory.

#include "cli/Writer.h"

#include "analysis/Letter.h"
#include "support/OpenTextFile.h"
#include "support/TempFiles.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace telsom::cli {
namespace {

std::string ManyWords(int n) {
    std::string text;
    for (int i = 0; i < n; ++i) {
        std::string w;
        for (int k = i; k > 0 || w.empty(); k /= 26)
            w += static_cast<char>('a' + k % 26);
        text += (i % 7 == 0 ? "Ee" : "ee") + w + (i % 12 == 11 ? "\r\n" : " ");
    }
    return text;
}

struct JsonRow {
    const char* name;
    std::string text;
    View view;
};

class JsonWriterTest : public testing::TestWithParam<JsonRow> {};

TEST_P(JsonWriterTest, WritesTheLibrarysDocumentInPieces) {
    const test::TempFile file(GetParam().text);
    Letter l;
    test::OpenTextFile(l, file.Name());
    Options options;
    options.view = GetParam().view;
    std::vector<std::string> pieces;
    WriteJson(l.Result(), options, [&](std::string_view piece) { pieces.emplace_back(piece); });
    std::string whole;
    for (const std::string& piece : pieces) {
        EXPECT_LE(piece.size(), kPieceBytes + 1024); // a piece and the row that filled it
        whole += piece;
    }
    EXPECT_EQ(whole, nlohmann::ordered_json::parse(whole).dump(2) + '\n');
    if (whole.size() > 4 * kPieceBytes) {
        EXPECT_GE(pieces.size(), 4u);
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, JsonWriterTest,
                         testing::Values(JsonRow{"ManyWordsAndBothViews", ManyWords(40000),
                                                 View::Length},
                                         JsonRow{"CharactersToEscape",
                                                 "\"kat\" \\hond\\ caf\xE9 \x93"
                                                 "aap\x94 x\x01y\ttab\r\n",
                                                 View::Count},
                                         JsonRow{"EmptyText", "", View::Length},
                                         JsonRow{"NoViews", "de kat", View::None}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace telsom::cli
