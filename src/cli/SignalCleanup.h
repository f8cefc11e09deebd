#pragma once

#include <string_view>

namespace telsom::cli {

// The progress line's terminal, as far as a signal handler needs it. Writes `text`
// to standard error and remembers how wide the line under the cursor is: the text
// after its last CR.
void WriteProgress(std::string_view text);

// From now on SIGINT, SIGTERM and SIGHUP first blank the line WriteProgress left,
// then end the program as the signal's default action does (so the caller's shell
// sees "killed by the signal", not an exit status). A signal the program was started
// with ignored (nohup) stays ignored.
void ClearProgressOnSignals();

} // namespace telsom::cli
