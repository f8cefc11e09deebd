/*
 * Reads a document's bytes through one interface, whether they come from an open file or from a
 * string the object owns. The two factories fill the object in, and file_ being null or not then
 * decides which way Read goes. Failures of the file leave as DocumentError, built in one place.
 */
#include "documents/ByteInput.h"

#include "documents/DocumentError.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>

namespace telsom::documents {

void ThrowUnreadable(const std::filesystem::path& path, int errorNumber) {
    throw DocumentError(DocumentErrorKind::Unreadable,
                        "Cannot read \"" + path.string() +
                            "\": " + std::generic_category().message(errorNumber));
}

ByteInput ByteInput::File(const std::filesystem::path& path) {
    ByteInput in;
    in.path_ = path;
    in.file_.reset(std::fopen(path.c_str(), "rb"));
    if (!in.file_) ThrowUnreadable(path, errno);
    // The error_code overload keeps a failure here from leaving as filesystem_error.
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (error) ThrowUnreadable(path, error.value());
    in.size_ = size;
    return in;
}

ByteInput ByteInput::Memory(std::string bytes) {
    ByteInput in;
    in.bytes_ = std::move(bytes);
    in.size_ = in.bytes_.size();
    return in;
}

std::size_t ByteInput::Read(char* buffer, std::size_t size) {
    std::size_t n = 0;
    if (file_) {
        n = std::fread(buffer, 1, size, file_.get());
        // A short count alone means the end; only ferror tells a failure from it.
        if (n < size && std::ferror(file_.get())) ThrowUnreadable(path_, errno);
    } else {
        // position_ never passes the string's size, so the subtraction cannot wrap, and at the end
        // n is 0.
        n = static_cast<std::size_t>(std::min<std::uint64_t>(size, bytes_.size() - position_));
        std::memcpy(buffer, bytes_.data() + position_, n);
    }
    position_ += n;
    return n;
}

} // namespace telsom::documents
