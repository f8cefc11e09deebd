#pragma once

#include "platform/TextDecoder.h"

#include <stdexcept>
#include <string>
#include <string_view>

namespace telsom::cli {

enum class Format { Text, Json, Csv };
enum class View { None, Length, Count };

struct Options {
    Format format = Format::Text;
    View view = View::None;
    bool paste = false; // analyse standard input instead of a file
    bool help = false;
    TextEncoding encoding = TextEncoding::Auto;
    std::string file; // as given on the command line; empty with --paste
};

// The command line cannot be used; the message says why.
class UsageError final : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

inline constexpr std::string_view kUsage =
    "Usage: telsom-scan [--json | --csv] [--view=length|count] [--encoding=auto|windows-1252]"
    " (FILE | --paste)";

// Throws UsageError. --help wins over everything else on the line, as in most tools.
Options ParseCommandLine(int argc, const char* const* argv);

std::string_view HelpText();

} // namespace telsom::cli
