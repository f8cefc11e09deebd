// Texts from sources of any kind, and several texts in one analysis: each text is
// scanned as it would be alone, the counts add up, and the fold runs once over all.

#include "ScanFixture.h"

#include "analysis/AnalysisResult.h"
#include "analysis/OpenText.h"
#include "platform/system/InOutError.h"
#include "platform/text/TextSource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace telsom::test {
namespace {

// A text held in memory (plain ASCII: its bytes are its scan form), handed out in
// pieces of at most `piece` bytes.
class BytesSource final : public TextSource {
  public:
    BytesSource(std::u16string name, std::string bytes, std::size_t piece)
        : name_(std::move(name)), bytes_(std::move(bytes)), piece_(piece) {}

    const std::u16string& Name() const override { return name_; }
    void Rewind() override {
        at_ = 0;
        ++opened;
    }
    std::string_view NextBytes() override {
        const std::string_view rest = std::string_view(bytes_).substr(at_);
        const std::string_view block = rest.substr(0, piece_);
        at_ += block.size();
        return block;
    }
    std::u16string_view NextChars() override {
        const std::string_view block = NextBytes();
        chars_.assign(block.begin(), block.end());
        return chars_;
    }
    std::uint64_t BytesRead() const override { return at_; }
    std::uint64_t SizeHint() const override { return bytes_.size(); }
    void Close() override { ++closed; }

    int opened = 0;
    int closed = 0;

  private:
    std::u16string name_;
    std::string bytes_;
    std::size_t piece_;
    std::size_t at_ = 0;
    std::u16string chars_;
};

// The figures of a text, as the report names them.
std::string FiguresText(const SummaryFigures& f) {
    std::string out;
    for (const std::int64_t v :
         {f.characters, f.charactersWithoutBlanks, f.letters, f.digits, f.lines, f.textLines,
          f.emptyLines, f.longestLineLength, f.longestLineNumber, f.wordsAndNumbers, f.uniqueWords,
          f.repeatedWords, f.numbers, f.longestWordLength, f.otherSigns})
        out += std::to_string(v) + ' ';
    return out;
}

// The frequency list's entries and counts, by entry.
std::map<std::u16string, std::int64_t> Entries(const Letter& l) {
    std::map<std::u16string, std::int64_t> entries;
    for (const AnalysisResult::Entry& e : l.Result().Entries())
        entries[std::u16string(e.word)] += e.count;
    return entries;
}

struct TwoTexts {
    const char* name;
    std::string first;
    std::string second;
};

void PrintTo(const TwoTexts& row, std::ostream* os) {
    *os << row.name;
}

class SeveralTexts : public testing::TestWithParam<TwoTexts> {};

TEST_P(SeveralTexts, EachIsScannedAsAloneAndTheCountsAddUp) {
    const TwoTexts& row = GetParam();
    Letter first, second;
    ScanText(first, row.first);
    ScanText(second, row.second);

    for (const std::size_t piece : {std::size_t{1}, std::size_t{3}, std::size_t{1} << 20}) {
        SCOPED_TRACE("pieces of " + std::to_string(piece));
        BytesSource a(u"a.txt", row.first, piece);
        BytesSource b(u"b.txt", row.second, piece);
        TextSource* sources[] = {&a, &b};
        Letter both;
        OpenTexts(both, u"Bestand: ...twee", sources);

        const AnalysisState& x = first.State();
        const AnalysisState& y = second.State();
        const AnalysisState& s = both.State();
        EXPECT_EQ(s.CharCount, x.CharCount + y.CharCount);
        EXPECT_EQ(s.BlankCount, x.BlankCount + y.BlankCount);
        EXPECT_EQ(s.LetterCount, x.LetterCount + y.LetterCount);
        EXPECT_EQ(s.DigitCount, x.DigitCount + y.DigitCount);
        EXPECT_EQ(s.LineCount, x.LineCount + y.LineCount);
        EXPECT_EQ(s.EmptyLineCount, x.EmptyLineCount + y.EmptyLineCount);
        EXPECT_EQ(s.NumberCount, x.NumberCount + y.NumberCount);
        EXPECT_EQ(s.BoundaryCount, x.BoundaryCount + y.BoundaryCount);
        // The longest line and word: the longer, the first text's when equal, with the
        // line number it has in its own text.
        const AnalysisState& line = y.LongestLineLen > x.LongestLineLen ? y : x;
        EXPECT_EQ(s.LongestLineLen, line.LongestLineLen);
        EXPECT_EQ(s.LongestLineNo, line.LongestLineNo);
        const AnalysisState& word = y.LongestWordLen > x.LongestWordLen ? y : x;
        EXPECT_EQ(ToUtf8(s.LongestWord), ToUtf8(word.LongestWord));

        // One fold over both texts' words: the entries' counts are the sums, and the
        // list's figures add up.
        std::map<std::u16string, std::int64_t> expected = Entries(first);
        for (const auto& [entry, count] : Entries(second))
            expected[entry] += count;
        EXPECT_EQ(Entries(both), expected);
        std::int64_t occurrences = 0;
        for (const auto& [entry, count] : expected)
            occurrences += count;
        EXPECT_EQ(s.UniqueCount, static_cast<std::int64_t>(expected.size()));
        EXPECT_EQ(s.UniqueCount + s.DuplicateCount, occurrences);

        EXPECT_EQ(ToUtf8(both.Labels()[LabelId::Label10]), "Bestand: ...twee");
        const std::vector<TextRecord>& texts = both.Result().Texts();
        ASSERT_EQ(texts.size(), 2u);
        EXPECT_EQ(texts[0].name, u"a.txt");
        EXPECT_EQ(texts[1].name, u"b.txt");
        // Each text's own figures are those it gives alone.
        EXPECT_EQ(FiguresText(both.Result().FiguresOf(texts[0])),
                  FiguresText(first.Result().Figures()));
        EXPECT_EQ(FiguresText(both.Result().FiguresOf(texts[1])),
                  FiguresText(second.Result().Figures()));
        EXPECT_EQ(ToUtf8(texts[1].counts.LongestWord), ToUtf8(y.LongestWord));
        EXPECT_EQ(a.closed, 1);
        EXPECT_EQ(b.closed, 1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, SeveralTexts,
    testing::Values(TwoTexts{"a word pending at the first text's end is finished there", "de kat",
                             "kat zat\r\n"},
                    TwoTexts{"a number at one text's end and at the next one's start stay apart",
                             "tel 12", "34 de"},
                    TwoTexts{"the second text's longest line keeps its own line number",
                             "a\r\nb\r\n", "x\r\ny\r\nde langste regel\r\n"},
                    TwoTexts{"equal longest lines and words: the first text's", "abc def\r\n",
                             "xyz uvw\r\n"},
                    TwoTexts{"an empty first text", "", "de kat\r\nde hond"},
                    TwoTexts{"a first text that ends with a line feed", "x\n", "y"},
                    TwoTexts{"repeats across the texts are one entry", "De kat, de hond.\r\n",
                             "de KAT en 12:30\r\n"}),
    [](const testing::TestParamInfo<TwoTexts>& info) { return RowName(info.param.name); });

// A source that fails, on opening or midway, does not stop the others: they are
// analysed as without it (the one failing midway adds what it read), and its record
// holds the failure.
class FailingSource final : public TextSource {
  public:
    FailingSource(std::u16string name, bool atOpen) : name_(std::move(name)), atOpen_(atOpen) {}
    const std::u16string& Name() const override { return name_; }
    void Rewind() override {
        if (atOpen_) throw InOutError("cannot open");
        served_ = false;
    }
    std::string_view NextBytes() override {
        if (served_) throw InOutError("read failed");
        served_ = true;
        return "half ";
    }
    std::u16string_view NextChars() override {
        NextBytes();
        return u"half ";
    }
    std::uint64_t BytesRead() const override { return served_ ? 5 : 0; }
    std::uint64_t SizeHint() const override { return 0; }
    void Close() override {}

  private:
    std::u16string name_;
    bool atOpen_;
    bool served_ = false;
};

TEST(TextSources, AFailingSourceLeavesTheOthersAndIsNamed) {
    BytesSource a(u"a.txt", "de kat\r\n", 4);
    FailingSource missing(u"weg.txt", true);
    FailingSource broken(u"kapot.txt", false);
    BytesSource b(u"b.txt", "de hond\r\n", 4);
    TextSource* sources[] = {&a, &missing, &broken, &b};
    Letter l;
    OpenTexts(l, u"vier", sources);
    const std::vector<TextRecord>& texts = l.Result().Texts();
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_FALSE(texts[0].failure);
    EXPECT_TRUE(texts[1].failure);
    EXPECT_TRUE(texts[2].failure);
    EXPECT_FALSE(texts[3].failure);
    EXPECT_EQ(Entries(l), (std::map<std::u16string, std::int64_t>{
                              {u"de", 2}, {u"half", 1}, {u"hond", 1}, {u"kat", 1}}));
    EXPECT_EQ(l.State().LineCount, 2 + 0 + 0 + 2) << "a failed read finishes no line";
    EXPECT_EQ(ToUtf8(l.Labels()[LabelId::Label2]), "5 Woorden of Getallen");
}

// One source gives exactly what "Open Tekstbestand" gives for a file of its bytes.
TEST(TextSources, OneSourceIsTheFilesScan) {
    const std::string text = "De kat zat op de mat.\r\n\r\n12:30 en 08.04.2026 langste\r\nx";
    Letter file;
    ScanText(file, text);
    BytesSource source(u"t.txt", text, 7);
    TextSource* sources[] = {&source};
    Letter fromSource;
    OpenTexts(fromSource, Letter::FileNameLabel(u"t.txt"), sources);
    EXPECT_EQ(StateText(fromSource.State()), StateText(file.State()));
    EXPECT_EQ(Items(fromSource.Words()), Items(file.Words()));
    for (std::size_t i = 1; i < kLabelCount; ++i) // Label10 names the temporary file
        EXPECT_EQ(ToUtf8(fromSource.Labels()[static_cast<LabelId>(i)]),
                  ToUtf8(file.Labels()[static_cast<LabelId>(i)]));
    EXPECT_EQ(source.opened, 1);
}

} // namespace
} // namespace telsom::test
