#pragma once

#include "../../platform/WordList.h"

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace telsom {

// Appends the words a scan finishes to the word list, in order, on a second thread:
// looking each word up among the distinct texts costs about as much as finding it
// in the text, so the two halves run side by side. Words travel in batches; a text
// too small to fill one batch never starts the thread.
class WordFeeder final {
public:
    explicit WordFeeder(WordList& words) : words_(words) {}
    ~WordFeeder();
    WordFeeder(const WordFeeder&) = delete;
    WordFeeder& operator=(const WordFeeder&) = delete;

    // word: Latin-1, one byte a unit.
    void Add(std::string_view word) {
        batch_.text.append(word);
        batch_.lengths.push_back(static_cast<std::uint32_t>(word.size()));
        if (batch_.lengths.size() >= kBatchWords) Hand();
    }
    // Returns when every word added so far is in the list; rethrows a failure of the
    // second thread (out of memory, say).
    void Flush();

private:
    // 16 Ki words: about 100 KB a batch, so the hand-over costs nothing per word.
    static constexpr std::size_t kBatchWords = 16 * 1024;
    // Batches waiting at most: bounds the memory when the list side falls behind.
    static constexpr std::size_t kMaxQueued = 4;

    struct Batch {
        std::string text; // the words one after another, then padding
        std::vector<std::uint32_t> lengths;
    };
    // Ends the batch's text in the padding the list's lookups read into.
    static void Pad(Batch& batch);
    void Hand();
    void Run();
    static void Append(WordList& words, const Batch& batch);

    WordList& words_;
    Batch batch_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Batch> queue_;
    bool busy_ = false;
    bool stop_ = false;
    std::exception_ptr error_;
    std::thread thread_;
};

} // namespace telsom
