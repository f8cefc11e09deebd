#pragma once

// Helpers for the hostile-input tests: a file system that fails or changes a file
// while it is read, checks of the figures against plain counts of a byte text, and
// the list as a user reads it.

#include "support/IcuLowerCase.h"
#include "support/ListItems.h"
#include "support/MemoryFileSystem.h"
#include "support/OpenTextFile.h"
#include "support/PlainCounts.h"
#include "support/SummaryTexts.h"
#include "support/TempFiles.h"

#include "analysis/Letter.h"
#include "platform/system/FileSystem.h"
#include "platform/text/TextDecoder.h"
#include "platform/text/Utf.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>

namespace telsom::test {

// The scan's byte counters against the plain counts of its text.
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

// Files in memory, and paths passed on to the real file system.
class TestFiles final : public MemoryFileSystem {
  public:
    // Runs once, after the first read of a real file that delivered bytes.
    void AfterFirstRead(std::function<void(std::uint64_t bytesRead)> hook) {
        hook_ = std::move(hook);
    }

  protected:
    std::unique_ptr<ByteStream> OpenOther(const std::string& path) override {
        return std::make_unique<HookedStream>(DefaultFileSystem().OpenRead(path), hook_);
    }
    std::optional<std::uint64_t> SizeOfOther(const std::string& path) override {
        return DefaultFileSystem().SizeOf(path);
    }

  private:
    class HookedStream final : public ByteStream {
      public:
        HookedStream(std::unique_ptr<ByteStream> real, std::function<void(std::uint64_t)>& hook)
            : real_(std::move(real)), hook_(hook) {}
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
        std::uint64_t read_ = 0;
    };

    std::function<void(std::uint64_t)> hook_;
};

// What the list must satisfy whatever the text: each entry lower-cased and distinct,
// and the counts adding up to the words-or-numbers figure.
inline void ExpectSoundFrequencyList(const Letter& l) {
    const AnalysisState& s = l.State();
    std::map<std::u16string, std::int64_t> seen;
    std::int64_t total = 0;
    for (const std::u16string& entry : Items(l.Words())) {
        const auto [word, n] = SplitEntry(entry);
        EXPECT_FALSE(word.empty());
        EXPECT_EQ(IcuLowerCase(word), word);
        EXPECT_TRUE(seen.emplace(word, n).second) << "twice in the list: " << ToUtf8(word);
        total += n;
    }
    EXPECT_EQ(static_cast<std::int64_t>(seen.size()), s.UniqueCount);
    EXPECT_EQ(total, s.UniqueCount + s.DuplicateCount);
    EXPECT_EQ(l.Labels()[LabelId::Label2], DecimalText(total) + u" Woorden of Getallen");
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
