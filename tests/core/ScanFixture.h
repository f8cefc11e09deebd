#pragma once

// Helpers shared by the scan tests: byte texts written to temporary files and
// scanned, the same texts driven through the per-character routines to see the raw
// items before the fold, an in-memory file system that can fail, and row names.

#include "letter/analysis/Letter.h"
#include "platform/CodePage1252.h"
#include "platform/FileSystem.h"
#include "platform/InOutError.h"
#include "platform/Utf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace telsom::test {

// Code page 1252 bytes as the scan decodes them.
inline std::u16string Decode(std::string_view bytes) {
    const ByteDecodeTable& table = CodePage1252();
    std::u16string out;
    out.reserve(bytes.size());
    for (const char b : bytes)
        out.push_back(table[static_cast<unsigned char>(b)]);
    return out;
}

// A byte text with control characters and bytes from 0x7F up escaped, for messages.
inline std::string Escape(std::string_view bytes) {
    static const char* const kHex = "0123456789ABCDEF";
    std::string out;
    for (const char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        if (b == '\r')
            out += "\\r";
        else if (b == '\n')
            out += "\\n";
        else if (b == '\t')
            out += "\\t";
        else if (b < 0x20 || b >= 0x7F) {
            out += "\\x";
            out += kHex[b >> 4];
            out += kHex[b & 15];
        } else
            out += static_cast<char>(b);
    }
    return out;
}

// A row description turned into a test name: letters and digits kept, the rest
// squeezed to single underscores.
inline std::string RowName(std::string_view description) {
    std::string out;
    for (const char ch : description) {
        const auto b = static_cast<unsigned char>(ch);
        if (std::isalnum(b))
            out += ch;
        else if (!out.empty() && out.back() != '_')
            out += '_';
    }
    while (!out.empty() && out.back() == '_')
        out.pop_back();
    return out;
}

// A file with the given bytes in the temporary directory, removed when it goes.
class TempFile final {
  public:
    explicit TempFile(std::string_view bytes) {
        static std::atomic<unsigned> counter{0};
        path_ =
            std::filesystem::temp_directory_path() / ("telsom-test-" + std::to_string(::getpid()) +
                                                      "-" + std::to_string(counter++) + ".txt");
        std::ofstream out(path_, std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    // A file at an exact path (its folder must exist).
    TempFile(const std::filesystem::path& path, std::string_view bytes) : path_(path) {
        std::ofstream out(path_, std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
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

// What "Open Tekstbestand" does with a file holding these bytes.
inline void ScanNamed(Letter& l, const std::u16string& fileName) {
    l.ResetForNewFile();
    l.ClearListForScan();
    l.ScanFile(fileName);
}

inline void ScanText(Letter& l, std::string_view bytes) {
    const TempFile file(bytes);
    ScanNamed(l, file.Name());
}

// Runs the per-character routines over the text the way the scan does (the first
// character is its own predecessor and decides WordOpen and NumberOpen; a Ctrl+Z
// ends the text), without the fold, so the raw list keeps its reading order.
inline void DriveText(Letter& l, std::string_view bytes) {
    l.ResetForNewFile();
    l.ClearListForScan();
    const std::u16string text = Decode(bytes.substr(0, bytes.find('\x1A')));
    char16_t current = text.empty() ? char16_t{26} : text.front();
    if (current > 0x20) {
        l.State.WordOpen = true;
        l.State.NumberOpen = true;
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        l.State.PrevChar = current;
        l.FirstCall = i == 0;
        current = text[i];
        l.AnalyseChar(current);
    }
    l.FirstCall = false;
    l.FinishText(current);
}

inline std::vector<std::u16string> Items(const WordList& list) {
    std::vector<std::u16string> out;
    out.reserve(list.Count());
    for (std::size_t i = 0; i < list.Count(); ++i)
        out.emplace_back(list.Item(i));
    return out;
}

// The items the analysers append for this text, in order, before the fold.
inline std::vector<std::u16string> RawItems(std::string_view bytes) {
    Letter l;
    DriveText(l, bytes);
    return Items(l.Words);
}

// Every field of the state a scan leaves, as text, for comparisons that show the
// difference.
inline std::string StateText(const AnalysisState& s) {
    std::string out;
    auto field = [&out](const char* name, const std::string& value) {
        out += name;
        out += '=';
        out += value;
        out += ' ';
    };
    auto n = [](std::int64_t v) { return std::to_string(v); };
    field("CharCount", n(s.CharCount));
    field("BlankCount", n(s.BlankCount));
    field("LetterCount", n(s.LetterCount));
    field("DigitCount", n(s.DigitCount));
    field("LineCount", n(s.LineCount));
    field("EmptyLineCount", n(s.EmptyLineCount));
    field("LineCharCount", n(s.LineCharCount));
    field("LongestLineLen", n(s.LongestLineLen));
    field("LongestLineNo", n(s.LongestLineNo));
    field("NumberCount", n(s.NumberCount));
    field("BoundaryCount", n(s.BoundaryCount));
    field("WordLen", n(s.WordLen));
    field("LongestWordLen", n(s.LongestWordLen));
    field("UniqueCount", n(s.UniqueCount));
    field("DuplicateCount", n(s.DuplicateCount));
    field("WordBuf", ToUtf8(s.WordBuf));
    field("NumberBuf", ToUtf8(s.NumberBuf));
    field("LongestWord", ToUtf8(s.LongestWord));
    field("PrevChar", n(s.PrevChar));
    field("WordOpen", n(s.WordOpen));
    field("NumberOpen", n(s.NumberOpen));
    return out;
}

// The scan reads files through its own loop; it must leave exactly the state and the
// list that the per-character routines give for the same text.
inline void ExpectScanMatchesRoutines(std::string_view bytes) {
    Letter driven;
    DriveText(driven, bytes);
    driven.BuildWordList();
    Letter scanned;
    ScanText(scanned, bytes);
    EXPECT_EQ(StateText(scanned.State), StateText(driven.State))
        << "scan and routines differ on \"" << Escape(bytes) << '"';
    EXPECT_EQ(Items(scanned.Words), Items(driven.Words))
        << "scan and routines differ on \"" << Escape(bytes) << '"';
}

// The fifteen summary labels in the order the scan writes them.
inline constexpr LabelId kSummaryLabels[] = {
    LabelId::Label0,  LabelId::Label1,  LabelId::Label8,  LabelId::Label4,  LabelId::Label6,
    LabelId::Label3,  LabelId::Label13, LabelId::Label12, LabelId::Label2,  LabelId::Label15,
    LabelId::Label18, LabelId::Label20, LabelId::Label7,  LabelId::Label11, LabelId::Label17,
};

inline std::vector<std::u16string> SummaryTexts(const SummaryLabels& labels) {
    std::vector<std::u16string> out;
    for (const LabelId id : kSummaryLabels)
        out.push_back(labels[id]);
    return out;
}

// Files held in memory. A file can be made to fail: its reads deliver the first
// failAfter bytes, and the read after them throws, as a disk or network error would.
class MemoryFileSystem final : public FileSystem {
  public:
    void Put(const std::string& path, std::string bytes,
             std::size_t failAfter = std::string::npos) {
        files_[path] = File{std::move(bytes), failAfter};
    }

    std::unique_ptr<ByteStream> OpenRead(const std::string& path) override {
        ++opens_;
        const auto it = files_.find(path);
        if (it == files_.end())
            throw InOutError("Cannot open \"" + path + "\": No such file or directory");
        return std::make_unique<Stream>(path, it->second, &openStreams_);
    }

    int Opens() const { return opens_; }
    // Streams opened and not yet closed.
    int OpenStreams() const { return openStreams_; }

  private:
    struct File {
        std::string bytes;
        std::size_t failAfter;
    };

    class Stream final : public ByteStream {
      public:
        Stream(std::string path, const File& file, int* open)
            : path_(std::move(path)), file_(file), open_(open) {
            ++*open_;
        }
        ~Stream() override { --*open_; }
        Stream(const Stream&) = delete;
        Stream& operator=(const Stream&) = delete;
        std::size_t Read(char* buffer, std::size_t size) override {
            const std::size_t end = std::min(file_.bytes.size(), file_.failAfter);
            if (pos_ >= end && file_.failAfter != std::string::npos)
                throw InOutError("Cannot read \"" + path_ + "\": Input/output error");
            const std::size_t n = std::min(size, end - pos_);
            std::copy_n(file_.bytes.data() + pos_, n, buffer);
            pos_ += n;
            return n;
        }

      private:
        std::string path_;
        File file_;
        int* open_;
        std::size_t pos_ = 0;
    };

    std::map<std::string, File> files_;
    int opens_ = 0;
    int openStreams_ = 0;
};

} // namespace telsom::test
