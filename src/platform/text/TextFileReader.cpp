/*
 * Reads a file through one buffer and hands each block out decoded. NextBytes and NextChars both
 * loop on Fill, decode the buffer and note with Keep which trailing bytes belong to an unfinished
 * character; the next Fill moves those to the front and reads behind them. Both advance the same
 * position in the file. Assign names the file, and Rewind must open it before the first block is
 * asked for.
 */
#include "platform/text/TextFileReader.h"

#include "platform/system/FilePath.h"
#include "platform/system/InOutError.h"

#include <algorithm>
#include <cstring>

namespace telsom {

TextFileReader::TextFileReader(FileSystem& fs, TextEncoding encoding)
    : fs_(&fs), encoding_(encoding) {}

void TextFileReader::Assign(const std::u16string& fileName) {
    Close();
    name_ = fileName;
    path_ = FilePathBytes(fileName);
    if (fileName.size() > kMaxPathLength)
        throw InOutError("Invalid file name (longer than " + std::to_string(kMaxPathLength) +
                             " characters): \"" + path_ + "\"",
                         InOutStep::Open, InOutReason::NameTooLong, path_, std::string());
}

void TextFileReader::Rewind() {
    Close();
    stream_ = fs_->OpenRead(path_);
    const std::uint64_t size = stream_->SizeHint();
    // A hint of 100 gives 4096 bytes and one of 10000 gives 10001; a hint of 0 gives a full block.
    bytes_.resize(size > 0 && size < kBlockSize ? std::max<std::size_t>(size + 1, kSmallestBlock)
                                                : kBlockSize);
}

void TextFileReader::Close() {
    stream_.reset();
    formKnown_ = false;
    length_ = keptFrom_ = kept_ = 0;
    final_ = ended_ = false;
    bytesRead_ = 0;
}

namespace {

bool MayBeginMark(char b) {
    return static_cast<unsigned char>(b) == 0xFF || static_cast<unsigned char>(b) == 0xFE;
}

} // namespace

bool TextFileReader::Fill() {
    if (!stream_) throw InOutError("File not open: \"" + path_ + "\"");
    if (ended_) return false;
    // A character cut by the last block's end comes first.
    std::memmove(bytes_.data(), bytes_.data() + keptFrom_, kept_);
    std::size_t have = kept_;
    kept_ = keptFrom_ = 0;
    bool atEnd = false;
    do {
        const std::size_t got = stream_->Read(bytes_.data() + have, bytes_.size() - have);
        if (got == 0) {
            atEnd = true;
            break;
        }
        have += got;
        bytesRead_ += got;
    } while (!formKnown_ && have == 1 && MayBeginMark(bytes_[0])); // a mark takes two bytes
    // Only the first block settles the form; Close clears the flag, so a reopened file is judged
    // again.
    if (!formKnown_) {
        form_ = ResolveEncoding(encoding_, std::string_view(bytes_.data(), have));
        formKnown_ = true;
    }
    length_ = TextEnd(form_, std::string_view(bytes_.data(), have));
    final_ = atEnd || length_ < have; // nothing after a Ctrl+Z is read
    ended_ = final_;
    return length_ > 0;
}

void TextFileReader::Keep(std::size_t consumed) {
    // Notes positions without moving bytes, because the view NextBytes is about to return lies in
    // the same buffer.
    keptFrom_ = consumed;
    kept_ = length_ - consumed;
}

std::string_view TextFileReader::NextBytes() {
    // A block may end inside a character and yield nothing yet: read on.
    while (Fill()) {
        const Decoded d = ToScanBytes(form_, bytes_.data(), length_, final_);
        Keep(d.consumed);
        // The view points into bytes_, which the next Fill overwrites, so it must be used up
        // before the next call.
        if (d.length > 0) return {bytes_.data(), d.length};
    }
    return {};
}

std::u16string_view TextFileReader::NextChars() {
    while (Fill()) {
        chars_.clear();
        Keep(AppendCharacters(form_, bytes_.data(), length_, final_, chars_));
        if (!chars_.empty()) return chars_;
    }
    return {};
}

} // namespace telsom
