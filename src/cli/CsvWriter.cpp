#include "cli/Csv.h"
#include "cli/Writer.h"

#include "platform/text/Utf.h"

#include <string>

namespace telsom::cli {

// The frequency list as a table: a header, then an entry and its count a row.
void WriteCsv(const AnalysisResult& result, const Options& options, const Writer& write) {
    const char delimiter = options.delimiter;
    std::string out = std::string("woord") + delimiter + "aantal\r\n";
    for (const AnalysisResult::Entry& entry : OrderedEntries(result, options)) {
        out += CsvField(ToUtf8(entry.word), delimiter);
        out += delimiter;
        out += std::to_string(entry.count);
        out += "\r\n";
        if (out.size() >= kPieceBytes) {
            write(out);
            out.clear();
        }
    }
    write(out);
}

} // namespace telsom::cli
