#pragma once

#include "platform/system/FileSystem.h"
#include "platform/text/CodePage1252.h"
#include "platform/text/TextDecoder.h"
#include "platform/text/TextSource.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace telsom {

// Reads a text file in the scan's byte form, decoded as TextEncoding describes. A
// Ctrl+Z ends the text. Every failed step throws InOutError naming the file and the
// reason.
class TextFileReader final : public TextSource {
  public:
    // Paths longer than this (in UTF-16 units) are refused as invalid file names.
    static constexpr std::size_t kMaxPathLength = 259;
    // 256 KiB: one read call per block keeps system-call overhead far below the
    // per-character work.
    static constexpr std::size_t kBlockSize = 256 * 1024;
    // A file smaller than a block is read into a buffer of its size and a byte (the
    // read that finds its end), at least this: a zero-filled 256 KiB for a few
    // words was a sixth of the scan fuzz target's time on texts below 4 KiB
    // (2027-01-02). A file that grows meanwhile is read on in more calls.
    static constexpr std::size_t kSmallestBlock = 4096;

    explicit TextFileReader(FileSystem& fs = DefaultFileSystem(),
                            TextEncoding encoding = TextEncoding::Auto);

    // The file to read; throws for a name too long (kMaxPathLength).
    void Assign(const std::u16string& fileName);

    const std::u16string& Name() const override { return name_; }
    // Opens the file, or reopens it at its first byte when it is open.
    void Rewind() override;
    void Close() override;
    // The next block in the scan's byte form: one byte a character.
    std::string_view NextBytes() override;
    std::u16string_view NextChars() override;
    // The file's size in bytes when known, else 0.
    std::uint64_t SizeHint() const override { return stream_ ? stream_->SizeHint() : 0; }
    // What the file system tells of the assigned file.
    std::optional<std::uint64_t> SizeBeforeOpen() const override { return fs_->SizeOf(path_); }
    // The bytes read from the file so far.
    std::uint64_t BytesRead() const override { return bytesRead_; }

  private:
    // Reads the next block behind the bytes left over from the last one; false at the
    // end of the text.
    bool Fill();
    // Keeps the block's bytes from `consumed` on for the next block.
    void Keep(std::size_t consumed);

    FileSystem* fs_;
    TextEncoding encoding_;
    TextEncoding form_ = TextEncoding::Utf8Or1252; // encoding_ resolved
    bool formKnown_ = false;
    std::u16string name_;
    std::string path_;
    std::unique_ptr<ByteStream> stream_;
    std::vector<char> bytes_;
    std::u16string chars_;     // NextChars's block
    std::size_t length_ = 0;   // bytes of the current block, up to any Ctrl+Z
    std::size_t keptFrom_ = 0; // where the bytes kept for the next block begin
    std::size_t kept_ = 0;     // how many
    bool final_ = false;       // the current block ends the text
    bool ended_ = false;       // nothing more to read
    std::uint64_t bytesRead_ = 0;
};

} // namespace telsom
