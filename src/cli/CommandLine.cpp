#include "cli/CommandLine.h"

#include <algorithm>
#include <set>
#include <vector>

namespace telsom::cli {

namespace {

View ParseView(std::string_view value) {
    if (value == "length") return View::Length;
    if (value == "count") return View::Count;
    throw UsageError("invalid view '" + std::string(value) + "': use length or count");
}

TextEncoding ParseEncoding(std::string_view value) {
    if (value == "auto") return TextEncoding::Auto;
    if (value == "windows-1252") return TextEncoding::Windows1252;
    throw UsageError("invalid encoding '" + std::string(value) + "': use auto or windows-1252");
}

char ParseDelimiter(std::string_view value) {
    if (value == ",") return ',';
    if (value == ";") return ';';
    if (value == "tab") return '\t';
    throw UsageError("invalid delimiter '" + std::string(value) + "': use , ; or tab");
}

} // namespace

Options ParseCommandLine(int argc, const char* const* argv) {
    Options options;
    std::vector<std::string_view> operands;
    std::set<std::string_view> seen; // options given so far, by name
    auto once = [&seen](std::string_view name) {
        if (!seen.insert(name).second) throw UsageError(std::string(name) + " given twice");
    };
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // A lone "-" is FILE: standard input.
        if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
            operands.push_back(arg);
        } else if (arg == "--") {
            optionsEnded = true;
        } else if (arg == "--help" || arg == "-h") {
            options.help = true;
            return options;
        } else if (arg == "--version") {
            options.version = true;
            return options;
        } else if (arg == "--json" || arg == "--csv") {
            once(arg);
            if (options.format != Format::Text)
                throw UsageError("--json and --csv exclude each other");
            options.format = arg == "--json" ? Format::Json : Format::Csv;
        } else if (arg == "--paste") {
            once(arg);
            options.paste = true;
        } else if (arg == "--verbose") {
            once(arg);
            options.verbose = true;
        } else if (arg == "--per-file") {
            once(arg);
            options.perFile = true;
        } else if (arg == "--as-text") {
            once(arg);
            options.asText = true;
        } else if (arg.starts_with("--view=")) {
            once("--view");
            options.view = ParseView(arg.substr(7));
        } else if (arg.starts_with("--encoding=")) {
            once("--encoding");
            options.encoding = ParseEncoding(arg.substr(11));
        } else if (arg == "--encoding") {
            throw UsageError(
                "--encoding needs a value: --encoding=auto or --encoding=windows-1252");
        } else if (arg.starts_with("--delimiter=")) {
            once("--delimiter");
            options.delimiter = ParseDelimiter(arg.substr(12));
        } else if (arg == "--view") {
            throw UsageError("--view needs a value: --view=length or --view=count");
        } else if (arg == "--delimiter") {
            throw UsageError("--delimiter needs a value: --delimiter=, --delimiter=; or "
                             "--delimiter=tab");
        } else {
            throw UsageError("unknown option '" + std::string(arg) + "'");
        }
    }
    if (options.format == Format::Csv && options.view != View::None)
        throw UsageError("--csv writes the frequency list and takes no --view");
    if (seen.contains("--delimiter") && options.format != Format::Csv)
        throw UsageError("--delimiter goes with --csv");
    if (options.perFile && options.format != Format::Csv)
        throw UsageError("--per-file goes with --csv");
    if (options.paste) {
        if (!operands.empty()) throw UsageError("--paste reads standard input and takes no FILE");
        if (options.perFile) throw UsageError("--paste takes no --per-file");
    } else {
        if (operands.empty()) throw UsageError("no FILE given");
        for (const std::string_view file : operands)
            if (file.empty()) throw UsageError("FILE is empty");
        if (std::count(operands.begin(), operands.end(), kStandardInputName) > 1)
            throw UsageError("standard input (-) given twice");
        options.files.assign(operands.begin(), operands.end());
    }
    return options;
}

std::string_view HelpText() {
    return R"(Usage: telsom-scan [--json | --csv [--delimiter=,|;|tab] [--per-file]]
                   [--view=length|count] [--encoding=auto|windows-1252] [--verbose]
                   (FILE... | - | --paste)

Analyses a text file as the window's "Open Tekstbestand" does and prints the result
in UTF-8. A Ctrl+Z ends the text. FILE - reads standard input the same way (the
report names it "-"); ./- names a file called -. A Word (.docx), OpenDocument
(.odt), EPUB, HTML or PDF file is read as its text, one line a paragraph; the kind
is told by the content, not the name. A file that is not text (a picture, an
archive, a program) is refused: status 1.

Several FILEs, or a folder (read recursively, in name order, hidden files and files
that are not text skipped), are one analysis: each file is scanned as its own text,
the counts are the sums, and the list is folded once over all their words. The
text output then starts with one line per file (characters, lines, words and
numbers, numbers, name); --json adds "files". A file that cannot be read is named on
standard error, the others go on, and the exit status is 1.

Default output: the 18-line summary report as "Copy Info" copies it (LF line ends),
an empty line, then the word list, one entry a line.

  --json               one JSON object: "labels" maps each report label (Label10,
                       Label5, Label0, ...) to its text, "list" holds the word list;
                       with --view also "lengthView" and "countView"; then
                       "figures" (the summary's figures as numbers), "longestWord"
                       and "entries" (each entry's text and count, in list order)
  --csv                the frequency list as CSV (RFC 4180, CR LF line ends):
                       header woord,aantal, one row per distinct entry
  --delimiter=D        the CSV field separator: , (the default), ; (what
                       spreadsheets in Dutch settings expect) or tab
  --per-file           with --csv: one count column per file, headed by its name
  --as-text            read every FILE's bytes as text, as a text file is read:
                       also a document (whose text is read otherwise) and a file
                       that is not text (refused otherwise)
  --verbose            name the files of a folder that were skipped
  --view=length        list the words longest first ("Sorteer Lengte")
  --view=count         list the words by repeat count ("Sorteer Dubbel")
  --encoding=auto      (the default) read UTF-16 files with a byte-order mark as
                       UTF-16, and any other file byte by byte: well-formed UTF-8
                       sequences as one character, every other byte as code
                       page 1252
  --encoding=windows-1252
                       read every byte as one character of code page 1252, as
                       older Windows programs do; a byte-order mark is read as
                       ordinary characters
  --paste              analyse standard input (UTF-8) as "Plak" analyses the
                       clipboard; prints the two labels it sets, then the list
  -h, --help           show this help
  --version            show the version

Each option may be given once. Messages are in English, for scripts and logs.
Exit status: 0 on success, 1 when a file cannot be read, 2 on bad usage.
)";
}

} // namespace telsom::cli
