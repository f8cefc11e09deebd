/*
 * Serves the name "-" from descriptor 0 through unbuffered reads and hands every other path to the
 * default file system.
 */
#include "cli/StandardInputFile.h"

#include "cli/CommandLine.h"

#include "platform/system/InOutError.h"

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace telsom::cli {

namespace {

class StandardInputStream final : public ByteStream {
  public:
    StandardInputStream() {
        // A file redirected to standard input has a size; a pipe or a terminal has none.
        struct stat st {};
        // st_size is the whole file's, even if the descriptor's offset is already past the start;
        // a failed fstat leaves 0, as for a pipe.
        if (::fstat(STDIN_FILENO, &st) == 0 && S_ISREG(st.st_mode))
            size_ = static_cast<std::uint64_t>(st.st_size);
    }
    std::uint64_t SizeHint() const override { return size_; }

    std::size_t Read(char* buffer, std::size_t size) override {
        for (;;) {
            const ssize_t n = ::read(STDIN_FILENO, buffer, size);
            // May be fewer bytes than asked, as a pipe gives what it has; 0 is the end of input.
            if (n >= 0) return static_cast<std::size_t>(n);
            // A signal came before any byte was read, so the retry loses nothing.
            if (errno == EINTR) continue;
            throw InOutError::FromErrno(InOutStep::Read, std::string(kStandardInputName), errno);
        }
    }

  private:
    std::uint64_t size_ = 0;
};

} // namespace

std::unique_ptr<ByteStream> StandardInputFileSystem::OpenRead(const std::string& path) {
    if (path == kStandardInputName) return std::make_unique<StandardInputStream>();
    return DefaultFileSystem().OpenRead(path);
}

} // namespace telsom::cli
