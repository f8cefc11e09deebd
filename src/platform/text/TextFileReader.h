#pragma once

#include "platform/system/FileSystem.h"
#include "platform/text/CodePage1252.h"
#include "platform/text/TextDecoder.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace telsom {

// Reads a text file as characters, decoded as TextEncoding describes. A Ctrl+Z ends
// the text. Every failed step throws InOutError naming the file and the reason.
class TextFileReader final {
  public:
    // Paths longer than this (in UTF-16 units) are refused as invalid file names.
    static constexpr std::size_t kMaxPathLength = 259;
    // 256 KiB: one read call per block keeps system-call overhead far below the
    // per-character work.
    static constexpr std::size_t kBlockSize = 256 * 1024;

    explicit TextFileReader(FileSystem& fs = DefaultFileSystem(),
                            TextEncoding encoding = TextEncoding::Auto);

    void Assign(const std::u16string& fileName);
    // Opens the file, or reopens it at its first byte when it is open.
    void Reset();
    void Close();
    bool IsOpen() const { return stream_ != nullptr; }

    // The characters up to the end of the next block or the text's end, as UTF-16;
    // an empty view at the end of the text.
    std::u16string_view NextChars();
    // The same in the scan's byte form (TextDecoder.h): one byte a character.
    std::string_view NextBytes();
    // One character; 26 (Ctrl+Z) at the end of the text.
    char16_t ReadChar();
    bool Eof();
    // The file's size in bytes when known, else 0.
    std::uint64_t SizeHint() const { return stream_ ? stream_->SizeHint() : 0; }
    // The bytes read from the file so far.
    std::uint64_t BytesRead() const { return bytesRead_; }

  private:
    // Reads the next block behind the bytes left over from the last one; false at the
    // end of the text.
    bool Fill();
    // Keeps the block's bytes from `consumed` on for the next block.
    void Keep(std::size_t consumed);

    FileSystem* fs_;
    TextEncoding encoding_;
    ByteForm form_ = ByteForm::Utf8Or1252;
    bool formKnown_ = false;
    std::u16string name_;
    std::string path_;
    std::unique_ptr<ByteStream> stream_;
    std::vector<char> bytes_;
    std::size_t length_ = 0;   // bytes of the current block, up to any Ctrl+Z
    std::size_t keptFrom_ = 0; // where the bytes kept for the next block begin
    std::size_t kept_ = 0;     // how many
    bool final_ = false;       // the current block ends the text
    bool ended_ = false;       // nothing more to read
    std::uint64_t bytesRead_ = 0;
    std::u16string chars_;
    std::size_t charPos_ = 0; // next unread of chars_ (ReadChar)
};

} // namespace telsom
