// Lower-casing: a character at a time, keeping the length, whatever the locale.

#include "platform/text/LowerCase.h"
#include "platform/text/Utf.h"

#include "support/DefaultLocale.h"
#include "support/IcuLowerCase.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace telsom {
namespace {

using test::DefaultLocaleTest;

struct LowerRow {
    const char* name;
    std::u16string text;
    std::u16string expected;
};
void PrintTo(const LowerRow& row, std::ostream* os) {
    *os << row.name;
}

class LowerCaseTest : public testing::TestWithParam<LowerRow> {};

TEST_P(LowerCaseTest, LowersAndKeepsTheLength) {
    const std::u16string got = LowerCase(GetParam().text);
    EXPECT_TRUE(got == GetParam().expected) << ToUtf8(got);
    EXPECT_EQ(got.size(), GetParam().text.size());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, LowerCaseTest,
    testing::Values(LowerRow{"Ascii", u"De KAT", u"de kat"},
                    LowerRow{"AccentedCapitals", u"ÉÉN", u"één"},
                    LowerRow{"AlreadyLower", u"één 12", u"één 12"},
                    LowerRow{"DottedCapitalIBecomesPlainI", u"\u0130s", u"is"},
                    LowerRow{"CapitalSharpSBecomesSharpS", u"\u1E9E", u"\u00DF"},
                    LowerRow{"GreekSigmaSimpleMapping", u"\u03A3\u0391\u03A3",
                             u"\u03C3\u03B1\u03C3"},
                    LowerRow{"SupplementaryLetterLowered", u"\U00010400x", u"\U00010428x"},
                    LowerRow{"UnpairedHighSurrogateUnchanged",
                             u"\xD800"
                             u"A",
                             u"\xD800"
                             u"a"},
                    LowerRow{"UnpairedLowSurrogateUnchanged", u"A\xDC00", u"a\xDC00"},
                    LowerRow{"Empty", u"", u""}),
    [](const auto& info) { return std::string(info.param.name); });

// Every character lowers as ICU's simple case mapping lowers it, through the ASCII
// fast path, the rest of the BMP and surrogate pairs alike; an unpaired surrogate
// stays as it is.
TEST(LowerCase, EveryCharacterLowersAsIcuMapsIt) {
    std::u16string text;
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        text.clear();
        if (c < 0x10000) {
            text.push_back(static_cast<char16_t>(c));
        } else {
            text.push_back(static_cast<char16_t>(0xD7C0 + (c >> 10)));
            text.push_back(static_cast<char16_t>(0xDC00 | (c & 0x3FF)));
        }
        ASSERT_EQ(LowerCase(text), test::IcuLowerCase(text)) << "U+" << std::hex << unsigned(c);
    }
}

// ICU takes its default locale from the environment; the lower-casing must not
// follow it.
TEST_F(DefaultLocaleTest, TurkishDefaultDoesNotChangeLowerI) {
    SetLocale("tr_TR");
    EXPECT_EQ(LowerCase(u"I"), u"i");
}

} // namespace
} // namespace telsom
