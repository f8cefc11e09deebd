// Any bytes as a text file, scanned on one thread: the scan against the per-character
// routines (ScanChecks.h, CheckScan).

#include "ScanChecks.h"

using namespace telsom::fuzz::scan;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    OnOneThread();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CheckScan(Bytes(data, size));
    return 0;
}
