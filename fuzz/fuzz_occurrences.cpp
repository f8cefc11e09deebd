// Any bytes as a text file: the occurrences of every entry of its list (up to a
// bound), found again with the scan's rules, number as many as the entry's count, and
// the places found in pieces side by side (on 2 to 8 workers, pieces of 1 to 64
// characters, the text fed in blocks of any size) are exactly those of one pass.

#include "ScanChecks.h"

#include "analysis/AnalysisResult.h"
#include "analysis/Occurrences.h"
#include "platform/text/TextFileReader.h"

#include <algorithm>
#include <vector>

using namespace telsom;
using namespace telsom::fuzz;
using namespace telsom::fuzz::scan;

namespace {

std::vector<Occurrence> PlacesOf(std::u16string_view text, std::u16string_view entry,
                                 unsigned workers, std::size_t piece, std::size_t block) {
    std::vector<Occurrence> places;
    OccurrenceFinder finder(
        entry, [&](const Occurrence& o) { places.push_back(o); }, Workers(workers), piece);
    for (std::size_t at = 0; at < text.size(); at += block)
        finder.Feed(text.substr(at, block));
    finder.Finish();
    return places;
}

bool Same(const std::vector<Occurrence>& a, const std::vector<Occurrence>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const Occurrence& x, const Occurrence& y) {
                          return x.offset == y.offset && x.length == y.length && x.line == y.line &&
                                 x.column == y.column;
                      });
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    OnOneThread();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = Bytes(data, size);
    MemoryFileSystem fs;
    fs.Put(kFile, bytes);
    Letter l(fs);
    OpenTextFile(l, kFile);

    // The characters as the explorer and telsom-scan read them again.
    TextFileReader reader(fs);
    reader.Assign(FromUtf8(kFile));
    reader.Rewind();
    std::u16string text;
    for (auto chars = reader.NextChars(); !chars.empty(); chars = reader.NextChars())
        text += chars;

    const std::size_t seed = PieceSeed(bytes);
    const auto workers = static_cast<unsigned>(2 + seed % 7);
    const std::size_t piece = 1 + (seed >> 8) % 64;
    const std::size_t block = 1 + (seed >> 16) % (text.size() + 1);
    const auto& entries = l.Result().Entries();
    for (std::size_t k = 0; k < std::min<std::size_t>(entries.size(), 24); ++k) {
        const auto& entry = entries[k];
        const auto one =
            PlacesOf(text, entry.word, 1, OccurrenceFinder::kMinPiece, text.size() + 1);
        FUZZ_REQUIRE(static_cast<std::int64_t>(one.size()) == entry.count, ToUtf8(entry.word));
        FUZZ_REQUIRE(Same(PlacesOf(text, entry.word, workers, piece, block), one),
                     ToUtf8(entry.word));
    }
    return 0;
}
