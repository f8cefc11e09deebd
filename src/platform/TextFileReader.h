#pragma once

#include "CodePage1252.h"
#include "FileSystem.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace telsom {

// Reads a text file as UTF-16 code units decoded with code page 1252, one unit per
// byte. A byte 26 (Ctrl+Z) ends the text; a byte-order mark is not recognised, it
// arrives as ordinary characters. Every failed step throws InOutError naming the
// file and the reason.
class TextFileReader final {
public:
    // Paths longer than this (in UTF-16 units) are refused as invalid file names.
    static constexpr std::size_t kMaxPathLength = 259;
    // 256 KiB: one read call per block keeps system-call overhead far below the
    // per-character work.
    static constexpr std::size_t kBlockSize = 256 * 1024;

    explicit TextFileReader(FileSystem& fs = DefaultFileSystem());

    void Assign(const std::u16string& fileName);
    // Opens the file, or reopens it at its first byte when it is open.
    void Reset();
    void Close();
    bool IsOpen() const { return stream_ != nullptr; }

    // The decoded characters up to the end of the next block or the text's end;
    // an empty view at the end of the text.
    std::u16string_view NextChars();
    // The same, undecoded: one byte a character, each to be decoded by CodePage1252().
    std::string_view NextBytes();
    // One character; 26 (Ctrl+Z) at the end of the text.
    char16_t ReadChar();
    bool Eof();
    // The file's size in bytes when known, else 0.
    std::uint64_t SizeHint() const { return stream_ ? stream_->SizeHint() : 0; }

private:
    void Fill();

    FileSystem* fs_;
    std::u16string name_;
    std::string path_;
    std::unique_ptr<ByteStream> stream_;
    std::vector<char> bytes_;
    std::size_t length_ = 0; // bytes of the current block before any Ctrl+Z
    std::size_t pos_ = 0;    // next unread byte
    std::u16string chars_;
    bool ended_ = false;
};

} // namespace telsom
