#pragma once

#include "cli/CommandLine.h"

#include "analysis/AnalysisResult.h"
#include "platform/system/ScanProgress.h"
#include "platform/text/TextSource.h"
#include "readability/Readability.h"

#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace telsom::cli {

// Where the output goes, as UTF-8, in pieces.
using Writer = std::function<void(std::string_view)>;

// The text formats go out in pieces of about this size: a list of a million entries
// never stands in memory twice, and the one buffer, reserved once, stays in cache.
inline constexpr std::size_t kPieceBytes = 1 << 18;

// With --readability: the figures of the whole analysis, and of each file when there
// are several (in the order of AnalysisResult::Texts; a file not read has none).
struct ReadabilityResult {
    readability::Readability combined;
    std::vector<std::optional<readability::Readability>> files;
};

// One writer a format, each reading the finished result (after a scan, or after a
// paste when options.paste).
void WriteReport(const AnalysisResult& result, const Options& options, const Writer& write,
                 const ReadabilityResult* readability = nullptr);
void WriteJson(const AnalysisResult& result, const Options& options, const Writer& write,
               const ReadabilityResult* readability = nullptr);
void WriteCsv(const AnalysisResult& result, const Options& options, const Writer& write);

// The rows of --occurrences, written as they are found in the texts the sources give
// (each open step's source of the files, named in the file column as given), or in a
// pasted text. Each returns how many rows it wrote; WriteOccurrences also the failure
// of each text that could not be read (null for the others), whose rows before the
// failure are written.
struct OccurrencesWritten {
    std::uint64_t rows = 0;
    std::vector<std::exception_ptr> failures;
};
OccurrencesWritten WriteOccurrences(const Options& options, std::span<const std::string> files,
                                    std::span<TextSource* const> sources, ScanProgress* progress,
                                    const Writer& write);
std::uint64_t WritePastedOccurrences(const Options& options, std::u16string_view text,
                                     const Writer& write);

// The entries in the order options ask for: the list's, or by descending count.
std::vector<AnalysisResult::Entry> OrderedEntries(const AnalysisResult& result,
                                                  const Options& options);

} // namespace telsom::cli
