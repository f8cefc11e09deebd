#pragma once

#include "scan/ScanState.h"
#include "words/FoldResult.h"

#include <string>

namespace telsom {

// The shared record of an analysis, in its parts: the scan's counts and the state it
// carries between characters (ScanState), the fold's table and figures (FoldResult),
// the views' backup of the list and the report's text.
struct AnalysisState : ScanState, FoldResult {
    std::u16string ReportText;
    std::u16string ListBackup; // every item followed by CR LF
};

} // namespace telsom
