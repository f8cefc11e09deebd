// Every check of the fuzz_scan targets (ScanChecks.h) on four threads, for large
// texts: from 16 Ki words the scan looks its words up on a second thread, from
// 20 000 distinct texts the fold shares its work out, and the sort-key table is made
// beside the scan. fuzz/run.sh starts it from a seed of 22 000 distinct words, of
// 115 KB: about three inputs a second under the sanitizers (2027-01-02). Four threads,
// not the machine's count: more than one is what matters, and the machine is shared.

#include "ScanChecks.h"

#include <cstdlib>

using namespace telsom::fuzz::scan;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ::setenv("TELSOM_THREADS", "4", 0); // a count set outside wins
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = Bytes(data, size);
    CheckScan(bytes);
    CheckLineEnds(bytes);
    CheckFailedRead(bytes, FailurePoint(bytes));
    return 0;
}
