#pragma once

// The bytes of a document: a file read in blocks, or bytes in memory.

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace telsom::documents {

class ByteInput final {
  public:
    // Throws DocumentError (Unreadable) when the file cannot be opened.
    static ByteInput File(const std::filesystem::path& path);
    static ByteInput Memory(std::string bytes);

    // Up to `size` bytes into `buffer`; 0 at the end. Throws DocumentError
    // (Unreadable) when the file cannot be read.
    std::size_t Read(char* buffer, std::size_t size);

    std::uint64_t Size() const { return size_; }
    std::uint64_t Position() const { return position_; }
    bool InMemory() const { return !file_; }
    // The bytes in memory (InMemory only).
    std::string_view Bytes() const { return bytes_; }
    const std::filesystem::path& Path() const { return path_; }

  private:
    struct CloseFile {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    std::unique_ptr<std::FILE, CloseFile> file_;
    std::filesystem::path path_;
    std::string bytes_;
    std::uint64_t size_ = 0;
    std::uint64_t position_ = 0;
};

// "Cannot read "PATH": REASON", as DocumentError (Unreadable), for the errno given.
[[noreturn]] void ThrowUnreadable(const std::filesystem::path& path, int errorNumber);

} // namespace telsom::documents
