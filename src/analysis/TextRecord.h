#pragma once

#include "analysis/ScanCut.h"

#include "report/SummaryFigures.h"
#include "scan/ScanState.h"

#include <exception>
#include <string>
#include <vector>

namespace telsom {

// One text of an analysis: its name and what it added on its own. With several texts
// (OpenTexts), also its words, as the rows of the combined table they were counted
// in, each row once.
struct TextRecord {
    std::u16string name;
    ScanCounts counts; // the text's own: its lines numbered from its start
    // Why it could not be read, an InOutError: it added what it read before.
    std::exception_ptr failure;
    std::vector<RowCount> rows;
    ScanCut cut; // how its scan cut it, for the tests of the scan in chunks
};

} // namespace telsom
