// A file's kind from its content: documents, the table of binary signatures with
// their descriptions, and texts that only look like something else.

#include "DocumentTesting.h"

#include "documents/DocumentKind.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace telsom::test {
namespace {

using documents::DetectBytesKind;
using documents::DocumentKind;

// Checks that a document's kind follows from its content. Three tables of rows feed one
// parameterized test, which passes each row's bytes to DetectBytesKind in memory and compares the
// kind and both descriptions. The separate tests below the tables cover what a row can't: a file
// on disk whose name disagrees with its content, a path that doesn't exist, and a cut archive that
// is first detected and then read.
struct KindRow {
    const char* name;
    std::string bytes;
    DocumentKind kind;
    // Rows of readable kinds leave both descriptions out, so the test also demands that detection
    // gives none for them.
    const char* dutch = "";
    const char* english = "";
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in a failure;
// without it the struct would show as raw bytes.
inline void PrintTo(const KindRow& row, std::ostream* os) {
    *os << row.name;
}

// Takes ints because a value such as 0xD0 doesn't fit a signed char in a braced list. Zero bytes
// are kept when they stand in the list, but a literal passed as tail ends at its first NUL; that
// is why the Png row adds its zeros as a sized string.
std::string Bytes(std::initializer_list<int> bytes, std::string_view tail = {}) {
    std::string out;
    for (const int b : bytes)
        out += static_cast<char>(b);
    return out + std::string(tail);
}

// An OLE2 header whose first directory sector (512-byte sectors, sector 0) names
// the stream; the header alone is 512 bytes.
std::string Ole2(const std::string& stream) {
    std::string file = Bytes({0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1});
    // The zero fill also sets the header's field for the first directory sector to 0, and sector 0
    // starts right after the header, at offset 512.
    file.resize(512, '\0');
    file[30] = 9; // sector shift: 512-byte sectors
    file += std::string(4096, '\0');
    // Directory names are UTF-16LE, so each ASCII letter is followed by a zero byte:
    // "WordDocument" takes 24 bytes.
    std::string name;
    for (const char c : stream)
        name += {c, '\0'};
    // Directory entries are 128 bytes long and the first belongs to the root, so the stream goes
    // in the second, at offset 640. Replacing as many bytes as are written keeps the file at 512 +
    // 4096 bytes.
    file.replace(512 + 128, name.size(), name);
    return file;
}

// Holds no state; it only ties the rows to the test, so that each row of the three tables runs and
// fails under its own name.
class Detect : public testing::TestWithParam<KindRow> {};

TEST_P(Detect, KindAndDescriptions) {
    const KindRow& row = GetParam();
    const documents::Detection d = DetectBytesKind(row.bytes);
    EXPECT_EQ(d.kind, row.kind);
    EXPECT_EQ(d.dutch, row.dutch);
    EXPECT_EQ(d.english, row.english);
}

// Serves both as a row in memory and as the content of the misnamed file on disk, so the two tests
// judge the same bytes.
const std::string kPlainText = "De kat zit op de mat.\r\n";

// The descriptions matter as much as the kind here. The tar row begins with 257 zero bytes, so a
// check for NUL bytes alone would also call it binary, but as "binary file" and not "tar archive".
// The last row has only its NUL to go by. Literals with a NUL inside need an explicit length:
// "tekst\0tekst" is 5 + 1 + 5 = 11 bytes and would otherwise stop at 5. The two RIFF rows differ
// only from the form type at offset 8 on.
INSTANTIATE_TEST_SUITE_P(
    Signatures, Detect,
    testing::Values(
        KindRow{"Png", Bytes({0x89}, "PNG\r\n\x1A\n") + std::string(8, '\0'), DocumentKind::Binary,
                "PNG-afbeelding", "PNG image"},
        KindRow{"Jpeg", Bytes({0xFF, 0xD8, 0xFF, 0xE0}, "JFIF"), DocumentKind::Binary,
                "JPEG-afbeelding", "JPEG image"},
        KindRow{"Gif", "GIF89a\x01\x00", DocumentKind::Binary, "GIF-afbeelding", "GIF image"},
        KindRow{"Gzip", Bytes({0x1F, 0x8B, 0x08, 0x00}), DocumentKind::Binary, "gzip-archief",
                "gzip archive"},
        KindRow{"SevenZip", Bytes({'7', 'z', 0xBC, 0xAF, 0x27, 0x1C}), DocumentKind::Binary,
                "7-Zip-archief", "7-Zip archive"},
        KindRow{"Rar", "Rar!\x1A\x07\x01", DocumentKind::Binary, "RAR-archief", "RAR archive"},
        KindRow{"Bzip2", "BZh91AY&SY", DocumentKind::Binary, "bzip2-archief", "bzip2 archive"},
        KindRow{"Xz", Bytes({0xFD, '7', 'z', 'X', 'Z', 0}), DocumentKind::Binary, "xz-archief",
                "xz archive"},
        KindRow{"Elf", Bytes({0x7F, 'E', 'L', 'F', 2, 1, 1, 0}), DocumentKind::Binary,
                "ELF-programma", "ELF executable"},
        KindRow{"WindowsExecutable", Bytes({'M', 'Z', 0x90, 0, 3, 0}), DocumentKind::Binary,
                "Windows-programma", "Windows executable"},
        KindRow{"Mp3WithId3Tag", "ID3\x04", DocumentKind::Binary, "MP3-geluid", "MP3 audio"},
        KindRow{"Ogg", "OggS", DocumentKind::Binary, "Ogg-geluid of -video", "Ogg audio or video"},
        KindRow{"RiffWave", "RIFF\x24\x08\x01\x01WAVEfmt ", DocumentKind::Binary, "WAV-geluid",
                "WAV audio"},
        KindRow{"OtherRiff", "RIFF\x24\x08\x01\x01XXXX", DocumentKind::Binary, "RIFF-bestand",
                "RIFF file"},
        KindRow{"SqliteDatabase", std::string("SQLite format 3\0", 16), DocumentKind::Binary,
                "SQLite-database", "SQLite database"},
        KindRow{"TarArchive", std::string(257, '\0') + "ustar", DocumentKind::Binary, "tar-archief",
                "tar archive"},
        KindRow{"OldWordDocument", Ole2("WordDocument"), DocumentKind::Binary,
                "Word 97-2003-document", "Word 97-2003 document"},
        KindRow{"OldExcelWorkbook", Ole2("Workbook"), DocumentKind::Binary, "Excel 97-2003-werkmap",
                "Excel 97-2003 workbook"},
        KindRow{"OtherOle2File", Ole2("Something"), DocumentKind::Binary, "Office 97-2003-document",
                "Office 97-2003 document"},
        KindRow{"NulByteInTheFirst4KiB", std::string("tekst\0tekst", 11), DocumentKind::Binary,
                "binair bestand", "binary file"}),
    [](const auto& info) { return std::string(info.param.name); });

// Zip packages share one signature, so their members must decide: the mimetype's content, or the
// content type declared in [Content_Types].xml. Spreadsheets are packages too, yet count as binary
// with a description of their own. The UTF-16 row is a 2-byte mark plus six characters of 2 bytes,
// 14 in all; its zero bytes must not make it binary.
INSTANTIATE_TEST_SUITE_P(
    Documents, Detect,
    testing::Values(
        KindRow{"Pdf", "%PDF-1.7\n%\xE2\xE3\xCF\xD3\n", DocumentKind::Pdf},
        KindRow{"HtmlDoctype", "<!DOCTYPE html>\n<html>", DocumentKind::Html},
        KindRow{"HtmlAfterBomBlanksAndAComment", "\xEF\xBB\xBF \r\n\t<!-- x --> <HTML lang=nl>",
                DocumentKind::Html},
        KindRow{"XhtmlAfterAnXmlDeclaration",
                "<?xml version=\"1.0\"?>\n<html xmlns=\"http://www.w3.org/1999/xhtml\">",
                DocumentKind::Html},
        KindRow{"Utf16Html", std::string("\xFF\xFE<\0h\0t\0m\0l\0>\0", 14), DocumentKind::Html},
        KindRow{"Odt",
                MakeZip({{"mimetype", "application/vnd.oasis.opendocument.text", true},
                         {"content.xml", "<x/>"}}),
                DocumentKind::Odt},
        KindRow{"Epub", MakeZip({{"mimetype", "application/epub+zip", true}, {"a.xhtml", "<x/>"}}),
                DocumentKind::Epub},
        KindRow{"DocxWhateverItsMembersOrder",
                MakeZip({{"word/document.xml", "<x/>"},
                         {"[Content_Types].xml",
                          "<Types><Override PartName=\"/word/document.xml\" ContentType=\""
                          "application/vnd.openxmlformats-officedocument.wordprocessingml."
                          "document.main+xml\"/></Types>"}}),
                DocumentKind::Docx},
        KindRow{"ExcelWorkbook",
                MakeZip({{"[Content_Types].xml",
                          "<Types><Override PartName=\"/xl/workbook.xml\" ContentType=\""
                          "application/vnd.openxmlformats-officedocument.spreadsheetml."
                          "sheet.main+xml\"/></Types>"}}),
                DocumentKind::Binary, "Excel-werkmap", "Excel workbook"},
        KindRow{"OpenDocumentSpreadsheet",
                MakeZip({{"mimetype", "application/vnd.oasis.opendocument.spreadsheet", true}}),
                DocumentKind::Binary, "OpenDocument-rekenblad", "OpenDocument spreadsheet"},
        KindRow{"OtherZip", MakeZip({{"a.txt", "tekst"}}), DocumentKind::Binary, "ZIP-archief",
                "ZIP archive"}),
    [](const auto& info) { return std::string(info.param.name); });

// Near misses of the other tables. "MZ" and "BM" open ordinary words here, and no NUL byte
// follows. One row has its NUL at offset 4096, the first byte past the 4 KiB that count, while the
// binary row has it at offset 5. The UTF-16 literal is split because \xFE followed directly by "a"
// would be read as one longer hex escape.
INSTANTIATE_TEST_SUITE_P(
    Texts, Detect,
    testing::Values(
        KindRow{"PlainText", kPlainText, DocumentKind::Text},
        KindRow{"EmptyFile", "", DocumentKind::Text},
        KindRow{"TextStartingWithMzIsTextWithoutNulBytes", "MZV Utrecht speelt.\r\n",
                DocumentKind::Text},
        KindRow{"TextStartingWithBmIsTextWithoutNulBytes", "BMW en Volvo\r\n", DocumentKind::Text},
        KindRow{"Utf16TextWithItsNulBytes",
                std::string("\xFF\xFE"
                            "a\0b\0",
                            6),
                DocumentKind::Text},
        KindRow{"NulByteAfterTheFirst4KiB", std::string(4096, 'a') + std::string(1, '\0'),
                DocumentKind::Text},
        KindRow{"TextAboutHtmlIsText", "Zet <html> bovenaan.\r\n", DocumentKind::Text},
        KindRow{"PdfMarkerNotAtTheStart", "Zie %PDF-1.4 hierboven.\r\n", DocumentKind::Text}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DetectFile, ATextFileCalledDocxIsText) {
    const auto path = std::filesystem::temp_directory_path() /
                      ("telsom-detect-" + std::to_string(::getpid()) + ".docx");
    {
        // The block closes the stream, which writes its buffer out before detection. Otherwise the
        // file could still be empty, and since an empty file is text as well, the test would pass
        // without proving anything.
        std::ofstream out(path, std::ios::binary);
        out << kPlainText;
    }
    EXPECT_EQ(documents::DetectFileKind(path).kind, DocumentKind::Text);
    std::filesystem::remove(path);
}

TEST(DetectFile, AMissingFileIsUnreadable) {
    try {
        documents::DetectFileKind("/nonexistent/telsom/x.docx");
        // Reached only when nothing was thrown; FAIL records the failure and leaves the test.
        FAIL() << "no error";
    } catch (const documents::DocumentError& e) {
        EXPECT_EQ(e.Kind(), documents::DocumentErrorKind::Unreadable);
        // The message must name the path, so that the user can tell which file could not be read.
        EXPECT_NE(std::string(e.what()).find("/nonexistent/telsom/x.docx"), std::string::npos);
    }
}

TEST(DetectFile, ADamagedZipStartingWithWordPartsIsReadAsWordToReportTheDamage) {
    // A zip keeps its directory at the end, so after the cut only the local headers at the front
    // can show that this was a Word file. Were it detected as a plain ZIP archive, the user would
    // hear of an unsupported kind and not of the damage that the read then reports.
    std::string docx = MakeDocx("<w:p><w:r><w:t>a</w:t></w:r></w:p>");
    docx.resize(docx.size() / 2); // the central directory is gone
    EXPECT_EQ(DetectBytesKind(docx).kind, DocumentKind::Docx);
    EXPECT_EQ(ReadBytes(docx, DocumentKind::Docx).error,
              documents::DocumentErrorKind::DamagedArchive);
}

} // namespace
} // namespace telsom::test
