/*
 * Reads a file block by block and serves it as raw bytes or decoded characters. Assign only stores
 * the name, and Reset must open the stream before anything is read. The reading calls go through
 * Eof, which calls Fill once the current block is used up, so they share one position and can be
 * mixed. The returned views point into the reader's own buffers and last only until the next read.
 */
#include "TextFileReader.h"

#include "FilePath.h"
#include "InOutError.h"

#include <cstring>

namespace telsom {

namespace {
constexpr char kCtrlZ = 26;
}

TextFileReader::TextFileReader(FileSystem& fs) : fs_(&fs) {}

void TextFileReader::Assign(const std::u16string& fileName) {
    Close();
    name_ = fileName;
    path_ = FilePathBytes(fileName);
    if (fileName.size() > kMaxPathLength)
        throw InOutError("Invalid file name (longer than " + std::to_string(kMaxPathLength) +
                             " characters): \"" + path_ + "\"",
                         InOutStep::Open, InOutReason::NameTooLong, path_, std::string());
}

void TextFileReader::Reset() {
    Close();
    stream_ = fs_->OpenRead(path_);
    bytes_.resize(kBlockSize);
}

void TextFileReader::Close() {
    stream_.reset();
    length_ = 0;
    pos_ = 0;
    ended_ = false;
}

void TextFileReader::Fill() {
    if (!stream_) throw InOutError("File not open: \"" + path_ + "\"");
    const std::size_t got = stream_->Read(bytes_.data(), bytes_.size());
    length_ = got;
    pos_ = 0;
    if (got == 0) {
        ended_ = true;
        return;
    }
    // With "ab", byte 26, "cd" in the block, length_ becomes 2: both characters are still served,
    // then ended_ stops further reads.
    if (const void* z = std::memchr(bytes_.data(), kCtrlZ, got)) {
        length_ = static_cast<std::size_t>(static_cast<const char*>(z) - bytes_.data());
        ended_ = true; // nothing after a Ctrl+Z is read
    }
}

bool TextFileReader::Eof() {
    // Loops because Fill may leave an empty block, as when byte 26 comes first; ended_ then ends
    // the loop.
    while (pos_ >= length_) {
        if (ended_) return true;
        Fill();
    }
    return false;
}

std::string_view TextFileReader::NextBytes() {
    if (Eof()) return {};
    std::string_view rest(bytes_.data() + pos_, length_ - pos_);
    pos_ = length_;
    return rest;
}

std::u16string_view TextFileReader::NextChars() {
    const std::string_view bytes = NextBytes();
    chars_.resize(bytes.size());
    const ByteDecodeTable& table = CodePage1252();
    for (std::size_t i = 0; i < bytes.size(); ++i)
        chars_[i] = table[static_cast<unsigned char>(bytes[i])];
    return chars_;
}

char16_t TextFileReader::ReadChar() {
    if (Eof()) return static_cast<char16_t>(kCtrlZ);
    return CodePage1252()[static_cast<unsigned char>(bytes_[pos_++])];
}

} // namespace telsom
