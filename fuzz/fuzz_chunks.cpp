// Any bytes in the scan's byte form, scanned in chunks side by side: the state and the
// raw list must be exactly those of the per-character routines, on any number of
// threads from one to sixteen, with chunks of any size and reads cut anywhere. The
// first three bytes choose the threads, the chunk size and the cuts; the rest is the
// text.

#include "FuzzSupport.h"

#include "analysis/TextScan.h"
#include "platform/text/CodePage1252.h"

#include <cstddef>
#include <cstdint>
#include <random>
#include <string_view>

using namespace telsom;
using namespace telsom::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 4) return 0;
    ScanShare share;
    share.threads = 1u + data[0] % 16u;
    // Mostly small chunks, so that a short input still makes many; now and then none.
    share.chunkBytes = data[1] == 0 ? 0 : 1u + (data[1] * 7u + data[2]) % 2048u;
    std::mt19937 cuts(data[3]);
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 4, size - 4);

    std::u16string text;
    for (const char b : bytes)
        text += CodePage1252()[static_cast<unsigned char>(b)];
    Letter driven;
    DriveRoutines(driven, text);

    Letter scanned;
    scanned.ResetForNewFile();
    scanned.ClearListForScan();
    {
        TextScan scan(scanned, share);
        std::uniform_int_distribution<std::size_t> cut(1, 300);
        for (std::size_t at = 0; at < bytes.size();) {
            const std::size_t n = std::min(cut(cuts), bytes.size() - at);
            scan.Feed(bytes.substr(at, n));
            at += n;
        }
        scan.Finish();
    }
    FUZZ_REQUIRE(StateAndTable(scanned.State()) == StateAndTable(driven.State()),
                 "chunks:   " + StateAndTable(scanned.State()) +
                     "\nroutines: " + StateAndTable(driven.State()));
    FUZZ_REQUIRE(Items(scanned.Words()) == Items(driven.Words()));
    return 0;
}
