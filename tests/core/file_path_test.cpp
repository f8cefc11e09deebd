// File names: any bytes to UTF-16 and back.

#include "platform/system/FilePath.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace telsom {
namespace {

// A byte that is not part of valid UTF-8 is written as the lone surrogate 0xDC00 plus its value:
// 0xEF becomes 0xDCEF.
struct PathRow {
    const char* name;
    std::string bytes;
    std::u16string text;
};

class FilePathTest : public testing::TestWithParam<PathRow> {};

TEST_P(FilePathTest, DecodesAndRoundTrips) {
    EXPECT_EQ(FilePathText(GetParam().bytes), GetParam().text);
    // The way back must give the very same bytes, or the name would point to another file.
    EXPECT_EQ(FilePathBytes(GetParam().text), GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(
    Names, FilePathTest,
    testing::Values(PathRow{"Ascii", "/tmp/brief.txt", u"/tmp/brief.txt"},
                    PathRow{"Utf8", "caf\xC3\xA9 \xF0\x9F\x98\x80", u"caf\u00E9 \U0001F600"},
                    PathRow{"Latin1ByteIsEscaped", "na\xEFme", u"na\xDCEFme"},
                    PathRow{"LoneContinuationByte", "\x80", u"\xDC80"},
                    PathRow{"TruncatedSequenceThenAscii", "\xE2\x82x", u"\xDCE2\xDC82x"},
                    PathRow{"OverlongSlash", "\xC0\xAF", u"\xDCC0\xDCAF"},
                    PathRow{"EncodedSurrogateStaysBytes", "\xED\xA0\x80", u"\xDCED\xDCA0\xDC80"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FilePath, AnyBytesRoundTripAndOtherLoneSurrogatesBecomeReplacement) {
    // The fixed seed makes a failure repeatable.
    std::mt19937 random(7);
    // Zero is left out because a POSIX file name cannot hold it. The type is int because the
    // distribution is not defined for character types.
    std::uniform_int_distribution<int> byte(1, 255);
    for (int round = 0; round < 2000; ++round) {
        // Lengths run from 0 to 12, the empty name included.
        std::string bytes(static_cast<std::size_t>(round % 13), '\0');
        for (char& b : bytes)
            b = static_cast<char>(byte(random));
        ASSERT_EQ(FilePathBytes(FilePathText(bytes)), bytes);
    }
    // 0xDC7F lies just below 0xDC80, the lowest escape, so it stands for no byte. The literals are
    // split because b would be read as a hex digit.
    EXPECT_EQ(FilePathBytes(u"a\xD800"
                            u"b\xDC7F"),
              "a\xEF\xBF\xBD"
              "b\xEF\xBF\xBD");
}

} // namespace
} // namespace telsom
