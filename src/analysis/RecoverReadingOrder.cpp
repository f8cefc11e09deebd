#include "analysis/Letter.h"

#include "analysis/TextScan.h"

#include <algorithm>
#include <string_view>

namespace telsom {

namespace {

// The same texts in the same order of first arrival, each as often.
bool SameWords(const WordList& a, const WordList& b) {
    if (a.ItemCount() != b.ItemCount() || a.Pool().Size() != b.Pool().Size()) return false;
    for (StringPool::Id id = 0; id < a.Pool().Size(); ++id)
        if (a.Pool().Text(id) != b.Pool().Text(id)) return false;
    return a.Occurrences() == b.Occurrences();
}

} // namespace

// A file scan counts its words without their order (WordList::KeepCountsOnly), but a
// failed read leaves the raw list in reading order. So the text analysed before the
// failure is scanned again into a list that keeps the order, on a Letter of its own
// (the state is not touched twice). The list is taken over only when it holds the
// words the scan counted, each as often, in the same order of first arrival: a file
// changed in between, or that fails earlier now, leaves the counted list, which reads
// as each text's occurrences together in order of first arrival (as a list past
// WordList::kMaxOrderedItems does, where reading again would give no more). The
// reading again is reported to progress like the first, and stops when it asks.
void Letter::RecoverReadingOrder(TextSource& source, std::uint64_t fed, ScanProgress* progress) {
    if (words_.KeepsOrder() || words_.ItemCount() == 0 ||
        words_.ItemCount() > WordList::kMaxOrderedItems)
        return;
    try {
        Letter again(*fs_);
        source.Rewind();
        {
            TextScan scan(again);
            for (std::uint64_t left = fed; left > 0;) {
                std::string_view bytes = source.NextBytes();
                if (bytes.empty()) return; // the file is shorter now
                bytes = bytes.substr(
                    0, static_cast<std::size_t>(std::min<std::uint64_t>(left, bytes.size())));
                scan.Feed(bytes);
                left -= bytes.size();
                ReportProgress(progress, source.BytesRead(), source.SizeHint());
            }
            scan.Abandon();
        }
        if (SameWords(again.words_, words_)) words_.Swap(again.words_);
    } catch (const ScanStopped&) {
        throw;
    } catch (...) {
        // The counted list stays; the failure to report is the first read's.
    }
}

} // namespace telsom
