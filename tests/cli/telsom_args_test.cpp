// The window program's command line: --help and --version print and exit 0, also
// without a display; bad usage prints the usage on standard error and exits 2. (That
// a FILE opens at start is shown on a real display by tests/e2e/window_e2e.sh.)

#include "support/RunProgram.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using telsom::test::Quote;
using telsom::test::ReadAll;
using telsom::test::Result;

enum class Display {
    None,      // no X, no Wayland, no platform: a Qt GUI could not start
    Offscreen, // Qt's offscreen platform
};

enum class Output { Help, Version, Nothing };

struct ArgsCase {
    const char* name;
    std::vector<std::string> args;
    Display display;
    int status;
    Output out; // on standard output
    // Pieces of standard error, in this order (Qt words the parser's own messages, in the
    // language of any translation loaded, so only the option they name is checked).
    std::vector<std::string> err;
};

void PrintTo(const ArgsCase& c, std::ostream* out) {
    *out << c.name;
}

class TelsomArgs : public testing::TestWithParam<ArgsCase> {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "telsom-args-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { fs::remove_all(dir_); }

    Result Run(const std::vector<std::string>& args, Display display) {
        std::string command = "cd " + Quote(dir_.string()) +
                              " && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM" +
                              " XDG_RUNTIME_DIR=" + Quote(dir_.string());
        if (display == Display::Offscreen) command += " QT_QPA_PLATFORM=offscreen";
        command += " " + Quote(TELSOM_PATH);
        for (const auto& arg : args)
            command += " " + Quote(arg);
        command += " </dev/null >out 2>err";
        const int raw = std::system(command.c_str());
        Result result;
        result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        result.out = ReadAll(dir_ / "out");
        result.err = ReadAll(dir_ / "err");
        return result;
    }

    fs::path dir_;
};

const std::string kVersion = std::string("telsom ") + TELSOM_VERSION + "\n";
const std::string kUsage = "Usage: telsom [--help] [--version] [FILE...]\n";

TEST_P(TelsomArgs, PrintsAndExits) {
    const ArgsCase& c = GetParam();
    const Result r = Run(c.args, c.display);
    EXPECT_EQ(r.status, c.status) << r.err;
    switch (c.out) {
    case Output::Help:
        EXPECT_TRUE(r.out.starts_with("Usage: telsom [FILE...]\n")) << r.out;
        EXPECT_NE(r.out.find("-v, --version"), std::string::npos) << r.out;
        break;
    case Output::Version:
        EXPECT_EQ(r.out, kVersion);
        break;
    case Output::Nothing:
        EXPECT_EQ(r.out, "");
        break;
    }
    std::size_t at = 0;
    for (const std::string& piece : c.err) {
        at = r.err.find(piece, at);
        ASSERT_NE(at, std::string::npos) << "missing \"" << piece << "\" in:\n" << r.err;
    }
    if (c.status == 0) {
        EXPECT_EQ(r.err, "");
    }
}

// --help and --version need no display at all; bad usage is judged once Qt has taken
// its own options out, so it runs with a platform.
INSTANTIATE_TEST_SUITE_P(
    CommandLine, TelsomArgs,
    testing::Values(ArgsCase{"Help", {"--help"}, Display::None, 0, Output::Help, {}},
                    ArgsCase{"ShortHelp", {"-h"}, Display::None, 0, Output::Help, {}},
                    ArgsCase{"Version", {"--version"}, Display::None, 0, Output::Version, {}},
                    ArgsCase{"ShortVersion", {"-v"}, Display::None, 0, Output::Version, {}},
                    ArgsCase{"HelpWinsOverAllElse",
                             {"--bogus", "a.txt", "b.txt", "--help"},
                             Display::None,
                             0,
                             Output::Help,
                             {}},
                    ArgsCase{"QtOptionIsNoBundleOfLetters",
                             {"-reverse", "--version"},
                             Display::None,
                             0,
                             Output::Version,
                             {}},
                    ArgsCase{"UnknownOption",
                             {"--bogus", "a.txt"},
                             Display::Offscreen,
                             2,
                             Output::Nothing,
                             {"telsom: ", "'bogus'", kUsage}},
                    ArgsCase{"UnknownShortOption",
                             {"-x"},
                             Display::Offscreen,
                             2,
                             Output::Nothing,
                             {"telsom: ", "'x'", kUsage}},
                    // Were -style left to the parser, its message would name two options, unquoted.
                    ArgsCase{"QtsOwnOptionsAreTakenOut",
                             {"-style", "fusion", "--bogus"},
                             Display::Offscreen,
                             2,
                             Output::Nothing,
                             {"telsom: ", "'bogus'", kUsage}},
                    ArgsCase{"EmptyFileName",
                             {""},
                             Display::Offscreen,
                             2,
                             Output::Nothing,
                             {"telsom: FILE is empty\n", kUsage}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
