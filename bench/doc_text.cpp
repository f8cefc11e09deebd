// telsom-doc-text: a document's text as the reader extracts it, for the benchmarks.
//
//   telsom-doc-text FILE [OUTPUT]
//
// Writes the text (UTF-8, CR LF lines) to OUTPUT, or to standard output; writes the
// kind detected and any error to standard error. Exit status 0, or 1 on an error.

#include "documents/DocumentKind.h"
#include "documents/DocumentReader.h"

#include <cstdio>
#include <string>

namespace {

const char* KindName(telsom::documents::DocumentKind kind) {
    using telsom::documents::DocumentKind;
    switch (kind) {
    case DocumentKind::Text:
        return "text";
    case DocumentKind::Html:
        return "HTML";
    case DocumentKind::Pdf:
        return "PDF";
    case DocumentKind::Docx:
        return "Word";
    case DocumentKind::Odt:
        return "OpenDocument Text";
    case DocumentKind::Epub:
        return "EPUB";
    case DocumentKind::Zip:
        return "zip";
    case DocumentKind::Binary:
        return "binary";
    }
    return "?";
}

} // namespace

int main(int argc, char** argv) {
    using namespace telsom::documents;
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: telsom-doc-text FILE [OUTPUT]\n");
        return 2;
    }
    std::FILE* out = argc == 3 ? std::fopen(argv[2], "wb") : stdout;
    if (!out) {
        std::perror(argv[2]);
        return 1;
    }
    std::string text;
    int status = 0;
    try {
        const Detection d = DetectFileKind(argv[1]);
        std::fprintf(stderr, "%s: %s%s%s\n", argv[1], KindName(d.kind),
                     d.english.empty() ? "" : ", ", std::string(d.english).c_str());
        if (d.kind == DocumentKind::Text || d.kind == DocumentKind::Binary ||
            d.kind == DocumentKind::Zip)
            return 0;
        const auto reader = OpenDocument(argv[1], d.kind);
        while (reader->Read(text)) {
            std::fwrite(text.data(), 1, text.size(), out);
            text.clear();
        }
    } catch (const DocumentError& e) {
        std::fwrite(text.data(), 1, text.size(), out);
        std::fprintf(stderr, "%s: %s\n", argv[1], e.what());
        status = 1;
    }
    if (out != stdout) std::fclose(out);
    return status;
}
