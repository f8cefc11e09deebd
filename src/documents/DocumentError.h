#pragma once

#include <stdexcept>
#include <string>

namespace telsom::documents {

// Why a document could not be read (to the end). A front end words these in its own
// language; the message says the same in English with the details.
enum class DocumentErrorKind {
    Unreadable,     // the file could not be opened or read
    DamagedArchive, // the zip is not a valid archive, lacks a part, or a member is damaged
    MalformedXml,   // a part is not well-formed XML, or declares entities
    TooLarge,       // a zip member inflates past 100 times its compressed size or 4 GiB
    DamagedPdf,     // the PDF library cannot load the file
    EncryptedPdf,   // the PDF needs a password
    PdfWithoutText, // no page holds any text (a scan, for example)
};

// A document that failed to read. Text handed out before the failure stays valid: it
// is the document's text up to the damage.
class DocumentError final : public std::runtime_error {
  public:
    DocumentError(DocumentErrorKind kind, const std::string& message)
        : std::runtime_error(message), kind_(kind) {}

    DocumentErrorKind Kind() const { return kind_; }

  private:
    DocumentErrorKind kind_;
};

} // namespace telsom::documents
