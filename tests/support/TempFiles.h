#pragma once

// Real files for the tests that need one on disk: a single file, or a folder of them,
// removed when the object goes.

#include "platform/text/Utf.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>
#include <unistd.h>

namespace telsom::test {

// Writes the bytes as they are, replacing what the file held.
inline void WriteBytes(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A name in the temporary directory that no other test process or earlier call uses.
inline std::filesystem::path FreshTempPath(std::string_view suffix = {}) {
    static std::atomic<unsigned> counter{0};
    return std::filesystem::temp_directory_path() /
           ("telsom-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) +
            std::string(suffix));
}

// A file with the given bytes, removed when it goes.
class TempFile final {
  public:
    // Under a fresh name in the temporary directory.
    explicit TempFile(std::string_view bytes) : TempFile(FreshTempPath(".txt"), bytes) {}
    // At an exact path (its folder must exist).
    TempFile(const std::filesystem::path& path, std::string_view bytes) : path_(path) {
        WriteBytes(path_, bytes);
    }
    ~TempFile() {
        std::error_code ignored;
        std::filesystem::remove(path_, ignored);
    }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    std::u16string Name() const { return FromUtf8(path_.string()); }

  private:
    std::filesystem::path path_;
};

// A fresh folder in the temporary directory, removed with everything in it.
class TempDir final {
  public:
    TempDir() : path_(FreshTempPath()) { std::filesystem::create_directories(path_); }
    ~TempDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    // Writes a file in the folder and returns its full path.
    std::string Write(const std::string& name, std::string_view bytes) const {
        const auto file = path_ / name;
        WriteBytes(file, bytes);
        return file.string();
    }

  private:
    std::filesystem::path path_;
};

} // namespace telsom::test
