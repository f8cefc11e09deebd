#include "analysis/Letter.h"

#include "analysis/PasteRules.h"

#include "platform/text/Utf.h"

namespace telsom {

void Letter::StartPaste() {
    state_.ListBackup.clear();
    texts_.clear();
    words_.Clear();
    state_.LongestWordLen = 0;
}

void Letter::PasteWords(Clipboard& clipboard) {
    StartPaste();
    PasteWords(clipboard.GetText());
}

// The pieces of paste::Cut are the words.
void Letter::PasteWords(std::u16string_view text, ScanProgress* progress) {
    AnalysisState& s = state_;
    StartPaste();

    // The fold sorts anyway: collecting unsorted gives the same folded list as
    // inserting each piece at its place, without the n squared insertions.
    words_.SetSorted(false);

    // Progress hears at a piece's end, once a block of characters.
    constexpr std::size_t kProgressBlock = 256 * 1024;
    std::size_t nextReport = kProgressBlock;
    const std::size_t n = text.size();
    const std::int64_t lines = paste::Cut(
        text,
        [&](std::size_t start, std::size_t length, std::int64_t, std::size_t) {
            const auto len = static_cast<std::int64_t>(length);
            if (len > s.LongestWordLen) s.LongestWordLen = len;
            words_.Add(text.substr(start, length));
        },
        [&](std::size_t i) {
            if (i >= nextReport) {
                ReportProgress(progress, i, n);
                nextReport = i + kProgressBlock;
            }
        });

    ReportProgress(progress, n, n);
    BuildWordList(progress);
    labels_[LabelId::Label6] = DecimalText(lines) + u" Regels (in Org.)";
    labels_[LabelId::Label2] =
        DecimalText(static_cast<long long>(words_.ItemCount())) + u" Unieke Woorden";
}

} // namespace telsom
