#include "analysis/Letter.h"

#include "analysis/AnalysisResult.h"

#include "report/SummaryFigures.h"
#include "report/SummaryLabels.h"
#include "words/WordFold.h"

#include "platform/memory/ReleaseMemory.h"

#include <utility>

namespace telsom {

Letter::Letter(FileSystem& fs) : words_(collation_), fs_(&fs) {}

AnalysisResult Letter::Result() const {
    return AnalysisResult(*this);
}

// Everything a file's figures depend on starts afresh, so the same file always gives
// the same result whatever was opened before it.
void Letter::ResetForNewFile() {
    static_cast<ScanState&>(state_) = ScanState{};
    state_.DuplicateCount = 0;
    state_.ListBackup.clear();
    texts_.clear();
    countEachText_ = false;
    Release(occurrencesBefore_);
    rawOfText_.clear();
    firstCall_ = false;
    lastChar_ = cc::kCtrlZ;
}

void Letter::PrepareScanAfter(const Letter& shown) {
    labels_ = shown.labels_;
}

void Letter::KeepFoldOf(Letter& shown) {
    std::swap(state_.WordTable, shown.state_.WordTable);
    std::swap(state_.WordCounts, shown.state_.WordCounts);
    std::swap(state_.ListRows, shown.state_.ListRows);
    state_.UniqueCount = shown.state_.UniqueCount;
}

// The folded table, its rows and the backup, which the paste empties first, are not
// copied: after a large text they are the largest part of the state.
void Letter::PreparePasteAfter(Letter& shown) {
    const AnalysisState& from = shown.state_;
    static_cast<ScanState&>(state_) = from;
    state_.UniqueCount = from.UniqueCount;
    state_.DuplicateCount = from.DuplicateCount;
    state_.ReportText = from.ReportText;
    labels_ = shown.labels_;
}

void Letter::ClearListForScan() {
    words_.SetSorted(false);
    words_.Clear();
}

void Letter::StartText(char16_t first) {
    if (first > cc::kBlank) {
        state_.WordOpen = true;
        state_.NumberOpen = true;
    }
    state_.PrevChar = first;
    lastChar_ = first;
    firstCall_ = true;
}

void Letter::FinishText() {
    AnalysisState& s = state_;
    firstCall_ = false;
    if (lastChar_ == cc::kLF) {
        ++s.LineCount;
        ++s.EmptyLineCount;
        return;
    }
    ++s.LineCount;
    CollectNumber(cc::kCR);
    CollectWord(cc::kCR);
    s.PrevChar = cc::kCR;
    CloseLine();
}

void Letter::BuildWordList(ScanProgress* progress) {
    FoldWordList(words_, state_, collation_, progress);
}

const std::u16string& Letter::BuildReport(const SummaryLabels& shown) {
    state_.ReportText = ReportText(shown);
    return state_.ReportText;
}

void Letter::WriteSummary() {
    WriteSummaryLabels(ComputeSummaryFigures(state_, state_), state_.LongestWord, labels_);
}

} // namespace telsom
