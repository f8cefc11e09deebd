#pragma once

#include "platform/system/ThreadPool.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace telsom {

// The one way the program runs work side by side: parts of one job shared out over
// the cores (Run), and a function that runs beside this thread until joined
// (Worker). Sized from the machine, so the same code uses two, four or eight cores
// and still runs right, without a thread of its own, on one. Run borrows the
// process's kept threads (ThreadPool) instead of starting its own.
class Workers final {
  public:
    // The cores this process may run on (its CPU affinity, so `taskset -c 0` means
    // one), at least one. TELSOM_THREADS=N (1-256) sets it instead: the tests run the
    // one-core paths with it.
    static unsigned Available();

    explicit Workers(unsigned threads = Available()) : threads_(std::max(threads, 1u)) {}
    unsigned Threads() const { return threads_; }

    // Calls task(part) for every part in [0, parts): this thread and up to Threads() - 1
    // more each take the next part left, so parts of unequal cost even out. Returns when
    // every part is done; rethrows the first failure (the parts not yet started are then
    // skipped).
    template <typename Task> void Run(std::size_t parts, Task&& task) const {
        std::atomic<std::size_t> next{0};
        std::exception_ptr failure;
        std::mutex failed;
        std::atomic<bool> stop{false};
        auto work = [&] {
            for (std::size_t part; !stop.load() && (part = next.fetch_add(1)) < parts;) {
                try {
                    task(part);
                } catch (...) {
                    const std::lock_guard lock(failed);
                    if (!failure) failure = std::current_exception();
                    stop = true;
                }
            }
        };
        const std::size_t helpers = std::min<std::size_t>(threads_, parts) - (parts > 0 ? 1 : 0);
        if (helpers == 0)
            work();
        else
            ThreadPool::Shared().Share(helpers, std::function<void()>(work));
        if (failure) std::rethrow_exception(failure);
    }

    // The cut of n items into `parts` ranges of nearly equal size: part k is
    // [Cut(n, parts, k), Cut(n, parts, k + 1)).
    static std::size_t Cut(std::size_t n, std::size_t parts, std::size_t k) {
        return n / parts * k + std::min(k, n % parts);
    }

  private:
    unsigned threads_;
};

// A function running on a thread of its own from Start until Join (or destruction):
// one stage of a pipeline beside this thread's. A failure of the function is kept
// and rethrown by Join.
class Worker final {
  public:
    Worker() = default;
    ~Worker() {
        if (thread_.joinable()) thread_.join();
    }
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    bool Started() const { return thread_.joinable(); }
    void Start(std::function<void()> run) {
        if (thread_.joinable()) thread_.join(); // the one before, whose failure is dropped
        failure_ = nullptr;
        thread_ = std::thread([this, run = std::move(run)] {
            try {
                run();
            } catch (...) {
                failure_ = std::current_exception();
            }
        });
    }
    void Join() {
        if (!thread_.joinable()) return;
        thread_.join();
        if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
    }

  private:
    std::exception_ptr failure_;
    std::thread thread_;
};

} // namespace telsom
