#pragma once
// Runs independent jobs side by side, one per worker, each in a child
// process of its own: the game's singletons and its runtime are per process,
// so a fork gives every attempt a clean game with nothing shared. A job gets
// its index and returns a short text (its result), sent back over a pipe.
// Results come back by index, so what a caller makes of them does not
// depend on how many workers ran them or in which order they finished.
//
// This is the one seam for running simulations in parallel: once runtimes
// can live side by side in one process, the children become threads.

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace linedrive {

class WorkerPool {
public:
    // workers <= 0: one per core this process may run on (its CPU affinity).
    explicit WorkerPool(int workers = 0);

    int workers() const { return workers_; }

    // Runs job(i) for every i in [0, count), at most workers() at once, and
    // calls done(finished, count) after each. A job that crashed or
    // returned nothing gives nullopt. Flushes stdout and stderr before the
    // first fork, so no buffered text is written twice.
    std::vector<std::optional<std::string>> Run(int count, const std::function<std::string(int)>& job,
                                                 const std::function<void(int, int)>& done = {}) const;

private:
    int workers_;
};

}  // namespace linedrive
