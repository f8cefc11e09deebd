// Any UTF-16 text as clipboard text for "Plak" (the input's bytes read as
// little-endian 16-bit units: unpaired surrogates, NULs and control characters all
// occur). Besides the sanitizers, it checks what must hold for every text:
// - the line count and the pieces equal a plain split of the text written here;
// - the fold adds up (UniqueCount + the duplicates = the pieces) and the list holds
//   each lower-cased piece once, with its count; LongestWordLen is the longest piece;
// - the two labels written agree, and no other label changes;
// - the CR LF and the LF copy of a text give the same labels and list;
// - the paste through a clipboard gives what the paste of its text gives.

#include "FuzzSupport.h"

#include "platform/system/Clipboard.h"

#include <cstddef>
#include <cstdint>

using namespace telsom;
using namespace telsom::fuzz;

namespace {

struct Split {
    std::int64_t lines = 0;
    std::vector<std::u16string> pieces;
};

// Lines end at CR LF, CR or LF; a line end at the very end begins no further line.
// Each line is cut at the 20 separators; the non-empty runs are the pieces.
Split PlainSplit(std::u16string_view text) {
    static constexpr std::u16string_view kSeparators = u" .,();:+=-?!<>[]/#'\t";
    std::vector<std::u16string_view> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != u'\r' && text[i] != u'\n') continue;
        lines.push_back(text.substr(start, i - start));
        if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
        start = i + 1;
    }
    if (start < text.size()) lines.push_back(text.substr(start));

    Split out;
    out.lines = static_cast<std::int64_t>(lines.size());
    for (const std::u16string_view line : lines) {
        std::u16string piece;
        for (const char16_t c : line) {
            if (kSeparators.find(c) == std::u16string_view::npos) {
                piece += c;
            } else if (!piece.empty()) {
                out.pieces.push_back(piece);
                piece.clear();
            }
        }
        if (!piece.empty()) out.pieces.push_back(piece);
    }
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const Collation collation;
    std::u16string text(size / 2, u'\0');
    for (std::size_t i = 0; i < text.size(); ++i)
        text[i] = static_cast<char16_t>(data[2 * i] | data[2 * i + 1] << 8);

    Letter l;
    l.PasteWords(text);
    const Split split = PlainSplit(text);
    CheckFold(l, split.pieces, 0, collation);
    std::int64_t longest = 0;
    for (const auto& p : split.pieces)
        longest = std::max<std::int64_t>(longest, p.size());
    FUZZ_REQUIRE(l.State().LongestWordLen == longest);
    FUZZ_REQUIRE(l.State().ListBackup.empty());
    FUZZ_REQUIRE(l.Labels()[LabelId::Label6] == DecimalText(split.lines) + u" Regels (in Org.)",
                 l.Labels()[LabelId::Label6]);
    FUZZ_REQUIRE(l.Labels()[LabelId::Label2] ==
                     DecimalText(l.State().UniqueCount) + u" Unieke Woorden",
                 l.Labels()[LabelId::Label2]);
    const SummaryLabels design;
    for (std::size_t i = 0; i < kLabelCount; ++i) {
        const auto id = static_cast<LabelId>(i);
        if (id != LabelId::Label6 && id != LabelId::Label2)
            FUZZ_REQUIRE(l.Labels()[id] == design[id]);
    }

    // The same text through the clipboard, pasted on top of the first paste: the
    // list and the two labels come out the same; DuplicateCount grows again.
    MemoryClipboard clipboard;
    clipboard.SetText(text);
    const std::u16string list = l.ListText();
    const std::int64_t duplicates = l.State().DuplicateCount;
    l.PasteWords(clipboard);
    FUZZ_REQUIRE(l.ListText() == list);
    FUZZ_REQUIRE(l.State().DuplicateCount == 2 * duplicates);

    // LF and CR LF: drop every CR, then give every LF a CR.
    std::u16string lf;
    for (const char16_t c : text)
        if (c != u'\r') lf += c;
    std::u16string crlf;
    for (const char16_t c : lf) {
        if (c == u'\n') crlf += u'\r';
        crlf += c;
    }
    Letter lfPaste;
    lfPaste.PasteWords(lf);
    Letter crlfPaste;
    crlfPaste.PasteWords(crlf);
    FUZZ_REQUIRE(LabelTexts(lfPaste.Labels(), true) == LabelTexts(crlfPaste.Labels(), true));
    FUZZ_REQUIRE(lfPaste.ListText() == crlfPaste.ListText());
    FUZZ_REQUIRE(StateAndTable(lfPaste.State()) == StateAndTable(crlfPaste.State()));
    return 0;
}
