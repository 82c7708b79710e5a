#pragma once
// Work split over threads: each index is taken by the first worker free, so that a slow
// submission does not hold the others back. The caller keeps each index's result in a place of
// its own, which makes the outcome the same for any number of workers.

#include <cstddef>
#include <functional>

// Calls work(i) once for each i below count, on `jobs` threads at once (the calling thread
// alone for 1), and returns once all are done; the first exception a call threw is thrown on.
void parallelEach(std::size_t count, int jobs, const std::function<void(std::size_t)>& work);
