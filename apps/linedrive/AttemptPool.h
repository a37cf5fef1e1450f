#pragma once
// Runs level attempts side by side for the solver and the level rating,
// each a LevelAttempt of its own (its own runtime, store and data folder,
// the worker's log kept quiet), on worker threads of this process or in
// forked worker processes. Workers take the next spec in turn (from a
// counter the processes share), so long and short attempts balance;
// outcomes come back in the order of the specs, so a run's result never
// depends on how the attempts fell onto the workers, nor on the kind of
// workers.
//
// Threads share one thing that costs: Box2D keeps process-wide statistics
// of its distance and time-of-impact queries, written by every query on a
// cache line with a flag its contact solver reads. A level that asks
// thousands of those a step (as level 8 did while its hint line lay wedged under the ledges) spends
// about half as much CPU again in Box2D on 8 threads as alone (see
// BM_Box2DTimeOfImpactThreads). Processes share no such line: the parent
// registers the types, shares the decoded assets and plays the first spec
// itself (unless this process has played an attempt already), then forks
// one worker per core, which finds every sprite and sound decoded, in
// memory shared copy-on-write. Each worker sends (index, outcome) records
// back on a pipe of its own (AttemptRecord); the parent reads them, calls
// `done` and reaps every worker. On a quiet machine (BM_ParallelAttempts,
// every level decoded before the timed runs) worker processes played the
// benchmark's levels 6.0 to 8.2 times as fast as one worker on 8 cores,
// threads 6.1 to 8.4 times; on 4 cores processes 2.4 to 3.6, threads 2.5
// to 3.2; on 2 cores both 1.8 to 2.0. The cores of this machine vary in
// speed over a run, so a figure can come out above the number of workers.
// Processes forked fresh, each decoding the assets again, were slower than
// threads: the warm-up attempt is what makes them pay.
//
// Forking needs a parent with one thread, as a fork copies only the thread
// that calls it (another thread's locks would stay held in the child). A
// pool asked for processes in a process with more threads plays on threads
// instead, and logs a warning saying so; so does one whose fork fails, and
// one that could start only some of its workers names how many it has.
// One worker, or one spec, always plays on a thread.
//
// A spec's `makeLine` works in a worker process as on a thread: the child
// has a copy of everything the parent had. A worker that dies (a signal, an
// exit before it sent its records) or sends a record that cannot be decoded
// leaves the attempts it had taken not finished, with what happened to the
// worker as their report and error; the others play on. (The warm-up spec
// plays in the caller's process, and whatever it does, it does there.)

#include <functional>
#include <vector>

#include "apps/linedrive/LevelAttempt.h"

namespace linedrive {

class AttemptPool {
public:
    enum class Workers { Threads, Processes };

    // workers <= 0: one per core available to the process.
    explicit AttemptPool(int workers = 0, Workers kind = Workers::Threads);

    int workers() const { return workers_; }
    Workers kind() const { return kind_; }
    // An attempt whose files cannot be read comes back not finished, with the
    // error as its report. `done(finished, count)` is called after each
    // attempt, one call at a time: from the worker thread that played it, or
    // in the calling thread when workers are processes.
    std::vector<AttemptOutcome> Run(const std::vector<AttemptSpec>& specs,
                                    const std::function<void(int, int)>& done = {}) const;

    // Cores this process may run on (its CPU affinity), at least 1.
    static int CoresAvailable();

private:
    std::vector<AttemptOutcome> RunThreads(const std::vector<AttemptSpec>& specs,
                                           const std::function<void(int, int)>& done) const;
    std::vector<AttemptOutcome> RunProcesses(const std::vector<AttemptSpec>& specs,
                                             const std::function<void(int, int)>& done) const;

    int workers_;
    Workers kind_;
};

}  // namespace linedrive
