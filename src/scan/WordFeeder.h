#pragma once

#include "platform/system/Workers.h"
#include "words/WordList.h"

#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <deque>
#include <exception>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace telsom {

// Appends the words a scan finishes to the word list, in order. Looking each word up
// among the distinct texts costs more than finding it in the text, so the lookups run
// on a second thread. Logging the ids they give goes to whichever thread has time:
// the scanning one when it hands a batch over, the other when it runs out of batches
// to look up. Words travel in batches; a text too small to fill one batch never
// starts the thread, and on one core each batch is looked up as it is handed over.
class WordFeeder final {
  public:
    // words: with Sorted off. threads: 1 keeps every lookup on the scanning thread.
    explicit WordFeeder(WordList& words, unsigned threads = Workers::Available())
        : words_(words), sideBySide_(threads > 1) {}
    ~WordFeeder();
    WordFeeder(const WordFeeder&) = delete;
    WordFeeder& operator=(const WordFeeder&) = delete;

    // word: Latin-1, one byte a unit.
    [[gnu::always_inline]] void Add(std::string_view word) { Put<false>(word); }
    // The same for a word of at most kPadded bytes that readable memory follows up to
    // kPadded bytes from its start: it is copied as one block of that size, where a
    // copy by length branches on lengths that change from word to word.
    static constexpr std::size_t kPadded = 16;
    [[gnu::always_inline]] void AddPadded(std::string_view word) { Put<true>(word); }
    // Returns when every word added so far is in the list; rethrows a failure of the
    // second thread (out of memory, say).
    void Flush();

  private:
    // 16 Ki words: about 100 KB a batch, so the hand-over costs nothing per word.
    static constexpr std::size_t kBatchWords = 16 * 1024;
    // Batches waiting at most: bounds the memory when the list side falls behind.
    static constexpr std::size_t kMaxQueued = 4;

    struct Batch {
        // The words one after another in text[0, used); at least kReadAhead bytes of
        // it follow, which the list's lookups read into.
        std::string text;
        std::size_t used = 0;
        std::vector<std::uint32_t> lengths;
        std::vector<StringPool::Id> ids; // filled by the lookups
        std::size_t distinct = 0;        // the list's distinct texts after them
    };
    // A word is a few bytes: copied in place without a library call.
    static void CopyShort(char* to, const char* from, std::size_t n) {
        if (n >= 8 && n <= 16) {
            std::memcpy(to, from, 8);
            std::memcpy(to + n - 8, from + n - 8, 8);
        } else if (n >= 4 && n < 8) {
            std::memcpy(to, from, 4);
            std::memcpy(to + n - 4, from + n - 4, 4);
        } else if (n < 4) {
            for (std::size_t i = 0; i < n; ++i)
                to[i] = from[i];
        } else {
            std::memcpy(to, from, n);
        }
    }
    template <bool kIsPadded> [[gnu::always_inline]] void Put(std::string_view word) {
        static_assert(kPadded <= StringPool::kReadAhead); // the batch's padding takes the rest
        const std::size_t n = word.size();
        if (batch_.used + n + StringPool::kReadAhead > batch_.text.size()) Grow(n);
        if constexpr (kIsPadded)
            std::memcpy(batch_.text.data() + batch_.used, word.data(), kPadded);
        else
            CopyShort(batch_.text.data() + batch_.used, word.data(), n);
        batch_.used += n;
        batch_.lengths.push_back(static_cast<std::uint32_t>(n));
        if (batch_.lengths.size() >= kBatchWords) Hand();
    }
    void Grow(std::size_t room);
    void Hand();
    // Looks up and logs the batch being filled, on this thread, and empties it.
    void AddHere();
    void Run();
    // Logs the batches whose lookups are done, in order, unless the other thread is
    // doing so; whileIdle: only until a batch waits to be looked up. Call with the
    // lock held; it is held again on return and on a throw.
    void LogDone(std::unique_lock<std::mutex>& lock, bool whileIdle);
    static void Items(const Batch& batch, std::vector<std::string_view>& items);

    WordList& words_;
    const bool sideBySide_;
    Batch batch_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Batch> queue_;             // to look up
    std::deque<Batch> done_;              // looked up, to log
    std::vector<Batch> spare_;            // logged batches, kept for reuse: no fresh memory a batch
    std::vector<std::string_view> items_; // of whichever thread looks up
    bool logging_ = false;
    bool busy_ = false;
    bool stop_ = false;
    std::exception_ptr error_;
    Worker lookups_; // runs Run
};

} // namespace telsom
