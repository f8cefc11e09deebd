/*
 * Decides what kind of document some bytes are, going by content and never by a file's name.
 * DetectKind judges by the first bytes alone: PDF, zip, HTML, OLE2, the table of signatures, then
 * the presence of a NUL byte, and text when nothing else fits. DetectFileKind and DetectBytesKind
 * start from that answer and, through DetectWhole, look further where it is provisional: a zip is
 * opened for its members, an OLE2 file's directory is fetched. They pass in how to read at an
 * offset and how to open the archive, so files and memory share the same steps.
 */
#include "documents/ByteInput.h"
#include "documents/DocumentError.h"
#include "documents/DocumentKind.h"
#include "documents/WordText.h"
#include "documents/ZipArchive.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <fstream>
#include <optional>
#include <string>

namespace telsom::documents {
namespace {

using namespace std::string_view_literals;

// A row matches when magic stands at offset and magic2, if given, at offset2. The first matching
// row wins, so a general row such as plain RIFF must stay below the ones that also check a second
// part.
struct Signature {
    // The table writes this with the sv suffix because some signatures hold NUL bytes: "II*\0"sv
    // is four bytes long, where a conversion from a plain literal would stop after three.
    std::string_view magic;
    std::size_t offset;
    // A second part that must match too, or empty.
    std::string_view magic2;
    std::size_t offset2;
    // Short signatures that text could begin with ("MZ", "BM") count only in a file
    // that has NUL bytes too: they name what the NUL rule finds.
    bool weak;
    // The names for a file recognised but not read as a document. Detections of the readable kinds
    // leave both names empty.
    std::string_view dutch;
    std::string_view english;
};

// Known binary formats, the more specific of two with the same start first. PDF, zip
// and OLE2 (old Office files) are recognised apart.
constexpr std::array kSignatures = {
    Signature{"\x89PNG\r\n\x1A\n"sv, 0, {}, 0, false, "PNG-afbeelding", "PNG image"},
    Signature{"\xFF\xD8\xFF"sv, 0, {}, 0, false, "JPEG-afbeelding", "JPEG image"},
    Signature{"GIF87a"sv, 0, {}, 0, false, "GIF-afbeelding", "GIF image"},
    Signature{"GIF89a"sv, 0, {}, 0, false, "GIF-afbeelding", "GIF image"},
    Signature{"II*\0"sv, 0, {}, 0, false, "TIFF-afbeelding", "TIFF image"},
    Signature{"MM\0*"sv, 0, {}, 0, false, "TIFF-afbeelding", "TIFF image"},
    Signature{"BM"sv, 0, {}, 0, true, "BMP-afbeelding", "BMP image"},
    Signature{"\0\0\1\0"sv, 0, {}, 0, false, "Windows-pictogram", "Windows icon"},
    Signature{"8BPS"sv, 0, {}, 0, false, "Photoshop-afbeelding", "Photoshop image"},
    Signature{"RIFF"sv, 0, "WEBP"sv, 8, false, "WebP-afbeelding", "WebP image"},
    Signature{"RIFF"sv, 0, "WAVE"sv, 8, false, "WAV-geluid", "WAV audio"},
    Signature{"RIFF"sv, 0, "AVI "sv, 8, false, "AVI-video", "AVI video"},
    Signature{"RIFF"sv, 0, {}, 0, false, "RIFF-bestand", "RIFF file"},
    Signature{"ftyp"sv, 4, "heic"sv, 8, false, "HEIC-afbeelding", "HEIC image"},
    Signature{"ftyp"sv, 4, {}, 0, false, "MP4-bestand", "MP4 file"},
    Signature{
        "\x1A\x45\xDF\xA3"sv, 0, {}, 0, false, "Matroska- of WebM-video", "Matroska or WebM video"},
    Signature{"ID3"sv, 0, {}, 0, false, "MP3-geluid", "MP3 audio"},
    Signature{"\xFF\xFB"sv, 0, {}, 0, true, "MP3-geluid", "MP3 audio"},
    Signature{"\xFF\xF3"sv, 0, {}, 0, true, "MP3-geluid", "MP3 audio"},
    Signature{"OggS"sv, 0, {}, 0, false, "Ogg-geluid of -video", "Ogg audio or video"},
    Signature{"fLaC"sv, 0, {}, 0, false, "FLAC-geluid", "FLAC audio"},
    Signature{"\x1F\x8B"sv, 0, {}, 0, false, "gzip-archief", "gzip archive"},
    Signature{"BZh"sv, 0, "1AY&SY"sv, 4, false, "bzip2-archief", "bzip2 archive"},
    Signature{"\xFD"
              "7zXZ\0"sv,
              0,
              {},
              0,
              false,
              "xz-archief",
              "xz archive"},
    Signature{"7z\xBC\xAF\x27\x1C"sv, 0, {}, 0, false, "7-Zip-archief", "7-Zip archive"},
    Signature{"Rar!\x1A\x07"sv, 0, {}, 0, false, "RAR-archief", "RAR archive"},
    Signature{"\x28\xB5\x2F\xFD"sv, 0, {}, 0, false, "Zstandard-archief", "Zstandard archive"},
    Signature{"ustar"sv, 257, {}, 0, false, "tar-archief", "tar archive"},
    Signature{"MSCF"sv, 0, {}, 0, true, "CAB-archief", "cabinet archive"},
    Signature{"!<arch>\n"sv, 0, {}, 0, false, "ar-archief", "ar archive"},
    Signature{"\x7F"
              "ELF"sv,
              0,
              {},
              0,
              false,
              "ELF-programma",
              "ELF executable"},
    Signature{"MZ"sv, 0, {}, 0, true, "Windows-programma", "Windows executable"},
    Signature{"\xCF\xFA\xED\xFE"sv, 0, {}, 0, false, "Mach-O-programma", "Mach-O executable"},
    Signature{"\0asm"sv, 0, {}, 0, false, "WebAssembly-module", "WebAssembly module"},
    Signature{"SQLite format 3\0"sv, 0, {}, 0, false, "SQLite-database", "SQLite database"},
    Signature{"wOFF"sv, 0, {}, 0, false, "WOFF-lettertype", "WOFF font"},
    Signature{"wOF2"sv, 0, {}, 0, false, "WOFF-lettertype", "WOFF font"},
    Signature{"OTTO"sv, 0, {}, 0, true, "OpenType-lettertype", "OpenType font"},
};

constexpr std::string_view kOle2 = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1"sv;

// Provisional: DetectKind returns it when the first bytes show a zip but not what is in it.
// DetectWhole always replaces it, and a zip of no known kind ends up as Binary with these same two
// names.
constexpr Detection kZip{DocumentKind::Zip, "ZIP-archief", "ZIP archive"};
constexpr Detection kBinary{DocumentKind::Binary, "binair bestand", "binary file"};

// The size is compared first because substr throws when the offset lies past the end, as it would
// for the tar signature at 257 in a short file.
bool HasAt(std::string_view bytes, std::size_t offset, std::string_view magic) {
    return bytes.size() >= offset + magic.size() && bytes.substr(offset, magic.size()) == magic;
}

// An unsigned little-endian number of width bytes, at most 4. The caller must have checked that
// offset + width lies within bytes. It goes from the highest byte down: 1E 00 gives 0, then 0x1E,
// so 30.
std::uint32_t Little(std::string_view bytes, std::size_t offset, int width) {
    std::uint32_t value = 0;
    for (int i = width - 1; i >= 0; --i)
        value = value << 8 | static_cast<unsigned char>(bytes[offset + i]);
    return value;
}

// The first bytes as ASCII, a UTF-16 text's high bytes dropped, lower case.
std::string AsciiStart(std::string_view bytes) {
    // Bounds the work; a tag that starts after these bytes is not found by LooksLikeHtml.
    bytes = bytes.substr(0, 1024);
    std::string out;
    std::size_t step = 1;
    std::size_t first = 0;
    if (bytes.starts_with("\xEF\xBB\xBF")) {
        first = 3;
    } else if (bytes.starts_with("\xFF\xFE")) {
        first = 2, step = 2;
    } else if (bytes.starts_with("\xFE\xFF")) {
        // In big-endian order the low byte comes second: in FE FF 00 3C 00 68 the indexes 3 and 5
        // give "<h". In little-endian order it comes first, hence 2 above.
        first = 3, step = 2;
    }
    for (std::size_t i = first; i < bytes.size(); i += step)
        out += static_cast<char>(std::tolower(static_cast<unsigned char>(bytes[i])));
    return out;
}

// A doctype or an <html> start, after blanks, comments and an XML declaration.
bool LooksLikeHtml(std::string_view firstBytes) {
    const std::string text = AsciiStart(firstBytes);
    std::size_t i = 0;
    // Each round skips one declaration or comment, so i only grows and the loop ends. For "<?xml
    // ...?> <!-- x --><html>" the first two rounds move past the declaration and the comment, and
    // the third answers true. At the end of the text rest is empty, which matches no tag.
    for (;;) {
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
            ++i;
        const std::string_view rest = std::string_view(text).substr(i);
        std::string_view close;
        if (rest.starts_with("<?xml"))
            close = "?>";
        else if (rest.starts_with("<!--"))
            close = "-->";
        else {
            // The character after the name must end it, so "<html lang" counts and "<htmlx" does
            // not. Text that stops right after the name counts too.
            auto startsTag = [&rest](std::string_view tag) {
                return rest.starts_with(tag) &&
                       (rest.size() == tag.size() || rest[tag.size()] == '>' ||
                        std::isspace(static_cast<unsigned char>(rest[tag.size()])));
            };
            return startsTag("<!doctype html") || startsTag("<html");
        }
        const std::size_t end = text.find(close, i);
        // A comment or declaration not closed within the bytes looked at leaves the question open,
        // and the answer is no.
        if (end == std::string::npos) return false;
        i = end + close.size();
    }
}

// An ODF or EPUB `mimetype` member's text.
std::optional<Detection> FromMimetype(std::string_view type) {
    // Trailing blanks, such as a newline after the type, would defeat the exact comparisons below.
    while (!type.empty() && std::isspace(static_cast<unsigned char>(type.back())))
        type.remove_suffix(1);
    // Compared whole, because other OpenDocument types begin with the same words and must not pass
    // for a text document. The types below that are only named go by prefix, which takes in their
    // templates as well.
    if (type == "application/vnd.oasis.opendocument.text" ||
        type == "application/vnd.oasis.opendocument.text-template")
        return Detection{DocumentKind::Odt, {}, {}};
    if (type == "application/epub+zip") return Detection{DocumentKind::Epub, {}, {}};
    if (type.starts_with("application/vnd.oasis.opendocument.spreadsheet"))
        return Detection{DocumentKind::Binary, "OpenDocument-rekenblad",
                         "OpenDocument spreadsheet"};
    if (type.starts_with("application/vnd.oasis.opendocument.presentation"))
        return Detection{DocumentKind::Binary, "OpenDocument-presentatie",
                         "OpenDocument presentation"};
    if (type.starts_with("application/vnd.oasis.opendocument.graphics"))
        return Detection{DocumentKind::Binary, "OpenDocument-tekening", "OpenDocument drawing"};
    // An unknown or empty type is no verdict; the callers go on to other evidence.
    return std::nullopt;
}

// A zip's first local header: its member's name, and a stored member's bytes.
struct FirstMember {
    std::string_view name;
    std::optional<std::string_view> storedData;
};

// Both views point into bytes and live no longer than it does. A header cut short leaves the name
// empty, and storedData stays unset when the member is compressed or its data runs past the bytes
// given.
FirstMember ReadFirstMember(std::string_view bytes) {
    FirstMember member;
    // The fixed part of a local header is 30 bytes; the name follows it, then the extra field,
    // then the data.
    if (bytes.size() < 30) return member;
    const std::uint32_t method = Little(bytes, 8, 2);
    const std::uint32_t compressed = Little(bytes, 18, 4);
    const std::uint32_t nameLength = Little(bytes, 26, 2);
    const std::uint32_t extraLength = Little(bytes, 28, 2);
    if (bytes.size() < 30 + nameLength) return member;
    member.name = bytes.substr(30, nameLength);
    // With the name "mimetype" (8 bytes), no extra field and "application/epub+zip" (20 bytes)
    // stored, the data starts at 38 and 58 bytes are enough to read it.
    const std::size_t data = 30 + std::size_t{nameLength} + extraLength;
    if (method == 0 && bytes.size() >= data + compressed)
        member.storedData = bytes.substr(data, compressed);
    return member;
}

// The mimetype member goes first, since it states the type outright. When it is absent or unknown,
// the parts of an Office package decide, with a main Word part before a spreadsheet or
// presentation.
Detection DetectZipMembers(const ZipArchive& archive) {
    if (const auto index = archive.Find("mimetype"))
        if (const auto d = FromMimetype(archive.ReadMember(*index, 256))) return *d;
    const PackageParts parts = ReadPackageParts(archive);
    if (!parts.main.empty()) return {DocumentKind::Docx, {}, {}};
    if (parts.spreadsheet) return {DocumentKind::Binary, "Excel-werkmap", "Excel workbook"};
    if (parts.presentation)
        return {DocumentKind::Binary, "PowerPoint-presentatie", "PowerPoint presentation"};
    return {DocumentKind::Binary, kZip.dutch, kZip.english};
}

// A zip: by its members, or when it will not open, by its first member's name, so
// that reading it reports the damage.
template <typename OpenArchive> Detection DetectZip(std::string_view firstBytes, OpenArchive open) {
    try {
        const ZipArchive archive = open();
        return DetectZipMembers(archive);
    } catch (const DocumentError& error) {
        // A file that cannot be read is reported as such; other document errors mean a damaged
        // archive, for which the first member's name is still worth trying.
        if (error.Kind() == DocumentErrorKind::Unreadable) throw;
    }
    const std::string_view name = ReadFirstMember(firstBytes).name;
    if (name == "[Content_Types].xml" || name.starts_with("word/"))
        return {DocumentKind::Docx, {}, {}};
    // A stored mimetype with a known type was already settled in DetectKind, so what arrives here
    // is one that was compressed, cut off or unknown.
    if (name == "mimetype") return {DocumentKind::Odt, {}, {}};
    return {DocumentKind::Binary, kZip.dutch, kZip.english};
}

// An OLE2 compound file's kind from the names in its directory (UTF-16LE).
Detection DetectOle2(std::string_view directory) {
    auto has = [directory](std::string_view name) {
        std::string utf16;
        // Each ASCII character becomes itself and a zero byte, the form in which the directory
        // stores names.
        for (const char c : name) {
            utf16 += c;
            utf16 += '\0';
        }
        return directory.find(utf16) != std::string_view::npos;
    };
    if (has("WordDocument"))
        return {DocumentKind::Binary, "Word 97-2003-document", "Word 97-2003 document"};
    if (has("Workbook") || has("Book"))
        return {DocumentKind::Binary, "Excel 97-2003-werkmap", "Excel 97-2003 workbook"};
    if (has("PowerPoint Document"))
        return {DocumentKind::Binary, "PowerPoint 97-2003-presentatie",
                "PowerPoint 97-2003 presentation"};
    return {DocumentKind::Binary, "Office 97-2003-document", "Office 97-2003 document"};
}

// Where an OLE2 file's first directory sector starts.
std::uint64_t Ole2DirectoryOffset(std::string_view header) {
    if (header.size() < 512) return 0;
    const std::uint32_t shift = Little(header, 30, 2);
    const std::uint32_t first = Little(header, 48, 4);
    // Refuses sector sizes outside 128 bytes to 64 KiB, and the highest sector numbers, which are
    // reserved marks and not places in the file.
    if (shift < 7 || shift > 16 || first >= 0xFFFFFFFA) return 0;
    // Widened before adding and shifting, as the result can exceed 32 bits. With shift 9 and first
    // 2 it is 3 * 512 = 1536.
    return (std::uint64_t{first} + 1) << shift;
}

// readAt(offset, size) returns the bytes there as a string, shorter or empty past the end. open
// makes the ZipArchive and is called only for a provisional zip, so other files never pay for it.
template <typename ReadAt, typename OpenArchive>
Detection DetectWhole(std::string_view firstBytes, ReadAt readAt, OpenArchive open) {
    Detection d = DetectKind(firstBytes);
    if (d.kind == DocumentKind::Zip) return DetectZip(firstBytes, open);
    if (firstBytes.starts_with(kOle2)) {
        const std::uint64_t offset = Ole2DirectoryOffset(firstBytes);
        // The directory can lie anywhere in the file, often beyond the first bytes. 4096 bytes
        // hold 32 entries of 128 bytes. Without an offset, the verdict from the first bytes
        // stands.
        if (offset != 0) return DetectOle2(readAt(offset, 4096));
    }
    return d;
}

} // namespace

Detection DetectKind(std::string_view firstBytes) {
    firstBytes = firstBytes.substr(0, std::min(firstBytes.size(), kDetectBytes));
    if (firstBytes.starts_with("%PDF-")) return {DocumentKind::Pdf, {}, {}};
    // The second form is the end record, with which an empty archive begins. That record can be
    // shorter than a local header, and then ReadFirstMember returns no name.
    if (firstBytes.starts_with("PK\3\4") || firstBytes.starts_with("PK\5\6") ||
        firstBytes.starts_with("PK\7\x08")) {
        const FirstMember first = ReadFirstMember(firstBytes);
        if (first.name == "mimetype" && first.storedData)
            if (const auto d = FromMimetype(*first.storedData)) return *d;
        return kZip;
    }
    // Asked before the NUL rule, so that HTML containing a stray NUL is still HTML.
    if (LooksLikeHtml(firstBytes)) return {DocumentKind::Html, {}, {}};
    const bool utf16 = firstBytes.starts_with("\xFF\xFE") || firstBytes.starts_with("\xFE\xFF");
    // UTF-16 text has a zero byte in every ASCII character, so with its byte-order mark NULs say
    // nothing about the file being binary.
    const bool nul = !utf16 && firstBytes.find('\0') != std::string_view::npos;
    if (firstBytes.starts_with(kOle2)) return DetectOle2(firstBytes);
    for (const Signature& s : kSignatures) {
        // A text that begins with "BMW" has no NUL and so stays text, in spite of the "BM" row.
        if (s.weak && !nul) continue;
        if (HasAt(firstBytes, s.offset, s.magic) &&
            (s.magic2.empty() || HasAt(firstBytes, s.offset2, s.magic2)))
            return {DocumentKind::Binary, s.dutch, s.english};
    }
    if (nul) return kBinary;
    return {DocumentKind::Text, {}, {}};
}

Detection DetectFileKind(const std::filesystem::path& path) {
    ByteInput in = ByteInput::File(path);
    std::string first(kDetectBytes, '\0');
    // Cut to what was read, or the zero bytes of the filler would make a short text file look
    // binary.
    first.resize(in.Read(first.data(), first.size()));
    // Opens the file anew, leaving the position of in alone. A failure to open or seek is not
    // thrown: it yields an empty string, and DetectOle2 then gives its general name.
    auto readAt = [&path](std::uint64_t offset, std::size_t size) {
        std::ifstream file(path, std::ios::binary);
        std::string bytes(size, '\0');
        file.seekg(static_cast<std::streamoff>(offset));
        file.read(bytes.data(), static_cast<std::streamsize>(size));
        bytes.resize(file ? size
                          : static_cast<std::size_t>(std::max<std::streamsize>(0, file.gcount())));
        return bytes;
    };
    return DetectWhole(first, readAt, [&path] { return ZipArchive(path); });
}

Detection DetectBytesKind(std::string_view bytes) {
    auto readAt = [bytes](std::uint64_t offset, std::size_t size) {
        // substr throws for an offset past the end, which a damaged header can ask for; within
        // range it shortens the piece by itself.
        return offset < bytes.size() ? std::string(bytes.substr(offset, size)) : std::string();
    };
    return DetectWhole(bytes.substr(0, std::min(bytes.size(), kDetectBytes)), readAt,
                       [bytes] { return ZipArchive(bytes); });
}

} // namespace telsom::documents
