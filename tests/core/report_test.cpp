// The copied list text and the summary report.

#include "analysis/Letter.h"
#include "platform/text/Utf.h"
#include "support/LetterTesting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

namespace telsom {
namespace {

// Checks the two texts a Letter hands out: ListText, which ends each item with CR LF, and
// BuildReport, which puts CR LF only between lines. The list tests add words through LetterTesting
// and read the text, either at once or after each change of view. The report tests pass in a set
// of labels and compare the returned text, the copy BuildReport leaves in State().ReportText, or
// both.
std::string Join(const std::vector<std::string>& lines) {
    std::string text;
    // The break goes before each line but the first: "a" and "b" give "a\r\nb", with nothing after
    // the last line.
    for (std::size_t i = 0; i < lines.size(); ++i)
        text += (i ? "\r\n" : "") + lines[i];
    return text;
}

// --- List text -----------------------------------------------------------------------

struct ListRow {
    // Becomes part of the GoogleTest test name, so it must be unique among the rows and hold only
    // letters, digits and underscores.
    const char* name;
    std::vector<std::u16string> items;
    std::u16string text;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of ListRow.
void PrintTo(const ListRow& row, std::ostream* os) {
    *os << row.name;
}

class ListTextTest : public testing::TestWithParam<ListRow> {};

TEST_P(ListTextTest, EveryItemFollowedByCrLf) {
    Letter letter;
    // The items go in as finished text with no BuildWordList, so "de (3x)" must come out
    // unchanged.
    for (const auto& item : GetParam().items)
        LetterTesting::Words(letter).Add(item);
    EXPECT_EQ(ToUtf8(letter.ListText()), ToUtf8(GetParam().text));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, ListTextTest,
    testing::Values(ListRow{"EmptyListGivesEmptyText", {}, u""},
                    ListRow{"LastItemEndsInCrLfToo", {u"de (3x)", u"kat"}, u"de (3x)\r\nkat\r\n"},
                    ListRow{"CountEntriesKeepTheirLeadingBlanks",
                            {u"   3: de", u" 100: het"},
                            u"   3: de\r\n 100: het\r\n"},
                    ListRow{"AccentsAsTheyStand", {u"één"}, u"één\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ListText, FollowsTheViewShown) {
    Letter letter;
    // "De" and the two "de" fold into "de (3x)", while "hond", found once, gets no count.
    for (const char16_t* w : {u"De", u"de", u"de", u"kat", u"kat", u"hond"})
        LetterTesting::Words(letter).Add(w);
    letter.BuildWordList();
    EXPECT_EQ(letter.ListText(), u"de (3x)\r\nhond\r\nkat (2x)\r\n");
    letter.SortByCount();
    // Repeated words come first, lowest count first, with the number padded to four places; "hond"
    // follows without one.
    EXPECT_EQ(letter.ListText(), u"   2: kat\r\n   3: de\r\nhond\r\n");
    letter.RestoreList();
    letter.SortByLength();
    // Longest first, 4, 3 and 2 letters, and without counts.
    EXPECT_EQ(letter.ListText(), u"hond\r\nkat\r\nde\r\n");
}

// --- Summary report ------------------------------------------------------------------

TEST(Report, BeforeAnyScanCopiesTheDesignCaptions) {
    Letter letter;
    const std::string expected = Join({
        "Samenvatting Tekstanalyse:",
        "Bestand: ",
        "Samenvatting:",
        "Tekens (+Spc/Tabs)",
        "Tekens (-Spc/Tabs)",
        "Letters",
        "Cijfers",
        "Regels",
        "Tekst Regels",
        "Lege Regels",
        "Tekens in langste Regel",
        "Woorden of Getallen",
        "Unieke Woorden",
        "Dubbele Woorden",
        "Getallen / Datums etc.",
        "Letters in Langste Woord",
        "Langste Woord ",
        "Div. Tekens of Combinaties",
    });
    EXPECT_EQ(ToUtf8(letter.BuildReport(letter.Labels())), expected);
    EXPECT_EQ(ToUtf8(letter.State().ReportText), expected); // what Copy Info copies
}

TEST(Report, WorkedExampleFromTheLabelsAsTheyStand) {
    // The pairs stand in report order, which is not the order of the label numbers, so a vector
    // keeps them.
    const std::vector<std::pair<LabelId, std::string>> shown = {
        {LabelId::Label10, "Bestand: ...C:\\Teksten\\brief.txt"},
        {LabelId::Label5, "Samenvatting:"},
        {LabelId::Label0, "812 Tekens (+ Spc/Tabs)"},
        {LabelId::Label1, "681 Tekens (- Spc/Tabs)"},
        {LabelId::Label8, "642 Letters"},
        {LabelId::Label4, "14 Cijfers"},
        {LabelId::Label6, "18 Regels"},
        {LabelId::Label3, "15 Tekst Regels"},
        {LabelId::Label13, "3 Lege Regels"},
        {LabelId::Label12, "71 Tekens in 1e lange Regel: 9"},
        {LabelId::Label2, "135 Woorden of Getallen"},
        {LabelId::Label15, "93 Unieke Woorden"},
        {LabelId::Label18, "38 Dubbele Woorden"},
        {LabelId::Label20, "4 Getallen / Datums etc."},
        {LabelId::Label7, "12 Letters in 1e lange Woord ="},
        {LabelId::Label11, "tekstanalyse "},
        {LabelId::Label17, "25 Div.Tekens of Combinaties"},
    };
    SummaryLabels labels;
    std::vector<std::string> lines = {"Samenvatting Tekstanalyse:"};
    for (const auto& [id, text] : shown) {
        labels[id] = FromUtf8(text);
        lines.push_back(text);
    }
    Letter letter;
    const std::string expected = Join(lines);
    // The labels are a separate object and the letter's own are untouched, so the text must come
    // from the argument.
    EXPECT_EQ(ToUtf8(letter.BuildReport(labels)), expected);
    EXPECT_EQ(ToUtf8(letter.State().ReportText), expected);
    EXPECT_NE(expected.back(), '\n'); // no break after the last line
}

TEST(Report, RebuiltCompletelyEachTime) {
    Letter letter;
    letter.BuildReport(letter.Labels());
    LetterTesting::Labels(letter)[LabelId::Label6] = u"2 Regels (in Org.)";
    // Label2 gets a text much like Label15's caption; the search below shows that each still has
    // its own line.
    LetterTesting::Labels(letter)[LabelId::Label2] = u"3 Unieke Woorden";
    const std::u16string report = letter.BuildReport(letter.Labels());
    EXPECT_NE(report.find(u"\r\nCijfers\r\n2 Regels (in Org.)\r\nTekst Regels\r\n"),
              std::u16string::npos);
    EXPECT_NE(report.find(u"\r\nTekens in langste Regel\r\n3 Unieke Woorden\r\nUnieke Woorden\r\n"),
              std::u16string::npos);
    // A heading and 17 labels make 18 lines, hence 17 breaks; a report appended to the first would
    // have more.
    EXPECT_EQ(std::count(report.begin(), report.end(), u'\n'), 17);
    // Nothing of the first report is left: the same labels give the same report in an
    // analysis that never built one.
    Letter fresh;
    LetterTesting::Labels(fresh) = letter.Labels();
    EXPECT_EQ(ToUtf8(letter.State().ReportText), ToUtf8(fresh.BuildReport(fresh.Labels())));
}

} // namespace
} // namespace telsom
