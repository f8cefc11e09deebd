#include "analysis/OpenText.h"

#include "analysis/DocumentSource.h"

#include "platform/system/FilePath.h"

#include "platform/system/InOutError.h"

namespace telsom {

void OpenText(Letter& l, const std::u16string& fileName, TextEncoding encoding,
              ScanProgress* progress, OpenAs as) {
    const documents::DocumentKind kind = KindToRead(fileName, as); // before anything changes
    l.ResetForNewFile();
    l.ClearListForScan();
    if (kind == documents::DocumentKind::Text) {
        l.ScanFile(fileName, encoding, progress);
        return;
    }
    DocumentSource document(fileName, FilePathBytes(fileName), kind);
    l.ScanFile(document, progress);
}

void OpenTexts(Letter& l, const std::u16string& label, std::span<TextSource* const> sources,
               ScanProgress* progress) {
    l.ResetForNewFile();
    l.ClearListForScan();
    l.SetFileLabel(label);
    std::uint64_t size = 0;
    for (TextSource* source : sources)
        size += source->SizeHint();
    l.BeginScan(size, sources.size() > 1);
    for (TextSource* source : sources) {
        try {
            source->Rewind();
        } catch (const InOutError&) {
            l.SkipText(source->Name(), std::current_exception());
            continue;
        } catch (const NotTextFile&) {
            l.SkipText(source->Name(), std::current_exception());
            continue;
        }
        try {
            l.ScanText(*source, progress);
        } catch (const InOutError&) {
            // Kept in the text's record; the other texts go on.
        }
    }
    l.FinishScan(progress);
}

} // namespace telsom
