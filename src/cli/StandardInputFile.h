#pragma once

#include "platform/system/FileSystem.h"

#include <exception>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace telsom::cli {

// The file system of telsom-scan: the name "-" opens standard input, read as a file
// is (the same bytes, the same blocks); every other name opens that file.
//
// Buffered, standard input and every other file that can be read only once (a named
// pipe such as <(cmd), a terminal, a socket) are read whole at their first opening,
// and every opening gives the same bytes from memory: for two passes over them (the
// readability beside the scan), which would otherwise share out the bytes between
// them. Regular files are opened anew each time.
class StandardInputFileSystem final : public FileSystem {
  public:
    explicit StandardInputFileSystem(bool buffered = false) : buffered_(buffered) {}
    std::unique_ptr<ByteStream> OpenRead(const std::string& path) override;
    // Standard input's size is that of a file redirected to it; a pipe has none.
    std::optional<std::uint64_t> SizeOf(const std::string& path) override;

  private:
    struct Held {
        std::once_flag read;
        std::string bytes;
        std::exception_ptr failure;
    };
    Held& HeldFor(const std::string& path);

    bool buffered_;
    std::mutex heldLock_;
    std::map<std::string, std::unique_ptr<Held>> held_;
};

} // namespace telsom::cli
