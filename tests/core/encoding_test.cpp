// How a file's bytes become characters: the decoding table, the same through reads
// cut anywhere, and the code page 1252 reading on request.

#include "support/MemoryFileSystem.h"
#include "support/RoutineDrive.h"

#include "platform/text/TextDecoder.h"
#include "platform/text/TextFileReader.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace telsom {
namespace {

struct DecodeRow {
    const char* name;
    std::string bytes;
    std::u16string text;
};

// The scan's byte form of a text, up to what the scan cannot tell apart: the
// characters 0x80-0x9F and those above 0xFF all become the stand-in byte.
std::string ScanForm(std::u16string_view text) {
    std::string out;
    for (const char16_t u : text)
        out += static_cast<char>(u < 0x80 || (u >= 0xA0 && u <= 0xFF) ? u : kStandInByte);
    return out;
}

// Scan bytes up to the same: a code page 1252 byte 0x80-0x9F stays as it is there.
std::string Classes(std::string bytes) {
    for (char& b : bytes)
        if (static_cast<unsigned char>(b) >= 0x80 && static_cast<unsigned char>(b) < 0xA0)
            b = static_cast<char>(kStandInByte);
    return bytes;
}

// The file "/mem/a.txt" of fs read whole, in the scan's byte form.
std::string ReadScanBytes(test::MemoryFileSystem& fs, TextEncoding encoding = TextEncoding::Auto) {
    TextFileReader reader(fs, encoding);
    reader.Assign(u"/mem/a.txt");
    reader.Rewind();
    std::string scanned;
    for (auto block = reader.NextBytes(); !block.empty(); block = reader.NextBytes())
        scanned += block;
    return scanned;
}

class Decoding : public testing::TestWithParam<DecodeRow> {};

TEST_P(Decoding, GivesTheseCharactersHoweverTheReadsAreCut) {
    const DecodeRow& row = GetParam();
    // The tests' reference decoder agrees with the table; the reads must agree with both.
    EXPECT_EQ(test::TextOf(row.bytes), row.text);
    // Reads of 1, 2, 3, 5, 7 ... bytes in turn put every kind of cut into a sequence.
    for (std::size_t seed = 0; seed < 10; ++seed) {
        SCOPED_TRACE("pieces from " + std::to_string(seed));
        test::MemoryFileSystem fs;
        fs.PutInPieces("/mem/a.txt", row.bytes, seed);
        EXPECT_EQ(Classes(ReadScanBytes(fs)), ScanForm(row.text));
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Rows, Decoding,
    testing::Values(
        DecodeRow{"ASCII as it stands", "De kat\r\n", u"De kat\r\n"},
        DecodeRow{"code page 1252 letter alone", "caf\xE9 \xE9\xE9n", u"caf\u00E9 \u00E9\u00E9n"},
        DecodeRow{"two byte sequence is one character", "caf\xC3\xA9", u"caf\u00E9"},
        DecodeRow{"three byte sequence is one character", "\xE2\x82\xAC" "5", u"\u20AC" "5"},
        DecodeRow{"four byte sequence arrives as two units", "a\xF0\x9F\x98\x80z", u"a\U0001F600z"},
        DecodeRow{"highest code point", "\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
        DecodeRow{"UTF 8 mark is one character", "\xEF\xBB\xBFok", u"\uFEFFok"},
        DecodeRow{"overlong two byte forms are code page bytes", "\xC0\xAF\xC1\xBF",
                  u"\u00C0\u00AF\u00C1\u00BF"},
        DecodeRow{"overlong three byte form", "\xE0\x80\xAF", u"\u00E0\u20AC\u00AF"},
        DecodeRow{"overlong four byte form", "\xF0\x8F\xBF\xBF", u"\u00F0\u008F\u00BF\u00BF"},
        DecodeRow{"encoded surrogate", "\xED\xA0\x80", u"\u00ED\u00A0\u20AC"},
        DecodeRow{"above U 10FFFF", "\xF4\x90\x80\x80", u"\u00F4\u0090\u20AC\u20AC"},
        // With the rows above, each limit of the well-formed ranges from both sides:
        // the form just outside it (code page bytes), the one just inside (a character).
        DecodeRow{"C2 80 is U 0080", "\xC2\x80", u"\u0080"},
        DecodeRow{"E0 9F BF is overlong", "\xE0\x9F\xBF", u"\u00E0\u0178\u00BF"},
        DecodeRow{"E0 A0 80 is U 0800", "\xE0\xA0\x80", u"\u0800"},
        DecodeRow{"ED 9F BF is U D7FF", "\xED\x9F\xBF", u"\uD7FF"},
        DecodeRow{"F0 90 80 80 is U 10000", "\xF0\x90\x80\x80", u"\U00010000"},
        DecodeRow{"lone continuation bytes", "\x80x\xBF", u"\u20ACx\u00BF"},
        DecodeRow{"leads F5 to FF", "\xF5\xF8\xFE\xFF", u"\u00F5\u00F8\u00FE\u00FF"},
        DecodeRow{"sequence broken by ASCII", "\xC3x\xE2\x82y", u"\u00C3x\u00E2\u201Ay"},
        DecodeRow{"sequence cut by the end of the file", "k\xE2\x82", u"k\u00E2\u201A"},
        DecodeRow{"Ctrl Z ends the text", "ab\x1A" "cd", u"ab"},
        DecodeRow{"sequence cut by Ctrl Z", "a\xC3\x1A\xA9", u"a\u00C3"},
        DecodeRow{"UTF 16 LE with its mark", std::string("\xFF\xFE" "a\0\xE9\0\xAC\x20", 8),
                  u"\uFEFFa\u00E9\u20AC"},
        DecodeRow{"UTF 16 BE with its mark", std::string("\xFE\xFF\0a\0\xE9\x20\xAC", 8),
                  u"\uFEFFa\u00E9\u20AC"},
        DecodeRow{"UTF 16 surrogate pair as two units", std::string("\xFF\xFE\x3D\xD8\x00\xDE", 6),
                  u"\uFEFF\U0001F600"},
        DecodeRow{"UTF 16 odd last byte is U FFFD", std::string("\xFF\xFE" "a\0b", 5),
                  u"\uFEFFa\uFFFD"},
        DecodeRow{"UTF 16 LE Ctrl Z unit ends the text", std::string("\xFF\xFE" "a\0\x1A\0b\0", 8),
                  u"\uFEFFa"},
        DecodeRow{"UTF 16 BE Ctrl Z unit ends the text", std::string("\xFE\xFF\0a\0\x1A\0b", 8),
                  u"\uFEFFa"},
        DecodeRow{"UTF 16 byte 1A inside a unit does not end it",
                  std::string("\xFF\xFE\x1A\x20" "b\0", 6), u"\uFEFF\u201Ab"},
        DecodeRow{"one byte file", "\xFF", u"\u00FF"},
        DecodeRow{"empty file", "", u""}),
    [](const testing::TestParamInfo<DecodeRow>& info) {
        std::string name;
        for (const char* c = info.param.name; *c; ++c)
            name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name;
    });
// clang-format on

TEST(Decoding, CodePage1252ReadsEveryByteAsOneCharacter) {
    struct Row {
        std::string bytes;
        std::u16string text;
    };
    for (const Row& row :
         {Row{"\xEF\xBB\xBFok", u"\u00EF\u00BB\u00BFok"}, Row{"caf\xC3\xA9", u"caf\u00C3\u00A9"},
          Row{std::string("\xFF\xFE"
                          "a\0",
                          4),
              std::u16string(u"\u00FF\u00FEa\0", 4)},
          Row{"\x80\x81"
              "a\x1A"
              "b",
              u"\u20AC\u0081a"}}) {
        EXPECT_EQ(test::TextOf(row.bytes, TextEncoding::Windows1252), row.text);
        test::MemoryFileSystem fs;
        fs.PutInPieces("/mem/a.txt", row.bytes, 1);
        EXPECT_EQ(ReadScanBytes(fs, TextEncoding::Windows1252),
                  row.bytes.substr(0, row.bytes.find('\x1A'))); // the bytes as they are
    }
}

// A sequence cut by the reader's own block boundary, in a file larger than a block.
TEST(Decoding, SequenceAcrossTheReadersBlockBoundaryIsOneCharacter) {
    std::string bytes(TextFileReader::kBlockSize - 1, 'a');
    bytes += "\xF0\x9F\x98\x80"
             "\xC3\xA9";
    test::MemoryFileSystem fs;
    fs.Put("/mem/a.txt", bytes);
    EXPECT_EQ(ReadScanBytes(fs), std::string(TextFileReader::kBlockSize - 1, 'a') + "\x81\x81\xE9");
}

} // namespace
} // namespace telsom
