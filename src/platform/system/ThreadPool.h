#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace telsom {

// Threads kept for the life of the process, which every Workers::Run borrows: a fold
// runs a dozen stages and a scan a round every few megabytes, and starting threads for
// each of them kept the stages at a few cores (thread starts and first-touch stacks).
//
// A job is offered to idle threads; the caller always runs it too and waits only for
// the threads that took it up, never for one that has not started: a job runs on the
// caller alone when every thread is busy, and a part may run a job of its own (a
// nested Run) without deadlock. The threads hold no state of any job between jobs.
class ThreadPool final {
  public:
    // The one pool of the process, made on first use with no threads; threads are
    // added as jobs ask for them.
    static ThreadPool& Shared();

    ThreadPool() = default;
    ~ThreadPool(); // stops and joins the threads
    ThreadPool(const ThreadPool&) = delete;
    ThreadPool& operator=(const ThreadPool&) = delete;

    // Calls body on this thread and on up to `helpers` threads of the pool at once;
    // returns when every call has returned. body must not throw.
    void Share(std::size_t helpers, const std::function<void()>& body);

  private:
    struct Job {
        const std::function<void()>* body;
        std::size_t wanted; // helpers that may still take it up
        std::size_t joined = 0;
        std::size_t left = 0;
    };
    void Serve();
    // Starts threads until there are `count`, as far as the system gives them.
    void Grow(std::size_t count);

    std::mutex mutex_;
    std::condition_variable offered_; // a job waits, or the pool stops
    std::condition_variable done_;    // a helper left its job
    std::deque<Job*> jobs_;
    std::vector<std::thread> threads_;
    std::size_t idle_ = 0;
    bool stop_ = false;
};

} // namespace telsom
