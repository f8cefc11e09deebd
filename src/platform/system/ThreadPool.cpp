#include "platform/system/ThreadPool.h"

#include <algorithm>

namespace telsom {

ThreadPool& ThreadPool::Shared() {
    static ThreadPool pool;
    return pool;
}

ThreadPool::~ThreadPool() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    offered_.notify_all();
    for (std::thread& t : threads_)
        t.join();
}

void ThreadPool::Grow(std::size_t count) {
    try {
        while (threads_.size() < count) {
            threads_.emplace_back([this] { Serve(); });
            ++idle_;
        }
    } catch (...) {
        // No thread to be had: the jobs run on fewer.
    }
}

void ThreadPool::Serve() {
    std::unique_lock lock(mutex_);
    for (;;) {
        offered_.wait(lock, [&] { return stop_ || !jobs_.empty(); });
        if (jobs_.empty()) return; // stopping
        Job* job = jobs_.front();
        if (--job->wanted == 0) jobs_.pop_front();
        ++job->joined;
        --idle_;
        lock.unlock();
        (*job->body)();
        lock.lock();
        ++idle_;
        if (++job->left == job->joined) done_.notify_all();
    }
}

void ThreadPool::Share(std::size_t helpers, const std::function<void()>& body) {
    Job job{&body, helpers};
    if (helpers > 0) {
        std::lock_guard lock(mutex_);
        // Threads busy with other jobs stay with them: enough idle ones for this one.
        Grow(threads_.size() - idle_ + helpers);
        jobs_.push_back(&job);
    }
    if (helpers > 0) {
        if (helpers == 1)
            offered_.notify_one();
        else
            offered_.notify_all();
    }
    body();
    if (helpers == 0) return;
    std::unique_lock lock(mutex_);
    // No helper takes it up from now on; wait for those that did.
    if (job.wanted > 0) jobs_.erase(std::find(jobs_.begin(), jobs_.end(), &job));
    done_.wait(lock, [&] { return job.left == job.joined; });
}

} // namespace telsom
