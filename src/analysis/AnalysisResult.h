#pragma once

#include "analysis/TextRecord.h"

#include "platform/text/Collation.h"
#include "report/SummaryFigures.h"
#include "report/SummaryLabels.h"
#include "words/WordList.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace telsom {

class Letter;

// What a scan or a paste left, as the front ends read it: the figures, the labels, the
// list as shown, the frequency list's entries with their counts, the two views and the
// report. A view of the Letter it comes from, valid until that Letter changes; reading
// it changes nothing (the views are worked out apart, not shown on the list).
class AnalysisResult final {
  public:
    explicit AnalysisResult(const Letter& letter) : l_(letter) {}

    const SummaryLabels& Labels() const;
    SummaryFigures Figures() const;
    std::u16string_view LongestWord() const;
    // The texts scanned, in order (none after a paste or a cancelled dialog), and the
    // figures of one of them on its own (with several texts).
    const std::vector<TextRecord>& Texts() const;
    SummaryFigures FiguresOf(const TextRecord& text) const;

    // The list box's items as they stand.
    const WordList& List() const;

    struct Entry {
        std::u16string_view word; // lower-cased, without its count mark
        std::int64_t count;
        std::uint32_t row; // in the folded table (TextRecord::rows)
    };
    // The folded table's entries in the order the frequency list shows them, as the
    // fold left them. Throws std::logic_error when the list is no longer the fold's (a
    // view shown and not restored).
    std::vector<Entry> Entries() const;

    // The items of the two views, as ticking their boxes would list them.
    std::vector<std::u16string> LengthView() const;
    std::vector<std::u16string> CountView() const;

    // The order the list is sorted in.
    const Collation& ListCollation() const;

    // The 18-line report that Copy Info copies, from the labels as they stand (CR LF
    // between lines).
    std::u16string Report() const;

  private:
    const Letter& l_;
};

} // namespace telsom
