#pragma once

#include <exception>
#include <thread>
#include <utility>

namespace telsom {

// Runs `here` on this thread and `there` on a thread of its own, and returns when
// both are done; a failure of either is rethrown (this thread's first).
template <typename Here, typename There> void RunSideBySide(Here&& here, There&& there) {
    std::exception_ptr failure;
    std::thread other([&] {
        try {
            std::forward<There>(there)();
        } catch (...) {
            failure = std::current_exception();
        }
    });
    try {
        std::forward<Here>(here)();
    } catch (...) {
        other.join();
        throw;
    }
    other.join();
    if (failure) std::rethrow_exception(failure);
}

} // namespace telsom
