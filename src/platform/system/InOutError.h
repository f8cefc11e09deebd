#pragma once

#include <stdexcept>
#include <string>

namespace telsom {

// The step on a file that failed.
enum class InOutStep {
    Open,  // assigning the name or opening the file
    Read,  // reading it
    Other, // known only by the error's text
};

// Why it failed: the common reasons, which a front end may word in its own language,
// and Other for every reason that only the system's text describes.
enum class InOutReason {
    NotFound,     // no file of that name (ENOENT)
    NoPermission, // the user may not read it (EACCES, EPERM)
    Folder,       // the name is a folder (EISDIR)
    ReadFailed,   // the device reported an error (EIO)
    NameTooLong,  // longer than the program or the system accepts (ENAMETOOLONG)
    Vanished,     // the file went away while open (ESTALE: removed on a network share)
    Damaged,      // a document whose archive, markup or PDF is damaged
    Encrypted,    // a document that needs a password
    NoText,       // a document without any text (a scanned PDF)
    ReadOnce,     // a pipe (or a terminal, a socket): it gave its bytes once, to the analysis
    Other,
};

// A failed step on a text file (assign, open, read, close). The message names the
// file and the reason in English, ready to show as it stands; the step, the reason
// and the file name let a front end say the same in another language.
class InOutError final : public std::runtime_error {
  public:
    // A failure known only by its text.
    explicit InOutError(const std::string& message);
    InOutError(const std::string& message, InOutStep step, InOutReason reason, std::string path,
               std::string systemText);

    // "Cannot open "PATH": REASON" or "Cannot read "PATH": REASON", with the system's
    // text for the error number and the reason it stands for.
    static InOutError FromErrno(InOutStep step, const std::string& path, int errorNumber);

    InOutStep Step() const { return step_; }
    InOutReason Reason() const { return reason_; }
    // The file's name as the system takes it (bytes, UTF-8 when the name is).
    const std::string& Path() const { return path_; }
    // The system's own words for the reason; empty when the program refused the step.
    const std::string& SystemText() const { return systemText_; }

  private:
    InOutStep step_ = InOutStep::Other;
    InOutReason reason_ = InOutReason::Other;
    std::string path_;
    std::string systemText_;
};

// The reason an error number stands for.
InOutReason ReasonOfErrno(int errorNumber);

// The clipboard could not be read or written.
class ClipboardError final : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

} // namespace telsom
