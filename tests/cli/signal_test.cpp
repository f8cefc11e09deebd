// telsom-scan ended by a signal while its progress line shows on a terminal (a
// pseudo-terminal here, fed by a slow pipe): the line is blanked, and the program
// ends as the signal's default action ends it, so its parent sees the signal.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <ostream>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// One piece of the slow pipe: the worked example 70 times, about 4 KB.
std::string Piece() {
    std::string piece;
    for (int i = 0; i < 70; ++i)
        piece += "De kat zat op de mat.\r\n\r\nOp 08.04.2026 zat de kat er weer.\r\n";
    return piece;
}

// Appends what the terminal shows within `wait` (until telsom-scan closes it).
// Returns false once nothing more can come.
bool ReadTerminal(int master, std::string& shown, std::chrono::milliseconds wait) {
    pollfd p{master, POLLIN, 0};
    if (::poll(&p, 1, static_cast<int>(wait.count())) <= 0) return true;
    char buffer[4096];
    const ssize_t n = ::read(master, buffer, sizeof buffer);
    if (n <= 0) return false; // EIO: no process holds the terminal any more
    shown.append(buffer, static_cast<std::size_t>(n));
    return true;
}

struct SignalRow {
    const char* name;
    int signal;
};
void PrintTo(const SignalRow& row, std::ostream* os) {
    *os << row.name;
}

class SignalEnds : public testing::TestWithParam<SignalRow> {};

TEST_P(SignalEnds, BlanksTheProgressLineThenEndsByTheSignal) {
    const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(::grantpt(master), 0);
    ASSERT_EQ(::unlockpt(master), 0);
    const std::string terminal = ::ptsname(master);
    int feed[2];
    ASSERT_EQ(::pipe(feed), 0);

    const pid_t scan = ::fork();
    ASSERT_GE(scan, 0);
    if (scan == 0) {
        // As a shell starts a job in the foreground: its own session, default actions.
        ::setsid();
        for (const int s : {SIGINT, SIGTERM, SIGHUP})
            std::signal(s, SIG_DFL);
        const int slave = ::open(terminal.c_str(), O_RDWR);
        const int null = ::open("/dev/null", O_WRONLY);
        if (slave < 0 || null < 0) _exit(126);
        ::dup2(feed[0], STDIN_FILENO);
        ::dup2(null, STDOUT_FILENO);
        ::dup2(slave, STDERR_FILENO);
        ::close(feed[0]);
        ::close(feed[1]);
        ::close(master);
        ::execl(TELSOM_SCAN_PATH, "telsom-scan", "-", static_cast<char*>(nullptr));
        _exit(127);
    }
    ::close(feed[0]);

    // A piece every 50 ms until the line shows (after a second), in kB.
    const std::string piece = Piece();
    std::string shown;
    const auto deadline = Clock::now() + 20s;
    while (shown.find(" kB read") == std::string::npos && Clock::now() < deadline) {
        ASSERT_EQ(::write(feed[1], piece.data(), piece.size()), static_cast<ssize_t>(piece.size()));
        ASSERT_TRUE(ReadTerminal(master, shown, 50ms)) << "telsom-scan ended early: " << shown;
    }
    ASSERT_NE(shown.find(" kB read"), std::string::npos) << "no progress line: " << shown;

    ASSERT_EQ(::kill(scan, GetParam().signal), 0);
    while (Clock::now() < deadline && ReadTerminal(master, shown, 100ms)) {
    }
    int status = 0;
    ASSERT_EQ(::waitpid(scan, &status, 0), scan);
    ::close(feed[1]);
    ::close(master);

    ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), GetParam().signal);
    // The terminal ends with the line blanked: CR, at least the last line's width in
    // blanks, CR.
    const std::size_t last = shown.rfind("\rtelsom-scan: ");
    ASSERT_NE(last, std::string::npos) << shown;
    const std::size_t width = shown.find('\r', last + 1) - last - 1;
    ASSERT_GE(shown.size(), width + 2) << shown;
    const std::size_t clear = shown.find_last_not_of(' ', shown.size() - 2);
    EXPECT_EQ(shown.back(), '\r') << shown;
    EXPECT_EQ(shown[clear], '\r') << shown;
    EXPECT_GE(shown.size() - 2 - clear, width) << "blanks too few for: " << shown.substr(last);
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalEnds,
                         testing::Values(SignalRow{"Interrupt", SIGINT},
                                         SignalRow{"Terminate", SIGTERM},
                                         SignalRow{"HangUp", SIGHUP}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
