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
#include <mutex>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace telsom {
namespace {

struct RunCase {
    unsigned threads;
    std::size_t parts;
};

class WorkersRun : public testing::TestWithParam<RunCase> {};

// Every part runs once, on at most the given number of threads; one thread means
// this one alone.
TEST_P(WorkersRun, RunsEveryPartOnceOnAtMostItsThreads) {
    const auto [threads, parts] = GetParam();
    std::vector<std::atomic<int>> runs(parts);
    std::mutex mutex;
    std::set<std::thread::id> seen;
    Workers(threads).Run(parts, [&](std::size_t part) {
        ++runs[part];
        const std::lock_guard lock(mutex);
        seen.insert(std::this_thread::get_id());
    });
    for (std::size_t part = 0; part < parts; ++part)
        EXPECT_EQ(runs[part], 1) << "part " << part;
    EXPECT_LE(seen.size(), threads);
    if (threads == 1 && parts > 0) {
        EXPECT_EQ(*seen.begin(), std::this_thread::get_id());
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, WorkersRun,
                         testing::Values(RunCase{1, 0}, RunCase{1, 5}, RunCase{2, 1},
                                         RunCase{3, 100}, RunCase{8, 3}),
                         [](const auto& info) {
                             return std::to_string(info.param.threads) + "ThreadsFor" +
                                    std::to_string(info.param.parts) + "Parts";
                         });

TEST(Workers, RethrowsAFailureAfterEveryStartedPartEnds) {
    for (const unsigned threads : {1u, 4u}) {
        std::atomic<int> running{0};
        EXPECT_THROW(Workers(threads).Run(64,
                                          [&](std::size_t part) {
                                              ++running;
                                              if (part == 5) {
                                                  --running;
                                                  throw std::runtime_error("part 5");
                                              }
                                              std::this_thread::yield();
                                              --running;
                                          }),
                     std::runtime_error)
            << threads << " threads";
        EXPECT_EQ(running, 0) << "a part still ran after Run returned";
    }
}

TEST(Workers, CutsAnyLengthIntoAdjoiningParts) {
    for (const std::size_t n : {0u, 1u, 7u, 100u})
        for (const std::size_t parts : {1u, 2u, 3u, 8u}) {
            EXPECT_EQ(Workers::Cut(n, parts, 0), 0u);
            EXPECT_EQ(Workers::Cut(n, parts, parts), n);
            for (std::size_t k = 0; k < parts; ++k) {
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
    const unsigned machine = Workers::Available();
    EXPECT_GE(machine, 1u);
    for (const char* bad : {"0", "-1", "x", "2x", "100000", ""}) {
        setenv("TELSOM_THREADS", bad, 1);
        EXPECT_EQ(Workers::Available(), machine) << '"' << bad << '"';
    }
    unsetenv("TELSOM_THREADS");
}

TEST(Worker, RunsBesideThisThreadAndRethrowsOnJoin) {
    Worker quiet;
    EXPECT_FALSE(quiet.Started());
    quiet.Join(); // nothing started: nothing to wait for

    std::atomic<bool> ran{false};
    Worker worker;
    worker.Start([&] { ran = true; });
    EXPECT_TRUE(worker.Started());
    worker.Join();
    EXPECT_TRUE(ran);

    Worker failing;
    failing.Start([] { throw std::runtime_error("lookup"); });
    EXPECT_THROW(failing.Join(), std::runtime_error);
    EXPECT_NO_THROW(failing.Join()); // reported once
}

// Enough words for several batches, so that with two threads the lookups run beside
// the adding; with one they run as each batch is handed over. Either way the list is
// the words in order.
TEST(WordFeeder, GivesTheWordsInOrderWithOrWithoutItsThread) {
    std::mt19937 rng(5);
    std::vector<std::string> words;
    for (int i = 0; i < 100000; ++i) {
        std::string word(1 + rng() % 20, 'a');
        for (char& c : word)
            c = static_cast<char>('a' + rng() % 6);
        words.push_back(word);
    }
    test::Texts want;
    for (const std::string& word : words)
        want.emplace_back(word.begin(), word.end());
    for (const unsigned threads : {1u, 2u}) {
        const Collation collation;
        WordList list(collation);
        {
            WordFeeder feeder(list, threads);
            for (const std::string& word : words)
                feeder.Add(word);
            feeder.Flush();
        }
        EXPECT_TRUE(test::Items(list) == want) << threads << " threads";
    }
}

} // namespace
} // namespace telsom
