#pragma once

#include "documents/DocumentKind.h"

#include "platform/system/FileSystem.h"
#include "platform/text/TextDecoder.h"
#include "platform/text/TextSource.h"

#include <exception>
#include <memory>
#include <stdexcept>
#include <string>

namespace telsom {

// How the open step reads a named file. Detected: a document's text (Word,
// OpenDocument, EPUB, HTML, PDF, told by the content), a text file's bytes, and no
// file that is neither (NotTextFile). Text: every file's bytes as text, as a text file.
enum class OpenAs { Detected, Text };

// A file that is not text: a picture, an archive, a program, an old Office file. The
// window asks whether to read it as text all the same; telsom-scan refuses it.
class NotTextFile final : public std::runtime_error {
  public:
    NotTextFile(const std::u16string& name, std::string_view dutch, std::string_view english);
    const std::u16string& Name() const { return name_; }
    // What it seems to be: "PNG-afbeelding", "PNG image".
    const std::string& Dutch() const { return dutch_; }
    const std::string& English() const { return english_; }

  private:
    std::u16string name_;
    std::string dutch_;
    std::string english_;
};

// What the file of that name is, by its content. Text for anything the detection
// cannot look into without changing it or failing (a pipe, standard input, a file
// that cannot be read now): reading it as text reports what there is to report.
documents::Detection KindOfFile(const std::u16string& name);

// How the named file is read as `as` says: DocumentKind::Text for its bytes (always
// with OpenAs::Text), else the kind of document it is. Throws NotTextFile for a file
// that is not text with OpenAs::Detected. The one place the open step, the sources
// and the readability pass decide it.
documents::DocumentKind KindToRead(const std::u16string& name, OpenAs as);

// Whether a file a folder holds is read as one of its texts: a text file or a
// document (path: the file's bytes).
bool IsReadAsText(const std::string& path);

// The source that reads the named file as `as` says. A name that the file reader
// refuses, and with Detected a file that is not text, give a source that fails when
// it is opened (the InOutError or NotTextFile), so that one such file among several
// is reported while the others are read.
std::unique_ptr<TextSource> SourceForFile(FileSystem& fs, const std::u16string& name,
                                          TextEncoding encoding, OpenAs as);

} // namespace telsom
