/*
 * Decides from a file's content how it is to be read, and builds the matching text source. One
 * detection by path underlies these decisions: KindToRead turns an archive or other binary into an
 * exception, IsReadAsText turns it into false. SourceForFile catches that exception and keeps it
 * in a source that throws it on Rewind, so the failure surfaces when that file is opened.
 */
#include "analysis/FileSources.h"

#include "analysis/DocumentSource.h"

#include "platform/system/FilePath.h"
#include "platform/system/InOutError.h"
#include "platform/text/TextFileReader.h"
#include "platform/text/Utf.h"

#include <filesystem>
#include <system_error>

namespace telsom {

namespace {

using documents::DocumentKind;

// A file that cannot be read as `as` asks: it fails when it is opened.
class RefusedSource final : public TextSource {
  public:
    RefusedSource(std::u16string name, std::exception_ptr why)
        : name_(std::move(name)), why_(std::move(why)) {}
    const std::u16string& Name() const override { return name_; }
    void Rewind() override { std::rethrow_exception(why_); }
    std::string_view NextBytes() override { return {}; }
    std::u16string_view NextChars() override { return {}; }
    std::uint64_t BytesRead() const override { return 0; }
    std::uint64_t SizeHint() const override { return 0; }
    std::optional<std::uint64_t> SizeBeforeOpen() const override { return 0; }
    void Close() override {}

  private:
    std::u16string name_;
    std::exception_ptr why_;
};

documents::Detection KindOfPath(const std::string& path) {
    std::error_code error;
    // With an error_code, a path that cannot be examined gives false instead of throwing. A pipe
    // is no regular file either, so detection takes no bytes from it.
    if (!std::filesystem::is_regular_file(path, error)) return {};
    try {
        return documents::DetectFileKind(path);
    } catch (const std::exception&) {
        return {}; // the text reader reports why it cannot be read
    }
}

} // namespace

NotTextFile::NotTextFile(const std::u16string& name, std::string_view dutch,
                         std::string_view english)
    : std::runtime_error("\"" + ToUtf8(name) + "\": not a text file (" + std::string(english) +
                         ")"),
      name_(name), dutch_(dutch), english_(english) {}

documents::Detection KindOfFile(const std::u16string& name) {
    if (name.empty()) return {};
    return KindOfPath(FilePathBytes(name));
}

DocumentKind KindToRead(const std::u16string& name, OpenAs as) {
    if (as == OpenAs::Text) return DocumentKind::Text;
    const documents::Detection kind = KindOfFile(name);
    if (kind.kind == DocumentKind::Zip || kind.kind == DocumentKind::Binary)
        throw NotTextFile(name, kind.dutch, kind.english);
    return kind.kind;
}

bool IsReadAsText(const std::string& path) {
    // The same two kinds that KindToRead refuses: change both together, or a folder's file
    // accepted here would fail when opened.
    const DocumentKind kind = KindOfPath(path).kind;
    return kind != DocumentKind::Zip && kind != DocumentKind::Binary;
}

std::unique_ptr<TextSource> SourceForFile(FileSystem& fs, const std::u16string& name,
                                          TextEncoding encoding, OpenAs as) {
    DocumentKind kind = DocumentKind::Text;
    try {
        kind = KindToRead(name, as);
    } catch (const NotTextFile&) {
        // The stored exception outlives this handler and keeps its type, so whoever opens the
        // source can still catch NotTextFile and read both descriptions.
        return std::make_unique<RefusedSource>(name, std::current_exception());
    }
    // A document is read by its path; fs serves just the plain text reader below.
    if (kind != DocumentKind::Text)
        return std::make_unique<DocumentSource>(name, FilePathBytes(name), kind);
    auto reader = std::make_unique<TextFileReader>(fs, encoding);
    try {
        // Assign runs here, before any opening, so a refused name has to be caught now and held
        // back; exceptions other than InOutError pass to the caller.
        reader->Assign(name);
    } catch (const InOutError&) {
        return std::make_unique<RefusedSource>(name, std::current_exception());
    }
    return reader;
}

} // namespace telsom
