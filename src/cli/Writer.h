#pragma once

#include "cli/CommandLine.h"

#include "analysis/AnalysisResult.h"

#include <cstddef>
#include <functional>
#include <string_view>

namespace telsom::cli {

// Where the output goes, as UTF-8, in pieces.
using Writer = std::function<void(std::string_view)>;

// The text formats go out in pieces of about this size: a list of a million entries
// never stands in memory twice, and the one buffer, reserved once, stays in cache.
inline constexpr std::size_t kPieceBytes = 1 << 18;

// One writer a format, each reading the finished result (after a scan, or after a
// paste when options.paste).
void WriteReport(const AnalysisResult& result, const Options& options, const Writer& write);
void WriteJson(const AnalysisResult& result, const Options& options, const Writer& write);
void WriteCsv(const AnalysisResult& result, const Options& options, const Writer& write);

} // namespace telsom::cli
