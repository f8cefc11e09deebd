#pragma once

// Files held in memory, for tests that decide what each read delivers. A file can be
// made to fail: its reads deliver the first failAfter bytes, and the read after them
// throws, as a disk or network error would; or its opening can be refused. A file put
// in pieces comes in short reads, as pipes and network file systems give them. A slow
// file takes a while for each read, as a pipe fed by a slow program does, and may
// have no size, as a pipe has none.

#include "platform/system/FileSystem.h"
#include "platform/system/InOutError.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <map>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>

namespace telsom::test {

class MemoryFileSystem : public FileSystem {
  public:
    static constexpr std::size_t kNoFailure = std::string::npos;

    void Put(const std::string& path, std::string_view bytes, std::size_t failAfter = kNoFailure) {
        files_[path] = File{std::string(bytes), failAfter, false, 0};
    }
    // Reads deliver at most the next piece of a cycle that starts at pieceSeed: short
    // pieces of 1 to 64 bytes, and between them long ones, of up to a third of the
    // file, whose lengths pieceSeed draws. The cuts fall all over the file, a few
    // dozen reads whatever its size.
    void PutInPieces(const std::string& path, std::string_view bytes, std::size_t pieceSeed,
                     std::size_t failAfter = kNoFailure) {
        files_[path] = File{std::string(bytes), failAfter, true, pieceSeed};
    }
    // Each read waits `wait`, then delivers at most `piece` bytes; `sized`: whether the
    // stream tells its size.
    void PutSlow(const std::string& path, std::string_view bytes, std::size_t piece,
                 std::chrono::microseconds wait, bool sized = true,
                 std::size_t failAfter = kNoFailure) {
        files_[path] = File{std::string(bytes), failAfter, false, 0, piece, wait, sized};
    }

    // Opening path fails as the system's open would with errorNumber: EACCES for a
    // file the user may not read, which a test that runs as root cannot make.
    void Refuse(const std::string& path, int errorNumber) { refused_[path] = errorNumber; }
    // Reading past failAfter bytes runs out of memory (std::bad_alloc), as a scan of a
    // text too large for the machine does.
    void PutRunningOutOfMemory(const std::string& path, std::string_view bytes,
                               std::size_t failAfter) {
        Put(path, bytes, failAfter);
        files_[path].outOfMemory = true;
    }

    std::unique_ptr<ByteStream> OpenRead(const std::string& path) final {
        ++opens_;
        if (const auto refused = refused_.find(path); refused != refused_.end())
            throw InOutError::FromErrno(InOutStep::Open, path, refused->second);
        const auto it = files_.find(path);
        std::unique_ptr<ByteStream> stream =
            it != files_.end() ? std::make_unique<MemoryStream>(path, it->second) : OpenOther(path);
        return std::make_unique<CountedStream>(std::move(stream), openStreams_);
    }

    // A file held tells its size as its stream does; a refused one, 0.
    std::optional<std::uint64_t> SizeOf(const std::string& path) override {
        if (refused_.contains(path)) return 0;
        const auto it = files_.find(path);
        if (it == files_.end()) return SizeOfOther(path);
        if (!it->second.sized) return std::nullopt;
        return it->second.bytes.size();
    }

    int Opens() const { return opens_; }
    // Streams opened and not yet closed.
    int OpenStreams() const { return openStreams_; }

  protected:
    // A path not held in memory does not exist, unless a derived file system finds it
    // elsewhere.
    virtual std::unique_ptr<ByteStream> OpenOther(const std::string& path) {
        throw InOutError::FromErrno(InOutStep::Open, path, ENOENT);
    }
    virtual std::optional<std::uint64_t> SizeOfOther(const std::string&) { return 0; }

  private:
    struct File {
        std::string bytes;
        std::size_t failAfter;
        bool inPieces;
        std::size_t pieceSeed;
        std::size_t slowPiece = 0; // 0: not slow
        std::chrono::microseconds wait{0};
        bool sized = true;
        bool outOfMemory = false; // the failure is the memory running out
    };

    class MemoryStream final : public ByteStream {
      public:
        MemoryStream(std::string path, const File& file)
            : path_(std::move(path)), file_(file), piece_(file.pieceSeed), draw_(file.pieceSeed) {}
        std::uint64_t SizeHint() const override { return file_.sized ? file_.bytes.size() : 0; }
        std::size_t Read(char* buffer, std::size_t size) override {
            // 0: a long piece.
            static constexpr std::size_t kPieces[] = {0, 1, 3, 0, 2, 7, 64, 1, 0, 5};
            if (file_.slowPiece != 0) std::this_thread::sleep_for(file_.wait);
            if (file_.failAfter != kNoFailure && pos_ >= file_.failAfter) {
                if (file_.outOfMemory) throw std::bad_alloc();
                throw InOutError::FromErrno(InOutStep::Read, path_, EIO);
            }
            const std::size_t end = std::min(file_.bytes.size(), file_.failAfter);
            std::size_t n = std::min(size, end - pos_);
            if (file_.inPieces) {
                std::size_t piece = kPieces[piece_++ % std::size(kPieces)];
                if (piece == 0) piece = 1 + Draw() % (file_.bytes.size() / 3 + 1);
                n = std::min(n, piece);
            }
            if (file_.slowPiece != 0) n = std::min(n, file_.slowPiece);
            std::copy_n(file_.bytes.data() + pos_, n, buffer);
            pos_ += n;
            return n;
        }

      private:
        // SplitMix64: the same lengths for the same seed on every machine.
        std::uint64_t Draw() {
            std::uint64_t z = (draw_ += 0x9E3779B97F4A7C15ULL);
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
            return z ^ (z >> 31);
        }

        std::string path_;
        const File& file_;
        std::size_t piece_;
        std::uint64_t draw_;
        std::size_t pos_ = 0;
    };

    // Counts itself among the open streams while it lives.
    class CountedStream final : public ByteStream {
      public:
        CountedStream(std::unique_ptr<ByteStream> stream, std::atomic<int>& open)
            : stream_(std::move(stream)), open_(open) {
            ++open_;
        }
        ~CountedStream() override { --open_; }
        CountedStream(const CountedStream&) = delete;
        CountedStream& operator=(const CountedStream&) = delete;
        std::uint64_t SizeHint() const override { return stream_->SizeHint(); }
        std::size_t Read(char* buffer, std::size_t size) override {
            return stream_->Read(buffer, size);
        }

      private:
        std::unique_ptr<ByteStream> stream_;
        std::atomic<int>& open_;
    };

    std::map<std::string, File> files_;
    std::map<std::string, int> refused_;
    // Atomic: a window test reads them while its scan runs on another thread.
    std::atomic<int> opens_{0};
    std::atomic<int> openStreams_{0};
};

} // namespace telsom::test
