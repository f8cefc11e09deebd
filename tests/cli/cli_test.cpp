// telsom-scan end to end: the binary runs in a fresh folder on files written there.

#include "support/MakeDocuments.h"
#include "support/RunProgram.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using nlohmann::ordered_json;

// The three lines of the worked example, CR LF each, the middle one empty.
constexpr std::string_view kExample =
    "De kat zat op de mat.\r\n\r\nOp 08.04.2026 zat de kat er weer.\r\n";

// Counts fold case: "De", "de" and "de" make "de (3x)", "op" and "Op" make "op (2x)". The counts
// add up to 13, the report's words and numbers. Of these 8 are distinct, 7 words and the date, and
// the other 5 are repeats.
const std::vector<std::string> kExampleList{"08.04.2026", "de (3x)", "er",   "kat (2x)",
                                            "mat",        "op (2x)", "weer", "zat (2x)"};

// How the input reaches telsom-scan's standard input.
enum class ScanCliStdin { File, Pipe, Folder };

using telsom::test::Quote;
using telsom::test::ReadAll;
using telsom::test::Result;

// Ends the last line with a line feed too, as the program's output does, so a result can be
// compared as a whole string. An empty element becomes an empty line, and an empty vector gives
// empty text.
std::string Lines(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& line : lines)
        text += line + '\n';
    return text;
}

// The report of the worked example, with Label10 showing fileLabel.
std::vector<std::string> ExampleReportShowing(const std::string& fileLabel) {
    // The figures can be recounted from kExample. Its lines hold 21, 0 and 33 characters, line
    // ends left out, so 54; less 11 spaces is 43; less 31 letters and 8 digits leaves the 4 full
    // stops. The text ends in CR LF, and the empty piece after it counts as a fourth line. The
    // longest word is "weer", since the ten-character date is a number.
    return {"Samenvatting Tekstanalyse:",
            fileLabel,
            "Samenvatting:",
            "54 Tekens (+ Spc/Tabs)",
            "43 Tekens (- Spc/Tabs)",
            "31 Letters",
            "8 Cijfers",
            "4 Regels",
            "2 Tekst Regels",
            "2 Lege Regels",
            "33 Tekens in 1e lange Regel: 3",
            "13 Woorden of Getallen",
            "7 Unieke Woorden",
            "5 Dubbele Woorden",
            "1 Getallen / Datums etc.",
            "4 Letters in 1e lange Woord =",
            "weer ",
            "4 Div.Tekens of Combinaties"};
}

// Fixture that gives each test a new folder and runs the program there through the shell. Files
// are written with WriteFile, Run returns the exit status and both outputs, and the label helpers
// build the expected report from dir_, so expectations hold whatever name the folder got.
class ScanCli : public testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp overwrites the six X's in place, so it needs a writable string, and pattern
        // holds the real folder name only after the call.
        std::string pattern = (fs::temp_directory_path() / "telsom-cli-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        // The process sees its working folder with symbolic links resolved. Where the temporary
        // folder is reached through a link, labels built from the unresolved name would not match
        // the path the program prints.
        dir_ = fs::canonical(pattern);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Writes by length and not up to a zero byte, so UTF-16 text and image headers arrive whole,
    // and CR LF stays as given. A name may contain a folder, which must exist by then.
    void WriteFile(const std::string& name, std::string_view bytes) {
        std::ofstream(dir_ / name, std::ios::binary).write(bytes.data(), bytes.size());
    }

    // Runs telsom-scan in the test's folder with the given standard input.
    Result Run(const std::vector<std::string>& args, std::string_view input = {},
               ScanCliStdin from = ScanCliStdin::File) {
        // Standard input and both outputs live in a hidden folder, apart from the files under
        // test. A second Run in one test reuses the folder and overwrites the three files; earlier
        // Results stay good because they hold the contents, not the paths.
        const fs::path io = dir_ / ".io";
        fs::create_directory(io);
        std::ofstream(io / "in", std::ios::binary).write(input.data(), input.size());
        // Changing folder first lets tests pass relative names. Arguments go through Quote, so
        // spaces, semicolons, line ends and an empty string reach the program as they are.
        std::string command = "cd " + Quote(dir_.string()) + " && ";
        // The exit status of a shell pipeline is that of its last command, so with cat in front
        // the status read below is still the one of telsom-scan.
        if (from == ScanCliStdin::Pipe) command += "cat .io/in | ";
        command += Quote(TELSOM_SCAN_PATH);
        for (const auto& arg : args)
            command += " " + Quote(arg);
        // The shell can open a folder for reading, and only the program's first read of it fails,
        // which gives a standard input that is open but unreadable. In the File case an empty
        // input is still redirected, so the program never waits on the terminal of whoever runs
        // the tests.
        command += from == ScanCliStdin::Folder ? " <.io"
                   : from == ScanCliStdin::File ? " <.io/in"
                                                : "";
        command += " >.io/out 2>.io/err";
        const int raw = std::system(command.c_str());
        Result result;
        // The value from system is a wait status, not an exit code. -1 cannot be an exit code, so
        // a shell that was killed or never started fails any comparison with 0, 1 or 2.
        result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        result.out = ReadAll(io / "out");
        result.err = ReadAll(io / "err");
        return result;
    }

    // Label10 as a dialog's answer for a file of the test's folder shows it.
    std::string FileLabel(const std::string& name) const {
        // A path longer than 50 bytes keeps its last 50: one of 60 bytes loses the first 10. The
        // three dots are there for short paths too. The cut counts bytes, which equals characters
        // as long as the path is ASCII.
        const std::string path = (dir_ / name).string();
        return "Bestand: ..." + (path.size() <= 50 ? path : path.substr(path.size() - 50));
    }

    std::vector<std::string> ExampleReport(const std::string& name) const {
        return ExampleReportShowing(FileLabel(name));
    }

    // What RunFeedingPipe feeds at a time: the worked example to 100 KB, as stuk.txt.
    std::string WritePipeChunk() {
        // One copy of the example is 60 bytes, so the loop stops after 1667 copies, at 100,020
        // bytes. Only whole copies are added, so chunks joined end to end never split a word or a
        // CR LF, and a file of 15 chunks equals what the pipe delivers.
        std::string chunk;
        while (chunk.size() < 100'000)
            chunk += kExample;
        WriteFile("stuk.txt", chunk);
        return chunk;
    }

    // Runs the shell command scan in the test's folder while the pipe "pijp" there is
    // fed stuk.txt 15 times, a tenth of a second apart: about a second and a half.
    int RunFeedingPipe(const std::string& scan) {
        // mkfifo fails on a name that exists, and one test calls this twice.
        fs::remove(dir_ / "pijp");
        EXPECT_EQ(mkfifo((dir_ / "pijp").c_str(), 0600), 0);
        // The feeder gives up after 20 s, so that a scan that never opens the pipe
        // fails the test instead of hanging it.
        const std::string feed = "timeout 20 sh -c 'for i in $(seq 15); do cat stuk.txt; "
                                 "sleep 0.1; done >pijp' & " +
                                 scan + "; wait";
        // The cd is a command of its own, ended by a semicolon. In "cd x && feed & scan" the
        // ampersand would send the cd to the background along with the feeder, and scan would run
        // in the old folder. The closing wait holds the shell until the feeder has ended, so no
        // writer is left when the pipe is removed or made again.
        const std::string command = "cd " + Quote(dir_.string()) + " || exit 1; " + feed;
        return std::system(command.c_str());
    }

    // Absolute and free of symbolic links once SetUp is through; the expected labels and file
    // names are built from it.
    fs::path dir_;
};

TEST_F(ScanCli, WorkedExamplePrintsReportBlankLineAndFrequencyList) {
    WriteFile("brief.txt", kExample);
    // A relative name is shown as the absolute path a file dialog would return.
    const Result r = Run({"brief.txt"});
    EXPECT_EQ(r.status, 0) << r.err;
    // Standard error is a file here, so besides the absence of messages this also checks that no
    // progress line was written.
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, Lines(ExampleReport("brief.txt")) + "\n" + Lines(kExampleList));
}

TEST_F(ScanCli, PathWithDotDotIsShownResolved) {
    // The folder has to exist: a ".." after a missing folder is an error, as
    // DotDotAfterMissingFolder checks.
    fs::create_directory(dir_ / "sub");
    WriteFile("brief.txt", kExample);
    const Result r = Run({"sub/../brief.txt"});
    ASSERT_EQ(r.status, 0) << r.err;
    // The line ends on both sides make the label match a whole line, so a longer path that merely
    // ends or begins the same way does not pass.
    EXPECT_NE(r.out.find('\n' + FileLabel("brief.txt") + '\n'), std::string::npos) << r.out;
}

TEST_F(ScanCli, FileAfterDoubleDashMayBeginWithHyphen) {
    WriteFile("-brief.txt", kExample);
    const Result r = Run({"--", "-brief.txt"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, Lines(ExampleReport("-brief.txt")) + "\n" + Lines(kExampleList));
}

TEST_F(ScanCli, FileNameThatIsNotUtf8OpensAndShowsReplacement) {
    const std::string name = "na\xEFme.txt"; // Latin-1, as older systems wrote names
    WriteFile(name, kExample);
    const Result r = Run({name});
    ASSERT_EQ(r.status, 0) << r.err;
    std::string shown = FileLabel(name);
    // The replacement comes after FileLabel has cut the path: the single byte EF counts as one
    // character of the 50, while U+FFFD takes three bytes in UTF-8. Replacing first would shift
    // the cut of a long path by two.
    shown.replace(shown.find('\xEF'), 1, "\xEF\xBF\xBD");
    EXPECT_NE(r.out.find('\n' + shown + '\n'), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\nkat (2x)\n"), std::string::npos) << r.out;
}

TEST_F(ScanCli, AccentedCodePageBytesComeOutAsUtf8) {
    // E9 and C9 are the small and the capital e with acute in code page 1252, and in these places
    // they are not valid UTF-8. That the two spellings of the first word fold to one entry shows
    // that lower-casing works on the decoded letters, not on the bytes.
    WriteFile("cafe.txt", "Caf\xE9 CAF\xC9 \xE9\xE9n\r\n");
    const Result r = Run({"--json", "cafe.txt"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(ordered_json::parse(r.out)["list"],
              ordered_json({"caf\xC3\xA9 (2x)", "\xC3\xA9\xC3\xA9n"}));
}

TEST_F(ScanCli, JsonHoldsTheReportLabelsInOrderAndTheList) {
    WriteFile("brief.txt", kExample);
    const Result r = Run({"--json", "brief.txt"});
    ASSERT_EQ(r.status, 0) << r.err;
    // ordered_json keeps the keys in the order in which they were written. The plain json type
    // sorts them by name, and the order check below would then say nothing about the program's
    // output.
    const ordered_json json = ordered_json::parse(r.out);

    // Label names in the order of the report's lines. The report's first line, the title, belongs
    // to no label, so names[i] goes with report[i + 1]: Label10 with the file line, Label0 with
    // "54 Tekens (+ Spc/Tabs)".
    const std::vector<std::string> names{"Label10", "Label5",  "Label0",  "Label1",  "Label8",
                                         "Label4",  "Label6",  "Label3",  "Label13", "Label12",
                                         "Label2",  "Label15", "Label18", "Label20", "Label7",
                                         "Label11", "Label17"};
    const std::vector<std::string> report = ExampleReport("brief.txt");
    // Has to stop the test on a mismatch, since the loop indexes names and report by the position
    // of the label.
    ASSERT_EQ(json["labels"].size(), names.size());
    std::size_t i = 0;
    for (const auto& [name, text] : json["labels"].items()) {
        EXPECT_EQ(name, names[i]);
        EXPECT_EQ(text, report[i + 1]) << name;
        ++i;
    }
    EXPECT_EQ(json["list"], ordered_json(kExampleList));
    EXPECT_FALSE(json.contains("lengthView"));
    EXPECT_FALSE(json.contains("countView"));
}

// Longest first, and texts of equal length in the order of the frequency list: 10 characters for
// the date, 4 for "weer", then three texts of 3 and three of 2. Count marks are left out.
const std::vector<std::string> kExampleLengthView{"08.04.2026", "weer", "kat", "mat",
                                                  "zat",        "de",   "er",  "op"};
// Repeated words come first with rising counts, the number right-aligned in four places, and ties
// keep the list's order: three words with 2, then "de" with 3. Texts that occur once follow
// without a number. This is not the order of --sort=count, which puts the highest count first.
const std::vector<std::string> kExampleCountView{"   2: kat",  "   2: op", "   2: zat", "   3: de",
                                                 "08.04.2026", "er",       "mat",       "weer"};

// Asking for one view adds both to the JSON, while "list" stays the frequency list. In the plain
// output the chosen view takes the list's place instead.
TEST_F(ScanCli, JsonWithViewAddsBothViewsAndKeepsTheFrequencyList) {
    WriteFile("brief.txt", kExample);
    const Result r = Run({"--json", "--view=count", "brief.txt"});
    ASSERT_EQ(r.status, 0) << r.err;
    const ordered_json json = ordered_json::parse(r.out);
    EXPECT_EQ(json["list"], ordered_json(kExampleList));
    EXPECT_EQ(json["lengthView"], ordered_json(kExampleLengthView));
    EXPECT_EQ(json["countView"], ordered_json(kExampleCountView));
}

// One row for the view test: the option to pass and the list it must print. items points to a list
// at namespace scope, which outlives the test run, so copying a row stays cheap and valid.
struct ViewCase {
    const char* name;
    const char* option;
    const std::vector<std::string>* items;
};

class ScanCliView : public ScanCli, public testing::WithParamInterface<ViewCase> {};

TEST_P(ScanCliView, ViewReplacesTheFrequencyListAfterTheReport) {
    WriteFile("brief.txt", kExample);
    const Result r = Run({GetParam().option, "brief.txt"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, Lines(ExampleReport("brief.txt")) + "\n" + Lines(*GetParam().items));
}

// The lambda turns the name field into the last part of the test's name. GoogleTest accepts only
// letters, digits and underscores there and wants names unique within a suite, which holds for the
// other suites in this file as well.
INSTANTIATE_TEST_SUITE_P(Views, ScanCliView,
                         testing::Values(ViewCase{"LengthViewListsLongestFirstTheDateIncluded",
                                                  "--view=length", &kExampleLengthView},
                                         ViewCase{"CountViewPutsRepeatedWordsFirstRightAligned",
                                                  "--view=count", &kExampleCountView}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScanCli, CsvQuotesAmountsAndListsCountsInListOrder) {
    WriteFile("prijs.txt", "kost 1,50 en 1,50 koffie\r\n");
    const Result r = Run({"--csv", "prijs.txt"});
    ASSERT_EQ(r.status, 0) << r.err;
    // "1,50" is one item and is quoted because it contains the comma that separates the fields.
    // Rows end in CR LF and keep the frequency list's order, in which the amount comes before the
    // words.
    EXPECT_EQ(r.out, "woord,aantal\r\n\"1,50\",2\r\nen,1\r\nkoffie,1\r\nkost,1\r\n");
}

TEST_F(ScanCli, CsvDoublesQuotesInsideAQuotedField) {
    // The paste analysis keeps straight double quotes inside its pieces.
    const Result r = Run({"--csv", "--paste"}, "zeg \"ja\" of \"nee\", zeg \"ja\"");
    ASSERT_EQ(r.status, 0) << r.err;
    // The word is "ja" with its two quote characters. Each of them is doubled and the field gets a
    // pair around it, which makes three quotes on either side. The words without quotes stay bare.
    EXPECT_EQ(r.out, "woord,aantal\r\n\"\"\"ja\"\"\",2\r\n\"\"\"nee\"\"\",1\r\nof,1\r\nzeg,2\r\n");
}

// input goes to standard input as it is. output lists the expected lines without line ends: the
// two labels, an empty string for the separating line, then the list. Empty input still prints
// both labels and the separating line.
struct PasteCase {
    const char* name;
    std::string_view input;
    std::vector<std::string> output;
};

class ScanCliPaste : public ScanCli, public testing::WithParamInterface<PasteCase> {};

TEST_P(ScanCliPaste, PrintsLineAndWordLabelsThenTheList) {
    const Result r = Run({"--paste"}, GetParam().input);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, Lines(GetParam().output));
}

// A paste does not count an empty line after a final line end: "InputIsReadAsUtf8" ends in a line
// feed and has 1 line, where the report of a file would count 2. In the first case "De", "de" and
// "De" fold across the line break to "de (3x)".
INSTANTIATE_TEST_SUITE_P(
    Paste, ScanCliPaste,
    testing::Values(
        PasteCase{"PiecesFoldAcrossLines",
                  "De kat, de hond.\r\nDe kat!",
                  {"2 Regels (in Org.)", "3 Unieke Woorden", "", "de (3x)", "hond", "kat (2x)"}},
        PasteCase{"InputIsReadAsUtf8",
                  "\xC3\xA9\xC3\xA9n \xC3\x89\xC3\xA9n\n",
                  {"1 Regels (in Org.)", "1 Unieke Woorden", "", "\xC3\xA9\xC3\xA9n (2x)"}},
        PasteCase{"ByteOrderMarkIsNotPartOfTheText",
                  "\xEF\xBB\xBFkat kat",
                  {"1 Regels (in Org.)", "1 Unieke Woorden", "", "kat (2x)"}},
        PasteCase{
            "EmptyInputGivesNoLineAndNoWord", "", {"0 Regels (in Org.)", "0 Unieke Woorden", ""}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScanCli, PasteJsonHoldsOnlyTheTwoLabelsItSets) {
    const Result r = Run({"--paste", "--json"}, "De kat, de hond.\r\nDe kat!");
    ASSERT_EQ(r.status, 0) << r.err;
    const ordered_json json = ordered_json::parse(r.out);
    // nlohmann's json turns a braced list of pairs that each start with a string into an object,
    // so this compares two named labels and not an array of arrays.
    EXPECT_EQ(json["labels"],
              ordered_json({{"Label6", "2 Regels (in Org.)"}, {"Label2", "3 Unieke Woorden"}}));
    EXPECT_EQ(json["list"], ordered_json({"de (3x)", "hond", "kat (2x)"}));
    // A paste sets no figures and no longest word; its entries are the list's.
    EXPECT_FALSE(json.contains("figures"));
    EXPECT_FALSE(json.contains("longestWord"));
    EXPECT_EQ(json["entries"], ordered_json::parse(R"([{"text": "de", "count": 3},
                                                       {"text": "hond", "count": 1},
                                                       {"text": "kat", "count": 2}])"));
}

// --- Options -------------------------------------------------------------------------

const std::string kPriceText = "kost 1,50 en 1,50 koffie\r\n";

// One run: the arguments, what standard input holds and how it arrives, and the exact standard
// output. input is a view, so it must refer to text that outlives the test, such as a literal,
// kExample or kPriceText.
struct OptionCase {
    const char* name;
    std::vector<std::string> args;
    std::string_view input; // standard input
    ScanCliStdin from;
    std::string out;
};

class ScanCliOption : public ScanCli, public testing::WithParamInterface<OptionCase> {};

// Both files are written for every row, so a row may name either one or read standard input
// instead. Standard error must stay empty, so a run that prints the right output along with a
// warning fails too.
TEST_P(ScanCliOption, PrintsWhatTheOptionsAskFor) {
    WriteFile("brief.txt", kExample);
    WriteFile("prijs.txt", kPriceText);
    const Result r = Run(GetParam().args, GetParam().input, GetParam().from);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, GetParam().out);
}

// Standard input is shown under the name "-", behind the same dots as a path. The string is built
// at start-up from kExampleList and therefore has to stand below it: variables at namespace scope
// in one file are initialised from top to bottom.
const std::string kExampleFromStdin =
    Lines(ExampleReportShowing("Bestand: ...-")) + "\n" + Lines(kExampleList);

// Quoting depends on the delimiter in use: "1,50" is quoted with a comma and bare with a semicolon
// or a tab. --delimiter may stand before or after --csv. Once --version is read, what follows is
// not checked, not even an unknown option.
INSTANTIATE_TEST_SUITE_P(
    Options, ScanCliOption,
    testing::Values(
        OptionCase{"DashReadsStandardInputAsAFile",
                   {"-"},
                   kExample,
                   ScanCliStdin::File,
                   kExampleFromStdin},
        OptionCase{"DashReadsAPipeAsAFile", {"-"}, kExample, ScanCliStdin::Pipe, kExampleFromStdin},
        OptionCase{"DashAfterDoubleDashIsStandardInputToo",
                   {"--", "-"},
                   kExample,
                   ScanCliStdin::Pipe,
                   kExampleFromStdin},
        OptionCase{"CommaDelimiterQuotesAmounts",
                   {"--csv", "--delimiter=,", "prijs.txt"},
                   "",
                   ScanCliStdin::File,
                   "woord,aantal\r\n\"1,50\",2\r\nen,1\r\nkoffie,1\r\nkost,1\r\n"},
        OptionCase{"SemicolonDelimiterLeavesAmountsUnquoted",
                   {"--delimiter=;", "--csv", "prijs.txt"},
                   "",
                   ScanCliStdin::File,
                   "woord;aantal\r\n1,50;2\r\nen;1\r\nkoffie;1\r\nkost;1\r\n"},
        OptionCase{"TabDelimiter",
                   {"--csv", "--delimiter=tab", "prijs.txt"},
                   "",
                   ScanCliStdin::File,
                   "woord\taantal\r\n1,50\t2\r\nen\t1\r\nkoffie\t1\r\nkost\t1\r\n"},
        OptionCase{"CsvOfStandardInput",
                   {"--csv", "--delimiter=;", "-"},
                   kPriceText,
                   ScanCliStdin::Pipe,
                   "woord;aantal\r\n1,50;2\r\nen;1\r\nkoffie;1\r\nkost;1\r\n"},
        OptionCase{
            "Version", {"--version"}, "", ScanCliStdin::File, "telsom-scan " TELSOM_VERSION "\n"},
        OptionCase{"VersionWinsOverWhatFollows",
                   {"--version", "--frobnicate", "a", "b"},
                   "",
                   ScanCliStdin::File,
                   "telsom-scan " TELSOM_VERSION "\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScanCli, DotSlashDashNamesAFileCalledDash) {
    WriteFile("-", kExample);
    // Standard input holds other text here, so a run that took "./-" for standard input would
    // print another list and fail.
    const Result r = Run({"./-"}, "not this");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, Lines(ExampleReport("-")) + "\n" + Lines(kExampleList));
}

TEST_F(ScanCli, StandardInputGivesTheSameJsonAsTheFile) {
    WriteFile("brief.txt", kExample);
    const Result file = Run({"--json", "--view=count", "brief.txt"});
    const Result input = Run({"--json", "--view=count", "-"}, kExample, ScanCliStdin::Pipe);
    ASSERT_EQ(file.status, 0) << file.err;
    ASSERT_EQ(input.status, 0) << input.err;
    ordered_json expected = ordered_json::parse(file.out);
    // Only the name shown may differ between the two runs. Replacing it in the file's result lets
    // a single comparison cover the other labels, the figures, both views and the entries.
    expected["labels"]["Label10"] = "Bestand: ...-";
    EXPECT_EQ(ordered_json::parse(input.out), expected);
}

TEST_F(ScanCli, StandardInputThatCannotBeReadIsStatus1) {
    const Result r = Run({"-"}, "", ScanCliStdin::Folder);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    // The name is quoted as it was given, and the reason is the system's own text for reading a
    // folder. The message says "read" and not "open", because standard input was already open.
    EXPECT_EQ(r.err, "telsom-scan: Cannot read \"-\": Is a directory\n");
}

// --- Progress on a terminal ---------------------------------------------------------------

// A pipe fed for about a second and a half. With standard error on a terminal (a
// pseudo-terminal from script) one progress line shows, rewritten in place, and is
// cleared before the output; with standard error in a file nothing extra is written.
// The output is the same either way.
TEST_F(ScanCli, SlowPipeShowsAProgressLineOnlyOnATerminal) {
    if (std::system("command -v script >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "script (util-linux) is not installed";
    const std::string chunk = WritePipeChunk();
    std::string whole;
    for (int i = 0; i < 15; ++i)
        whole += chunk;
    // The same bytes as the 15 chunks of the feeder, but in a regular file, so its CSV is the
    // reference for both runs through the pipe.
    WriteFile("geheel.txt", whole);
    const Result file = Run({"--csv", "geheel.txt"});
    ASSERT_EQ(file.status, 0) << file.err;

    auto run = [&](const std::string& scan) { return RunFeedingPipe(scan); };
    // The redirection of standard output is part of the command that script runs, so only standard
    // error stays on the pseudo-terminal and terminal.log holds the progress line without any CSV.
    const std::string scan = Quote(TELSOM_SCAN_PATH) + " --csv pijp >uit.csv";

    // scan already contains quoted parts and is quoted once more, because script hands it to a
    // shell of its own as a single argument.
    ASSERT_EQ(run("script -qec " + Quote(scan) + " terminal.log >/dev/null"), 0);
    const std::string terminal = ReadAll(dir_ / "terminal.log");
    const std::size_t first = terminal.find("\rtelsom-scan: ");
    ASSERT_NE(first, std::string::npos) << terminal;
    // Looks for the end of one figure directly followed by a carriage return and the next figure.
    // A line feed between them, which would leave a trail of lines on the screen, breaks the
    // match.
    EXPECT_NE(terminal.find(" MB read\rtelsom-scan: ", first), std::string::npos)
        << "rewritten in place: " << terminal;
    // " MB read" is 8 characters long, so last + 8 must be the carriage return that goes back to
    // the start of the line and last + 9 the first blank. At least 20 blanks have to follow, and
    // then another carriage return, so that later output starts in the first column of an emptied
    // line.
    const std::size_t last = terminal.rfind(" MB read");
    const std::size_t blanks = terminal.find_first_not_of(' ', last + 9);
    EXPECT_EQ(terminal.substr(last + 8, 1), "\r");
    EXPECT_GE(blanks, last + 9 + 20) << "cleared with blanks: " << terminal;
    EXPECT_EQ(terminal.substr(blanks, 1), "\r");
    EXPECT_EQ(ReadAll(dir_ / "uit.csv"), file.out);

    // The same command with standard error in a file: no progress text may reach it, and the CSV
    // must be the same as with a terminal.
    ASSERT_EQ(run(scan + " 2>fouten.txt"), 0);
    EXPECT_EQ(ReadAll(dir_ / "fouten.txt"), "");
    EXPECT_EQ(ReadAll(dir_ / "uit.csv"), file.out);
}

// Several texts show one figure: behind a file of 1.5 MB the slow pipe's line counts
// the file's bytes too, where each text's own figure would never pass 1.5 MB. (The
// pipe has no size, so the line shows no share.)
TEST_F(ScanCli, SeveralTextsShowTheBytesReadOfThemAll) {
    if (std::system("command -v script >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "script (util-linux) is not installed";
    const std::string chunk = WritePipeChunk();
    std::string before;
    // Ends after 15 chunks, at 1,500,300 bytes, as much as the feeder sends through the pipe. The
    // two together make about 3.0 MB and either one alone 1.5, so a figure above 2.0 can only come
    // from a count over both.
    while (before.size() < 1'500'000)
        before += chunk;
    WriteFile("eerst.txt", before);
    const std::string scan = Quote(TELSOM_SCAN_PATH) + " --csv eerst.txt pijp >uit.csv";
    ASSERT_EQ(RunFeedingPipe("script -qec " + Quote(scan) + " terminal.log >/dev/null"), 0);

    const std::string terminal = ReadAll(dir_ / "terminal.log");
    double most = 0;
    for (std::size_t at = terminal.find("\rtelsom-scan: "); at != std::string::npos;
         at = terminal.find("\rtelsom-scan: ", at + 1)) {
        // The prefix "\rtelsom-scan: " has 14 characters, so the figure starts at at + 14 and runs
        // up to the next carriage return. The search for that starts at at + 1, or it would find
        // the one the prefix begins with.
        std::string line = terminal.substr(at + 14, terminal.find('\r', at + 1) - at - 14);
        line.erase(line.find_last_not_of(' ') + 1); // the blanks over a longer line
        ASSERT_TRUE(line.ends_with(" MB read")) << line;
        // stod reads the number at the start and stops at the blank before "MB". The highest
        // figure is kept, so the check does not depend on which update came last.
        most = std::max(most, std::stod(line));
    }
    EXPECT_GT(most, 2.0) << terminal;
}

// --- JSON figures ----------------------------------------------------------------------

// The integer a label's text starts with ("-2 Unieke Woorden"), or with after=true, the
// one it ends with ("33 Tekens in 1e lange Regel: 3").
long long LabelNumber(const std::string& text, bool after) {
    // For "33 Tekens in 1e lange Regel: 3" with after set, rfind finds the last blank and the
    // number read is the closing 3; without it stoll reads 33 from the start.
    const std::size_t start = after ? text.rfind(' ') + 1 : 0;
    std::size_t used = 0;
    const long long n = std::stoll(text.substr(start), &used);
    // Checks that the number is a whole word of the label: it must reach the end of the text or be
    // followed by a blank. Otherwise "12,5 ..." would pass as 12.
    EXPECT_TRUE(after ? start + used == text.size() : text[used] == ' ') << text;
    return n;
}

TEST_F(ScanCli, JsonFiguresAreTheLabelsNumbers) {
    // The figures in the order the JSON must have them, each with the label it is read from.
    // Label12 holds two, the length and the number of the longest line. Label10, Label5 and
    // Label11 carry the file, a heading and the longest word and have none, so 14 labels give 15
    // figures.
    const struct {
        const char* key;
        const char* label;
        bool after = false;
    } figures[] = {{"characters", "Label0"},
                   {"charactersWithoutBlanks", "Label1"},
                   {"letters", "Label8"},
                   {"digits", "Label4"},
                   {"lines", "Label6"},
                   {"textLines", "Label3"},
                   {"emptyLines", "Label13"},
                   {"longestLineLength", "Label12"},
                   {"longestLineNumber", "Label12", true},
                   {"wordsAndNumbers", "Label2"},
                   {"uniqueWords", "Label15"},
                   {"repeatedWords", "Label18"},
                   {"numbers", "Label20"},
                   {"longestWordLength", "Label7"},
                   {"otherSigns", "Label17"}};
    // The worked example, and a text with a repeated number and no longest word.
    WriteFile("brief.txt", kExample);
    WriteFile("getallen.txt", "12 12 12 x\r\n");
    for (const char* file : {"brief.txt", "getallen.txt"}) {
        SCOPED_TRACE(file);
        const Result r = Run({"--json", file});
        ASSERT_EQ(r.status, 0) << r.err;
        const ordered_json json = ordered_json::parse(r.out);
        // Stops the test before the loop can index past the end of the table.
        ASSERT_EQ(json["figures"].size(), std::size(figures));
        std::size_t i = 0;
        for (const auto& [key, value] : json["figures"].items()) {
            EXPECT_EQ(key, figures[i].key);
            ASSERT_TRUE(value.is_number_integer()) << key;
            const std::string label = json["labels"][figures[i].label];
            EXPECT_EQ(value.get<long long>(), LabelNumber(label, figures[i].after)) << key;
            ++i;
        }
    }
    const Result r = Run({"--json", "getallen.txt"});
    const ordered_json got = ordered_json::parse(r.out)["figures"];
    EXPECT_EQ(got["uniqueWords"], 0);
    EXPECT_EQ(got["repeatedWords"], 0);
    // numbers counts occurrences, not distinct values: the three times 12 give 3. The single
    // letter x does not count as a longest word, so that length is 0.
    EXPECT_EQ(got["numbers"], 3);
    EXPECT_EQ(got["longestWordLength"], 0);
}

TEST_F(ScanCli, JsonAddsLongestWordAndEntriesAfterTheKeysItHad) {
    WriteFile("brief.txt", kExample);
    // The view option makes lengthView and countView appear, so the check covers the order of all
    // seven keys at once.
    const Result r = Run({"--json", "--view=length", "brief.txt"});
    ASSERT_EQ(r.status, 0) << r.err;
    const ordered_json json = ordered_json::parse(r.out);
    std::vector<std::string> keys;
    for (const auto& [key, value] : json.items())
        keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"labels", "list", "lengthView", "countView",
                                              "figures", "longestWord", "entries"}));
    EXPECT_EQ(json["longestWord"], "weer");
    // In the frequency list's order, the texts without their count marks.
    EXPECT_EQ(json["entries"], ordered_json::parse(R"([{"text": "08.04.2026", "count": 1},
                                                       {"text": "de", "count": 3},
                                                       {"text": "er", "count": 1},
                                                       {"text": "kat", "count": 2},
                                                       {"text": "mat", "count": 1},
                                                       {"text": "op", "count": 2},
                                                       {"text": "weer", "count": 1},
                                                       {"text": "zat", "count": 2}])"));
}

// file is passed on the command line and must come back in the message as written. reason is the
// text after the closing quote and the colon, either the system's or the program's own.
struct UnreadableCase {
    const char* name;
    const char* file;
    const char* reason;
};

class ScanCliUnreadable : public ScanCli, public testing::WithParamInterface<UnreadableCase> {};

TEST_P(ScanCliUnreadable, OneLineNamingTheFileAndTheReasonAndStatus1) {
    // An empty folder for the row FolderWithoutText; the other rows do not use it.
    fs::create_directory(dir_ / "map");
    WriteFile("brief.txt", kExample);
    const Result r = Run({GetParam().file});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_TRUE(r.err.starts_with("telsom-scan: Cannot open \"")) << r.err;
    EXPECT_NE(r.err.find(GetParam().file), std::string::npos) << r.err;
    EXPECT_TRUE(r.err.ends_with(std::string("\": ") + GetParam().reason + "\n")) << r.err;
    // The first line end must be the last character, so the message is one line, without a usage
    // text or a second message after it.
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
}

// A ".." after a folder that is not there names no file, even when the folder
// above holds one of that name.
INSTANTIATE_TEST_SUITE_P(
    Errors, ScanCliUnreadable,
    testing::Values(UnreadableCase{"MissingFile", "ontbreekt.txt", "No such file or directory"},
                    UnreadableCase{"FolderWithoutText", "map", "no text file in it"},
                    UnreadableCase{"DotDotAfterMissingFolder", "weg/../brief.txt",
                                   "No such file or directory"},
                    UnreadableCase{"DotDotAfterFile", "brief.txt/../brief.txt", "Not a directory"}),
    [](const auto& info) { return std::string(info.param.name); });

// The reading of a UTF-8 file: right by default, byte by byte as code page 1252 on
// request. The list follows the report after one empty line.
TEST_F(ScanCli, EncodingChoosesHowTheBytesAreRead) {
    WriteFile("cafe.txt", "Het caf\xC3\xA9 in Z\xC3\xBCrich, \xC3\xA9\xC3\xA9n keer.\r\n");
    // The sentence has 29 characters, four of them accented letters of two bytes in UTF-8, so read
    // byte by byte it has 33. In code page 1252 the first byte C3 is a capital A with tilde, which
    // lower-cases to the small one; the second byte is a sign that drops out of the word, which is
    // how "caf" ends in that letter.
    struct Case {
        std::vector<std::string> args;
        std::string characters;
        std::vector<std::string> list;
    };
    const std::vector<std::string> kRead{"caf\xC3\xA9", "\xC3\xA9\xC3\xA9n", "het", "in",
                                         "keer",        "z\xC3\xBCrich"};
    for (const Case& c :
         {Case{{"cafe.txt"}, "29 Tekens (+ Spc/Tabs)", kRead},
          Case{{"--encoding=auto", "cafe.txt"}, "29 Tekens (+ Spc/Tabs)", kRead},
          Case{{"--encoding=windows-1252", "cafe.txt"},
               "33 Tekens (+ Spc/Tabs)",
               {"\xC3\xA3\xC3\xA3n", "caf\xC3\xA3", "het", "in", "keer", "z\xC3\xA3rich"}}}) {
        const Result r = Run(c.args);
        SCOPED_TRACE(c.args.front());
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_NE(r.out.find("\n" + c.characters + "\n"), std::string::npos) << r.out;
        // The report itself has no empty line, so the first double line end is the one in front of
        // the list.
        const std::string list = r.out.substr(r.out.find("\n\n") + 2);
        EXPECT_EQ(list, Lines(c.list));
    }
}

// args is the whole command line after the program's name; a row breaks one rule of usage, such as
// a missing value, an option given twice or two options that exclude each other.
struct UsageCase {
    const char* name;
    std::vector<std::string> args;
};

class ScanCliUsage : public ScanCli, public testing::WithParamInterface<UsageCase> {};

TEST_P(ScanCliUsage, BadUsagePrintsUsageAndStatus2) {
    // Both files exist, so a status of 2 comes from the arguments and not from a file that could
    // not be opened, which would give 1.
    WriteFile("a.txt", kExample);
    WriteFile("b.txt", kExample);
    const Result r = Run(GetParam().args);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_TRUE(r.err.starts_with("telsom-scan: ")) << r.err;
    EXPECT_NE(r.err.find("\nUsage: telsom-scan "), std::string::npos) << r.err;
}

// --json with --csv is tried in both orders, because a check made while the options are read could
// miss one of them. Repeating an option is refused even when the value is the same, as in
// SameViewTwice.
INSTANTIATE_TEST_SUITE_P(
    Usage, ScanCliUsage,
    testing::Values(UsageCase{"NoFile", {}}, UsageCase{"EmptyFileName", {""}},
                    UsageCase{"UnknownOption", {"--frobnicate", "a.txt"}},
                    UsageCase{"ViewWithoutValue", {"--view", "a.txt"}},
                    UsageCase{"UnknownView", {"--view=size", "a.txt"}},
                    UsageCase{"JsonAndCsv", {"--json", "--csv", "a.txt"}},
                    UsageCase{"CsvWithView", {"--csv", "--view=length", "a.txt"}},
                    UsageCase{"PasteWithFile", {"--paste", "a.txt"}},
                    UsageCase{"UnknownEncoding", {"--encoding=utf-7", "a.txt"}},
                    UsageCase{"EncodingWithoutValue", {"--encoding", "a.txt"}},
                    UsageCase{"PasteWithStandardInput", {"--paste", "-"}},
                    UsageCase{"StandardInputTwice", {"-", "a.txt", "-"}},
                    UsageCase{"PerFileWithoutCsv", {"--per-file", "a.txt", "b.txt"}},
                    UsageCase{"CsvAndJson", {"--csv", "--json", "a.txt"}},
                    UsageCase{"JsonTwice", {"--json", "--json", "a.txt"}},
                    UsageCase{"TwoViews", {"--view=length", "--view=count", "a.txt"}},
                    UsageCase{"SameViewTwice", {"--view=count", "--view=count", "a.txt"}},
                    UsageCase{"PasteTwice", {"--paste", "--paste"}},
                    UsageCase{"DelimiterWithoutCsv", {"--delimiter=;", "a.txt"}},
                    UsageCase{"DelimiterWithJson", {"--json", "--delimiter=;", "a.txt"}},
                    UsageCase{"TwoDelimiters",
                              {"--csv", "--delimiter=;", "--delimiter=,", "a.txt"}},
                    UsageCase{"UnknownDelimiter", {"--csv", "--delimiter=|", "a.txt"}},
                    UsageCase{"DelimiterWithoutValue", {"--csv", "--delimiter", "a.txt"}},
                    UsageCase{"OccurrencesWithoutWord", {"--occurrences=", "a.txt"}},
                    UsageCase{"OccurrencesWithoutValue", {"--occurrences", "a.txt"}},
                    UsageCase{"OccurrencesWithJson", {"--occurrences=de", "--json", "a.txt"}},
                    UsageCase{"OccurrencesWithSort", {"--occurrences=de", "--sort=count", "a.txt"}},
                    UsageCase{"ContextWithoutOccurrences", {"--context=5", "a.txt"}},
                    UsageCase{"ContextNotANumber", {"--occurrences=de", "--context=x", "a.txt"}},
                    UsageCase{"ContextTooWide", {"--occurrences=de", "--context=1001", "a.txt"}},
                    UsageCase{"UnknownSort", {"--sort=length", "a.txt"}},
                    UsageCase{"SortWithView", {"--sort=count", "--view=count", "a.txt"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Several files and folders: one analysis of every text they hold.
TEST_F(ScanCli, SeveralFilesGiveALineEachThenTheCombinedReportAndList) {
    WriteFile("a.txt", kExample);
    WriteFile("b.txt", "De hond.\r\n");
    const Result r = Run({"a.txt", "b.txt"});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string a = (dir_ / "a.txt").string();
    const std::string b = (dir_ / "b.txt").string();
    // For several files the label names the folder that holds them and their number, cut to the
    // last 50 characters like a single path.
    const std::string folder = dir_.string() + " (2 bestanden)";
    const std::string label =
        "Bestand: ..." + (folder.size() <= 50 ? folder : folder.substr(folder.size() - 50));
    // The line of a file gives its characters, lines, words with numbers, and numbers, then its
    // full path. "De hond." has 8 characters, 2 lines with the empty one after the CR LF, 2 words
    // and no number. Below, 43 and 7 characters without blanks make 50, 13 and 2 words make 15,
    // and "de" rises from 3 to 4.
    EXPECT_TRUE(r.out.starts_with("54 4 13 1 " + a + "\n8 2 2 0 " + b + "\n\n" +
                                  "Samenvatting Tekstanalyse:\n" + label + "\n"))
        << r.out;
    EXPECT_NE(r.out.find("\n50 Tekens (- Spc/Tabs)\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\n15 Woorden of Getallen\n"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\nde (4x)\ner\nhond\n"), std::string::npos) << r.out;
}

TEST_F(ScanCli, AFolderIsReadInNameOrderWithoutHiddenOrBinaryFiles) {
    fs::create_directories(dir_ / "boek" / "deel2");
    fs::create_directories(dir_ / "boek" / ".git");
    // Written in the order b, a, so that the expected order of names cannot come from the order of
    // creation.
    WriteFile("boek/b.txt", "twee\n");
    WriteFile("boek/a.txt", "een\n");
    WriteFile("boek/deel2/c.txt", "drie\n");
    WriteFile("boek/.verborgen.txt", "geheim\n");
    WriteFile("boek/.git/x.txt", "geheim\n");
    // The length is given because the bytes include zeros, at which a string made from the literal
    // alone would end.
    WriteFile("boek/foto.png", std::string("\x89PNG\r\n\x1A\n\0\0", 10));
    const Result r = Run({"--verbose", "--json", "boek"});
    ASSERT_EQ(r.status, 0) << r.err;
    const ordered_json json = ordered_json::parse(r.out);
    std::vector<std::string> names;
    for (const auto& file : json["files"])
        names.push_back(file["name"]);
    const std::string boek = (dir_ / "boek").string();
    EXPECT_EQ(names,
              (std::vector<std::string>{boek + "/a.txt", boek + "/b.txt", boek + "/deel2/c.txt"}));
    EXPECT_EQ(json["list"], (std::vector<std::string>{"drie", "een", "twee"}));
    // "drie" and a line end make two lines, the second one empty, counted as in the report of a
    // single file.
    EXPECT_EQ(json["files"][2]["figures"]["lines"], 2);
    EXPECT_NE(r.err.find("skipped, not a text file: boek/foto.png"), std::string::npos) << r.err;
}

TEST_F(ScanCli, AFileThatCannotBeReadIsNamedTheOthersGoOnStatus1) {
    WriteFile("a.txt", "de kat\n");
    WriteFile("c.txt", "de hond\n");
    const Result r = Run({"--json", "a.txt", "weg.txt", "c.txt"});
    // One unreadable file sets the status to 1, although the JSON is complete for the others.
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("weg.txt"), std::string::npos) << r.err;
    const ordered_json json = ordered_json::parse(r.out);
    EXPECT_EQ(json["list"], (std::vector<std::string>{"de (2x)", "hond", "kat"}));
    // The missing file keeps its place among the files given, with an error in place of figures,
    // so an index into "files" still matches the order of the arguments.
    EXPECT_TRUE(json["files"][1].contains("error"));
    EXPECT_FALSE(json["files"][1].contains("figures"));
    EXPECT_EQ(json["files"][2]["longestWord"], "hond");
}

TEST_F(ScanCli, CsvPerFileAddsACountColumnForEachFile) {
    WriteFile("a.txt", "De kat, de hond.\n");
    // The semicolon in the name is the delimiter of this run, which forces quotes around that
    // column's heading; the path of a.txt stays bare.
    WriteFile("b;c.txt", "de KAT\n");
    const Result r = Run({"--csv", "--delimiter=;", "--per-file", "a.txt", "b;c.txt"});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string a = (dir_ / "a.txt").string();
    const std::string b = (dir_ / "b;c.txt").string();
    // Columns are the word, the total and one count per file in the order given: "de" occurs 2
    // times in the first and once in the second, so 3;2;1. A word that a file lacks gets 0, as
    // "hond" does in the second.
    EXPECT_EQ(r.out, "woord;aantal;" + a + ";\"" + b + "\"\r\nde;3;2;1\r\nhond;1;1;0\r\n" +
                         "kat;2;1;1\r\n");
}

// A file is read by what it holds, not by its name.
TEST_F(ScanCli, DocumentsGiveTheirTextAndOtherFilesAreRefusedUnlessAsText) {
    WriteFile("brief.txt", kExample);
    WriteFile("brief.html",
              "<!DOCTYPE html><html><head><title>T</title><style>p{}</style></head><body>"
              "<p>De kat zat op de mat.</p><p></p><p>Op 08.04.2026 zat de kat er weer.</p>"
              "</body></html>");
    WriteFile("html.docx", "<html><body><p>de kat</p></body></html>"); // HTML, whatever its name
    WriteFile("foto.png", std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16));

    const ordered_json plain = ordered_json::parse(Run({"--json", "brief.txt"}).out);
    const Result page = Run({"--json", "brief.html"});
    ASSERT_EQ(page.status, 0) << page.err;
    // Compares the entries and not the labels, since the file line differs between the two. The
    // title and the style sheet of the page must not add words: equal entries mean that only the
    // paragraphs were read.
    EXPECT_EQ(ordered_json::parse(page.out)["entries"], plain["entries"]);
    EXPECT_EQ(ordered_json::parse(Run({"--json", "html.docx"}).out)["list"],
              (std::vector<std::string>{"de", "kat"}));

    const Result refused = Run({"foto.png"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.out, "");
    EXPECT_NE(refused.err.find("foto.png\": not a text file (PNG image); --as-text reads its "
                               "bytes anyway\n"),
              std::string::npos)
        << refused.err;
    const Result asText = Run({"--as-text", "foto.png"});
    EXPECT_EQ(asText.status, 0) << asText.err;
    EXPECT_NE(asText.out.find("\n4 Tekens (+ Spc/Tabs)\n"), std::string::npos) << asText.out;
}

TEST_F(ScanCli, ReadabilityAddsItsSectionAfterTheReportAndItsJsonObject) {
    WriteFile("brief.txt", kExample);
    // Two numbers and no word, for the case in which averages per word or per sentence have
    // nothing to divide by.
    WriteFile("leeg.txt", "12 34\n");
    const Result text = Run({"--readability", "brief.txt"});
    ASSERT_EQ(text.status, 0) << text.err;
    const std::string report = Lines(ExampleReport("brief.txt"));
    ASSERT_TRUE(text.out.starts_with(report + "Leesbaarheid:\n2 Zinnen\n")) << text.out;
    // The 12 words are the example's 13 items without the date; over 2 sentences that gives 6. The
    // text output writes it with a decimal comma.
    EXPECT_NE(text.out.find("\n6,0 Woorden per Zin\n"), std::string::npos) << text.out;
    EXPECT_NE(text.out.find("\n\n" + Lines(kExampleList)), std::string::npos) << text.out;

    const Result json = Run({"--json", "--readability", "brief.txt", "leeg.txt"});
    ASSERT_EQ(json.status, 0) << json.err;
    const ordered_json result = ordered_json::parse(json.out);
    const ordered_json& r = result["readability"];
    std::vector<std::string> keys;
    for (const auto& [key, value] : r.items())
        keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"sentences", "paragraphs", "words", "syllables",
                                              "wordsPerSentence", "syllablesPerWord", "fleschDouma",
                                              "fleschDoumaBand", "brouwer", "brouwerBand",
                                              "longSentenceShare", "readingSeconds",
                                              "speakingSeconds", "longestSentences"}));
    // The second file adds no word, so the combined count equals that of the example alone.
    EXPECT_EQ(r["words"], 12);
    // Without the date both sentences have six words; the one that comes first in the text leads
    // the list.
    EXPECT_EQ(r["longestSentences"][0]["line"], 1);
    // The score is its formula of the counts.
    const double wps = r["wordsPerSentence"], spw = r["syllablesPerWord"];
    // Holds to within 1e-9 only because the JSON carries the averages unrounded. Rounding either
    // one to a few decimals on output would break this check.
    EXPECT_NEAR(r["fleschDouma"].get<double>(), 206.835 - 0.93 * wps - 77 * spw, 1e-9);
    // A text without a word has no scores, only counts.
    const ordered_json& numbersOnly = result["files"][1]["readability"];
    EXPECT_EQ(numbersOnly["words"], 0);
    // null rather than 0 or a missing key: readers find the same keys for every text and can tell
    // "no score" from a low score.
    EXPECT_TRUE(numbersOnly["fleschDouma"].is_null());
    EXPECT_TRUE(numbersOnly["wordsPerSentence"].is_null());
}

// A named pipe is read once: the readability pass beside the scan must not share out its
// bytes with the scan, nor wait for a second writer.
TEST_F(ScanCli, ReadabilityOfANamedPipeSeesTheWholeTextLikeTheScan) {
    // 20,000 lines of 34 bytes are 680,000 bytes, so the writer cannot leave the whole text in the
    // pipe and go away; it has to be read while it is written. Two sentences a line give the
    // 40,000 expected at the end.
    std::string text;
    for (int k = 0; k < 20000; ++k)
        text += "De kat zit op de mat. Zij slaapt.\n"; // larger than a pipe's buffer
    WriteFile("brief.txt", text);
    ASSERT_EQ(mkfifo((dir_ / "pijp").c_str(), 0600), 0);
    // cat runs in the background because opening a pipe for writing blocks until a reader opens
    // it. timeout turns a scan that waits for a second writer into a failure with a status other
    // than 0.
    const std::string command = "cd " + Quote(dir_.string()) +
                                " && (cat brief.txt >pijp &) && timeout 60 " +
                                Quote(TELSOM_SCAN_PATH) + " --readability pijp >.uit 2>.fout";
    const int raw = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << raw << ReadAll(dir_ / ".fout");
    const Result file = Run({"--readability", "brief.txt"});
    ASSERT_EQ(file.status, 0) << file.err;
    // Drops the title and the file line, which must differ because the two runs read different
    // names. The leading line end keeps the search from stopping at the title, which starts with
    // the same word.
    const auto afterName = [](const std::string& out) {
        return out.substr(out.find("\nSamenvatting:"));
    };
    EXPECT_EQ(afterName(ReadAll(dir_ / ".uit")), afterName(file.out));
    EXPECT_NE(file.out.find("\n40000 Zinnen\n"), std::string::npos) << file.out;
}

// Under a limit of the address space a run succeeds or fails alike on one core and on
// eight: the threads reserve no heaps and large stacks of their own.
TEST_F(ScanCli, AnAddressSpaceLimitGivesTheSameOutcomeOnOneCoreAndOnEight) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizers reserve more address space than any such limit leaves";
#endif
    // Enough distinct words for the fold to share its work over the cores.
    std::string text;
    // A fixed start value gives the same words in every run, so the memory needed does not change
    // from run to run. The letters come from the bits above the lowest 16, because the low bits of
    // this kind of generator repeat after a short period. The multiplication wraps at 32 bits,
    // which is defined for unsigned values.
    std::uint32_t state = 12345;
    for (int w = 0; w < 60000; ++w) {
        for (int k = 0; k < 8; ++k) {
            state = state * 1103515245u + 12345u;
            text += static_cast<char>('a' + (state >> 16) % 26);
        }
        text += w % 10 == 9 ? "\r\n" : " ";
    }
    WriteFile("woorden.txt", text);
    // True when the scan ends with status 0 under a limit of limitKb KiB. The parentheses make a
    // subshell, so the limit ends with it. A scan that is killed counts as failed, like one that
    // reports an error.
    auto runs = [&](long limitKb, int threads) {
        const std::string command = "cd " + Quote(dir_.string()) + " && (ulimit -v " +
                                    std::to_string(limitKb) +
                                    "; TELSOM_THREADS=" + std::to_string(threads) + " " +
                                    Quote(TELSOM_SCAN_PATH) + " woorden.txt >/dev/null 2>&1)";
        const int raw = std::system(command.c_str());
        return WIFEXITED(raw) && WEXITSTATUS(raw) == 0;
    };
    // The least limit (to 2 MiB) under which one thread succeeds.
    long low = 16 * 1024, high = 4 * 1024 * 1024;
    // The search keeps high as a limit that works; this run makes that true at the start.
    ASSERT_TRUE(runs(high, 1));
    // Halves the range between a limit taken as too low and one that works until 2048 KiB are
    // left. From 16 MiB and 4 GiB the distance is 4,177,920 KiB, which is down to 2040 after 11
    // runs.
    while (high - low > 2048) {
        const long mid = (low + high) / 2;
        (runs(mid, 1) ? high : low) = mid;
    }
    // Eight threads need no more than a few stacks beside it.
    EXPECT_TRUE(runs(high + 12 * 1024, 8)) << "one thread ran under " << high << " KiB";

    // Just below it the memory runs out during the scan: one line, status 1.
    const std::string command = "cd " + Quote(dir_.string()) + " && (ulimit -v " +
                                std::to_string(low) + "; " + Quote(TELSOM_SCAN_PATH) +
                                " woorden.txt >/dev/null 2>.io-err)";
    const int raw = std::system(command.c_str());
    EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 1) << raw;
    // Running out of memory must end in one ordinary message that names the file as it was given,
    // not in an abort with the runtime's own text.
    EXPECT_EQ(ReadAll(dir_ / ".io-err"),
              "telsom-scan: Cannot read \"woorden.txt\": out of memory\n");
}

// A name is shown on one line: its line ends and other control characters as U+FFFD,
// in the report and in messages; the files' names in JSON keep them, escaped.
TEST_F(ScanCli, ControlCharactersOfANameShowAsReplacementCharacters) {
    WriteFile("na\nme\t.txt", "x\n");
    const Result r = Run({"na\nme\t.txt"});
    ASSERT_EQ(r.status, 0) << r.err;
    // Counts the line ends of the whole output: one from the name printed as it is would raise the
    // number by one.
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 19) << r.out;
    EXPECT_NE(r.out.find("na\xEF\xBF\xBDme\xEF\xBF\xBD.txt\nSamenvatting:\n"), std::string::npos)
        << r.out;
    const Result missing = Run({"we\rg.txt"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_NE(missing.err.find("we\xEF\xBF\xBDg.txt"), std::string::npos) << missing.err;
    EXPECT_EQ(std::count(missing.err.begin(), missing.err.end(), '\n'), 1) << missing.err;
    WriteFile("b.txt", "y\n");
    const ordered_json json = ordered_json::parse(Run({"--json", "na\nme\t.txt", "b.txt"}).out);
    // Reading the JSON undoes its escapes, so the name must come back with the real line end and
    // tab, and a script can open the file by it.
    EXPECT_EQ(json["files"][0]["name"], (dir_ / "na\nme\t.txt").string());
}

TEST_F(ScanCli, HelpGoesToStandardOutputWithStatus0) {
    const Result r = Run({"--help"});
    EXPECT_EQ(r.status, 0);
    // Help that was asked for goes to standard output with status 0; the usage text after a
    // mistake goes to standard error with status 2.
    EXPECT_EQ(r.err, "");
    EXPECT_TRUE(r.out.starts_with("Usage: telsom-scan ")) << r.out;
    EXPECT_NE(r.out.find("--view=length"), std::string::npos);
}

// bytes becomes the file t.txt, and args are the options before its name. out is the full output,
// one row per occurrence with tabs between the six fields.
struct OccurrenceCase {
    const char* name;
    std::string bytes;
    std::vector<std::string> args; // before the file
    std::string out;
};

class ScanCliOccurrences : public ScanCli, public testing::WithParamInterface<OccurrenceCase> {};

// Each row: file, line, column, left context, the word as written, right context.
TEST_P(ScanCliOccurrences, PrintsARowForEveryOccurrence) {
    WriteFile("t.txt", GetParam().bytes);
    // A copy, because the parameter is const and shared, and the file name has to be added at the
    // end.
    std::vector<std::string> args = GetParam().args;
    args.push_back("t.txt");
    const Result r = Run(args);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, GetParam().out);
}

// Columns start at 1 and count characters, not bytes: the second accented word of
// Utf8WordAtTheStartAndTheEnd is at 8, though its byte position would be 10. In a context CR and
// LF each show as one blank, so a row stays on one line. A byte order mark counts as a character,
// which puts "ja" at column 2. The word sought is given in UTF-8 whatever the encoding of the
// file.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScanCliOccurrences,
    testing::Values(OccurrenceCase{"WorkedExampleAsManyRowsAsTheCount",
                                   std::string(kExample),
                                   {"--occurrences=de", "--context=5"},
                                   "t.txt\t1\t1\t\tDe\t kat \n"
                                   "t.txt\t1\t15\tt op \tde\t mat.\n"
                                   "t.txt\t3\t19\t zat \tde\t kat \n"},
                    OccurrenceCase{"LineEndsOfEveryKind",
                                   "kat\r\nkat\nkat\rkat\r\n",
                                   {"--occurrences=KAT", "--context=2"},
                                   "t.txt\t1\t1\t\tkat\t  \n"
                                   "t.txt\t2\t1\t  \tkat\t k\n"
                                   // A lone CR ends the line but opens no word, as in the design.
                                   "t.txt\t3\t1\tt \tkat\t k\n"},
                    OccurrenceCase{"Utf8WordAtTheStartAndTheEnd",
                                   "\xC3\x89\xC3\xA9n en \xC3\xA9\xC3\xA9n",
                                   {"--occurrences=\xC3\xA9\xC3\xA9n", "--context=3"},
                                   "t.txt\t1\t1\t\t\xC3\x89\xC3\xA9n\t en\n"
                                   "t.txt\t1\t8\ten \t\xC3\xA9\xC3\xA9n\t\n"},
                    OccurrenceCase{"Utf16WithByteOrderMark",
                                   std::string("\xFF\xFE"
                                               "j\0a\0\r\0\n\0J\0A\0",
                                               14),
                                   {"--occurrences=ja", "--context=1"},
                                   "t.txt\t1\t2\t\xEF\xBB\xBF\tja\t \n"
                                   "t.txt\t2\t1\t \tJA\t\n"},
                    OccurrenceCase{"NumbersStayWhole",
                                   "Om 12:30 en 08.04.2026, niet 12.",
                                   {"--occurrences=08.04.2026", "--context=4"},
                                   "t.txt\t1\t13\t en \t08.04.2026\t, ni\n"},
                    OccurrenceCase{
                        "WindowsCodePage",
                        "caf\xE9 CAF\xC9",
                        {"--encoding=windows-1252", "--occurrences=caf\xC3\xA9", "--context=0"},
                        "t.txt\t1\t1\t\tcaf\xC3\xA9\t\n"
                        "t.txt\t1\t6\t\tCAF\xC3\x89\t\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScanCli, OccurrencesOfAWordNotInTheListPrintNothingAndStatus1) {
    WriteFile("brief.txt", kExample);
    // An absent word, a part of a word and a word with its full stop: only a whole entry of the
    // list matches. Status 1 with nothing on standard error tells "no occurrence" apart from a
    // file that could not be read, which is named there.
    for (const std::string word : {"hond", "d", "kat."}) {
        const Result r = Run({"--occurrences=" + word, "brief.txt"});
        EXPECT_EQ(r.status, 1) << word;
        EXPECT_EQ(r.out, "") << word;
        EXPECT_EQ(r.err, "") << word;
    }
}

TEST_F(ScanCli, OccurrencesOfStandardInputAndOfAPaste) {
    const Result file =
        Run({"--occurrences=kat", "--context=3", "-"}, kExample, ScanCliStdin::Pipe);
    EXPECT_EQ(file.status, 0) << file.err;
    EXPECT_EQ(file.out, "-\t1\t4\tDe \tkat\t za\n-\t3\t22\tde \tkat\t er\n");
    // The paste cuts at the hyphen, which the scan keeps in a word.
    const Result paste = Run({"--occurrences=kat", "--context=3", "--paste"}, "de kat-kat\n");
    EXPECT_EQ(paste.status, 0) << paste.err;
    EXPECT_EQ(paste.out, "-\t1\t4\tde \tkat\t-ka\n-\t1\t8\tat-\tkat\t \n");
}

// FILE... for --occurrences as for the scan: the same files of a folder, in the same
// order, a document read as its text, each text's lines and columns from its start.
TEST_F(ScanCli, OccurrencesOfSeveralFilesAFolderAndADocumentAreAsManyAsTheCount) {
    fs::create_directory(dir_ / "map");
    WriteFile("a.txt", "De kat\r\nde KAT");
    WriteFile("map/b.txt", "kat-\nhond kat");
    WriteFile("map/c.docx", telsom::test::MakeDocx(
                                "<w:p><w:r><w:t>Een \xE2\x80\x9Ckat\xE2\x80\x9D.</w:t></w:r></w:p>"
                                "<w:p><w:r><w:t>De hond en de kat</w:t></w:r></w:p>"));
    // The image contains the word as bytes, so reading it by mistake would add a row to those
    // expected for "kat" below.
    WriteFile("map/foto.png", std::string("\x89PNG\r\n\x1A\n kat", 12));
    for (const std::vector<std::string>& files :
         {std::vector<std::string>{"a.txt", "map"}, std::vector<std::string>{"map/c.docx"}}) {
        std::vector<std::string> args{"--json"};
        args.insert(args.end(), files.begin(), files.end());
        const Result list = Run(args);
        ASSERT_EQ(list.status, 0) << list.err;
        const ordered_json entries = ordered_json::parse(list.out)["entries"];
        // Without this an empty list would pass, as the loop below would then check nothing.
        ASSERT_FALSE(entries.empty());
        // Takes every entry of the frequency list as the word to look for and expects as many rows
        // as its count. The scan and the search must therefore agree on where words begin and end,
        // on folding case and on which files are read.
        for (const auto& entry : entries) {
            args = {"--occurrences=" + entry["text"].get<std::string>()};
            args.insert(args.end(), files.begin(), files.end());
            const Result r = Run(args);
            EXPECT_EQ(r.status, 0) << r.err;
            EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), entry["count"].get<int>())
                << entry["text"] << " in " << files.back() << ":\n"
                << r.out;
        }
    }
    const Result kat = Run({"--occurrences=kat", "--context=3", "a.txt", "map"});
    EXPECT_EQ(kat.status, 0) << kat.err;
    EXPECT_EQ(kat.out, "a.txt\t1\t4\tDe \tkat\t  d\n"
                       "a.txt\t2\t4\tde \tKAT\t\n"
                       "map/b.txt\t1\t1\t\tkat\t- h\n"
                       "map/b.txt\t2\t6\tnd \tkat\t\n"
                       "map/c.docx\t1\t6\tn \xE2\x80\x9C\tkat\t\xE2\x80\x9D. \n"
                       "map/c.docx\t2\t15\tde \tkat\t  \n");
}

TEST_F(ScanCli, OccurrencesNameAFileThatCannotBeReadTheOthersGoOnStatus1) {
    WriteFile("a.txt", "de kat\n");
    WriteFile("c.txt", "de hond\n");
    const Result r = Run({"--occurrences=de", "--context=1", "a.txt", "weg.txt", "c.txt"});
    // Rows were printed and the status is still 1, because one of the files could not be read.
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "a.txt\t1\t1\t\tde\t \nc.txt\t1\t1\t\tde\t \n");
    EXPECT_NE(r.err.find("weg.txt"), std::string::npos) << r.err;
    // One FILE that is not text is refused as the scan refuses it.
    WriteFile("foto.png", std::string("\x89PNG\r\n\x1A\n kat", 12));
    const Result png = Run({"--occurrences=kat", "foto.png"});
    EXPECT_EQ(png.status, 1);
    EXPECT_EQ(png.out, "");
    EXPECT_NE(png.err.find("--as-text reads its bytes anyway"), std::string::npos) << png.err;
}

TEST_F(ScanCli, SortByCountOrdersTheListTheCsvAndTheJsonEntries) {
    WriteFile("brief.txt", kExample);
    // The highest count comes first, and equal counts keep the order of the frequency list: "kat",
    // "op" and "zat" all have 2, and the date leads those with 1.
    const std::vector<std::string> byCount{"de (3x)",    "kat (2x)", "op (2x)", "zat (2x)",
                                           "08.04.2026", "er",       "mat",     "weer"};
    const Result text = Run({"--sort=count", "brief.txt"});
    EXPECT_EQ(text.status, 0) << text.err;
    EXPECT_EQ(text.out, Lines(ExampleReport("brief.txt")) + "\n" + Lines(byCount));
    const Result csv = Run({"--csv", "--sort=count", "--delimiter=;", "brief.txt"});
    EXPECT_EQ(csv.out, "woord;aantal\r\nde;3\r\nkat;2\r\nop;2\r\nzat;2\r\n08.04.2026;1\r\ner;1\r\n"
                       "mat;1\r\nweer;1\r\n");
    const Result json = Run({"--json", "--sort=count", "brief.txt"});
    const ordered_json parsed = ordered_json::parse(json.out);
    // The extra parentheses are needed: the preprocessor does not see braces as grouping and would
    // take the commas inside for separators between the macro's arguments.
    EXPECT_EQ(parsed["entries"][0], (ordered_json{{"text", "de"}, {"count", 3}}));
    EXPECT_EQ(parsed["entries"][4], (ordered_json{{"text", "08.04.2026"}, {"count", 1}}));
    // The list keeps the list's order: only the entries are sorted.
    EXPECT_EQ(parsed["list"][0], "08.04.2026");
}

} // namespace
