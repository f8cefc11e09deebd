#include "analysis/OpenText.h"

namespace telsom {

void OpenText(Letter& l, const std::u16string& fileName, TextEncoding encoding,
              ScanProgress* progress) {
    l.ResetForNewFile();
    l.ClearListForScan();
    l.ScanFile(fileName, encoding, progress);
}

void OpenTexts(Letter& l, const std::u16string& label, std::span<TextSource* const> sources,
               ScanProgress* progress) {
    l.ResetForNewFile();
    l.ClearListForScan();
    l.SetFileLabel(label);
    std::uint64_t size = 0;
    for (TextSource* source : sources)
        size += source->SizeHint();
    l.BeginScan(size);
    for (TextSource* source : sources) {
        source->Rewind();
        l.ScanText(*source, progress);
    }
    l.FinishScan(progress);
}

} // namespace telsom
