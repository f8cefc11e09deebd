#include "TextFileReader.h"

#include "InOutError.h"
#include "Utf.h"

#include <cstring>

namespace telsom {

namespace {
constexpr char kCtrlZ = 26;
}

TextFileReader::TextFileReader(FileSystem& fs) : fs_(&fs) {}

void TextFileReader::Assign(const std::u16string& fileName) {
    Close();
    name_ = fileName;
    path_ = ToUtf8(fileName);
    if (fileName.size() > kMaxPathLength)
        throw InOutError("Invalid file name (longer than " + std::to_string(kMaxPathLength) +
                         " characters): \"" + path_ + "\"");
}

void TextFileReader::Reset() {
    Close();
    stream_ = fs_->OpenRead(path_);
    bytes_.resize(kBlockSize);
    chars_.clear();
    pos_ = 0;
    ended_ = false;
}

void TextFileReader::Close() {
    stream_.reset();
    chars_.clear();
    pos_ = 0;
    ended_ = false;
}

void TextFileReader::Fill() {
    if (!stream_) throw InOutError("File not open: \"" + path_ + "\"");
    const std::size_t got = stream_->Read(bytes_.data(), bytes_.size());
    chars_.clear();
    pos_ = 0;
    if (got == 0) {
        ended_ = true;
        return;
    }
    std::size_t usable = got;
    if (const void* z = std::memchr(bytes_.data(), kCtrlZ, got)) {
        usable = static_cast<std::size_t>(static_cast<const char*>(z) - bytes_.data());
        ended_ = true; // nothing after a Ctrl+Z is read
    }
    chars_.resize(usable);
    const ByteDecodeTable& table = CodePage1252();
    const auto* in = reinterpret_cast<const unsigned char*>(bytes_.data());
    for (std::size_t i = 0; i < usable; ++i) chars_[i] = table[in[i]];
}

std::u16string_view TextFileReader::NextChars() {
    while (pos_ >= chars_.size()) {
        if (ended_) return {};
        Fill();
    }
    std::u16string_view rest(chars_.data() + pos_, chars_.size() - pos_);
    pos_ = chars_.size();
    return rest;
}

bool TextFileReader::Eof() {
    while (pos_ >= chars_.size()) {
        if (ended_) return true;
        Fill();
    }
    return false;
}

char16_t TextFileReader::ReadChar() {
    if (Eof()) return static_cast<char16_t>(kCtrlZ);
    return chars_[pos_++];
}

} // namespace telsom
