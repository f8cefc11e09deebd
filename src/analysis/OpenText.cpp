#include "analysis/OpenText.h"

#include "analysis/DocumentSource.h"
#include "analysis/TextsProgress.h"

#include "platform/system/FilePath.h"

#include "platform/system/InOutError.h"

namespace telsom {

namespace {

// Opens and scans one of the texts; one that cannot be opened is skipped, one whose
// read fails keeps the failure in its record, and the others go on.
void ScanOneOfSeveral(Letter& l, TextSource& source, ScanProgress* progress) {
    try {
        source.Rewind();
    } catch (const InOutError&) {
        l.SkipText(source.Name(), std::current_exception());
        return;
    } catch (const NotTextFile&) {
        l.SkipText(source.Name(), std::current_exception());
        return;
    }
    try {
        l.ScanText(source, progress);
    } catch (const InOutError&) {
        // Kept in the text's record.
    }
}

} // namespace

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
    TextsProgress texts(progress, sources);
    l.BeginScan(texts.ExpectedBytes(), sources.size() > 1);
    for (TextSource* source : sources) {
        ScanOneOfSeveral(l, *source, texts.ForText());
        texts.EndText(); // a text skipped or failed counts as done too
    }
    l.FinishScan(progress);
}

} // namespace telsom
