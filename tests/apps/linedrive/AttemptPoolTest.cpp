// Level attempts of the real game run side by side on threads of one
// process and in worker processes: each gives what it gives alone, whatever
// runs beside it and wherever it runs; a worker process that dies, or sends
// damaged records, costs only the attempt it was playing.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <future>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "apps/linedrive/AttemptPool.h"
#include "apps/linedrive/LineSampler.h"
#include "apps/linedrive/Replay.h"
#include "engine/core/Debug.h"

using linedrive::AttemptOutcome;
using linedrive::AttemptPool;
using linedrive::AttemptSpec;

// Plays the same specs in different ways and compares whole outcomes with ==, taking a one-worker
// pool as the baseline for threads and the thread results as the baseline for worker processes.
// Helpers between the tests build repeatable drawn lines, look through /proc/self/fd for pipes and
// leaks, and collect warnings. Worker processes are used only while the calling process has no
// other threads; otherwise the pool warns and plays on threads, so the process tests need a
// single-threaded caller.
TEST(AttemptPool, AttemptsOnTwoThreadsMatchTheSameAttemptsAlone) {
    AttemptSpec won;
    won.level = 0;
    AttemptSpec lost;
    lost.level = 1;
    lost.strategy = linedrive::Autoplay::Strategy::None;
    lost.seed = 7;

    const std::vector<AttemptOutcome> alone = AttemptPool(1).Run({won, lost});
    ASSERT_EQ(alone.size(), 2u);
    EXPECT_TRUE(alone[0].finished && alone[0].won) << alone[0].report;
    // Levels count from zero in a spec and from one in a report: level 0 is told as "level 1".
    EXPECT_EQ(alone[0].report.rfind("level 1: won after ", 0), 0u) << alone[0].report;
    EXPECT_TRUE(alone[1].finished && !alone[1].won) << alone[1].report;
    EXPECT_EQ(alone[1].report.rfind("level 2: lost after ", 0), 0u) << alone[1].report;

    // The same two at once, and each beside a copy of itself.
    EXPECT_EQ(AttemptPool(2).Run({won, lost}), alone);
    // Two copies of one level at the same time would disturb each other through any state the
    // threads shared.
    EXPECT_EQ(AttemptPool(2).Run({won, won}), (std::vector<AttemptOutcome>{alone[0], alone[0]}));
}

TEST(AttemptPool, WorkersTakingSeveralAttemptsInTurnCarryNothingFromOneToTheNext) {
    AttemptSpec hint;
    hint.level = 11;
    AttemptSpec random;  // its lines come from the seed, through the thread's random numbers
    random.level = 4;
    random.strategy = linedrive::Autoplay::Strategy::Random;
    random.seed = 3;
    AttemptSpec flat;
    flat.level = 7;
    flat.strategy = linedrive::Autoplay::Strategy::Flat;
    // With one worker, entries 3 and 4 repeat entries 0 and 1 after other levels and strategies
    // have been played, so leftover state or random numbers would change them.
    const std::vector<AttemptSpec> specs{random, hint, flat, random, hint};

    const std::vector<AttemptOutcome> alone = AttemptPool(1).Run(specs);
    ASSERT_EQ(alone.size(), specs.size());
    for (const AttemptOutcome& o : alone) EXPECT_TRUE(o.finished) << o.report;
    EXPECT_EQ(alone[3], alone[0]) << "the same spec later on the same worker";
    EXPECT_EQ(alone[4], alone[1]);
    EXPECT_EQ(AttemptPool(2).Run(specs), alone) << "two workers, each taking two or three in turn";
}

TEST(AttemptPool, AnAttemptThatCannotStartComesBackUnfinishedWithTheReason) {
    AttemptSpec broken;
    broken.assetsDir = "/nonexistent/linedrive-assets";
    const std::vector<AttemptOutcome> out = AttemptPool(2).Run({broken, broken});
    for (const AttemptOutcome& o : out) {
        EXPECT_FALSE(o.finished);
        EXPECT_FALSE(o.report.empty()) << "the error is the report";
    }
}

namespace {

using Workers = AttemptPool::Workers;

// A line of the careless finger on the balloon level, from a seed.
AttemptSpec SampledLine(uint64_t index) {
    AttemptSpec spec;
    spec.level = 3;
    spec.strategy = linedrive::Autoplay::Strategy::Given;
    spec.untilOutcome = true;
    spec.attemptLimit = 30.0f;
    auto rng = linedrive::LineSampler::Generator(9, index);
    const linedrive::LineSampler::Stroke stroke = linedrive::LineSampler::Random(rng);
    spec.makeLine = [stroke](const linedrive::LevelArea& area) {
        return linedrive::Replay::FromPolyline(linedrive::LineSampler::Polyline(stroke, area), 9.0f, 1.0f / 60);
    };
    return spec;
}

// The count includes the descriptor that the directory iterator itself holds open. That is the
// same in each call, so only the difference between two counts means something.
size_t OpenFiles() {
    const std::filesystem::directory_iterator fds("/proc/self/fd");
    return static_cast<size_t>(std::distance(begin(fds), end(fds)));
}

// In a worker process: the pipe it sends its records on (the one pipe open
// for writing beyond the standard streams).
int WorkerPipe() {
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        const int fd = std::stoi(entry.path().filename().string());
        // With an error code, a link that can't be read gives an empty path and is passed over
        // instead of throwing.
        std::error_code ec;
        if (fd > 2 && std::filesystem::read_symlink(entry.path(), ec).string().rfind("pipe:", 0) == 0 &&
            (fcntl(fd, F_GETFL) & O_ACCMODE) == O_WRONLY)
            return fd;
    }
    _exit(9);
}

// Sends `bytes` as if they were records, then stops.
void SendAndExit(const std::string& bytes) {
    const int fd = WorkerPipe();
    if (write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) _exit(9);
    _exit(0);
}

// Collects warnings, one per line, for as long as it is in scope, so it must be declared before
// the pool runs.
class Warnings final : public engine::LogSink {
public:
    Warnings() { engine::Debug::AddSink(this); }
    ~Warnings() override { engine::Debug::RemoveSink(this); }
    void Write(engine::LogLevel level, std::string_view text, const engine::Object*) override {
        if (level == engine::LogLevel::Warning) text_ += std::string(text) + "\n";
    }
    const std::string& text() const { return text_; }

private:
    std::string text_;
};

}  // namespace

TEST(AttemptPool, WorkerProcessesGiveTheOutcomesThreadsGiveInSpecOrder) {
    AttemptSpec hint;
    hint.level = 11;
    AttemptSpec random;
    random.level = 4;
    random.strategy = linedrive::Autoplay::Strategy::Random;
    random.seed = 3;
    // Five attempts of different lengths on three workers can finish in another order than they
    // are listed; the outcomes must still come back in this one.
    const std::vector<AttemptSpec> specs{SampledLine(0), hint, SampledLine(1), random, SampledLine(2)};

    std::vector<int> progress;
    // The pool warns when it falls back to threads. Without this check, the comparison below could
    // pass by comparing threads with threads.
    const Warnings warnings;
    const std::vector<AttemptOutcome> processes =
        AttemptPool(3, Workers::Processes).Run(specs, [&](int finished, int count) {
            EXPECT_EQ(count, 5);
            // This reaches the local vector only because the callback runs in the calling process;
            // a worker would change its own copy.
            progress.push_back(finished);
        });
    EXPECT_EQ(warnings.text(), "") << "one thread here: the attempts ran in processes";
    EXPECT_EQ(progress, (std::vector<int>{1, 2, 3, 4, 5})) << "reported one at a time, in the caller's process";
    ASSERT_EQ(processes.size(), specs.size());
    for (const AttemptOutcome& o : processes) EXPECT_TRUE(o.finished) << o.report << o.error;
    ASSERT_TRUE(processes[0].line.has_value()) << "the line as drawn comes back too";
    EXPECT_GE(processes[0].line->points.size(), 2u);
    EXPECT_EQ(processes, AttemptPool(3, Workers::Threads).Run(specs));
    // Again, now that this process has played (no attempt played here first).
    EXPECT_EQ(AttemptPool(2, Workers::Processes).Run(specs), processes);
}

TEST(AttemptPool, AWorkerProcessThatDiesOrSendsDamagedRecordsCostsOnlyItsAttempt) {
    struct Case {
        void (*die)();  // in the worker that plays the attempt, as it draws
        const char* told;
    };
    // In the two damaged streams the first four bytes are a payload length, low byte first. The
    // third case announces 8 and sends the 8 bytes of "garbage!", a whole frame that is no record.
    // The fourth announces 100 (0x64) but sends 5, so 4 + 5 = 9 bytes are left over. The explicit
    // length 4 keeps the zero bytes, at which a plain literal would end.
    for (const Case& c : {
             Case{[] { raise(SIGKILL); }, "was killed by signal"},
             Case{[] { _exit(0); }, "exited before it sent this attempt's outcome"},
             Case{[] { SendAndExit(std::string("\x08\0\0\0", 4) + "garbage!"); },
                  "sent a bad attempt record: not an attempt record"},
             Case{[] { SendAndExit(std::string("\x64\0\0\0", 4) + "short"); },
                  "stopped in the middle of a record (9 bytes)"},
         }) {
        AttemptSpec won;
        AttemptSpec dying = SampledLine(0);
        // Runs in the worker when the attempt asks for its line. The empty replay only satisfies
        // the return type, since each `die` ends the process first.
        dying.makeLine = [die = c.die](const linedrive::LevelArea&) -> linedrive::Replay {
            die();
            return {};
        };
        // The dying attempt comes second, with three still to play, so the pool must get through
        // the rest after losing a worker.
        const std::vector<AttemptSpec> specs{won, dying, won, won, won};
        // Taken before the pool exists, to compare with the count after it is gone.
        const size_t fds = OpenFiles();
        int reported = 0;
        const std::vector<AttemptOutcome> out =
            AttemptPool(2, Workers::Processes).Run(specs, [&](int finished, int) { reported = finished; });
        ASSERT_EQ(out.size(), specs.size());
        EXPECT_FALSE(out[1].finished);
        EXPECT_NE(out[1].error.find(c.told), std::string::npos) << out[1].error;
        EXPECT_EQ(out[1].error.rfind("worker ", 0), 0u) << "names the worker: " << out[1].error;
        EXPECT_EQ(out[1].report, out[1].error);
        for (size_t i : {0u, 2u, 3u, 4u}) EXPECT_TRUE(out[i].finished && out[i].won) << i << ": " << out[i].report;
        EXPECT_EQ(reported, 5) << "the lost attempt is reported done too";
        int status = 0;
        // With WNOHANG, 0 would mean a child still running and a positive result one that had
        // ended but was not yet collected. Only -1 with ECHILD means there are no children left.
        EXPECT_EQ(waitpid(-1, &status, WNOHANG), -1) << "every worker reaped";
        EXPECT_EQ(errno, ECHILD);
        EXPECT_EQ(OpenFiles(), fds) << "no pipe left open";
    }
}

TEST(AttemptPool, AProcessWithOtherThreadsPlaysOnThreadsAndSaysSo) {
    std::promise<void> release;
    // Blocks until `release` is set, which keeps a second thread alive for the whole of Run.
    std::thread other([gate = release.get_future()]() mutable { gate.wait(); });
    AttemptSpec won;
    const Warnings warnings;
    const std::vector<AttemptOutcome> out = AttemptPool(2, Workers::Processes).Run({won, won});
    // Must come before the join, which would otherwise wait forever.
    release.set_value();
    other.join();
    EXPECT_NE(warnings.text().find("attempts play on threads, not in worker processes"), std::string::npos)
        << warnings.text();
    for (const AttemptOutcome& o : out) EXPECT_TRUE(o.finished && o.won) << o.report;
}
