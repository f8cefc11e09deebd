/*
 * Measures the readability of a file or a pasted text, held whole in memory. Plain text is decoded
 * and analysed in parts, while a document goes line by line through a single analyser, whatever
 * the number of parts.
 */
#include "analysis/TextReadability.h"

#include "documents/DocumentError.h"
#include "documents/DocumentReader.h"
#include "readability/AnalyseInParts.h"
#include "readability/ReadabilityAnalyser.h"

#include "platform/system/FilePath.h"
#include "platform/system/InOutError.h"
#include "platform/text/Utf.h"

#include <memory>
#include <string>

namespace telsom {

namespace {

std::string ReadWhole(FileSystem& fs, const std::u16string& name) {
    const std::unique_ptr<ByteStream> stream = fs.OpenRead(FilePathBytes(name));
    std::string bytes;
    char buffer[1 << 16];
    for (std::size_t n; (n = stream->Read(buffer, sizeof buffer)) > 0;)
        bytes.append(buffer, n);
    return bytes;
}

// A document's lines are its paragraphs.
readability::Readability DocumentReadability(const std::u16string& name,
                                             documents::DocumentKind kind, std::size_t source) {
    std::string text;
    try {
        documents::ReadAll(*documents::OpenDocument(FilePathBytes(name), kind), text);
    } catch (const documents::DocumentError& e) {
        // Callers then meet a document that cannot be read as the same exception type as a failed
        // file read.
        throw InOutError("Cannot read \"" + ToUtf8(name) + "\": " + e.what());
    }
    readability::ReadabilityAnalyser analyser(source);
    const std::u16string chars = FromUtf8(text);
    const std::u16string_view all(chars);
    // Each piece keeps its line feed, and a line feed at the very end starts no further paragraph:
    // "a\n\nb" gives "a\n", "\n" and "b". An empty text gives none and goes straight to Finish.
    for (std::size_t at = 0; at < all.size();) {
        std::size_t end = all.find(u'\n', at);
        end = end == std::u16string_view::npos ? all.size() : end + 1;
        analyser.Feed(all.substr(at, end - at));
        analyser.EndParagraph();
        at = end;
    }
    return analyser.Finish();
}

} // namespace

readability::Readability FileReadability(FileSystem& fs, const std::u16string& name,
                                         TextEncoding encoding, OpenAs as, std::size_t source,
                                         unsigned parts) {
    // Settled before the file's bytes are read, as the kind decides which reader opens it.
    const documents::DocumentKind kind = KindToRead(name, as);
    if (kind != documents::DocumentKind::Text) return DocumentReadability(name, kind, source);
    const std::u16string text = DecodeText(encoding, ReadWhole(fs, name));
    return readability::AnalyseInParts(text, parts, source);
}

readability::Readability PastedReadability(std::u16string_view text, unsigned parts) {
    return readability::AnalyseInParts(text, parts, 0);
}

} // namespace telsom
