#pragma once

// Reads a document's text as if it had been saved as a UTF-8 text file with one line
// per paragraph, CR LF after each line:
//   - Word (.docx): the main document in reading order, then the footnotes, then the
//     endnotes. w:tab is a tab; w:br and w:cr end a line. Deleted and moved-away text
//     under tracked changes, field instructions, headers, footers and comments are
//     left out; inserted text counts.
//   - OpenDocument Text (.odt): text:p and text:h are lines; text:s gives its c blanks,
//     text:tab a tab, text:line-break ends a line; other runs of white space are one
//     blank. Notes' bodies come after the body; tracked-change records, note
//     citations and annotations are left out.
//   - EPUB: the spine's documents in order, each read as HTML.
//   - HTML: the text a browser shows. Block elements (p, h1-h6, li, div, tr, br, ...)
//     end lines, table cells are separated by a tab, head, script, style and template
//     are left out, character references are decoded and runs of white space are one
//     blank (kept as they are inside pre). The character set comes from a byte-order
//     mark, a meta charset or an XML declaration in the first 1024 bytes, and is
//     UTF-8 otherwise; bytes that are not valid in it become U+FFFD.
//   - PDF: each page's text in reading order, line by line, as poppler extracts it.
//
// Safety: XML is parsed without network access, without loading any DTD or external
// entity, and a part that declares entities is refused, so that no entity expands at
// all. Zip members are read by name into memory, never written anywhere, and a member
// that inflates past 100 times its compressed size or 4 GiB is refused while it
// inflates.

#include "documents/DocumentError.h"
#include "documents/DocumentKind.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace telsom::documents {

// Hands out a document's text block by block, for a streaming text source:
//
//   auto reader = OpenDocument(path, DetectFileKind(path).kind);
//   std::string text;
//   while (reader->Read(text))
//       progress(reader->Consumed(), reader->Size());
//
// A block is the text of one step through the file (about 64 KiB of a zip member or
// an HTML file, or one PDF page).
class DocumentReader {
  public:
    virtual ~DocumentReader() = default;
    DocumentReader(const DocumentReader&) = delete;
    DocumentReader& operator=(const DocumentReader&) = delete;

    // Appends the next block of text to `out`; false once the text is complete (then
    // nothing was appended). Throws DocumentError on damage: `out` then keeps whatever
    // was appended before it, so that a failed read keeps what it read. After a throw
    // the reader is spent: Read returns false.
    bool Read(std::string& out);

    // How far the reader got through the file, in bytes of the file, for a progress
    // bar: grows from 0 to Size(), which it reaches when Read returns false.
    std::uint64_t Consumed() const { return consumed_; }
    std::uint64_t Size() const { return size_; }

  protected:
    explicit DocumentReader(std::uint64_t size) : size_(size) {}
    // One step: appends what it extracted (maybe nothing) and says whether more
    // steps follow.
    virtual bool Step(std::string& out) = 0;
    void SetConsumed(std::uint64_t bytes) { consumed_ = bytes < size_ ? bytes : size_; }

  private:
    std::uint64_t size_ = 0;
    std::uint64_t consumed_ = 0;
    bool done_ = false;
};

// A reader for the file or the bytes as a document of this kind (Html, Pdf, Docx, Odt
// or Epub; see DetectFileKind). Throws DocumentError when the document cannot be
// opened (Unreadable, DamagedArchive, DamagedPdf, EncryptedPdf, ...), and
// std::invalid_argument for the kinds Text, Zip and Binary, which are no documents.
std::unique_ptr<DocumentReader> OpenDocument(const std::filesystem::path& path, DocumentKind kind);
std::unique_ptr<DocumentReader> OpenDocumentBytes(std::string bytes, DocumentKind kind);

// Appends all of the reader's text to `out`; on a throw, `out` keeps the text read
// before the damage.
void ReadAll(DocumentReader& reader, std::string& out);

} // namespace telsom::documents
