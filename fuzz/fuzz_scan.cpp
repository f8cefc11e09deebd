// Any bytes as a text file, with every check of ScanChecks.h, on one thread: the
// lookups beside the scan, the shared-out fold and the sort-key warm-up are
// fuzz_scan_large's. Each of them starts a thread or sizes for a large text, which
// cost a small input more than its scan (at 368 executions a second with one thread
// against 302 with the machine's, 2027-01-02), and none of them applies below 16 Ki
// words or 20 000 distinct texts.

#include "ScanChecks.h"

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    ::setenv("TELSOM_THREADS", "1", 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    telsom::fuzz::scan::CheckScan(data, size);
    return 0;
}
