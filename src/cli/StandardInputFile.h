#pragma once

#include "platform/system/FileSystem.h"

#include <exception>
#include <memory>
#include <mutex>
#include <string>

namespace telsom::cli {

// The file system of telsom-scan: the name "-" opens standard input, read as a file
// is (the same bytes, the same blocks); every other name opens that file.
//
// Buffered, standard input is read whole at its first opening and every opening gives
// the same bytes from memory: for two passes over it (the readability beside the scan).
class StandardInputFileSystem final : public FileSystem {
  public:
    explicit StandardInputFileSystem(bool buffered = false) : buffered_(buffered) {}
    std::unique_ptr<ByteStream> OpenRead(const std::string& path) override;
    // Standard input's size is that of a file redirected to it; a pipe has none.
    std::optional<std::uint64_t> SizeOf(const std::string& path) override;

  private:
    bool buffered_;
    std::once_flag read_;
    std::string bytes_;
    std::exception_ptr failure_;
};

} // namespace telsom::cli
