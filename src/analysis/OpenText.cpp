#include "analysis/OpenText.h"

#include "platform/system/InOutError.h"

namespace telsom {

void OpenText(Letter& l, const std::u16string& fileName, TextEncoding encoding,
              ScanProgress* progress, OpenAs as) {
    if (as == OpenAs::Detected) {
        const documents::Detection kind = KindOfFile(fileName);
        using documents::DocumentKind;
        if (kind.kind == DocumentKind::Binary || kind.kind == DocumentKind::Zip)
            throw NotTextFile(fileName, kind.dutch, kind.english);
        if (kind.kind != DocumentKind::Text) {
            std::unique_ptr<TextSource> document =
                SourceForFile(DefaultFileSystem(), fileName, encoding, as);
            l.ResetForNewFile();
            l.ClearListForScan();
            l.ScanFile(*document, progress);
            return;
        }
    }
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
