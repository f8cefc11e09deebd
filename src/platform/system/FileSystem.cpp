/*
 * Reads files through POSIX descriptors and turns failed calls into InOutError. OpenRead hands
 * each descriptor to a stream, which closes it when destroyed. The rereading variant checks SizeOf
 * first and then delegates to the default file system, so both share one way of opening.
 */
#include "platform/system/FileSystem.h"

#include "platform/system/InOutError.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace telsom {

namespace {

class PosixStream final : public ByteStream {
  public:
    PosixStream(int fd, std::string path, std::uint64_t size)
        : fd_(fd), path_(std::move(path)), size_(size) {}
    std::uint64_t SizeHint() const override { return size_; }
    ~PosixStream() override { ::close(fd_); }
    PosixStream(const PosixStream&) = delete;
    PosixStream& operator=(const PosixStream&) = delete;

    std::size_t Read(char* buffer, std::size_t size) override {
        for (;;) {
            const ssize_t n = ::read(fd_, buffer, size);
            if (n >= 0) return static_cast<std::size_t>(n);
            // A signal arrived before any byte was read: nothing is lost, so the read is tried
            // again.
            if (errno == EINTR) continue;
            throw InOutError::FromErrno(InOutStep::Read, path_, errno);
        }
    }

  private:
    int fd_;
    std::string path_;
    std::uint64_t size_;
};

class PosixFileSystem final : public FileSystem {
  public:
    std::unique_ptr<ByteStream> OpenRead(const std::string& path) override {
        const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) throw InOutError::FromErrno(InOutStep::Open, path, errno);
        struct stat st {};
        // Opening a folder read-only succeeds on POSIX systems, so it has to be refused here
        // rather than at the first read.
        if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
            // Saved before close, which may overwrite errno. If fstat failed, the zeroed st is no
            // folder and errno is taken.
            const int err = S_ISDIR(st.st_mode) ? EISDIR : errno;
            ::close(fd);
            throw InOutError::FromErrno(InOutStep::Open, path, err);
        }
        return std::make_unique<PosixStream>(fd, path, static_cast<std::uint64_t>(st.st_size));
    }
    std::optional<std::uint64_t> SizeOf(const std::string& path) override {
        struct stat st {};
        // Zero is still a value, unlike nullopt: a missing file or a folder gives 0, a pipe gives
        // nullopt.
        if (::stat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return 0;
        if (!S_ISREG(st.st_mode)) return std::nullopt;
        return static_cast<std::uint64_t>(st.st_size);
    }
};

} // namespace

FileSystem& DefaultFileSystem() {
    static PosixFileSystem fs; // stateless
    return fs;
}

namespace {

class RereadingPosixFileSystem final : public FileSystem {
  public:
    std::unique_ptr<ByteStream> OpenRead(const std::string& path) override {
        // Tests for the absence of a size, not for size 0: a missing file passes and gets its
        // proper error from OpenRead below.
        if (!SizeOf(path))
            throw InOutError("Cannot open \"" + path + "\" again: a pipe gives its text only once",
                             InOutStep::Open, InOutReason::ReadOnce, path, {});
        return DefaultFileSystem().OpenRead(path);
    }
    std::optional<std::uint64_t> SizeOf(const std::string& path) override {
        return DefaultFileSystem().SizeOf(path);
    }
};

} // namespace

FileSystem& RereadingFileSystem() {
    static RereadingPosixFileSystem fs; // stateless
    return fs;
}

} // namespace telsom
