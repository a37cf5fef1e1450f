#include "apps/linedrive/AttemptPool.h"

#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <mutex>
#include <new>
#include <string>
#include <system_error>
#include <thread>

#include "apps/linedrive/AppTypes.h"
#include "apps/linedrive/AttemptRecord.h"
#include "apps/linedrive/SharedAssets.h"
#include "engine/core/Debug.h"

namespace linedrive {

namespace {

// This process has played an attempt: the assets it decoded are shared.
std::atomic<bool> warmed{false};

AttemptOutcome Play(const AttemptSpec& spec) {
    AttemptOutcome outcome;
    try {
        outcome = LevelAttempt(spec).Run();
        warmed = true;
    } catch (const std::exception& e) {
        outcome.report = outcome.error = e.what();
    }
    return outcome;
}

// Why this process may not fork workers now; empty when it may. A fork
// copies only the thread that calls it: the locks another thread held would
// stay held in the child.
//
// A thread that has just been joined may still be listed for a moment: join
// returns when the thread lets go of its stack, and the kernel takes it off
// the process's list a little later (longer on a busy machine). So a count
// above one is asked again for a while before it counts as a refusal.
std::string ForkRefusal() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
    for (;;) {
        std::error_code ec;
        size_t threads = 0;
        for (std::filesystem::directory_iterator it("/proc/self/task", ec), end; !ec && it != end; it.increment(ec))
            ++threads;
        if (ec) return "the threads of this process cannot be counted";
        if (threads == 1) return {};
        if (std::chrono::steady_clock::now() >= deadline)
            return "this process has " + std::to_string(threads) + " threads, and a fork copies only one";
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void LogOnThreads(const std::string& why) {
    engine::Debug::LogWarning("attempts play on threads, not in worker processes: " + why);
}

// What the workers share: the next spec to take, and who took each spec
// (worker number from 1; 0: not taken), in memory mapped into all of them.
class SharedCounter {
public:
    explicit SharedCounter(size_t specs) : bytes_(sizeof(std::atomic<size_t>) + specs * sizeof(std::atomic<int>)) {
        memory_ = mmap(nullptr, bytes_, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
        if (memory_ == MAP_FAILED) throw std::system_error(errno, std::generic_category(), "shared worker memory");
        next_ = new (memory_) std::atomic<size_t>(0);
        owners_ = reinterpret_cast<std::atomic<int>*>(static_cast<char*>(memory_) + sizeof(std::atomic<size_t>));
        for (size_t i = 0; i < specs; ++i) new (owners_ + i) std::atomic<int>(0);
    }
    ~SharedCounter() { munmap(memory_, bytes_); }
    SharedCounter(const SharedCounter&) = delete;
    SharedCounter& operator=(const SharedCounter&) = delete;

    std::atomic<size_t>& next() { return *next_; }
    std::atomic<int>& owner(size_t spec) { return owners_[spec]; }

private:
    size_t bytes_;
    void* memory_;
    std::atomic<size_t>* next_;
    std::atomic<int>* owners_;
};

bool WriteAll(int fd, const std::string& bytes) {
    for (size_t at = 0; at < bytes.size();) {
        const ssize_t n = write(fd, bytes.data() + at, bytes.size() - at);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        at += static_cast<size_t>(n);
    }
    return true;
}

// A worker process: takes specs until none are left, sends each outcome.
[[noreturn]] void WorkerMain(int worker, int fd, const std::vector<AttemptSpec>& specs, SharedCounter& shared) {
    int status = 0;
    // On a thread of its own, as on a pool thread: the state the caller's
    // thread had stays out of the attempts.
    std::thread([&] {
        engine::Debug::SetStderrEnabled(false);
        for (size_t i = shared.next()++; i < specs.size(); i = shared.next()++) {
            shared.owner(i) = worker;
            AttemptRecord record;
            record.index = i;
            record.outcome = Play(specs[i]);
            if (!WriteAll(fd, record.Encode())) {
                status = 3;
                return;
            }
        }
    }).join();
    _exit(status);  // nothing of the parent's (its atexit work, its buffers) runs twice
}

struct Worker {
    pid_t pid = -1;
    int fd = -1;
    std::string stream;  // bytes read and not yet a whole frame
    std::string error;   // why its records stopped, when they did
    int status = 0;
    bool reaped = false;
};

std::string Fate(const Worker& w) {
    if (!w.error.empty()) return w.error;
    if (WIFSIGNALED(w.status)) return std::string("was killed by signal ") + strsignal(WTERMSIG(w.status));
    if (WIFEXITED(w.status) && WEXITSTATUS(w.status) != 0)
        return "exited with status " + std::to_string(WEXITSTATUS(w.status));
    return "exited";
}

// Closes the pipes and reaps the workers, however the run ends.
class WorkerSet {
public:
    ~WorkerSet() {
        for (Worker& w : list) {
            if (w.fd >= 0) close(w.fd);
            if (!w.reaped) {
                kill(w.pid, SIGKILL);
                Reap(w);
            }
        }
    }
    static void Reap(Worker& w) {
        while (waitpid(w.pid, &w.status, 0) < 0 && errno == EINTR) {}
        w.reaped = true;
    }
    void Close(Worker& w) {
        close(w.fd);
        w.fd = -1;
    }
    std::vector<Worker> list;
};

}  // namespace

AttemptPool::AttemptPool(int workers, Workers kind) : workers_(workers > 0 ? workers : CoresAvailable()), kind_(kind) {}

int AttemptPool::CoresAvailable() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof(set), &set) == 0) return std::max(1, CPU_COUNT(&set));
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

std::vector<AttemptOutcome> AttemptPool::Run(const std::vector<AttemptSpec>& specs,
                                             const std::function<void(int, int)>& done) const {
    RegisterAppTypes();  // before any worker: from here on the registry is only read
    ShareDecodedAssets();
    if (kind_ == Workers::Processes && workers_ > 1 && specs.size() > 1) {
        const std::string refusal = ForkRefusal();
        if (refusal.empty()) return RunProcesses(specs, done);
        LogOnThreads(refusal);
    }
    return RunThreads(specs, done);
}

std::vector<AttemptOutcome> AttemptPool::RunThreads(const std::vector<AttemptSpec>& specs,
                                                    const std::function<void(int, int)>& done) const {
    std::vector<AttemptOutcome> outcomes(specs.size());
    std::atomic<size_t> next{0};
    std::mutex reporting;
    int finished = 0;
    auto work = [&] {
        // The log of a worker is its own; attempts report through outcomes.
        engine::Debug::SetStderrEnabled(false);
        for (size_t i = next++; i < specs.size(); i = next++) {
            outcomes[i] = Play(specs[i]);
            if (done) {
                const std::lock_guard lock(reporting);
                done(++finished, static_cast<int>(specs.size()));
            }
        }
    };
    const int threads = std::min<int>(workers_, static_cast<int>(specs.size()));
    if (threads <= 1) {
        std::thread(work).join();  // on a thread of its own all the same: the caller's state stays untouched
        return outcomes;
    }
    std::vector<std::jthread> pool;
    for (int i = 0; i < threads; ++i) pool.emplace_back(work);
    pool.clear();  // joins
    return outcomes;
}

std::vector<AttemptOutcome> AttemptPool::RunProcesses(const std::vector<AttemptSpec>& specs,
                                                      const std::function<void(int, int)>& done) const {
    const int count = static_cast<int>(specs.size());
    std::vector<AttemptOutcome> outcomes(specs.size());
    std::vector<bool> received(specs.size(), false);
    int finished = 0;
    const auto receive = [&](size_t i, AttemptOutcome outcome) {
        outcomes[i] = std::move(outcome);
        received[i] = true;
        if (done) done(++finished, count);
    };
    SharedCounter shared(specs.size());
    if (!warmed) {
        // The first attempt decodes the assets; played here, its decodes
        // are every worker's. (On a thread, which has ended before the fork.)
        AttemptOutcome first;
        std::thread([&] {
            engine::Debug::SetStderrEnabled(false);
            first = Play(specs[0]);
        }).join();
        shared.next() = 1;
        receive(0, std::move(first));
    }
    const auto restOnThreads = [&](const std::string& why) {
        LogOnThreads(why);
        const size_t from = shared.next();
        std::vector<AttemptSpec> rest(specs.begin() + static_cast<long>(from), specs.end());
        const std::vector<AttemptOutcome> played = RunThreads(rest, {});
        for (size_t i = 0; i < played.size(); ++i) receive(from + i, played[i]);
        return outcomes;
    };
    // (The warm-up attempt may have left a thread behind.)
    if (const std::string refusal = ForkRefusal(); !refusal.empty()) return restOnThreads(refusal);
    std::fflush(nullptr);  // what the parent buffered is written once, not once per worker

    WorkerSet workers;
    const int processes = std::min<int>(workers_, count - static_cast<int>(shared.next()));
    std::string startFailure;
    for (int n = 1; n <= processes; ++n) {
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0) {
            startFailure = std::string("cannot make a pipe: ") + std::strerror(errno);
            break;
        }
        const pid_t pid = fork();
        if (pid == 0) {
            close(fds[0]);
            for (const Worker& w : workers.list) close(w.fd);
            WorkerMain(n, fds[1], specs, shared);
        }
        close(fds[1]);
        if (pid < 0) {
            startFailure = std::string("cannot fork: ") + std::strerror(errno);
            close(fds[0]);
            break;
        }
        Worker& worker = workers.list.emplace_back();
        worker.pid = pid;
        worker.fd = fds[0];
    }
    if (workers.list.empty()) return restOnThreads(startFailure);
    if (!startFailure.empty())
        engine::Debug::LogWarning("attempts play on " + std::to_string(workers.list.size()) + " of " +
                                  std::to_string(processes) + " worker processes: " + startFailure);

    const auto name = [&](size_t w) {
        return "worker " + std::to_string(w + 1) + " (process " + std::to_string(workers.list[w].pid) + ")";
    };
    std::vector<pollfd> polled;
    std::vector<size_t> polledWorker;
    char buffer[1 << 16];
    for (;;) {
        polled.clear();
        polledWorker.clear();
        for (size_t w = 0; w < workers.list.size(); ++w)
            if (workers.list[w].fd >= 0) {
                polled.push_back({workers.list[w].fd, POLLIN, 0});
                polledWorker.push_back(w);
            }
        if (polled.empty()) break;
        if (poll(polled.data(), polled.size(), -1) < 0) {
            if (errno == EINTR) continue;
            const std::string error = std::string("cannot wait for the workers: ") + std::strerror(errno);
            for (Worker& w : workers.list) {
                w.error = error;
                workers.Close(w);
            }
            break;
        }
        for (size_t p = 0; p < polled.size(); ++p) {
            if (!polled[p].revents) continue;
            Worker& w = workers.list[polledWorker[p]];
            const ssize_t n = read(w.fd, buffer, sizeof(buffer));
            if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
            if (n <= 0) {
                if (n < 0) w.error = std::string("cannot be read: ") + std::strerror(errno);
                else if (!w.stream.empty())
                    w.error = "stopped in the middle of a record (" + std::to_string(w.stream.size()) + " bytes)";
                workers.Close(w);
                continue;
            }
            w.stream.append(buffer, static_cast<size_t>(n));
            try {
                while (auto payload = AttemptRecord::TakeFrame(w.stream)) {
                    AttemptRecord record = AttemptRecord::Decode(*payload);
                    if (record.index >= specs.size() || received[record.index])
                        throw std::runtime_error("bad attempt record: an outcome for attempt " +
                                                 std::to_string(record.index + 1) + " it was not playing");
                    receive(record.index, std::move(record.outcome));
                }
            } catch (const std::runtime_error& e) {
                // What it sends cannot be trusted any more: it plays no more.
                w.error = std::string("sent a ") + e.what();
                kill(w.pid, SIGKILL);
                workers.Close(w);
            }
        }
    }
    for (Worker& w : workers.list) WorkerSet::Reap(w);

    for (size_t i = 0; i < specs.size(); ++i) {
        if (received[i]) continue;
        const int owner = shared.owner(i);
        AttemptOutcome& o = outcomes[i];
        o.error = owner > 0
                      ? name(owner - 1) + " " + Fate(workers.list[owner - 1]) + " before it sent this attempt's outcome"
                      : "not played: every worker stopped before it";
        o.report = o.error;
        if (done) done(++finished, count);
    }
    return outcomes;
}

}  // namespace linedrive
