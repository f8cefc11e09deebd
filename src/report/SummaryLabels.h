#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace telsom {

// The labels that the report copies, in report order: the file name, the heading
// and the fifteen summary labels.
enum class LabelId : std::size_t {
    Label10,
    Label5,
    Label0,
    Label1,
    Label8,
    Label4,
    Label6,
    Label3,
    Label13,
    Label12,
    Label2,
    Label15,
    Label18,
    Label20,
    Label7,
    Label11,
    Label17,
};
inline constexpr std::size_t kLabelCount = 17;

// "Label10", "Label5", ...
std::string_view LabelName(LabelId id);
// The caption a label shows before the first scan.
std::u16string_view DesignCaption(LabelId id);

// The texts the labels show; starts with the design captions.
class SummaryLabels final {
  public:
    SummaryLabels();
    const std::u16string& operator[](LabelId id) const { return text_[Index(id)]; }
    std::u16string& operator[](LabelId id) { return text_[Index(id)]; }

  private:
    static std::size_t Index(LabelId id) { return static_cast<std::size_t>(id); }
    std::array<std::u16string, kLabelCount> text_;
};

struct SummaryFigures;

// Writes the fifteen summary labels' texts for these figures ("12 Tekens (+ Spc/Tabs)",
// ...); longestWord: the text Label11 shows.
void WriteSummaryLabels(const SummaryFigures& f, std::u16string_view longestWord,
                        SummaryLabels& labels);

// The 18-line report that Copy Info copies: a heading and the labels' texts as they
// stand, in report order, CR LF between lines.
std::u16string ReportText(const SummaryLabels& labels);

} // namespace telsom
