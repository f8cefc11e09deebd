// Any bytes as a text file whose read fails at a point its first byte chooses,
// scanned on one thread (ScanChecks.h, CheckFailedRead).

#include "ScanChecks.h"

using namespace telsom::fuzz::scan;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    OnOneThread();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes = Bytes(data, size);
    CheckFailedRead(bytes, FailurePoint(bytes));
    return 0;
}
