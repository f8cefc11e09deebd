#include "analysis/ReadCharacters.h"

#include "analysis/FileSources.h"

#include "platform/system/InOutError.h"

namespace telsom {

void ReadCharacters(std::span<TextSource* const> sources, CharacterSink& sink,
                    ScanProgress* progress) {
    for (std::size_t k = 0; k < sources.size(); ++k) {
        TextSource& source = *sources[k];
        struct CloseAtEnd {
            TextSource& source;
            ~CloseAtEnd() { source.Close(); }
        } closeAtEnd{source};
        sink.Begin(k);
        try {
            source.Rewind();
            for (auto chars = source.NextChars(); !chars.empty(); chars = source.NextChars()) {
                sink.Feed(chars);
                ReportProgress(progress, source.BytesRead(), source.SizeHint());
            }
        } catch (const InOutError&) {
            sink.Failed(std::current_exception());
            continue;
        } catch (const NotTextFile&) {
            sink.Failed(std::current_exception());
            continue;
        }
        sink.Finish();
    }
}

} // namespace telsom
