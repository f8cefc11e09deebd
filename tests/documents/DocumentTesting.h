#pragma once

// Helpers for the document tests: zips made in memory with libzip, minimal Word,
// OpenDocument and EPUB packages around a few lines of XML, and reading a document's
// whole text while keeping what a failure leaves.

#include "documents/DocumentReader.h"

#include <zip.h>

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

struct ZipEntry {
    std::string name;
    std::string data;
    bool store = false; // without compression, as a `mimetype` member must be
};

// A zip archive holding the entries, in order.
inline std::string MakeZip(const std::vector<ZipEntry>& entries) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_source_keep(buffer);
    zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
    if (!archive) throw std::runtime_error("MakeZip: cannot create the archive");
    for (const ZipEntry& e : entries) {
        zip_source_t* data = zip_source_buffer(archive, e.data.data(), e.data.size(), 0);
        const zip_int64_t index = zip_file_add(archive, e.name.c_str(), data, ZIP_FL_ENC_UTF_8);
        if (index < 0) throw std::runtime_error("MakeZip: cannot add " + e.name);
        zip_set_file_compression(archive, static_cast<zip_uint64_t>(index),
                                 e.store ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 9);
    }
    if (zip_close(archive) != 0) throw std::runtime_error("MakeZip: cannot write the archive");
    std::string bytes;
    zip_source_open(buffer);
    char block[65536];
    zip_int64_t n = 0;
    while ((n = zip_source_read(buffer, block, sizeof block)) > 0)
        bytes.append(block, static_cast<std::size_t>(n));
    zip_source_close(buffer);
    zip_source_free(buffer);
    zip_error_fini(&error);
    return bytes;
}

inline constexpr const char* kWordNamespaces =
    "xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\" "
    "xmlns:mc=\"http://schemas.openxmlformats.org/markup-compatibility/2006\"";

// A .docx whose body holds this XML, with footnotes when they are given.
inline std::string MakeDocx(const std::string& body, const std::string& footnotes = {}) {
    std::string types = "<?xml version=\"1.0\"?><Types "
                        "xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
                        "<Override PartName=\"/word/document.xml\" ContentType=\"application/"
                        "vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>";
    if (!footnotes.empty())
        types += "<Override PartName=\"/word/footnotes.xml\" ContentType=\"application/"
                 "vnd.openxmlformats-officedocument.wordprocessingml.footnotes+xml\"/>";
    types += "</Types>";
    std::vector<ZipEntry> entries = {
        {"[Content_Types].xml", types},
        {"word/document.xml", "<?xml version=\"1.0\"?><w:document " + std::string(kWordNamespaces) +
                                  "><w:body>" + body + "</w:body></w:document>"}};
    if (!footnotes.empty())
        entries.push_back({"word/footnotes.xml", "<w:footnotes " + std::string(kWordNamespaces) +
                                                     ">" + footnotes + "</w:footnotes>"});
    return MakeZip(entries);
}

// An .odt whose office:text holds this XML.
inline std::string MakeOdt(const std::string& text) {
    return MakeZip(
        {{"mimetype", "application/vnd.oasis.opendocument.text", true},
         {"content.xml", "<?xml version=\"1.0\"?><office:document-content "
                         "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
                         "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
                         "xmlns:svg=\"urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0\">"
                         "<office:body><office:text>" +
                             text + "</office:text></office:body></office:document-content>"}});
}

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
