#include "analysis/Letter.h"

#include "platform/text/Utf.h"

namespace telsom {

namespace {

// The 20 characters at which a pasted line is cut into pieces.
constexpr bool IsPasteSeparator(char16_t c) {
    switch (c) {
    case u' ':
    case u'.':
    case u',':
    case u'(':
    case u')':
    case u';':
    case u':':
    case u'+':
    case u'=':
    case u'-':
    case u'?':
    case u'!':
    case u'<':
    case u'>':
    case u'[':
    case u']':
    case u'/':
    case u'#':
    case u'\'':
    case u'\t':
        return true;
    default:
        return false;
    }
}

} // namespace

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

// Lines end at CR LF, CR or LF; a line end at the very end starts no further line.
// Every non-empty run between separators is a word, as it stands.
void Letter::PasteWords(std::u16string_view text, ScanProgress* progress) {
    AnalysisState& s = state_;
    StartPaste();

    // The fold sorts anyway: collecting unsorted gives the same folded list as
    // inserting each piece at its place, without the n squared insertions.
    words_.SetSorted(false);

    // Progress hears at a piece's end, once a block of characters.
    constexpr std::size_t kProgressBlock = 256 * 1024;
    std::size_t nextReport = kProgressBlock;
    std::int64_t lines = 0;
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n) {
        ++lines;
        std::size_t pieceStart = i;
        for (;; ++i) {
            const bool end = i == n || text[i] == u'\r' || text[i] == u'\n';
            if (end || IsPasteSeparator(text[i])) {
                if (i >= nextReport) {
                    ReportProgress(progress, i, n);
                    nextReport = i + kProgressBlock;
                }
                if (i > pieceStart) {
                    const std::int64_t len = static_cast<std::int64_t>(i - pieceStart);
                    if (len > s.LongestWordLen) s.LongestWordLen = len;
                    words_.Add(text.substr(pieceStart, i - pieceStart));
                }
                pieceStart = i + 1;
            }
            if (end) break;
        }
        if (i < n) {
            if (text[i] == u'\r' && i + 1 < n && text[i + 1] == u'\n') ++i;
            ++i;
        }
    }

    ReportProgress(progress, n, n);
    BuildWordList(progress);
    labels_[LabelId::Label6] = DecimalText(lines) + u" Regels (in Org.)";
    labels_[LabelId::Label2] =
        DecimalText(static_cast<long long>(words_.ItemCount())) + u" Unieke Woorden";
}

} // namespace telsom
