#include "cli/Csv.h"
#include "cli/Writer.h"

#include "platform/text/Utf.h"

#include <cstdint>
#include <string>
#include <vector>

namespace telsom::cli {

namespace {

// Each file's count of every table row: columns of a term-by-document table.
std::vector<std::vector<std::int64_t>> CountsByFile(const AnalysisResult& result) {
    std::vector<std::vector<std::int64_t>> columns;
    const std::size_t rows = result.List().ItemCount();
    for (const TextRecord& text : result.Texts()) {
        std::vector<std::int64_t>& column = columns.emplace_back(rows, 0);
        for (const RowCount& r : text.rows)
            column[r.row] = r.count;
    }
    return columns;
}

} // namespace

// The frequency list as a table: a header, then an entry and its count a row; with
// --per-file a count column per file, headed by its name.
void WriteCsv(const AnalysisResult& result, const Options& options, const Writer& write) {
    const char delimiter = options.delimiter;
    std::string out = std::string("woord") + delimiter + "aantal";
    std::vector<std::vector<std::int64_t>> columns;
    if (options.perFile) {
        for (const TextRecord& text : result.Texts())
            out += delimiter + CsvField(ToUtf8(text.name), delimiter);
        columns = CountsByFile(result);
    }
    out += "\r\n";
    const std::vector<AnalysisResult::Entry> entries = OrderedEntries(result, options);
    for (std::size_t k = 0; k < entries.size(); ++k) {
        const AnalysisResult::Entry& entry = entries[k];
        out += CsvField(ToUtf8(entry.word), delimiter);
        out += delimiter;
        out += std::to_string(entry.count);
        for (const std::vector<std::int64_t>& column : columns) {
            out += delimiter;
            out += std::to_string(column[entry.row]);
        }
        out += "\r\n";
        if (out.size() >= kPieceBytes) {
            write(out);
            out.clear();
        }
    }
    write(out);
}

} // namespace telsom::cli
