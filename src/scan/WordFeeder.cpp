/*
 * Moves batches of words from the scanning thread through queue_, where Run looks them up, to
 * done_, from which LogDone appends their ids to the list and returns the buffers to spare_. The
 * mutex guards these queues, the flags and error_, and is released during lookups and logging. One
 * condition variable serves all waits, so changes are announced with notify_all. Flush must come
 * after the last word, as it alone adds a batch that is not full.
 */
#include "scan/WordFeeder.h"

#include <algorithm>

namespace telsom {

WordFeeder::~WordFeeder() {
    if (!lookups_.Started()) return;
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    changed_.notify_all();
    lookups_.Join(); // Run keeps its failures in error_
}

void WordFeeder::Items(const Batch& batch, std::vector<std::string_view>& items) {
    items.clear();
    items.reserve(batch.lengths.size());
    std::size_t at = 0;
    for (const std::uint32_t length : batch.lengths) {
        items.emplace_back(batch.text.data() + at, length);
        at += length;
    }
}

void WordFeeder::Grow(std::size_t room) {
    const std::size_t need = batch_.used + room + StringPool::kReadAhead;
    batch_.text.resize(std::max({need, batch_.text.size() * 2, std::size_t{4096}}));
}

void WordFeeder::LogDone(std::unique_lock<std::mutex>& lock, bool whileIdle) {
    if (logging_) return; // the other thread is at it, in order
    // The flag, not the mutex, keeps the other thread out while the lock is released below, so
    // batches are logged one at a time in the order of done_.
    logging_ = true;
    while (!done_.empty() && !error_ && !(whileIdle && !queue_.empty())) {
        Batch batch = std::move(done_.front());
        done_.pop_front();
        lock.unlock();
        try {
            words_.AppendInterned(batch.ids.data(), batch.ids.size(), batch.distinct);
        } catch (...) {
            // No later batch may go in after the gap: the list keeps a prefix of the words.
            lock.lock();
            error_ = std::current_exception();
            done_.clear();
            logging_ = false;
            changed_.notify_all();
            throw;
        }
        batch.used = 0;
        batch.lengths.clear();
        lock.lock();
        spare_.push_back(std::move(batch));
    }
    logging_ = false;
    changed_.notify_all();
}

void WordFeeder::Hand() {
    if (!sideBySide_) {
        AddHere();
        return;
    }
    if (!lookups_.Started()) lookups_.Start([this] { Run(); });
    std::unique_lock lock(mutex_);
    for (;;) {
        LogDone(lock, false);
        if (queue_.size() < kMaxQueued || error_) break;
        // The wait also ends when a looked-up batch has nobody to log it, so that this thread logs
        // it instead of sleeping.
        changed_.wait(lock, [&] {
            return queue_.size() < kMaxQueued || error_ || (!done_.empty() && !logging_);
        });
    }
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
        // Set under the same lock as the pop, or Flush could see an empty queue and miss the batch
        // in hand.
        busy_ = true;
        const bool failed = error_ != nullptr;
        lock.unlock();
        changed_.notify_all();
        try {
            if (!failed) {
                Items(batch, items_);
                batch.ids.resize(items_.size());
                words_.InternAll(items_.data(), items_.size(), batch.ids.data());
                // Taken right after this batch's own lookups, since later batches may have grown
                // the pool by the time this one is logged.
                batch.distinct = words_.Pool().Size();
            }
        } catch (...) {
            lock.lock();
            error_ = std::current_exception();
            lock.unlock();
        }
        lock.lock();
        if (!error_) {
            done_.push_back(std::move(batch));
            // Nothing to look up: the scanning thread is behind, so this one logs until
            // the next batch comes.
            try {
                LogDone(lock, true);
            } catch (...) {
                // error_ is set: Flush rethrows it.
            }
        }
        busy_ = false;
        changed_.notify_all();
    }
}

void WordFeeder::AddHere() {
    if (!batch_.lengths.empty()) {
        Items(batch_, items_);
        words_.AddAll(items_.data(), items_.size());
    }
    batch_.used = 0;
    batch_.lengths.clear();
}

void WordFeeder::Flush() {
    if (lookups_.Started()) {
        std::unique_lock lock(mutex_);
        // Once this holds, the second thread has no batch in hand and no new one can come, so this
        // thread may use items_ and the list in AddHere.
        changed_.wait(lock, [&] { return queue_.empty() && !busy_ && !logging_; });
        if (error_) std::rethrow_exception(error_);
        LogDone(lock, false);
    }
    // The tail (or a whole small text) goes in on this thread: nothing runs beside it now.
    AddHere();
}

} // namespace telsom
