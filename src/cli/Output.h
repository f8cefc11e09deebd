#pragma once

#include "cli/CommandLine.h"
#include "cli/Writer.h"

#include "analysis/AnalysisResult.h"

namespace telsom::cli {

// Writes the result in the format the options ask for.
void WriteResult(const AnalysisResult& result, const Options& options, const Writer& write,
                 const ReadabilityResult* readability = nullptr);

} // namespace telsom::cli
