#pragma once
// Runs level attempts side by side, one simulation per worker thread, for
// the solver and the level rating. Each attempt is a LevelAttempt on the
// worker that takes it: its own runtime, store and data folder, with the
// worker's log kept quiet. Workers take the next spec in turn; outcomes come
// back in the order of the specs, so a run's result never depends on how the
// attempts fell onto the workers.
//
// The pool registers the app's types (RegisterAppTypes) before its workers
// start; the registry is then only read. Nothing else is shared between
// workers.
//
// This is the one runner of simulations side by side (`rate`, `solve`, the
// benchmarks). Forked worker processes were tried too: 48 rated lines of
// the dip full of TNT (level 25) on 4 cores took 5.7 s in processes and
// 2.7 s on threads, with the same figure, as threads start no process and
// pipe nothing back, and no lock of the engine is shared between attempts
// but the font's, which headless attempts barely take. Box2D itself shares
// one thing between threads: the statistics it keeps of its distance and
// time-of-impact queries, written by every query (and sharing a cache line
// with a flag its contact solver reads). A level that asks thousands of
// those a step (as level 8 did while its hint line lay wedged under the
// ledges) spends about half as much CPU again in Box2D on 8 workers as
// alone; see BM_Box2DTimeOfImpactThreads.

#include <functional>
#include <vector>

#include "apps/linedrive/LevelAttempt.h"

namespace linedrive {

class AttemptPool {
public:
    // workers <= 0: one per core available to the process.
    explicit AttemptPool(int workers = 0);

    int workers() const { return workers_; }
    // An attempt whose files cannot be read comes back not finished, with the
    // error as its report. `done(finished, count)` is called after each
    // attempt, one call at a time, from the worker that played it.
    std::vector<AttemptOutcome> Run(const std::vector<AttemptSpec>& specs,
                                    const std::function<void(int, int)>& done = {}) const;

    // Cores this process may run on (its CPU affinity), at least 1.
    static int CoresAvailable();

private:
    int workers_;
};

}  // namespace linedrive
