// Any bytes as a document: detected, then read by the extractor of the kind detected,
// by the HTML extractor always, and by each zip extractor when the bytes are a zip.
// Besides the sanitizers, it checks:
// - only DocumentError leaves a reader, and never from the detection of bytes in
//   memory (a damaged zip is named, not thrown);
// - the text of the XML and HTML extractors is valid UTF-8 with CR LF line ends only;
// - progress never goes back, stays within the size and reaches it at the end;
// - a reader that finished or failed stays finished.

#include "documents/DocumentKind.h"
#include "documents/DocumentReader.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

using namespace telsom::documents;

namespace {

void Check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "INVARIANT: %s\n", what);
        std::abort();
    }
}

bool ValidUtf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        std::size_t n = b < 0x80         ? 1
                        : (b >> 5) == 6  ? 2
                        : (b >> 4) == 14 ? 3
                        : (b >> 3) == 30 ? 4
                                         : 0;
        if (n == 0 || i + n > s.size()) return false;
        std::uint32_t c = n == 1 ? b : b & (0x7F >> n);
        for (std::size_t k = 1; k < n; ++k) {
            const auto t = static_cast<unsigned char>(s[i + k]);
            if ((t >> 6) != 2) return false;
            c = c << 6 | (t & 0x3F);
        }
        static constexpr std::uint32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
        if (c < kMin[n] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
        i += n;
    }
    return true;
}

bool LineEndsAreCrLf(std::string_view s) {
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\r' && (i + 1 == s.size() || s[i + 1] != '\n')) return false;
        if (s[i] == '\n' && (i == 0 || s[i - 1] != '\r')) return false;
    }
    return true;
}

void ReadAs(const std::string& bytes, DocumentKind kind) {
    std::string text;
    try {
        const auto reader = OpenDocumentBytes(bytes, kind);
        Check(reader->Size() == bytes.size(), "size is the input's");
        std::uint64_t last = 0;
        bool failed = false;
        try {
            while (reader->Read(text)) {
                Check(reader->Consumed() >= last, "progress never goes back");
                Check(reader->Consumed() <= reader->Size(), "progress within the size");
                last = reader->Consumed();
            }
            Check(reader->Consumed() == reader->Size(), "progress reaches the end");
        } catch (const DocumentError&) {
            failed = true;
        }
        std::string more;
        Check(!reader->Read(more) && more.empty(),
              failed ? "a failed reader stays spent" : "a finished reader stays finished");
    } catch (const DocumentError&) {
    }
    if (kind != DocumentKind::Pdf) {
        Check(ValidUtf8(text), "the text is valid UTF-8");
        Check(LineEndsAreCrLf(text), "line ends are CR LF");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const Detection first = DetectKind(bytes);
    const Detection whole = DetectBytesKind(bytes);
    Check(first.kind != DocumentKind::Zip || whole.kind != DocumentKind::Zip,
          "a whole zip is told apart");
    Check((whole.kind == DocumentKind::Binary) == !whole.english.empty() ||
              whole.kind == DocumentKind::Zip,
          "binaries and only binaries are described");

    std::vector<DocumentKind> kinds = {DocumentKind::Html};
    if (whole.kind == DocumentKind::Pdf) kinds.push_back(DocumentKind::Pdf);
    if (bytes.starts_with("PK"))
        kinds.insert(kinds.end(), {DocumentKind::Docx, DocumentKind::Odt, DocumentKind::Epub});
    for (const DocumentKind kind : kinds)
        ReadAs(bytes, kind);
    return 0;
}
