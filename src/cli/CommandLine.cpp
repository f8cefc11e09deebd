/*
 * Reads the command line of the scanner into an Options, or throws UsageError at the first problem
 * found. ParseCommandLine works in two steps: a loop takes the arguments one by one, handing
 * values to the small parsers and keeping the names given in a set, and then the rules between
 * options are checked on the finished result. Because of that split, options may come in any order
 * and may stand after a FILE. Help and version leave the loop early and skip the second step.
 */
#include "cli/CommandLine.h"

#include <algorithm>
#include <set>
#include <vector>

namespace telsom::cli {

namespace {

// The match is exact and View::None has no name here, so "none" or "Length" is refused like any
// other unknown value.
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

// The tab is asked for by the word; a literal tab character as the value is refused.
char ParseDelimiter(std::string_view value) {
    if (value == ",") return ',';
    if (value == ";") return ';';
    if (value == "tab") return '\t';
    throw UsageError("invalid delimiter '" + std::string(value) + "': use , ; or tab");
}

// The widest context a row may ask for: a row stays a line a person can read.
constexpr std::size_t kMaxContext = 1000;

std::size_t ParseContext(std::string_view value) {
    std::size_t n = 0;
    // The length is limited before any arithmetic: four digits give at most 9999, so the sum below
    // cannot overflow. The digit test refuses signs and blanks, as in "-1" or "+5". Leading zeros
    // count towards the length: "0040" is 40, but "00040" is refused.
    if (value.empty() || value.size() > 4 ||
        value.find_first_not_of("0123456789") != std::string_view::npos)
        throw UsageError("invalid context '" + std::string(value) + "': use a number from 0 to " +
                         std::to_string(kMaxContext));
    // For "250", n runs 2, 25, 250.
    for (const char c : value)
        n = n * 10 + static_cast<std::size_t>(c - '0');
    // Four digits can still be too many: "1000" passes and "1001" is stopped here.
    if (n > kMaxContext)
        throw UsageError("invalid context '" + std::string(value) + "': use a number from 0 to " +
                         std::to_string(kMaxContext));
    return n;
}

// The rules between options once the line is read.
void CheckCombinations(const Options& options, const std::set<std::string_view>& seen) {
    // The rules run in this order and the first one broken gives the message, so a line that
    // breaks several reports just one.
    if (options.format == Format::Csv && options.view != View::None)
        throw UsageError("--csv writes the frequency list and takes no --view");
    // The set is asked, not the value: "--delimiter=," names the default, and from the value alone
    // it could not be told from an option that was not given. The same holds for --context below.
    if (seen.contains("--delimiter") && options.format != Format::Csv)
        throw UsageError("--delimiter goes with --csv");
    // Sorting by count does go with --csv and --json; only a view, which has an order of its own,
    // rules it out.
    if (options.sortByCount && options.view != View::None)
        throw UsageError("--sort and --view exclude each other");
    if (seen.contains("--context") && !options.occurrences)
        throw UsageError("--context goes with --occurrences");
    if (options.occurrences &&
        (options.format != Format::Text || options.view != View::None || options.sortByCount))
        throw UsageError("--occurrences prints rows of its own and takes no --json, --csv, "
                         "--view or --sort");
    // An empty word comes from "--occurrences=" with nothing after the sign. The bare
    // "--occurrences" has already been refused in the loop.
    if (options.occurrences && options.word.empty())
        throw UsageError("--occurrences needs a word: --occurrences=WORD");
}

} // namespace

// Callers must look at help and version first: when either is set, the rest holds just what stood
// before it on the line, and files may be empty without --paste.
Options ParseCommandLine(int argc, const char* const* argv) {
    Options options;
    std::vector<std::string_view> operands;
    // The views point into argv or at literals, and both outlive the set.
    std::set<std::string_view> seen; // options given so far, by name
    // Options with a value are recorded by name without it, so "--view=length --view=count" is
    // refused as a repeat and the last one does not win.
    auto once = [&seen](std::string_view name) {
        if (!seen.insert(name).second) throw UsageError(std::string(name) + " given twice");
    };
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // A lone "-" is FILE: standard input.
        if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
            // An empty argument also lands here, being shorter than two characters, and is refused
            // after the loop.
            operands.push_back(arg);
        } else if (arg == "--") {
            // Only the first "--" is taken as the marker. In "-- --json --" the last two are both
            // FILE names, as the flag is tested before anything else.
            optionsEnded = true;
        } else if (arg == "--help" || arg == "-h") {
            // Returning at once leaves the arguments after this one unread: "--help --bogus" shows
            // the help, while "--bogus --help" throws before getting here.
            options.help = true;
            return options;
        } else if (arg == "--version") {
            options.version = true;
            return options;
        } else if (arg == "--json" || arg == "--csv") {
            once(arg);
            // A repeat of the same option was caught just above, so a format already set at this
            // point must be the other one.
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
        } else if (arg == "--readability") {
            once(arg);
            options.readability = true;
        } else if (arg.starts_with("--occurrences=")) {
            once("--occurrences");
            options.occurrences = true;
            // 14 is the length of "--occurrences=". Everything after it is the word, further equal
            // signs included: "--occurrences=a=b" looks for "a=b".
            options.word = arg.substr(14);
        } else if (arg.starts_with("--context=")) {
            once("--context");
            options.context = ParseContext(arg.substr(10));
        } else if (arg.starts_with("--sort=")) {
            once("--sort");
            if (arg.substr(7) != "count")
                throw UsageError("invalid sort '" + std::string(arg.substr(7)) + "': use count");
            options.sortByCount = true;
        } else if (arg == "--occurrences" || arg == "--context" || arg == "--sort") {
            // A value is never taken from the next argument. Without this branch "--sort count"
            // would end as an unknown option, with no hint of the form to use.
            throw UsageError(std::string(arg) + " needs a value: " + std::string(arg) +
                             (arg == "--occurrences" ? "=WORD"
                              : arg == "--context"   ? "=N"
                                                     : "=count"));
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
            // Flags given a value end here as well, since they are matched whole: "--json=x" is
            // unknown, and so are bundled letters such as "-hv".
            throw UsageError("unknown option '" + std::string(arg) + "'");
        }
    }
    // Checked only now, when the whole line is known, so "--delimiter=tab --csv" is as good as the
    // reverse order.
    CheckCombinations(options, seen);
    if (options.perFile && options.format != Format::Csv)
        throw UsageError("--per-file goes with --csv");
    // The text report stays allowed together with a view or a sort; the CSV rows and the
    // occurrence rows have no place for the figures.
    if (options.readability && (options.format == Format::Csv || options.occurrences))
        throw UsageError("--readability goes with the report or --json");
    if (options.paste) {
        // Even "-" is refused here, though it names the same input. With --paste the list of files
        // stays empty.
        if (!operands.empty()) throw UsageError("--paste reads standard input and takes no FILE");
        if (options.perFile) throw UsageError("--paste takes no --per-file");
    } else {
        if (operands.empty()) throw UsageError("no FILE given");
        for (const std::string_view file : operands)
            if (file.empty()) throw UsageError("FILE is empty");
        // Standard input can be read through just once. Other names are not compared, so the same
        // file given twice is accepted and stands in the list twice. A "-" after "--" counts too.
        if (std::count(operands.begin(), operands.end(), kStandardInputName) > 1)
            throw UsageError("standard input (-) given twice");
        // The files keep the order of the command line.
        options.files.assign(operands.begin(), operands.end());
    }
    return options;
}

// The view is of a string literal and stays valid for the whole run. Option names, defaults and
// the context limit of 1000 are written out by hand, so a change to the parsers or to kMaxContext
// has to be repeated in this text.
std::string_view HelpText() {
    return R"(Usage: telsom-scan [--json | --csv [--delimiter=,|;|tab] [--per-file]]
                   [--view=length|count | --sort=count] [--encoding=auto|windows-1252]
                   [--as-text] [--readability] [--verbose] (FILE... | - | --paste)
       telsom-scan --occurrences=WORD [--context=N] [--encoding=auto|windows-1252]
                   [--as-text] [--verbose] (FILE... | - | --paste)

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
  --readability        add the Dutch readability figures ("Leesbaarheid:" after
                       the report; "readability" in --json, also for each file):
                       sentences, paragraphs, words, syllables, Flesch-Douma and
                       Brouwer with their bands, long sentences, reading and
                       speaking time, the ten longest sentences
  --as-text            read every FILE's bytes as text, as a text file is read:
                       also a document (whose text is read otherwise) and a file
                       that is not text (refused otherwise)
  --verbose            name the files of a folder that were skipped
  --view=length        list the words longest first ("Sorteer Lengte")
  --view=count         list the words by repeat count ("Sorteer Dubbel")
  --sort=count         the list, the CSV rows and the JSON "entries" by
                       descending count, entries of equal count in list order
  --occurrences=WORD   every occurrence of the list's entry WORD (case ignored),
                       found with the scan's rules, so as many rows as its count
                       (of several FILEs or a folder: in the combined list):
                       tab-separated FILE, line, column (in characters, from 1,
                       both counted in FILE's own text), left context, the word
                       as written, right context; line ends and tabs in the
                       context show as blanks. Every FILE is read as the scan
                       reads it, in the same order, a document as its text. A
                       word not in the list prints nothing and gives exit
                       status 1
  --context=N          characters of context on each side (default 40, at most
                       1000)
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
Exit status: 0 on success, 1 when a file cannot be read (or, with --occurrences,
the word is not in the list), 2 on bad usage.
)";
}

} // namespace telsom::cli
