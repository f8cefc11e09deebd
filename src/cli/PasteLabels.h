#pragma once

#include "report/SummaryLabels.h"

#include <array>

namespace telsom::cli {

// A paste rewrites only these two labels; the others would show design captions.
inline constexpr std::array kPasteLabels{LabelId::Label6, LabelId::Label2};

} // namespace telsom::cli
