// Any bytes as a text file, scanned on one thread: the LF and the CR LF copy agree
// (ScanChecks.h, CheckLineEnds).

#include "ScanChecks.h"

using namespace telsom::fuzz::scan;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    OnOneThread();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CheckLineEnds(Bytes(data, size));
    return 0;
}
