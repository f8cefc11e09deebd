#pragma once

// Documents made in memory with libzip for the tests: a zip of given members, and
// minimal Word and OpenDocument packages around a few lines of XML. Link libzip
// (PkgConfig::LIBZIP) to use them.

#include <zip.h>

#include <stdexcept>
#include <string>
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

} // namespace telsom::test
