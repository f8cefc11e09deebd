#include "cli/Output.h"

namespace telsom::cli {

void WriteResult(const AnalysisResult& result, const Options& options, const Writer& write) {
    switch (options.format) {
    case Format::Json:
        WriteJson(result, options, write);
        return;
    case Format::Csv:
        WriteCsv(result, options, write);
        return;
    case Format::Text:
        break;
    }
    WriteReport(result, options, write);
}

} // namespace telsom::cli
