/*
 * Answers a label's name and start caption from one constant table, and fills a new SummaryLabels
 * with the captions. An id's numeric value is its row, with no range check.
 */
#include "letter/output/SummaryLabels.h"

namespace telsom {

namespace {

struct LabelInfo {
    std::string_view name;
    std::u16string_view caption;
};

// Rows must stand in LabelId's order: LabelId::Label0 has the value 2 and reads the third row. A
// row left out still compiles and leaves empty texts at the end.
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

} // namespace telsom
