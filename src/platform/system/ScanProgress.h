#pragma once

#include <cstdint>
#include <exception>

namespace telsom {

// Where long work (a file scan, a paste analysis) tells how far it got and learns
// whether to go on. The window shows a progress dialog through it and stops the work
// when the user cancels; telsom-scan writes a progress line. It is called from the
// thread that does the work.
class ScanProgress {
  public:
    virtual ~ScanProgress() = default;

    // After each block of input: done of total, the bytes read of the file's size (0
    // when the size is unknown, as for a pipe), of several files' sizes together, or
    // the characters analysed of a pasted text. False asks the work to stop.
    virtual bool Advance(std::uint64_t done, std::uint64_t total) = 0;
    // Between the stages of the fold, which reads no input: false asks it to stop.
    virtual bool Proceed() = 0;
};

// The work ended because its ScanProgress asked it to stop. Not a failure: nothing is
// reported. What the Letter holds then is no result; the caller drops it or starts
// afresh (a new scan resets everything a scan depends on).
class ScanStopped final : public std::exception {
  public:
    const char* what() const noexcept override { return "stopped"; }
};

// The stop checks of the work: each throws ScanStopped when progress asks to stop.
// Without a progress they cost one test of a null pointer.
inline void ReportProgress(ScanProgress* progress, std::uint64_t done, std::uint64_t total) {
    if (progress && !progress->Advance(done, total)) throw ScanStopped();
}
inline void CheckStop(ScanProgress* progress) {
    if (progress && !progress->Proceed()) throw ScanStopped();
}

} // namespace telsom
