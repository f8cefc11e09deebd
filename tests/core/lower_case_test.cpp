// Lower-casing: a character at a time, keeping the length, whatever the locale.

#include "platform/LowerCase.h"
#include "platform/Utf.h"

#include "support/DefaultLocale.h"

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

// ICU takes its default locale from the environment; the lower-casing must not
// follow it.
TEST_F(DefaultLocaleTest, TurkishDefaultDoesNotChangeLowerI) {
    SetLocale("tr_TR");
    EXPECT_EQ(LowerCase(u"I"), u"i");
}

} // namespace
} // namespace telsom
