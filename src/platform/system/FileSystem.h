#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace telsom {

// An open file, read front to back in blocks. Read returns the number of bytes
// read, 0 at the end; a failure throws InOutError naming the file and the reason.
class ByteStream {
  public:
    virtual ~ByteStream() = default;
    virtual std::size_t Read(char* buffer, std::size_t size) = 0;
    // The expected size in bytes, 0 when unknown; only a hint for reserving memory.
    virtual std::uint64_t SizeHint() const { return 0; }
};

// Opens files for reading only. The seam where tests inject faults.
class FileSystem {
  public:
    virtual ~FileSystem() = default;
    // Throws InOutError when the file is missing, a directory or not readable.
    virtual std::unique_ptr<ByteStream> OpenRead(const std::string& path) = 0;
    // The file's size before it is opened, for the progress of several texts: nullopt
    // when it has none (a pipe, a terminal), 0 when it cannot be looked at (opening it
    // fails, and it counts as read at once).
    virtual std::optional<std::uint64_t> SizeOf(const std::string&) { return std::nullopt; }
};

// The real file system (POSIX open/read).
FileSystem& DefaultFileSystem();

// The real file system for reading texts again after the analysis read them: a file
// that gives its bytes only once (a pipe, a terminal, a socket; SizeOf tells none) is
// refused at once (InOutReason::ReadOnce), where opening it again would wait for a
// writer that may never come. Everything else as DefaultFileSystem.
FileSystem& RereadingFileSystem();

} // namespace telsom
