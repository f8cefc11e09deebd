#include "Letter.h"

#include "../../platform/TextFileReader.h"

namespace telsom {

namespace {

// The label shows at most the last 50 UTF-16 units of the path.
constexpr std::size_t kShownNameLength = 50;

} // namespace

void Letter::ScanFile(const std::u16string& fileName) {
    const std::size_t tail =
        fileName.size() > kShownNameLength ? fileName.size() - kShownNameLength : 0;
    Labels[LabelId::Label10] = u"Bestand: ..." + fileName.substr(tail);

    if (!fileName.empty()) {
        TextFileReader reader(*fs_);
        reader.Assign(fileName);
        reader.Reset();

        // The first character decides whether a word or number may start at once; it
        // is its own predecessor in the first round. Reading it from the first block
        // and going on from there is the same as reading it and reopening the file.
        std::u16string_view chars = reader.NextChars();
        char16_t current = chars.empty() ? cc::kCtrlZ : chars.front();
        if (current > cc::kBlank) {
            State.WordOpen = true;
            State.NumberOpen = true;
        }
        if (!chars.empty()) {
            FirstCall = true;
            State.PrevChar = current;
            current = chars.front();
            AnalyseChar(current);
            FirstCall = false;
            chars.remove_prefix(1);
        }
        while (!chars.empty()) {
            for (const char16_t c : chars) {
                State.PrevChar = current;
                current = c;
                AnalyseChar(c);
            }
            chars = reader.NextChars();
        }
        FinishText(current);
        reader.Close();
    }

    BuildWordList();
    WriteSummary();
}

} // namespace telsom
