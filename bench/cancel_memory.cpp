// telsom-cancel-memory: what the window holds before "Open Tekstbestand", when its
// scan is cancelled with Annuleren, and once the stopped work has let go.
//
//   QT_QPA_PLATFORM=offscreen telsom-cancel-memory [--at=MIB|fold] [--first=SHOWN] FILE
//
// Opens SHOWN, if given, for the window to show; then opens FILE as a drop does,
// waits for the progress dialog and for the process to hold MIB mebibytes (default
// 1024) more than before (fold: for the whole file to be read), clicks "Annuleren",
// then waits until the work's thread has ended and its memory has gone back. Prints
// the resident set (VmRSS of /proc/self/status) at each step. bench/cancel_memory.sh
// makes a text for it. Exit status 2 if the scan ended before it could be cancelled.

#include "window/TForm1.h"

#include "platform/memory/ReleaseMemory.h"

#include <QApplication>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include <unistd.h>

namespace {

// A figure of /proc/self/status ("VmRSS", "RssAnon"), in kB.
long long StatusFigure(const std::string& key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.compare(0, key.size() + 1, key + ":") == 0)
            return std::strtoll(line.c_str() + key.size() + 1, nullptr, 10);
    }
    return -1;
}

struct Sample {
    long long rssKiB, anonKiB;
};

Sample Now() {
    return {StatusFigure("VmRSS"), StatusFigure("RssAnon")};
}

void Print(const char* when, const Sample& s, const Sample& before) {
    std::printf("%-30s VmRSS %8.1f MiB (%+8.1f)   RssAnon %8.1f MiB\n", when, s.rssKiB / 1024.0,
                (s.rssKiB - before.rssKiB) / 1024.0, s.anonKiB / 1024.0);
    std::fflush(stdout);
}

// The threads named as the process: its own, not Qt's (which name theirs).
int OwnThreads() {
    const auto name = [](const std::string& task) {
        std::ifstream comm("/proc/self/task/" + task + "/comm");
        std::string n;
        std::getline(comm, n);
        return n;
    };
    const std::string main = name(std::to_string(::getpid()));
    int n = 0;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task"))
        n += name(task.path().filename().string()) == main;
    return n;
}

} // namespace

int main(int argc, char* argv[]) {
    // As the program's main does, before any thread starts.
    telsom::MapLargeBlocks();
    telsom::BoundMemoryUnderLimit();
    QApplication app(argc, argv);

    long long atMiB = 1024;
    bool inFold = false; // --at=fold: once the whole file is read
    QString first, file;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--at=fold")
            inFold = true;
        else if (arg.rfind("--at=", 0) == 0)
            atMiB = std::atoll(arg.c_str() + 5);
        else if (arg.rfind("--first=", 0) == 0)
            first = QString::fromLocal8Bit(argv[i] + 8);
        else
            file = QString::fromLocal8Bit(argv[i]);
    }
    if (file.isEmpty() || atMiB <= 0) {
        std::fprintf(stderr, "Usage: telsom-cancel-memory [--at=MIB|fold] [--first=SHOWN] FILE\n");
        return 1;
    }

    telsom::TForm1 form;
    form.show();
    if (!first.isEmpty()) form.OpenFile(first); // to its end: what the window shows
    QApplication::processEvents();
    const Sample before = Now();
    Print("before the command", before, before);

    bool cancelled = false;
    Sample atCancel{};
    int threadsAtCancel = 0;
    double readShare = -1; // of the file, when the dialog's bar knows it
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QProgressDialog*>(QApplication::activeModalWidget());
        if (!dialog || cancelled) return;
        const Sample s = Now();
        const auto* bar = dialog->findChild<QProgressBar*>();
        const double read = bar && bar->maximum() > 0 ? 100.0 * bar->value() / bar->maximum() : -1;
        if (inFold ? read < 100 : s.rssKiB - before.rssKiB < atMiB * 1024) return;
        atCancel = s;
        threadsAtCancel = OwnThreads();
        readShare = read;
        cancelled = true;
        if (auto* button = dialog->findChild<QPushButton*>()) button->click();
    });
    watch.start(20);
    const auto start = std::chrono::steady_clock::now();
    form.OpenFile(file); // returns at once after Annuleren
    watch.stop();
    const auto back = std::chrono::steady_clock::now();
    if (!cancelled) {
        Print("the scan ended uncancelled", Now(), before);
        return 2;
    }
    Print("at Annuleren", atCancel, before);
    std::printf("  (%.1f %% of the file read%s)\n", readShare,
                readShare >= 100 ? ": the list was being folded" : "");
    Print("window back", Now(), before);

    // The stopped work ends at its next block or stage and lets go of its analysis;
    // its thread then ends (the threads kept for the fold's stages stay). Ended: a
    // thread fewer than at the cancel, and the memory still for 200 ms.
    using namespace std::chrono_literals;
    long long last = Now().rssKiB;
    Sample highest = Now();
    for (int i = 0, still = 0; i < 3000 && still < 20; ++i) {
        std::this_thread::sleep_for(10ms);
        const Sample now = Now();
        if (now.rssKiB > highest.rssKiB) highest = now;
        const long long rss = now.rssKiB;
        still = OwnThreads() < threadsAtCancel && std::llabs(rss - last) < 1024 ? still + 1 : 0;
        last = rss;
    }
    const auto ended = std::chrono::steady_clock::now();
    Print("highest after Annuleren", highest, before);
    Print("the stopped work has ended", Now(), before);
    std::this_thread::sleep_for(1s);
    QApplication::processEvents();
    const Sample after = Now();
    Print("one second later", after, before);
    const auto ms = [](auto d) {
        return static_cast<long long>(
            std::chrono::duration_cast<std::chrono::milliseconds>(d).count());
    };
    std::printf("Annuleren after %lld ms of work; the stopped work had let go %lld ms later\n",
                ms(back - start), ms(ended - back - 200ms));
    std::printf("after - before: %.1f MiB (the aim: at most 50)\n",
                (after.rssKiB - before.rssKiB) / 1024.0);
    return 0;
}
