/*
 * Packs words into batches and passes them through a bounded queue to one worker thread, which
 * appends them in the order handed over. One mutex and one condition variable serve both
 * directions, and emptied batches return through a spare list for reuse. Words still in the open
 * batch reach the list only through Flush, not through destruction.
 */
#include "WordFeeder.h"

#include <algorithm>

namespace telsom {

// Batches already queued are still taken before the join, since Run returns only on an empty
// queue.
WordFeeder::~WordFeeder() {
    if (!thread_.joinable()) return;
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void WordFeeder::Append(WordList& words, const Batch& batch) {
    std::vector<std::string_view> items;
    items.reserve(batch.lengths.size());
    std::size_t at = 0;
    // Lengths 3 and 5 give views at offsets 0 and 3.
    for (const std::uint32_t length : batch.lengths) {
        items.emplace_back(batch.text.data() + at, length);
        at += length;
    }
    words.AddAll(items.data(), items.size());
}

void WordFeeder::Grow(std::size_t room) {
    const std::size_t need = batch_.used + room + StringPool::kReadAhead;
    batch_.text.resize(std::max({need, batch_.text.size() * 2, std::size_t{4096}}));
}

void WordFeeder::Hand() {
    if (!thread_.joinable()) thread_ = std::thread(&WordFeeder::Run, this);
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return queue_.size() < kMaxQueued || error_; });
    queue_.push_back(std::move(batch_));
    if (spare_.empty()) {
        batch_ = Batch{};
        batch_.lengths.reserve(kBatchWords);
    } else {
        batch_ = std::move(spare_.back());
        spare_.pop_back();
    }
    lock.unlock();
    changed_.notify_all();
}

void WordFeeder::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [&] { return stop_ || !queue_.empty(); });
        if (queue_.empty()) return; // stopping
        Batch batch = std::move(queue_.front());
        queue_.pop_front();
        // Set under the same lock as the pop, so Flush cannot see an empty queue while this batch
        // is still being appended.
        busy_ = true;
        lock.unlock();
        changed_.notify_all();
        try {
            // After a failure, later batches are drained but not appended, so waiting callers
            // still wake.
            if (!error_) Append(words_, batch);
        } catch (...) {
            lock.lock();
            error_ = std::current_exception();
            lock.unlock();
        }
        lock.lock();
        batch.used = 0;
        batch.lengths.clear();
        spare_.push_back(std::move(batch));
        busy_ = false;
        changed_.notify_all();
    }
}

void WordFeeder::Flush() {
    if (thread_.joinable()) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return queue_.empty() && !busy_; });
        if (error_) std::rethrow_exception(error_);
    }
    // The tail (or a whole small text) goes in on this thread: nothing runs beside it now.
    if (!batch_.lengths.empty()) Append(words_, batch_);
    batch_.used = 0;
    batch_.lengths.clear();
}

} // namespace telsom
