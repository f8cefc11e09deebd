/*
 * Serves files by name, with "-" for standard input, and lets input that can be read only once be
 * opened several times. Without buffering, an open goes straight to the source. With it, the first
 * open of such a path reads everything into a Held entry, and each open gets a stream of its own
 * over those bytes.
 */
#include "cli/StandardInputFile.h"

#include "cli/CommandLine.h"

#include "platform/system/InOutError.h"

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace telsom::cli {

namespace {

// A file redirected to standard input has a size; a pipe or a terminal has none.
std::optional<std::uint64_t> StandardInputSize() {
    struct stat st {};
    if (::fstat(STDIN_FILENO, &st) == 0 && S_ISREG(st.st_mode))
        return static_cast<std::uint64_t>(st.st_size);
    return std::nullopt;
}

class StandardInputStream final : public ByteStream {
  public:
    // An unknown size becomes a hint of 0, the same as for an empty file.
    StandardInputStream() : size_(StandardInputSize().value_or(0)) {}
    std::uint64_t SizeHint() const override { return size_; }

    std::size_t Read(char* buffer, std::size_t size) override {
        for (;;) {
            const ssize_t n = ::read(STDIN_FILENO, buffer, size);
            // 0 is the end of the input and is passed on as such; only a negative result is an
            // error.
            if (n >= 0) return static_cast<std::size_t>(n);
            if (errno == EINTR) continue;
            throw InOutError::FromErrno(InOutStep::Read, std::string(kStandardInputName), errno);
        }
    }

  private:
    std::uint64_t size_ = 0;
};

class BytesStream final : public ByteStream {
  public:
    // Keeps a reference, not a copy: the bytes must outlive the stream and stay unchanged while it
    // reads.
    explicit BytesStream(const std::string& bytes) : bytes_(bytes) {}
    std::uint64_t SizeHint() const override { return bytes_.size(); }
    std::size_t Read(char* buffer, std::size_t size) override {
        // at_ never passes the end, so copy does not throw; at the end it copies nothing and the 0
        // returned ends the reading.
        const std::size_t n = bytes_.copy(buffer, size, at_);
        at_ += n;
        return n;
    }

  private:
    const std::string& bytes_;
    std::size_t at_ = 0;
};

// Whether opening the file again gives its bytes again: false for what is read once
// (a file of no size: a pipe, a terminal, a socket).
bool ReadableAgain(const std::string& path) {
    return DefaultFileSystem().SizeOf(path).has_value();
}

} // namespace

StandardInputFileSystem::Held& StandardInputFileSystem::HeldFor(const std::string& path) {
    // Guards the map alone, not the reading, so a slow pipe does not hold up opens of other paths.
    // The entries are held by pointer, so a reference stays valid as the map grows.
    const std::lock_guard lock(heldLock_);
    std::unique_ptr<Held>& held = held_[path];
    if (!held) held = std::make_unique<Held>();
    return *held;
}

std::optional<std::uint64_t> StandardInputFileSystem::SizeOf(const std::string& path) {
    if (path != kStandardInputName) return DefaultFileSystem().SizeOf(path);
    return StandardInputSize();
}

std::unique_ptr<ByteStream> StandardInputFileSystem::OpenRead(const std::string& path) {
    const bool standardInput = path == kStandardInputName;
    // Standard input is held even when it is a redirected file: its streams share one descriptor
    // and position, so a second would start where the first stopped.
    if (!buffered_ || (!standardInput && ReadableAgain(path))) {
        if (standardInput) return std::make_unique<StandardInputStream>();
        return DefaultFileSystem().OpenRead(path);
    }
    Held& held = HeldFor(path);
    // Threads opening the same path wait here until the first has read it all.
    std::call_once(held.read, [&] {
        try {
            const std::unique_ptr<ByteStream> in = standardInput
                                                       ? std::make_unique<StandardInputStream>()
                                                       : DefaultFileSystem().OpenRead(path);
            char buffer[1 << 16];
            for (std::size_t n; (n = in->Read(buffer, sizeof buffer)) > 0;)
                held.bytes.append(buffer, n);
        } catch (...) {
            // Kept instead of thrown: an exception leaving call_once would let the next open read
            // again, from a source already partly used up. Every open of the path now reports the
            // same failure.
            held.failure = std::current_exception();
        }
    });
    if (held.failure) std::rethrow_exception(held.failure);
    return std::make_unique<BytesStream>(held.bytes);
}

} // namespace telsom::cli
