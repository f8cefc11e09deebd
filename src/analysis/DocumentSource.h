#pragma once

#include "documents/DocumentKind.h"
#include "documents/DocumentReader.h"

#include "platform/system/FileSystem.h"
#include "platform/text/TextSource.h"

#include <exception>
#include <memory>
#include <string>

namespace telsom {

// A document's text as a text source: the text its reader extracts (UTF-8, a line a
// paragraph), in the scan's byte form or as its characters. Progress counts the document's own
// bytes. A damaged document is a failed read (InOutError, with the document's reason): the text
// extracted before the damage stays scanned, as a failed read keeps what it read.
class DocumentSource final : public TextSource {
  public:
    DocumentSource(std::u16string name, std::string path, documents::DocumentKind kind)
        : name_(std::move(name)), path_(std::move(path)), kind_(kind) {}

    const std::u16string& Name() const override { return name_; }
    void Rewind() override;
    std::string_view NextBytes() override;
    std::u16string_view NextChars() override;
    std::uint64_t BytesRead() const override { return reader_ ? reader_->Consumed() : 0; }
    std::uint64_t SizeHint() const override { return reader_ ? reader_->Size() : 0; }
    // The document's file is opened by its reader, not through a FileSystem.
    std::optional<std::uint64_t> SizeBeforeOpen() const override {
        return DefaultFileSystem().SizeOf(path_);
    }
    void Close() override { reader_.reset(); }

  private:
    [[noreturn]] void Fail(const std::exception& e, bool opening) const;
    // Extracts on until decode(final) gives a block: decode takes what it can of
    // pending_ and returns how many bytes it took and whether it gave anything. False
    // at the end of the text.
    template <class Decode> bool Next(Decode decode);

    std::u16string name_;
    std::string path_;
    documents::DocumentKind kind_;
    std::unique_ptr<documents::DocumentReader> reader_;
    std::string pending_;  // UTF-8 text not handed out yet: a character cut at a block's end
    std::string block_;    // the block handed out, in the scan's byte form
    std::u16string chars_; // or as its characters
    bool ended_ = false;
    std::exception_ptr failure_; // a damage found after the text before it, thrown next
};

} // namespace telsom
