#pragma once

#include <cstdlib>
#include <optional>
#include <string>

namespace telsom::test {

// Sets how many cores the work side by side may use (TELSOM_THREADS) for the life of
// the object, and restores the setting after.
class ScopedThreads final {
  public:
    explicit ScopedThreads(unsigned threads) {
        if (const char* was = std::getenv("TELSOM_THREADS")) was_ = was;
        setenv("TELSOM_THREADS", std::to_string(threads).c_str(), 1);
    }
    ~ScopedThreads() {
        if (was_)
            setenv("TELSOM_THREADS", was_->c_str(), 1);
        else
            unsetenv("TELSOM_THREADS");
    }
    ScopedThreads(const ScopedThreads&) = delete;
    ScopedThreads& operator=(const ScopedThreads&) = delete;

  private:
    std::optional<std::string> was_;
};

} // namespace telsom::test
