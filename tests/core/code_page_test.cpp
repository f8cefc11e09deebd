// Code page 1252: the character of each byte.

#include "platform/text/CodePage1252.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace telsom {
namespace {

// One byte and the UTF-16 unit the table must give for it. The name becomes part of the test's
// name, so it must be unique and hold only letters, digits and underscores.
struct ByteRow {
    const char* name;
    unsigned char byte;
    char16_t expected;
};
// GoogleTest finds this by argument-dependent lookup; without it a failing row would be shown as
// raw bytes.
void PrintTo(const ByteRow& row, std::ostream* os) {
    *os << row.name;
}

class CodePageTest : public testing::TestWithParam<ByteRow> {};

TEST_P(CodePageTest, DecodesByte) {
    // Widened to unsigned so that a failure prints numbers: byte 0x80 must give 0x20AC.
    EXPECT_EQ(static_cast<unsigned>(CodePage1252()[GetParam().byte]),
              static_cast<unsigned>(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, CodePageTest,
    testing::Values(ByteRow{"NulStaysNul", 0x00, 0x0000},
                    ByteRow{"CtrlZIsAnOrdinaryCode", 0x1A, 0x001A},
                    ByteRow{"AsciiLetter", 0x41, u'A'}, ByteRow{"EuroSign", 0x80, 0x20AC},
                    ByteRow{"Undefined81IsC1Control", 0x81, 0x0081},
                    ByteRow{"Undefined8DIsC1Control", 0x8D, 0x008D},
                    ByteRow{"Undefined8FIsC1Control", 0x8F, 0x008F},
                    ByteRow{"Undefined90IsC1Control", 0x90, 0x0090},
                    ByteRow{"Undefined9DIsC1Control", 0x9D, 0x009D},
                    ByteRow{"Ellipsis", 0x85, 0x2026}, ByteRow{"SCaron", 0x8A, 0x0160},
                    ByteRow{"LeftDoubleQuote", 0x93, 0x201C},
                    ByteRow{"YDiaeresisAt9F", 0x9F, 0x0178}, ByteRow{"NoBreakSpace", 0xA0, 0x00A0},
                    ByteRow{"EAcute", 0xE9, 0x00E9}, ByteRow{"LastByteIsLatin1", 0xFF, 0x00FF}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CodePage, UpperHalfOutsideRow80To9FIsLatin1) {
    // The counter is wider than a byte because an unsigned char could never pass 0xFF and the loop
    // would not end.
    for (unsigned b = 0xA0; b <= 0xFF; ++b)
        EXPECT_EQ(static_cast<unsigned>(CodePage1252()[b]), b) << "byte " << b;
    // The codes 0x80 to 0x9F fall in neither loop; the rows above sample them.
    for (unsigned b = 0x00; b < 0x80; ++b)
        EXPECT_EQ(static_cast<unsigned>(CodePage1252()[b]), b) << "byte " << b;
}

} // namespace
} // namespace telsom
