#include "cli/SignalCleanup.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstddef>
#include <unistd.h>

namespace telsom::cli {

namespace {

// The columns a handler blanks. While a line is being written it counts the wider
// of the old and the new line, so a signal in the middle of a write blanks both.
std::atomic<std::size_t> g_width{0};
static_assert(std::atomic<std::size_t>::is_always_lock_free, "read in a signal handler");

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};

constexpr auto kBlanks = [] {
    std::array<char, 64> blanks{};
    blanks.fill(' ');
    return blanks;
}();

void WriteAll(const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(STDERR_FILENO, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return; // a hung-up terminal takes nothing; the signal still ends us
        data += n;
        size -= static_cast<std::size_t>(n);
    }
}

// Only async-signal-safe calls: write, signal, raise.
extern "C" void ClearAndEnd(int signal) {
    if (std::size_t width = g_width.load()) {
        WriteAll("\r", 1);
        for (std::size_t n; width > 0; width -= n)
            WriteAll(kBlanks.data(), n = std::min(width, kBlanks.size()));
        WriteAll("\r", 1);
    }
    // The handler runs with the signal blocked: raised again with the default action,
    // it ends the program as soon as the handler returns.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

} // namespace

void WriteProgress(std::string_view text) {
    const std::size_t cr = text.rfind('\r');
    const std::size_t width =
        cr == std::string_view::npos ? g_width.load() + text.size() : text.size() - cr - 1;
    g_width.store(std::max(width, g_width.load()));
    WriteAll(text.data(), text.size());
    g_width.store(width);
}

void ClearProgressOnSignals() {
    for (const int signal : kSignals) {
        struct sigaction old {};
        if (::sigaction(signal, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) continue;
        struct sigaction action {};
        action.sa_handler = ClearAndEnd;
        sigemptyset(&action.sa_mask);
        for (const int other : kSignals)
            sigaddset(&action.sa_mask, other); // one clearing at a time
        ::sigaction(signal, &action, nullptr);
    }
}

} // namespace telsom::cli
