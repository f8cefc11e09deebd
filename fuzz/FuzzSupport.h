#pragma once

// Shared by the fuzz targets: an in-memory file system whose reads come in uneven
// pieces and can fail, the per-character reference drive of a scan, the reference
// fold, and a check that stops the run with a message when an invariant breaks.

#include "letter/analysis/Letter.h"
#include "platform/CodePage1252.h"
#include "platform/FileSystem.h"
#include "platform/InOutError.h"
#include "platform/LowerCase.h"
#include "platform/Utf.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace telsom::fuzz {

// Breaks the run: libFuzzer saves the input as a crash reproducer.
[[noreturn]] inline void Fail(const char* invariant, const std::string& detail = {}) {
    std::fprintf(stderr, "\nINVARIANT BROKEN: %s\n%s\n", invariant, detail.c_str());
    std::abort();
}

#define FUZZ_REQUIRE(cond, ...)                                                                    \
    do {                                                                                           \
        if (!(cond)) ::telsom::fuzz::Fail(#cond, ::telsom::fuzz::Detail(__VA_ARGS__));             \
    } while (0)

inline std::string Detail() {
    return {};
}
inline std::string Detail(const std::string& s) {
    return s;
}
inline std::string Detail(std::u16string_view s) {
    return ToUtf8(s);
}

// Files held in memory. Reads deliver at most the next piece of a fixed cycle of
// sizes, starting at pieceSeed (short reads, as pipes and network file systems give
// them); with failAfter set, the read that would go past that many bytes throws.
class MemoryFiles final : public FileSystem {
  public:
    static constexpr std::size_t kNoFailure = static_cast<std::size_t>(-1);

    void Put(const std::string& path, std::string_view bytes, std::size_t pieceSeed = 0,
             std::size_t failAfter = kNoFailure) {
        files_[path] = File{std::string(bytes), pieceSeed, failAfter};
    }

    std::unique_ptr<ByteStream> OpenRead(const std::string& path) override {
        const auto it = files_.find(path);
        if (it == files_.end())
            throw InOutError("Cannot open \"" + path + "\": No such file or directory");
        return std::make_unique<Stream>(path, it->second, open_);
    }
    // Streams opened and not yet closed.
    int Open() const { return open_; }

  private:
    struct File {
        std::string bytes;
        std::size_t seed;
        std::size_t failAfter;
    };

    class Stream final : public ByteStream {
      public:
        Stream(std::string path, const File& file, int& open)
            : path_(std::move(path)), file_(file), open_(open), piece_(file.seed) {
            ++open_;
        }
        ~Stream() override { --open_; }
        Stream(const Stream&) = delete;
        Stream& operator=(const Stream&) = delete;
        std::uint64_t SizeHint() const override { return file_.bytes.size(); }
        std::size_t Read(char* buffer, std::size_t size) override {
            // 0: as much as asked, as a regular file gives it.
            static constexpr std::size_t kPieces[] = {0, 1, 3, 0, 2, 7, 64, 1, 0, 5};
            if (file_.failAfter != kNoFailure && pos_ >= file_.failAfter)
                throw InOutError("Cannot read \"" + path_ + "\": Input/output error");
            const std::size_t end = std::min(file_.bytes.size(), file_.failAfter);
            std::size_t n = std::min(size, end - pos_);
            if (const std::size_t piece = kPieces[piece_++ % std::size(kPieces)]; piece != 0)
                n = std::min(n, piece);
            std::copy_n(file_.bytes.data() + pos_, n, buffer);
            pos_ += n;
            return n;
        }

      private:
        std::string path_;
        const File& file_;
        int& open_;
        std::size_t piece_;
        std::size_t pos_ = 0;
    };

    std::map<std::string, File> files_;
    int open_ = 0;
};

// The text a scan reads: code page 1252 bytes up to the first Ctrl+Z, decoded.
inline std::u16string TextOf(std::string_view bytes) {
    bytes = bytes.substr(0, bytes.find('\x1A'));
    const ByteDecodeTable& table = CodePage1252();
    std::u16string out;
    out.reserve(bytes.size());
    for (const char b : bytes)
        out.push_back(table[static_cast<unsigned char>(b)]);
    return out;
}

// The per-character routines over text, as the scan calls them: the first character
// decides WordOpen and NumberOpen and is its own predecessor. With finish, the
// end-of-text finishing follows; without, the drive stops as a failed read does.
inline void Drive(Letter& l, std::u16string_view text, bool finish) {
    l.ResetForNewFile();
    l.ClearListForScan();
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
    if (finish) l.FinishText(current);
}

inline std::vector<std::u16string> Items(const WordList& list) {
    std::vector<std::u16string> out;
    out.reserve(list.Count());
    for (std::size_t i = 0; i < list.Count(); ++i)
        out.emplace_back(list.Item(i));
    return out;
}

inline std::vector<std::u16string> LabelTexts(const SummaryLabels& labels, bool withFileName) {
    std::vector<std::u16string> out;
    for (std::size_t i = 0; i < kLabelCount; ++i) {
        const auto id = static_cast<LabelId>(i);
        if (id != LabelId::Label10 || withFileName) out.push_back(labels[id]);
    }
    return out;
}

// Every field of the state, for comparing two runs.
inline std::string StateText(const AnalysisState& s) {
    std::string out;
    for (const std::int64_t v :
         {s.CharCount, s.BlankCount, s.LetterCount, s.DigitCount, s.LineCount, s.EmptyLineCount,
          s.LineCharCount, s.LongestLineLen, s.LongestLineNo, s.NumberCount, s.BoundaryCount,
          s.WordLen, s.LongestWordLen, s.UniqueCount, s.DuplicateCount})
        out += std::to_string(v) + ' ';
    out += "WordBuf=" + ToUtf8(s.WordBuf) + " NumberBuf=" + ToUtf8(s.NumberBuf) +
           " LongestWord=" + ToUtf8(s.LongestWord) + " PrevChar=" + std::to_string(s.PrevChar) +
           " WordOpen=" + std::to_string(s.WordOpen) +
           " NumberOpen=" + std::to_string(s.NumberOpen);
    out += " Table=";
    for (std::size_t i = 0; i < s.WordTable.size(); ++i)
        out += ToUtf8(s.WordTable[i]) + ':' + std::to_string(s.WordCounts[i]) + ',';
    return out;
}

inline std::string Joined(const std::vector<std::u16string>& items) {
    std::string out;
    for (const auto& item : items)
        out += '[' + ToUtf8(item) + ']';
    return out;
}

// The fold done the plain way: every non-empty raw item lower-cased and counted.
inline std::map<std::u16string, std::int64_t>
ReferenceFold(const std::vector<std::u16string>& raw) {
    std::map<std::u16string, std::int64_t> counts;
    for (const auto& item : raw)
        if (!item.empty()) ++counts[LowerCase(item)];
    return counts;
}

inline std::int64_t NonEmpty(const std::vector<std::u16string>& raw) {
    return std::count_if(raw.begin(), raw.end(), [](const auto& s) { return !s.empty(); });
}

// A frequency-list entry: the word alone, or marked with its count from 2 up.
inline std::u16string Entry(const std::u16string& word, std::int64_t n) {
    return n < 2 ? word : word + u" (" + DecimalText(n) + u"x)";
}

// A count-view entry: the count right-aligned in four characters before ": ".
inline std::u16string CountEntry(const std::u16string& word, std::int64_t n) {
    if (n < 2) return word;
    std::u16string count = DecimalText(n);
    std::u16string pad(count.size() < 4 ? 4 - count.size() : 1, u' ');
    return pad + count + u": " + word;
}

// Checks the folded list and table against the reference fold of the raw items, and
// that UniqueCount and the increase of DuplicateCount add up to the non-empty items.
inline void CheckFold(const Letter& l, const std::vector<std::u16string>& raw,
                      std::int64_t duplicatesBefore, const Collation& collation) {
    const AnalysisState& s = l.State;
    const auto reference = ReferenceFold(raw);
    FUZZ_REQUIRE(s.UniqueCount + (s.DuplicateCount - duplicatesBefore) == NonEmpty(raw),
                 "unique " + std::to_string(s.UniqueCount) + " duplicates " +
                     std::to_string(s.DuplicateCount - duplicatesBefore) + " items " +
                     std::to_string(NonEmpty(raw)));
    FUZZ_REQUIRE(s.UniqueCount == static_cast<std::int64_t>(reference.size()));
    FUZZ_REQUIRE(l.Words.Sorted());
    FUZZ_REQUIRE(l.Words.Count() == reference.size());
    FUZZ_REQUIRE(s.WordTable.size() == s.WordCounts.size());

    // The table: each distinct lower-cased word once with its count.
    std::map<std::u16string, std::int64_t> table;
    for (std::size_t i = 0; i < s.WordTable.size(); ++i) {
        const std::u16string w(s.WordTable[i]);
        FUZZ_REQUIRE(!w.empty());
        FUZZ_REQUIRE(LowerCase(w) == w, w);
        FUZZ_REQUIRE(s.WordCounts[i] >= 1);
        FUZZ_REQUIRE(table.emplace(w, s.WordCounts[i]).second, w);
    }
    FUZZ_REQUIRE(table == reference);

    // The list: the same words, marked, distinct, in the list's collation order.
    std::vector<std::u16string> expected;
    for (const auto& [w, n] : reference)
        expected.push_back(Entry(w, n));
    std::vector<std::u16string> shown = Items(l.Words);
    for (std::size_t i = 1; i < shown.size(); ++i)
        FUZZ_REQUIRE(collation.Compare(shown[i - 1], shown[i]) <= 0,
                     "out of order: " + Joined({shown[i - 1], shown[i]}));
    // Equal to one entry per distinct key: no word twice. (The entries themselves
    // may repeat when a raw item looks like a marked entry, "de (3x)" beside three
    // de; the fold's raw lists never hold such items, the fold target's may.)
    std::sort(shown.begin(), shown.end());
    std::sort(expected.begin(), expected.end());
    FUZZ_REQUIRE(shown == expected, Joined(shown) + "\nexpected " + Joined(expected));
}

// The number a label starts with.
inline long long LabelFigure(const std::u16string& text) {
    const std::string s = ToUtf8(text);
    return std::strtoll(s.c_str(), nullptr, 10);
}

} // namespace telsom::fuzz
