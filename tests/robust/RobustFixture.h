#pragma once

// Helpers for the hostile-input tests: a temporary folder, file systems that fail or
// change a file while it is read, plain counts of a byte text to check the figures
// against, and the labels and list as a user reads them.

#include "letter/analysis/Letter.h"
#include "platform/FileSystem.h"
#include "platform/InOutError.h"
#include "platform/LowerCase.h"
#include "platform/Utf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace telsom::test {

using Texts = std::vector<std::u16string>;

// A fresh folder in the temporary directory, removed with everything in it.
class TempDir final {
  public:
    TempDir() {
        static std::atomic<unsigned> counter{0};
        path_ = std::filesystem::temp_directory_path() /
                ("telsom-robust-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(path_);
    }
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
        std::ofstream out(file, std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return file.string();
    }

  private:
    std::filesystem::path path_;
};

// What "Open Tekstbestand" does with the file of that name.
inline void Open(Letter& l, const std::string& path) {
    l.ResetForNewFile();
    l.ClearListForScan();
    l.ScanFile(FromUtf8(path));
}

inline Texts Items(const WordList& list) {
    Texts out;
    out.reserve(list.Count());
    for (std::size_t i = 0; i < list.Count(); ++i)
        out.emplace_back(list.Item(i));
    return out;
}

// The fifteen summary labels in the order the scan writes them.
inline Texts SummaryTexts(const SummaryLabels& labels) {
    static constexpr LabelId kSummary[] = {
        LabelId::Label0,  LabelId::Label1,  LabelId::Label8,  LabelId::Label4,  LabelId::Label6,
        LabelId::Label3,  LabelId::Label13, LabelId::Label12, LabelId::Label2,  LabelId::Label15,
        LabelId::Label18, LabelId::Label20, LabelId::Label7,  LabelId::Label11, LabelId::Label17,
    };
    Texts out;
    for (const LabelId id : kSummary)
        out.push_back(labels[id]);
    return out;
}

// The file-name label for a path: its last 50 units.
inline std::u16string FileLabel(const std::string& path) {
    const std::u16string name = FromUtf8(path);
    return u"Bestand: ..." + name.substr(name.size() > 50 ? name.size() - 50 : 0);
}

// The counters that depend on single bytes, counted plainly: the text ends at the
// first Ctrl+Z; characters are bytes from the blank up plus tabs; lines are the line
// feeds plus the last line.
struct PlainCounts {
    std::int64_t chars = 0, blanks = 0, letters = 0, digits = 0, lines = 1;

    explicit PlainCounts(std::string_view bytes) {
        bytes = bytes.substr(0, bytes.find('\x1A'));
        for (const char ch : bytes) {
            const auto b = static_cast<unsigned char>(ch);
            chars += b >= 0x20 || b == '\t';
            blanks += b == ' ' || b == '\t';
            letters += (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z');
            digits += b >= '0' && b <= '9';
            lines += b == '\n';
        }
    }
};

inline void ExpectCounts(const AnalysisState& s, const PlainCounts& c) {
    EXPECT_EQ(s.CharCount, c.chars);
    EXPECT_EQ(s.BlankCount, c.blanks);
    EXPECT_EQ(s.LetterCount, c.letters);
    EXPECT_EQ(s.DigitCount, c.digits);
    EXPECT_EQ(s.LineCount, c.lines);
}

// A frequency-list entry split into its word and count ("de (3x)" -> de, 3). Scan
// words hold no blank, so the mark is unambiguous.
inline std::pair<std::u16string, std::int64_t> SplitEntry(const std::u16string& entry) {
    const std::size_t open = entry.rfind(u" (");
    if (open == std::u16string::npos || entry.size() < 4 || entry.substr(entry.size() - 2) != u"x)")
        return {entry, 1};
    return {entry.substr(0, open),
            std::stoll(ToUtf8(entry.substr(open + 2, entry.size() - open - 4)))};
}

// Files in memory, and paths passed on to the real file system. A memory file can
// fail: its reads deliver the first failAfter bytes and the next read throws.
class TestFiles final : public FileSystem {
  public:
    static constexpr std::size_t kNoFailure = static_cast<std::size_t>(-1);

    void Put(const std::string& path, std::string bytes, std::size_t failAfter = kNoFailure) {
        memory_[path] = Memory{std::move(bytes), failAfter};
    }
    // Runs once, after the first read of a real file that delivered bytes.
    void AfterFirstRead(std::function<void(std::uint64_t bytesRead)> hook) {
        hook_ = std::move(hook);
    }

    std::unique_ptr<ByteStream> OpenRead(const std::string& path) override;

    int Opens() const { return opens_; }
    int OpenStreams() const { return open_; }

  private:
    struct Memory {
        std::string bytes;
        std::size_t failAfter;
    };
    class MemoryStream;
    class HookedStream;

    std::map<std::string, Memory> memory_;
    std::function<void(std::uint64_t)> hook_;
    int opens_ = 0;
    int open_ = 0;
};

class TestFiles::MemoryStream final : public ByteStream {
  public:
    MemoryStream(std::string path, const Memory& file, int& open)
        : path_(std::move(path)), file_(file), open_(open) {
        ++open_;
    }
    ~MemoryStream() override { --open_; }
    MemoryStream(const MemoryStream&) = delete;
    MemoryStream& operator=(const MemoryStream&) = delete;
    std::uint64_t SizeHint() const override { return file_.bytes.size(); }
    std::size_t Read(char* buffer, std::size_t size) override {
        if (file_.failAfter != kNoFailure && pos_ >= file_.failAfter)
            throw InOutError("Cannot read \"" + path_ + "\": Input/output error");
        const std::size_t end = std::min(file_.bytes.size(), file_.failAfter);
        const std::size_t n = std::min(size, end - pos_);
        std::copy_n(file_.bytes.data() + pos_, n, buffer);
        pos_ += n;
        return n;
    }

  private:
    std::string path_;
    const Memory& file_;
    int& open_;
    std::size_t pos_ = 0;
};

class TestFiles::HookedStream final : public ByteStream {
  public:
    HookedStream(std::unique_ptr<ByteStream> real, std::function<void(std::uint64_t)>& hook,
                 int& open)
        : real_(std::move(real)), hook_(hook), open_(open) {
        ++open_;
    }
    ~HookedStream() override { --open_; }
    HookedStream(const HookedStream&) = delete;
    HookedStream& operator=(const HookedStream&) = delete;
    std::uint64_t SizeHint() const override { return real_->SizeHint(); }
    std::size_t Read(char* buffer, std::size_t size) override {
        const std::size_t n = real_->Read(buffer, size);
        read_ += n;
        if (n > 0 && hook_) {
            auto hook = std::move(hook_);
            hook_ = nullptr;
            hook(read_);
        }
        return n;
    }

  private:
    std::unique_ptr<ByteStream> real_;
    std::function<void(std::uint64_t)>& hook_;
    int& open_;
    std::uint64_t read_ = 0;
};

inline std::unique_ptr<ByteStream> TestFiles::OpenRead(const std::string& path) {
    ++opens_;
    if (const auto it = memory_.find(path); it != memory_.end())
        return std::make_unique<MemoryStream>(path, it->second, open_);
    return std::make_unique<HookedStream>(DefaultFileSystem().OpenRead(path), hook_, open_);
}

// What the list must satisfy whatever the text: each entry lower-cased and distinct,
// and the counts adding up to the words-or-numbers figure.
inline void ExpectSoundFrequencyList(const Letter& l) {
    const AnalysisState& s = l.State;
    std::map<std::u16string, std::int64_t> seen;
    std::int64_t total = 0;
    for (const std::u16string& entry : Items(l.Words)) {
        const auto [word, n] = SplitEntry(entry);
        EXPECT_FALSE(word.empty());
        EXPECT_EQ(LowerCase(word), word);
        EXPECT_TRUE(seen.emplace(word, n).second) << "twice in the list: " << ToUtf8(word);
        total += n;
    }
    EXPECT_EQ(static_cast<std::int64_t>(seen.size()), s.UniqueCount);
    EXPECT_EQ(total, s.UniqueCount + s.DuplicateCount);
    EXPECT_EQ(l.Labels[LabelId::Label2], DecimalText(total) + u" Woorden of Getallen");
}

// Open file descriptors of this process: a failed scan must not leave one behind.
inline std::size_t OpenDescriptors() {
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
        ++n;
    return n;
}

// Peak resident memory of this process so far, in bytes (VmHWM).
inline std::uint64_t PeakResidentBytes() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stoull(line.substr(6)) * 1024;
    return 0;
}

} // namespace telsom::test
