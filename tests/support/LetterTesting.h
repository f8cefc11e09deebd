#pragma once

#include "analysis/Letter.h"

namespace telsom {

// What tests set up on a Letter before the step they check: a raw list to fold,
// labels to report, counts that a paste keeps. The program changes a Letter only
// through its steps.
struct LetterTesting {
    static AnalysisState& State(Letter& l) { return l.state_; }
    static WordList& Words(Letter& l) { return l.words_; }
    static SummaryLabels& Labels(Letter& l) { return l.labels_; }
};

} // namespace telsom
