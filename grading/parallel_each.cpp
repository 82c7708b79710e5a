/*
 * Shares indexes out through one atomic counter and carries the first stored exception back to the
 * caller.
 */
#include "parallel_each.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

void parallelEach(std::size_t count, int jobs, const std::function<void(std::size_t)>& work) {
    std::atomic<std::size_t> next = 0;
    std::mutex failing;
    std::exception_ptr failure;
    auto worker = [&] {
        for (std::size_t i; (i = next++) < count;) {
            try {
                work(i);
            } catch (...) {
                std::lock_guard lock(failing);
                if (!failure) failure = std::current_exception();
                next = count;  // the others stop at their next index
            }
        }
    };
    // Clamped before the cast, as a negative count would turn into a huge unsigned one: 3 items
    // with 8 jobs start 3 threads, and -1 jobs works as 1.
    std::size_t threads = std::min(count, static_cast<std::size_t>(std::max(jobs, 1)));
    if (threads <= 1) {
        worker();
    } else {
        std::vector<std::jthread> pool;
        for (std::size_t t = 0; t < threads; ++t) pool.emplace_back(worker);
    }  // the jthreads join here
    // Needs no lock, since the workers have finished by now.
    if (failure) std::rethrow_exception(failure);
}
