#pragma once

// The summary labels and the file-name label as a user reads them.

#include "platform/text/Utf.h"
#include "report/SummaryLabels.h"

#include <string>
#include <vector>

namespace telsom::test {

// The fifteen summary labels in the order the scan writes them.
inline constexpr LabelId kSummaryLabels[] = {
    LabelId::Label0,  LabelId::Label1,  LabelId::Label8,  LabelId::Label4,  LabelId::Label6,
    LabelId::Label3,  LabelId::Label13, LabelId::Label12, LabelId::Label2,  LabelId::Label15,
    LabelId::Label18, LabelId::Label20, LabelId::Label7,  LabelId::Label11, LabelId::Label17,
};

inline std::vector<std::u16string> SummaryTexts(const SummaryLabels& labels) {
    std::vector<std::u16string> out;
    for (const LabelId id : kSummaryLabels)
        out.push_back(labels[id]);
    return out;
}

// The file-name label for a path: its last 50 units.
inline std::u16string FileLabel(const std::string& path) {
    const std::u16string name = FromUtf8(path);
    return u"Bestand: ..." + name.substr(name.size() > 50 ? name.size() - 50 : 0);
}

} // namespace telsom::test
