/*
 * Ties label texts to one order: the numeric value of a LabelId is the index into the caption
 * table, into the stored texts and into the lines of the report. A SummaryLabels object starts
 * with the design captions, and WriteSummaryLabels then overwrites all but Label10 and Label5,
 * which keep what they held. ReportText joins whatever the labels hold when it is called, so
 * calling it before the figures are written gives the captions.
 */
#include "report/SummaryLabels.h"

#include "report/SummaryFigures.h"

#include "platform/text/Utf.h"

namespace telsom {

namespace {

struct LabelInfo {
    std::string_view name;
    std::u16string_view caption;
};

// Rows must stand in the order of the LabelId enumerators, since nothing but position links them.
// Label8, for example, is the fifth enumerator, so its value 4 picks the fifth row.
constexpr LabelInfo kLabels[kLabelCount] = {
    {"Label10", u"Bestand: "},
    {"Label5", u"Samenvatting:"},
    {"Label0", u"Tekens (+Spc/Tabs)"},
    {"Label1", u"Tekens (-Spc/Tabs)"},
    {"Label8", u"Letters"},
    {"Label4", u"Cijfers"},
    {"Label6", u"Regels"},
    {"Label3", u"Tekst Regels"},
    {"Label13", u"Lege Regels"},
    {"Label12", u"Tekens in langste Regel"},
    {"Label2", u"Woorden of Getallen"},
    {"Label15", u"Unieke Woorden"},
    {"Label18", u"Dubbele Woorden"},
    {"Label20", u"Getallen / Datums etc."},
    {"Label7", u"Letters in Langste Woord"},
    {"Label11", u"Langste Woord "},
    {"Label17", u"Div. Tekens of Combinaties"},
};

} // namespace

std::string_view LabelName(LabelId id) {
    return kLabels[static_cast<std::size_t>(id)].name;
}

std::u16string_view DesignCaption(LabelId id) {
    return kLabels[static_cast<std::size_t>(id)].caption;
}

SummaryLabels::SummaryLabels() {
    for (std::size_t i = 0; i < kLabelCount; ++i)
        text_[i] = kLabels[i].caption;
}

void WriteSummaryLabels(const SummaryFigures& f, std::u16string_view longestWord,
                        SummaryLabels& l) {
    auto n = [](long long v) { return DecimalText(v); };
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
    // Copies the word, so the label doesn't depend on the caller's buffer. An empty word leaves a
    // single blank.
    l[LabelId::Label11] = std::u16string(longestWord) + u" ";
    l[LabelId::Label17] = n(f.otherSigns) + u" Div.Tekens of Combinaties";
}

std::u16string ReportText(const SummaryLabels& labels) {
    std::u16string report = u"Samenvatting Tekstanalyse:";
    // The line break goes before each label, so the report doesn't end in one.
    for (std::size_t i = 0; i < kLabelCount; ++i) {
        report += u"\r\n";
        report += labels[static_cast<LabelId>(i)];
    }
    return report;
}

} // namespace telsom
