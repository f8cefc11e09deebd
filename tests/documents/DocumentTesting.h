#pragma once

// Helpers for the document tests: zips and minimal Word and OpenDocument packages
// made in memory (support/MakeDocuments.h), EPUB packages around a few lines of XML,
// and reading a document's whole text while keeping what a failure leaves.

#include "documents/DocumentReader.h"

#include "support/MakeDocuments.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <unistd.h>
#include <vector>

namespace telsom::test {

// A file in the temporary directory, removed when it goes.
class ScratchFile final {
  public:
    explicit ScratchFile(const std::string& suffix, std::string_view bytes = {})
        : path_(std::filesystem::temp_directory_path() /
                ("telsom-doc-" + std::to_string(::getpid()) + "-" + std::to_string(Next()) +
                 suffix)) {
        std::ofstream out(path_, std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    ~ScratchFile() {
        std::error_code ignored;
        std::filesystem::remove(path_, ignored);
    }
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::string Bytes() const {
        std::ifstream in(path_, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

  private:
    static unsigned Next() {
        static std::atomic<unsigned> counter{0};
        return counter++;
    }
    std::filesystem::path path_;
};

// What a read gave: the text, and the error that ended it, if any.
struct ReadResult {
    std::string text;
    std::optional<documents::DocumentErrorKind> error;
    std::string message;
};

inline ReadResult ReadBytes(std::string bytes, documents::DocumentKind kind) {
    ReadResult result;
    try {
        const auto reader = documents::OpenDocumentBytes(std::move(bytes), kind);
        documents::ReadAll(*reader, result.text);
    } catch (const documents::DocumentError& e) {
        result.error = e.Kind();
        result.message = e.what();
    }
    return result;
}

inline ReadResult ReadPath(const std::filesystem::path& path, documents::DocumentKind kind) {
    ReadResult result;
    try {
        const auto reader = documents::OpenDocument(path, kind);
        documents::ReadAll(*reader, result.text);
    } catch (const documents::DocumentError& e) {
        result.error = e.Kind();
        result.message = e.what();
    }
    return result;
}

// The text of a document that must read without an error.
inline std::string DocumentText(std::string bytes, documents::DocumentKind kind) {
    ReadResult r = ReadBytes(std::move(bytes), kind);
    EXPECT_FALSE(r.error) << r.message;
    return r.text;
}

} // namespace telsom::test
