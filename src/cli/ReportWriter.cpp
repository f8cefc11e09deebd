#include "cli/PasteLabels.h"
#include "cli/Writer.h"

#include "readability/ReadabilityText.h"

#include "platform/text/Utf.h"
#include "words/ListEntry.h"

#include <string>
#include <vector>

namespace telsom::cli {

namespace {

// The report as "Copy Info" builds it, with LF for its CR LF line breaks.
std::string ReportText(const AnalysisResult& result) {
    const std::string crlf = ToUtf8(result.Report());
    std::string text;
    text.reserve(crlf.size());
    for (std::size_t i = 0; i < crlf.size(); ++i) {
        if (crlf[i] == '\r' && i + 1 < crlf.size() && crlf[i + 1] == '\n') continue;
        text += crlf[i];
    }
    return text;
}

// For several files, before the rest: a line a file read, as wc has it: its
// characters, lines, words and numbers, numbers and name.
void AppendFileLines(const AnalysisResult& result, std::string& out) {
    if (result.Texts().size() < 2) return;
    for (const TextRecord& text : result.Texts()) {
        if (text.failure) continue; // named on standard error
        const SummaryFigures f = result.FiguresOf(text);
        for (const std::int64_t n : {f.characters, f.lines, f.wordsAndNumbers, f.numbers})
            out += std::to_string(n) + ' ';
        out += ToUtf8(text.name) + '\n';
    }
    out += '\n';
}

} // namespace

// The report (or a paste's two labels), an empty line, then the list or the view
// asked for, an item a line; for several files a line a file before them.
void WriteReport(const AnalysisResult& result, const Options& options, const Writer& write,
                 const ReadabilityResult* readability) {
    std::string out;
    out.reserve(kPieceBytes + kPieceBytes / 4);
    AppendFileLines(result, out);
    if (options.paste) {
        for (const LabelId id : kPasteLabels)
            out += ToUtf8(result.Labels()[id]) + '\n';
    } else {
        out += ReportText(result) + '\n';
    }
    // "Leesbaarheid:" and its figures, a line each, after the report.
    if (readability)
        for (const std::u16string& line : readability::ReadabilityLines(readability->combined))
            out += ToUtf8(line) + '\n';
    out += '\n';
    // Straight into the output: a string per item would cost more than the list itself.
    auto append = [&](std::u16string_view item) {
        AppendUtf8(out, item);
        out += '\n';
        if (out.size() >= kPieceBytes) {
            write(out);
            out.clear();
        }
    };
    if (options.sortByCount) {
        std::u16string item;
        for (const AnalysisResult::Entry& entry : OrderedEntries(result, options)) {
            item.clear();
            AppendListEntry(item, entry.word, entry.count);
            append(item);
        }
    } else if (options.view == View::None) {
        const WordList& list = result.List();
        for (std::size_t i = 0; i < list.ItemCount(); ++i)
            append(list.Item(i));
    } else {
        for (const std::u16string& item :
             options.view == View::Length ? result.LengthView() : result.CountView())
            append(item);
    }
    write(out);
}

} // namespace telsom::cli
