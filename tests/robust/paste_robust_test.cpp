// "Plak" on hostile clipboard text: very large text, unpaired surrogates, control
// characters and NULs all fold without a crash, and the views give the list back.

#include "RobustFixture.h"

#include "platform/system/Clipboard.h"

#include <random>

namespace telsom::test {
namespace {

// The views and their restore give back exactly the list a paste left.
void ExpectViewsRestoreTheList(Letter& l) {
    // This is an own copy taken before the first sort, so both restores are compared with the list
    // the paste left and not with the result of the first restore.
    const std::u16string list = l.ListText();
    l.SortByLength();
    l.RestoreList();
    // Compared inside EXPECT_TRUE so that a failure prints only the expression; EXPECT_EQ would
    // print both lists, which are very long for the random text.
    EXPECT_TRUE(l.ListText() == list);
    l.SortByCount();
    l.RestoreList();
    EXPECT_TRUE(l.ListText() == list);
}

TEST(LargePaste, FiftyMillionCharactersFoldIntoThreeEntries) {
    const std::u16string line = u"De kat, de hond.\r\n";
    constexpr std::int64_t kLines = 2'777'778; // 50 000 004 characters
    std::u16string text;
    // Reserving the whole size, about 100 MB at two bytes a unit, spares the repeated copying of a
    // growing string.
    text.reserve(line.size() * kLines);
    for (std::int64_t i = 0; i < kLines; ++i)
        text += line;
    MemoryClipboard clipboard;
    clipboard.SetText(text);

    Letter l;
    l.PasteWords(clipboard);
    // The text ends in CR LF, and that last line end opens no further line: the count equals
    // kLines, not kLines + 1.
    EXPECT_EQ(l.Labels()[LabelId::Label6], u"2777778 Regels (in Org.)");
    EXPECT_EQ(l.Labels()[LabelId::Label2], u"3 Unieke Woorden");
    // "De" and "de" fold into one entry, two per line: 2 x 2 777 778 = 5 555 556.
    EXPECT_EQ(Items(l.Words()), (Texts{u"de (5555556x)", u"hond (2777778x)", u"kat (2777778x)"}));
    EXPECT_EQ(l.State().LongestWordLen, 4);
    ExpectViewsRestoreTheList(l);
}

struct PasteRow {
    const char* behaviour;
    std::u16string text;
    std::int64_t lines;
    Texts list; // in any order: the place of unpaired surrogates in the order is ICU's
};

// GoogleTest prints a parameter through this operator when a row fails.
std::ostream& operator<<(std::ostream& os, const PasteRow& r) {
    return os << r.behaviour;
}

class HostilePaste : public testing::TestWithParam<PasteRow> {};

TEST_P(HostilePaste, FoldsWithoutACrash) {
    const PasteRow& row = GetParam();
    Letter l;
    // Passes the text itself instead of going through a clipboard, so NULs and unpaired surrogates
    // are handed over unit for unit.
    l.PasteWords(row.text);
    EXPECT_EQ(l.Labels()[LabelId::Label6], DecimalText(row.lines) + u" Regels (in Org.)");
    // The expected count is the length of the row's list, so a repeated piece must stand there
    // once, with its "(2x)" in the same string.
    EXPECT_EQ(l.Labels()[LabelId::Label2],
              DecimalText(static_cast<long long>(row.list.size())) + u" Unieke Woorden");
    Texts shown = Items(l.Words());
    Texts expected = row.list;
    std::sort(shown.begin(), shown.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(shown, expected);
    ExpectViewsRestoreTheList(l);
}

// Literals are split after \xD800 because a hex escape takes every hex digit that follows, and the
// b would become part of it. Texts with NULs give their length, since a string built from a bare
// pointer ends at the first NUL. In the line-end row the six lines are a, b, an empty one, c, an
// empty one and d: LF CR counts as two ends, CR LF as one.
INSTANTIATE_TEST_SUITE_P(
    Rows, HostilePaste,
    testing::Values(PasteRow{"unpaired high surrogate stays inside its piece",
                             u"a\xD800"
                             u"b c",
                             1,
                             {u"a\xD800"
                              u"b",
                              u"c"}},
                    PasteRow{"unpaired low surrogate first and high surrogate last",
                             u"\xDC00"
                             u"x y\xD800",
                             1,
                             {u"\xDC00"
                              u"x",
                              u"y\xD800"}},
                    PasteRow{"reversed pair is two unpaired surrogates",
                             u"\xDC00\xD800 \xDC00\xD800",
                             1,
                             {u"\xDC00\xD800 (2x)"}},
                    PasteRow{"surrogate pair lowered as one letter",
                             u"\U00010400 \U00010428",
                             1,
                             {u"\U00010428 (2x)"}},
                    PasteRow{"NUL inside a piece",
                             std::u16string(u"x\0y z X\0Y", 9),
                             1,
                             {std::u16string(u"x\0y (2x)", 8), u"z"}},
                    PasteRow{"only NULs are one piece",
                             std::u16string(3, u'\0'),
                             1,
                             {std::u16string(3, u'\0')}},
                    PasteRow{"control characters are piece characters",
                             u"\x01\x02 \x1A\x7F\x1B",
                             1,
                             {u"\x01\x02", u"\x1A\x7F\x1B"}},
                    PasteRow{"lone CRs, LF CR and CR LF all end lines",
                             u"a\rb\n\rc\r\n\rd",
                             6,
                             {u"a", u"b", u"c", u"d"}},
                    PasteRow{"separators and line ends only", u"\t.,\r\n()\r\n", 2, {}}),
    [](const testing::TestParamInfo<PasteRow>& info) {
        // Test names may hold only letters, digits and underscores and must differ within the
        // suite, so two behaviours must not become equal after the replacement.
        std::string name;
        for (const char* c = info.param.behaviour; *c; ++c)
            name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name;
    });

// Random 16-bit units: every piece and line is accounted for.
TEST(RandomPaste, RandomCodeUnitsFoldAndAddUp) {
    // The fixed seed gives the same text on every run, so a failure can be repeated.
    std::mt19937 random(2026);
    std::u16string text(1 << 20, u'\0');
    for (char16_t& c : text) {
        // The two lowest bits choose the range and the upper sixteen supply the unit, so the
        // choice does not skew the value. About a quarter of the units span all 16 bits,
        // surrogates included.
        const unsigned r = random();
        // Mostly low units so that separators, line ends and repeats occur.
        c = static_cast<char16_t>((r & 3) == 0 ? r >> 16 : (r >> 16) & 0x7F);
    }
    static constexpr std::u16string_view kSeparators = u" .,();:+=-?!<>[]/#'\t";
    // A separate count to hold against the paste. A line counts at its first unit, or at its line
    // end when empty, so a final line without an end still counts: "a\r\n\rb" gives 3.
    std::int64_t lines = 0, pieces = 0;
    bool inLine = false, inPiece = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c == u'\r' || c == u'\n') {
            if (!inLine) ++lines; // an empty line
            inLine = inPiece = false;
            if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
            continue;
        }
        if (!inLine) ++lines;
        inLine = true;
        const bool separator = kSeparators.find(c) != std::u16string_view::npos;
        // A piece counts where it starts, so "a, b" gives 2 and a line of separators gives none.
        if (!separator && !inPiece) ++pieces;
        inPiece = !separator;
    }

    Letter l;
    l.PasteWords(text);
    EXPECT_EQ(l.Labels()[LabelId::Label6], DecimalText(lines) + u" Regels (in Org.)");
    EXPECT_EQ(l.State().UniqueCount + l.State().DuplicateCount, pieces);
    EXPECT_EQ(static_cast<std::int64_t>(l.Words().ItemCount()), l.State().UniqueCount);
    std::int64_t listed = 0;
    for (std::size_t i = 0; i < l.State().WordTable.size(); ++i) {
        // Lower-casing an entry again must change nothing, which shows that the fold stored it in
        // lower case.
        EXPECT_EQ(IcuLowerCase(l.State().WordTable[i]), l.State().WordTable[i]);
        listed += l.State().WordCounts[i];
    }
    // The counts per entry must add up to the pieces counted above, so a piece dropped or counted
    // twice shows here.
    EXPECT_EQ(listed, pieces);
    ExpectViewsRestoreTheList(l);
}

} // namespace
} // namespace telsom::test
