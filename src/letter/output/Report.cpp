/*
 * Joins a fixed heading and the label texts, in LabelId order, into one CR LF separated text kept
 * in State.
 */
#include "letter/analysis/Letter.h"

namespace telsom {

const std::u16string& Letter::BuildReport(const SummaryLabels& shown) {
    std::u16string report = u"Samenvatting Tekstanalyse:";
    for (std::size_t i = 0; i < kLabelCount; ++i) {
        report += u"\r\n";
        report += shown[static_cast<LabelId>(i)];
    }
    State.ReportText = std::move(report);
    return State.ReportText;
}

} // namespace telsom
