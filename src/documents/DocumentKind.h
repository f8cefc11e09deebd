#pragma once

// What a file is, told by its content and never by its name: a text file called
// x.docx is text.

#include <filesystem>
#include <string_view>

namespace telsom::documents {

enum class DocumentKind {
    Text,   // none of the others: read its bytes as text
    Html,   // a doctype or an <html> start, after a byte-order mark, blanks and comments
    Pdf,    // "%PDF-"
    Docx,   // a zip whose [Content_Types].xml names a Word main document
    Odt,    // a zip whose `mimetype` member is OpenDocument Text
    Epub,   // a zip whose `mimetype` member is application/epub+zip
    Zip,    // a zip whose kind only its members tell (DetectKind alone); see DetectFileKind
    Binary, // anything else that is not text: described below
};

struct Detection {
    DocumentKind kind = DocumentKind::Text;
    // For Binary and Zip: what the file seems to be, in Dutch for the window
    // ("PNG-afbeelding") and in English for telsom-scan ("PNG image"). "binair
    // bestand" / "binary file" when only NUL bytes tell. Empty for the other kinds.
    std::string_view dutch;
    std::string_view english;
};

// The first bytes that the detection looks at; a file's NUL bytes count only here.
inline constexpr std::size_t kDetectBytes = 4096;

// The kind from a file's first bytes alone (kDetectBytes are enough). A zip comes
// back as Odt or Epub when its first member is a stored `mimetype`, as every ODF and
// EPUB writer puts it; otherwise as Zip, since a zip's directory is at its end.
// Binary when the bytes start with a known signature or, without a UTF-16
// byte-order mark, hold a NUL byte.
Detection DetectKind(std::string_view firstBytes);

// The kind of a whole file or of bytes in memory: as DetectKind, with a zip opened to
// read its `mimetype` or [Content_Types].xml member, and an old Office file's
// directory read to tell Word from Excel. A zip that cannot be opened counts as the
// document its first member's name suggests, so that reading it reports the damage.
// Throws DocumentError (Unreadable) when the file cannot be read.
Detection DetectFileKind(const std::filesystem::path& path);
Detection DetectBytesKind(std::string_view bytes);

} // namespace telsom::documents
