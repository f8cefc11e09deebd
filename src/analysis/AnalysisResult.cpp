/*
 * Reads a Letter it only refers to and keeps no result of its own. Labels, texts and the list come
 * back as references into that Letter, while figures, entries, views and the report are worked out
 * again on each call.
 */
#include "analysis/AnalysisResult.h"

#include "analysis/Letter.h"

#include "words/Views.h"

#include <stdexcept>

namespace telsom {

const SummaryLabels& AnalysisResult::Labels() const {
    return l_.Labels();
}

SummaryFigures AnalysisResult::Figures() const {
    return ComputeSummaryFigures(l_.State(), l_.State());
}

std::u16string_view AnalysisResult::LongestWord() const {
    return l_.State().LongestWord;
}

const std::vector<TextRecord>& AnalysisResult::Texts() const {
    return l_.texts_;
}

SummaryFigures AnalysisResult::FiguresOf(const TextRecord& text) const {
    return ComputeTextFigures(text.counts, l_.State().WordTable, text.rows);
}

const WordList& AnalysisResult::List() const {
    return l_.Words();
}

std::vector<AnalysisResult::Entry> AnalysisResult::Entries() const {
    const AnalysisState& s = l_.State();
    if (s.ListRows.size() != l_.Words().ItemCount())
        throw std::logic_error("the word list is not the frequency list of the last fold");
    std::vector<Entry> rows;
    rows.reserve(s.ListRows.size());
    // A number in ListRows picks the word and its count at the same position of the table, and
    // goes along as the row.
    for (const std::uint32_t entry : s.ListRows)
        rows.push_back({s.WordTable[entry], s.WordCounts[entry], entry});
    return rows;
}

std::vector<std::u16string> AnalysisResult::LengthView() const {
    return LengthViewEntries(l_.State());
}

std::vector<std::u16string> AnalysisResult::CountView() const {
    // Qualified because the member of the same name hides the free function here.
    return telsom::CountView(l_.State(), l_.collation_);
}

const Collation& AnalysisResult::ListCollation() const {
    return l_.collation_;
}

std::u16string AnalysisResult::Report() const {
    return ReportText(l_.Labels());
}

} // namespace telsom
