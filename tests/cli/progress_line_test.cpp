// telsom-scan's progress line on a terminal: its text, when it shows, how it is
// rewritten in place and cleared. The clock is the test's.

#include "cli/ProgressLine.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace telsom::cli {
namespace {

using namespace std::chrono_literals;
using Unit = ProgressLine::Unit;

// A total of 0 means the length is unknown, so the expected text has no percentage.
struct TextRow {
    const char* name;
    Unit unit;
    std::uint64_t done, total;
    const char* text;
};
// GoogleTest finds this overload by argument-dependent lookup and names the row in messages
// instead of dumping the struct's bytes.
void PrintTo(const TextRow& row, std::ostream* os) {
    *os << row.name;
}

class LineText : public ::testing::TestWithParam<TextRow> {};

TEST_P(LineText, Reads) {
    const TextRow& row = GetParam();
    EXPECT_EQ(ProgressLine::Text(row.unit, row.done, row.total), row.text);
}

// Percentages are cut, not rounded: 12'345'678 of 27'000'000 is 45.7% and reads 45%. Sizes are
// rounded to one decimal, so 999'949 bytes read 999.9 kB, while 999'950 would read 1000.0 kB and
// go over to 1.0 MB. Seven bytes would round to 0.0 kB, hence the floor of 0.1.
INSTANTIATE_TEST_SUITE_P(
    Rows, LineText,
    ::testing::Values(
        TextRow{"FileShowsMegabytesAndPercent", Unit::Bytes, 12'345'678, 27'000'000,
                "telsom-scan: 12.3 MB read (45%)"},
        TextRow{"PipeShowsMegabytesOnly", Unit::Bytes, 4'500'000, 0, "telsom-scan: 4.5 MB read"},
        TextRow{"FileThatGrewStopsAt100", Unit::Bytes, 3'000'000, 2'000'000,
                "telsom-scan: 3.0 MB read (100%)"},
        TextRow{"SlowPipeBelowAMegabyteShowsKilobytes", Unit::Bytes, 28'672, 0,
                "telsom-scan: 28.7 kB read"},
        TextRow{"SmallFileShowsKilobytesAndPercent", Unit::Bytes, 512'000, 1'024'000,
                "telsom-scan: 512.0 kB read (50%)"},
        TextRow{"LastKilobyteFigureBeforeTheSwitch", Unit::Bytes, 999'949, 0,
                "telsom-scan: 999.9 kB read"},
        TextRow{"MegabytesFromWhereTheyReadOne", Unit::Bytes, 999'950, 0,
                "telsom-scan: 1.0 MB read"},
        TextRow{"AFewBytesReadAreNotNothing", Unit::Bytes, 7, 0, "telsom-scan: 0.1 kB read"},
        TextRow{"PasteShowsTheShareAnalysed", Unit::Characters, 450, 1000,
                "telsom-scan: analysing, 45%"}),
    [](const auto& info) { return std::string(info.param.name); });

// A line on a fake terminal with a fake clock.
struct Terminal {
    std::string written;
    ProgressLine::Clock::time_point now{};
    // Declared last, so that the text and the clock its callbacks reach through this exist before
    // it is built. The callbacks hold the address of this Terminal, so a copy would still write to
    // the first one.
    ProgressLine line{[this](std::string_view text) { written += text; }, [this] { return now; }};
};

TEST(ProgressLine, ShowsAfterASecondRewritesInPlaceAndClears) {
    Terminal t;
    t.now += 900ms;
    t.line.Advance(1'000'000, 10'000'000);
    EXPECT_EQ(t.written, "") << "work under a second shows nothing";

    // Exactly one second has now passed since the start, which is already enough to show the line.
    t.now += 100ms;
    t.line.Advance(2'000'000, 10'000'000);
    EXPECT_EQ(t.written, "\rtelsom-scan: 2.0 MB read (20%)");

    t.written.clear();
    t.now += 50ms;
    t.line.Advance(3'000'000, 10'000'000);
    EXPECT_EQ(t.written, "") << "at most ten lines a second";

    // Exactly 100 ms after the last write, the next one is let through.
    t.now += 50ms;
    t.line.Advance(10'000'000, 10'000'000);
    EXPECT_EQ(t.written, "\rtelsom-scan: 10.0 MB read (100%)");

    // The fold reads nothing and leaves the line as it is.
    t.written.clear();
    // Well past the 100 ms limit, so the silence comes from the unchanged text and not from the
    // rate limit.
    t.now += 200ms;
    t.line.Proceed();
    EXPECT_EQ(t.written, "");

    t.line.Clear();
    const std::string full = "telsom-scan: 10.0 MB read (100%)";
    EXPECT_EQ(t.written, "\r" + std::string(full.size(), ' ') + "\r");
    t.written.clear();
    t.line.Clear();
    EXPECT_EQ(t.written, "") << "nothing to clear";
}

TEST(ProgressLine, AShorterLineBlanksWhatTheLongerLeft) {
    Terminal t;
    t.now += 2s;
    t.line.Advance(10'000'000, 10'000'000);
    t.written.clear();
    // The output was emptied before this call, so the check below also proves that changing the
    // unit writes nothing by itself.
    t.line.SetUnit(Unit::Characters);
    t.now += 1s;
    t.line.Advance(5, 100);
    const std::string full = "telsom-scan: 10.0 MB read (100%)";
    const std::string shorter = "telsom-scan: analysing, 5%";
    // The old line has 32 characters and the new one 26, so six blanks follow it.
    EXPECT_EQ(t.written, "\r" + shorter + std::string(full.size() - shorter.size(), ' '));
    t.written.clear();
    t.line.Clear();
    // Only 26 blanks are needed now, since the other six columns were blanked by the rewrite.
    EXPECT_EQ(t.written, "\r" + std::string(shorter.size(), ' ') + "\r");
}

TEST(ProgressLine, AFoldPastTheSecondShowsTheLastFigures) {
    Terminal t;
    t.now += 300ms;
    // Too early to show, but the figures are kept for Proceed to write at 1.3 seconds.
    t.line.Advance(7'000'000, 0);
    t.now += 1s;
    t.line.Proceed();
    EXPECT_EQ(t.written, "\rtelsom-scan: 7.0 MB read");
}

} // namespace
} // namespace telsom::cli
