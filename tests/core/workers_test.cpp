// Work side by side: parts shared over the cores, a function beside this thread, and
// the word feeder with and without its lookup thread.

#include "platform/system/Workers.h"
#include "platform/text/Collation.h"
#include "scan/WordFeeder.h"
#include "words/WordList.h"

#include "support/ListItems.h"
#include "support/ScopedThreads.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#if defined(__linux__)
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace telsom {
namespace {

using namespace std::chrono_literals;

// The rows cover no parts at all, one thread for several parts, fewer parts than threads, and many
// more parts than threads.
struct RunCase {
    unsigned threads;
    std::size_t parts;
};

class WorkersRun : public testing::TestWithParam<RunCase> {};

// Every part runs once, on at most the given number of threads; one thread means
// this one alone.
TEST_P(WorkersRun, RunsEveryPartOnceOnAtMostItsThreads) {
    const auto [threads, parts] = GetParam();
    // Sized once and never resized, since atomics can't be moved. The counters are atomic so that
    // a part wrongly given to two threads would still be counted twice.
    std::vector<std::atomic<int>> runs(parts);
    std::mutex mutex;
    std::set<std::thread::id> seen;
    Workers(threads).Run(parts, [&](std::size_t part) {
        ++runs[part];
        // The set is shared by all the threads and needs the lock; the counter above does not.
        const std::lock_guard lock(mutex);
        seen.insert(std::this_thread::get_id());
    });
    for (std::size_t part = 0; part < parts; ++part)
        EXPECT_EQ(runs[part], 1) << "part " << part;
    EXPECT_LE(seen.size(), threads);
    // With no parts the set is empty, and reading its first element would be undefined. The row
    // with one thread and no parts relies on this guard.
    if (threads == 1 && parts > 0) {
        EXPECT_EQ(*seen.begin(), std::this_thread::get_id());
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, WorkersRun,
                         testing::Values(RunCase{1, 0}, RunCase{1, 5}, RunCase{2, 1},
                                         RunCase{3, 100}, RunCase{8, 3}),
                         [](const auto& info) {
                             // Gives names such as 3ThreadsFor100Parts, with only letters and
                             // digits, as GoogleTest requires.
                             return std::to_string(info.param.threads) + "ThreadsFor" +
                                    std::to_string(info.param.parts) + "Parts";
                         });

// Part 0, the first taken, fails. On one thread no other part starts. On four, it
// fails once another part runs, and the parts started wait for the failure and then
// linger, so that a Run that rethrew without waiting for them would leave them running.
TEST(Workers, RethrowsAFailureAfterEveryStartedPartEndsAndSkipsTheRest) {
    for (const unsigned threads : {1u, 4u}) {
        SCOPED_TRACE(std::to_string(threads) + " threads");
        std::atomic<int> running{0}, started{0};
        std::atomic<bool> failed{false};
        EXPECT_THROW(Workers(threads).Run(
                         64,
                         [&](std::size_t part) {
                             ++started;
                             if (part == 0) {
                                 // On four: once another part runs (5 s at most).
                                 for (int ms = 0; threads > 1 && running == 0 && ms < 5000; ++ms)
                                     std::this_thread::sleep_for(1ms);
                                 failed = true;
                                 throw std::runtime_error("part 0");
                             }
                             ++running;
                             while (!failed)
                                 std::this_thread::yield();
                             std::this_thread::sleep_for(20ms);
                             --running;
                         }),
                     std::runtime_error);
        EXPECT_EQ(running, 0) << "a part still ran after Run returned";
        if (threads == 1) {
            EXPECT_EQ(started, 1) << "parts started after the failure";
        } else {
            EXPECT_LT(started, 64) << "no part was skipped";
        }
    }
}

TEST(Workers, CutsAnyLengthIntoAdjoiningParts) {
    for (const std::size_t n : {0u, 1u, 7u, 100u})
        for (const std::size_t parts : {1u, 2u, 3u, 8u}) {
            EXPECT_EQ(Workers::Cut(n, parts, 0), 0u);
            EXPECT_EQ(Workers::Cut(n, parts, parts), n);
            for (std::size_t k = 0; k < parts; ++k) {
                // The end of part k is the start of part k + 1. For 7 in 3 parts each size must be
                // 2 or 3. The sizes are unsigned, so a cut that went backwards would wrap to a
                // huge number and fail the upper bound.
                const std::size_t size = Workers::Cut(n, parts, k + 1) - Workers::Cut(n, parts, k);
                EXPECT_LE(size, n / parts + 1) << n << " in " << parts;
                EXPECT_GE(size, n / parts) << n << " in " << parts;
            }
        }
}

TEST(Workers, AvailableFollowsTheSettingAndIgnoresABadOne) {
    {
        const test::ScopedThreads one(1);
        EXPECT_EQ(Workers::Available(), 1u);
        EXPECT_EQ(Workers().Threads(), 1u);
    }
    {
        const test::ScopedThreads six(6);
        EXPECT_EQ(Workers::Available(), 6u);
    }
    // The machine's figure, whatever the setting this test was started with.
    const test::ScopedThreads outer(1);
    unsetenv("TELSOM_THREADS");
    const unsigned machine = Workers::Available();
    EXPECT_GE(machine, 1u);
    for (const char* bad : {"0", "-1", "x", "2x", "100000", ""}) {
        setenv("TELSOM_THREADS", bad, 1);
        EXPECT_EQ(Workers::Available(), machine) << '"' << bad << '"';
    }
}

#if defined(__linux__)
// A child narrowed to one core, then to two, counts those: Available reads the
// affinity, which `taskset` and container limits set, not the machine's core count.
TEST(Workers, AvailableCountsTheCoresThisProcessMayRunOn) {
    cpu_set_t all;
    CPU_ZERO(&all);
    ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
    if (CPU_COUNT(&all) < 3) GTEST_SKIP() << "needs three cores to narrow to one and to two";
    std::vector<int> cores;
    for (int cpu = 0; cpu < CPU_SETSIZE && cores.size() < 2; ++cpu)
        if (CPU_ISSET(cpu, &all)) cores.push_back(cpu);
    for (const std::size_t narrowed : {std::size_t{1}, std::size_t{2}}) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            cpu_set_t set;
            CPU_ZERO(&set);
            for (std::size_t k = 0; k < narrowed; ++k)
                CPU_SET(cores[k], &set);
            if (sched_setaffinity(0, sizeof set, &set) != 0) _exit(255);
            unsetenv("TELSOM_THREADS");
            _exit(static_cast<int>(std::min(Workers::Available(), 254u)));
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        ASSERT_NE(WEXITSTATUS(status), 255) << "sched_setaffinity failed";
        EXPECT_EQ(static_cast<std::size_t>(WEXITSTATUS(status)), narrowed)
            << "of " << CPU_COUNT(&all) << " cores";
    }
}
#endif

TEST(Worker, RunsBesideThisThreadAndRethrowsOnJoin) {
    Worker quiet;
    EXPECT_FALSE(quiet.Started());
    quiet.Join(); // nothing started: nothing to wait for

    std::atomic<bool> ran{false};
    Worker worker;
    worker.Start([&] { ran = true; });
    EXPECT_TRUE(worker.Started());
    // Join comes before ran is read, so the function has finished by then.
    worker.Join();
    EXPECT_TRUE(ran);

    Worker failing;
    // An exception that leaves a thread's function ends the process, so Worker has to hold it
    // until Join.
    failing.Start([] { throw std::runtime_error("lookup"); });
    EXPECT_THROW(failing.Join(), std::runtime_error);
    EXPECT_NO_THROW(failing.Join()); // reported once
}

// Enough words for several batches, so that with two threads the lookups run beside
// the adding; with one they run as each batch is handed over. Either way the list is
// the words in order.
TEST(WordFeeder, GivesTheWordsInOrderWithOrWithoutItsThread) {
    // A fixed seed with plain remainders gives the same words on every run and every standard
    // library.
    std::mt19937 rng(5);
    std::vector<std::string> words;
    for (int i = 0; i < 100000; ++i) {
        // Lengths run from 1 to 20 over six letters, so short words recur often and the list must
        // keep every repeat in its place.
        std::string word(1 + rng() % 20, 'a');
        for (char& c : word)
            c = static_cast<char>('a' + rng() % 6);
        words.push_back(word);
    }
    test::Texts want;
    // Widening char by char is enough because the words hold only a to f.
    for (const std::string& word : words)
        want.emplace_back(word.begin(), word.end());
    for (const unsigned threads : {1u, 2u}) {
        const Collation collation;
        WordList list(collation);
        {
            // The feeder lives in its own block, so it is flushed and destroyed before the list is
            // read.
            WordFeeder feeder(list, threads);
            for (const std::string& word : words)
                feeder.Add(word);
            feeder.Flush();
        }
        // EXPECT_TRUE makes a failure name the thread count instead of printing list contents.
        EXPECT_TRUE(test::Items(list) == want) << threads << " threads";
    }
}

} // namespace
} // namespace telsom
