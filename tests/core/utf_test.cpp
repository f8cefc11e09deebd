// UTF-8 to UTF-16 and back, whole and in pieces.

#include "platform/text/Utf.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace telsom {
namespace {

// Appending gives what converting and concatenating gives, for ASCII items (copied a
// byte a unit) and all others alike.
TEST(Utf8, AppendMatchesConversion) {
    const std::u16string items[] = {u"",
                                    u"kat",
                                    u"\u00E9\u00E9n",
                                    u"x\U0001F600",
                                    u"a\xD800"
                                    u"b",
                                    u"\xDC00"};
    std::string appended = "list:";
    std::string converted = "list:";
    for (const std::u16string& item : items) {
        AppendUtf8(appended, item);
        converted += ToUtf8(item);
    }
    EXPECT_EQ(appended, converted);
    EXPECT_EQ(ToUtf8(u"a\xD800"
                     u"b"),
              "a\xEF\xBF\xBD"
              "b"); // an unpaired surrogate: U+FFFD
}

// Long texts convert in pieces. Cut into pieces of a few units, every character,
// surrogate pair and broken sequence of these texts meets a cut somewhere: the
// result must be that of one whole conversion.
TEST(Utf8, PiecesConvertLikeTheWhole) {
    std::mt19937 random(7);
    const std::u16string units = u"aé\u20AC\xD83D\xDE00\xD800\xDC00";
    const std::string bytes = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\x80\xBF\xC3\xE2\x82\xF0\xFF";
    for (int round = 0; round < 2000; ++round) {
        std::u16string text;
        std::string utf8;
        const int length = static_cast<int>(random() % 24);
        for (int i = 0; i < length; ++i) {
            text += units[random() % units.size()];
            utf8 += bytes[random() % bytes.size()];
        }
        for (std::size_t piece = 4; piece <= 9; ++piece) {
            std::string out = "x";
            detail::AppendUtf8InPieces(out, text, piece);
            ASSERT_EQ(out, "x" + ToUtf8(text)) << "round " << round << ", piece " << piece;
            ASSERT_EQ(detail::FromUtf8InPieces(utf8, piece), FromUtf8(utf8))
                << "round " << round << ", piece " << piece;
        }
    }
    // A pair and a character cut apart would each have become U+FFFD.
    std::string out;
    detail::AppendUtf8InPieces(out, u"abc\xD83D\xDE00", 4);
    EXPECT_EQ(out, "abc\xF0\x9F\x98\x80");
    EXPECT_EQ(detail::FromUtf8InPieces("abc\xF0\x9F\x98\x80", 4), u"abc\xD83D\xDE00");
}

} // namespace
} // namespace telsom
