#pragma once

#include "platform/text/TextDecoder.h"

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace telsom::cli {

enum class Format { Text, Json, Csv };
enum class View { None, Length, Count };

// FILE given as "-": standard input, read as the file would be.
inline constexpr std::string_view kStandardInputName = "-";

struct Options {
    Format format = Format::Text;
    View view = View::None;
    char delimiter = ','; // between the fields of --csv
    bool paste = false;   // analyse standard input instead of a file
    bool help = false;
    TextEncoding encoding = TextEncoding::Auto;
    bool version = false;
    bool verbose = false; // name the files a folder held that were skipped
    bool perFile = false; // --csv: a count column per file
    bool asText = false;  // read any file's bytes as text, a document's or a picture's too
    bool readability = false;
    // As given on the command line; empty with --paste. Several, or a folder: one
    // analysis of all their files.
    std::vector<std::string> files;
    bool sortByCount = false; // --sort=count: the list by descending count
    // --occurrences=WORD: every occurrence of the entry WORD instead of the analysis,
    // with `context` characters on each side.
    bool occurrences = false;
    std::string word;
    std::size_t context = 40;
};

// The command line cannot be used; the message says why.
class UsageError final : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

inline constexpr std::string_view kUsage =
    "Usage: telsom-scan [--json | --csv [--delimiter=,|;|tab] [--per-file]]\n"
    "                   [--view=length|count | --sort=count] [--encoding=auto|windows-1252]\n"
    "                   [--as-text] [--readability] [--verbose] (FILE... | - | --paste)\n"
    "       telsom-scan --occurrences=WORD [--context=N] [--encoding=auto|windows-1252]\n"
    "                   [--as-text] [--verbose] (FILE... | - | --paste)";

// Throws UsageError. --help and --version win over everything after them on the line,
// as in most tools. An option given twice, or with one that it excludes, is bad usage:
// a script that says --view=length --view=count has a mistake in it, not a preference.
Options ParseCommandLine(int argc, const char* const* argv);

std::string_view HelpText();

} // namespace telsom::cli
