/*
 * Prepares, ends and reports an analysis, and passes state between two Letters. A text runs from
 * ResetForNewFile and ClearListForScan through StartText to FinishText, which completes what is
 * still pending; all of them work on State. WriteSummary then turns the figures into label texts.
 * The hand-over methods move or swap the large tables, so that only the small rest of the state is
 * copied.
 */
#include "letter/analysis/Letter.h"

#include "letter/output/SummaryFigures.h"

#include "platform/system/ReleaseMemory.h"
#include "platform/text/Utf.h"

#include <algorithm>
#include <utility>

namespace telsom {

Letter::Letter(FileSystem& fs) : Words(collation_), fs_(&fs) {
    MapLargeBlocks(); // the scan's big buffers go back to the system when freed
}

// Everything a file's figures depend on starts afresh, so the same file always gives
// the same result whatever was opened before it.
void Letter::ResetForNewFile() {
    // WordTable, WordCounts, ListRows and UniqueCount are not reset here: they belong to the last
    // fold and outlive a scan that fails before the next one.
    AnalysisState& s = State;
    s.CharCount = s.BlankCount = s.DigitCount = s.LetterCount = 0;
    s.NumberCount = s.BoundaryCount = s.LineCount = s.WordLen = s.LongestWordLen = 0;
    s.PrevChar = 0;
    s.WordBuf.clear();
    s.NumberBuf.clear();
    s.DuplicateCount = 0;
    s.EmptyLineCount = s.LongestLineNo = s.LineCharCount = s.LongestLineLen = 0;
    s.ListBackup.clear();
    s.LongestWord.clear();
    s.WordOpen = false;
    s.NumberOpen = false;
    FirstCall = false;
    LastChar = cc::kCtrlZ;
}

void Letter::PrepareScanAfter(const Letter& shown) {
    Labels = shown.Labels;
}

void Letter::KeepFoldOf(Letter& shown) {
    std::swap(State.WordTable, shown.State.WordTable);
    std::swap(State.WordCounts, shown.State.WordCounts);
    std::swap(State.ListRows, shown.State.ListRows);
    // The count describes the table just taken over, so it has to come along.
    State.UniqueCount = shown.State.UniqueCount;
}

void Letter::PreparePasteAfter(Letter& shown) {
    // The folded table, its rows and the backup, which the paste empties first, are not
    // copied: after a large text they are the largest part of the state.
    AnalysisState& from = shown.State;
    TextTable table = std::move(from.WordTable);
    BigVector<std::int64_t> counts = std::move(from.WordCounts);
    BigVector<std::uint32_t> rows = std::move(from.ListRows);
    std::u16string backup = std::move(from.ListBackup);
    // The large members must be moved out before this assignment, or it would copy them;
    // afterwards they go back, so the shown Letter keeps its list data.
    State = from;
    from.WordTable = std::move(table);
    from.WordCounts = std::move(counts);
    from.ListRows = std::move(rows);
    from.ListBackup = std::move(backup);
    Labels = shown.Labels;
}

void Letter::ClearListForScan() {
    // ScanFile switches to counting without order only when the list is both unsorted and empty,
    // which these two calls bring about.
    Words.SetSorted(false);
    Words.Clear();
}

void Letter::StartText(char16_t first) {
    if (first > cc::kBlank) {
        State.WordOpen = true;
        State.NumberOpen = true;
    }
    State.PrevChar = first;
    LastChar = first;
    FirstCall = true;
}

void Letter::FinishText() {
    AnalysisState& s = State;
    FirstCall = false;
    // The line after a final LF holds nothing, so it counts as a line and as an empty one.
    if (LastChar == cc::kLF) {
        ++s.LineCount;
        ++s.EmptyLineCount;
        return;
    }
    ++s.LineCount;
    // CR is in both NumberEnd and WordEnd, so a number or word that runs up to the last character
    // is finished as at a line end.
    CollectNumber(cc::kCR);
    CollectWord(cc::kCR);
    s.PrevChar = cc::kCR;
    CloseLine();
}

void Letter::WriteSummary() {
    // ScanFile calls this after BuildWordList, so State already holds the new fold.
    const SummaryFigures f = ComputeSummaryFigures(State);
    auto n = [](long long v) { return DecimalText(v); };
    SummaryLabels& l = Labels;
    l[LabelId::Label0] = n(f.characters) + u" Tekens (+ Spc/Tabs)";
    l[LabelId::Label1] = n(f.charactersWithoutBlanks) + u" Tekens (- Spc/Tabs)";
    l[LabelId::Label8] = n(f.letters) + u" Letters";
    l[LabelId::Label4] = n(f.digits) + u" Cijfers";
    l[LabelId::Label6] = n(f.lines) + u" Regels";
    l[LabelId::Label3] = n(f.textLines) + u" Tekst Regels";
    l[LabelId::Label13] = n(f.emptyLines) + u" Lege Regels";
    l[LabelId::Label12] =
        n(f.longestLineLength) + u" Tekens in 1e lange Regel: " + n(f.longestLineNumber);
    l[LabelId::Label2] = n(f.wordsAndNumbers) + u" Woorden of Getallen";
    l[LabelId::Label15] = n(f.uniqueWords) + u" Unieke Woorden";
    l[LabelId::Label18] = n(f.repeatedWords) + u" Dubbele Woorden";
    l[LabelId::Label20] = n(f.numbers) + u" Getallen / Datums etc.";
    l[LabelId::Label7] = n(f.longestWordLength) + u" Letters in 1e lange Woord =";
    // The word itself follows Label7, whose text ends in an equals sign.
    l[LabelId::Label11] = State.LongestWord + u" ";
    l[LabelId::Label17] = n(f.otherSigns) + u" Div.Tekens of Combinaties";
}

} // namespace telsom
