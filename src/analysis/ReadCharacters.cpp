/*
 * Runs several texts through one sink in turn, each from its beginning. A failed open or read
 * becomes a call on the sink, so the next text still gets its turn; any other exception, such as a
 * stop asked for through progress, ends the whole reading.
 */
#include "analysis/ReadCharacters.h"

#include "analysis/FileSources.h"
#include "analysis/TextsProgress.h"

#include "platform/system/InOutError.h"

namespace telsom {

namespace {

// Hands one text's characters to the sink; a text that cannot be opened or read on
// is the sink's failure.
void ReadOne(std::size_t k, TextSource& source, CharacterSink& sink, ScanProgress* progress) {
    // Closes the source on every way out, also when the sink or progress throws.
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
        return;
    } catch (const NotTextFile&) {
        sink.Failed(std::current_exception());
        return;
    }
    // Outside the try, so that an error thrown by Finish itself is not handed back as a failed
    // read.
    sink.Finish();
}

} // namespace

void ReadCharacters(std::span<TextSource* const> sources, CharacterSink& sink,
                    ScanProgress* progress) {
    TextsProgress texts(progress, sources);
    for (std::size_t k = 0; k < sources.size(); ++k) {
        ReadOne(k, *sources[k], sink, texts.ForText());
        texts.EndText();
    }
}

} // namespace telsom
