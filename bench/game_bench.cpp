// The game as a whole, headless: the twelve levels played through the
// screens on one thread (x_realtime: game time over wall time), one level
// attempt with the share of its frames spent outside the Box2D step, and
// level attempts on one worker, then on one worker process and one worker
// thread per core; and the
// attempts of the level tools (rate, solve) one after another on one worker.

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "apps/linedrive/AppOptions.h"
#include "apps/linedrive/AppSession.h"
#include "apps/linedrive/AttemptPool.h"
#include "apps/linedrive/Autoplay.h"
#include "apps/linedrive/LevelAttempt.h"
#include "apps/linedrive/LineSampler.h"
#include "apps/linedrive/Replay.h"
#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/physics2d/Physics2DWorld.h"
#include "engine/render/Screen.h"
#include "src/game/GameManager.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

double CpuSeconds(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}
double ThreadCpuSeconds() { return CpuSeconds(CLOCK_THREAD_CPUTIME_ID); }
// This process's CPU time and that of the worker processes it has reaped.
double ProcessCpuSeconds() {
    rusage children{};
    getrusage(RUSAGE_CHILDREN, &children);
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec * 1e-6; };
    return CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) + seconds(children.ru_utime) + seconds(children.ru_stime);
}

// Times a thread of this process (ended ones included) or of a reaped
// worker process gave up its core to wait for something.
long VoluntarySwitches() {
    rusage self{}, children{};
    getrusage(RUSAGE_SELF, &self);
    getrusage(RUSAGE_CHILDREN, &children);
    return self.ru_nvcsw + children.ru_nvcsw;
}

void BM_AutoplayLevels(benchmark::State& state) {
    engine::Debug::SetStderrEnabled(false);
    double gameSeconds = 0, wallSeconds = 0, cpuSeconds = 0;
    int won = 0;
    for (auto _ : state) {
        const std::filesystem::path dir = std::filesystem::temp_directory_path() / "linedrive-bench-autoplay";
        std::filesystem::remove_all(dir);
        linedrive::AppOptions app;
        app.headless = true;
        app.autoplay = true;
        app.dataDir = dir.string();
        app.autoplayLevels = static_cast<int>(state.range(0));  // 0: the whole catalogue
        const auto start = Clock::now();
        const double cpuStart = ThreadCpuSeconds();
        engine::Screen::SetSize(app.width, app.height);
        {
            linedrive::AppSession session(app);
            std::ostringstream report;
            linedrive::Autoplay autoplay(session.runtime(), linedrive::Autoplay::Options::From(app), report);
            for (;;) {
                autoplay.BeforeFrame();
                if (autoplay.Finished()) break;
                session.runtime().Step(app.dt);
            }
            gameSeconds += session.runtime().timeState.unscaledTime;
            won += autoplay.attemptsWon();
        }
        wallSeconds += Seconds(Clock::now() - start);
        cpuSeconds += ThreadCpuSeconds() - cpuStart;
        std::filesystem::remove_all(dir);
    }
    state.counters["x_realtime"] = gameSeconds / wallSeconds;
    // The same over the thread's CPU time: what one free core would give on a busy machine.
    state.counters["x_realtime_cpu"] = gameSeconds / cpuSeconds;
    state.counters["levels_won"] = static_cast<double>(won) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_AutoplayLevels)
    ->Arg(12)
    ->Arg(0)
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

// From the tap on play to the win, for each level of the catalogue: the
// hint line drawn at finger speed, then the drive. Box2D measures its own
// step (b2Profile); the frames are timed around Runtime::Step.
void BM_LevelAttemptDrive(benchmark::State& state) {
    engine::Debug::SetStderrEnabled(false);
    double frameSeconds = 0, physicsSeconds = 0;
    long frames = 0;
    bool allWon = true;
    for (auto _ : state) {
        for (int level = 0; level < 12; ++level) {
            state.PauseTiming();
            linedrive::AttemptSpec spec;
            spec.level = level;
            linedrive::LevelAttempt attempt(spec);
            while (!(GameManager::instance && GameManager::instance->isInGame) && attempt.Step()) {}
            engine::Runtime& rt = attempt.runtime();
            engine::Physics2DWorld& world = rt.GetSubsystem<engine::Physics2DWorld>();
            state.ResumeTiming();
            while (!attempt.Decided()) {
                const double fixedBefore = rt.timeState.fixedTime;
                const auto start = Clock::now();
                if (!attempt.Step()) break;
                frameSeconds += Seconds(Clock::now() - start);
                ++frames;
                if (rt.timeState.fixedTime > fixedBefore) physicsSeconds += world.box2d().GetProfile().step / 1000.0;
            }
            state.PauseTiming();
            allWon = allWon && GameManager::instance && GameManager::instance->LevelWon;
            state.ResumeTiming();
        }
    }
    if (!allWon) state.SkipWithError("a hint line did not win its level");
    state.counters["outside_physics"] = frameSeconds > 0 ? 1.0 - physicsSeconds / frameSeconds : 0.0;
    // The same two parts in microseconds a frame: the ratio alone cannot
    // tell a cheaper frame from a busier Box2D.
    const double perFrame = frames > 0 ? 1e6 / static_cast<double>(frames) : 0.0;
    state.counters["outside_us"] = (frameSeconds - physicsSeconds) * perFrame;
    state.counters["physics_us"] = physicsSeconds * perFrame;
}
BENCHMARK(BM_LevelAttemptDrive)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

// Pure arithmetic, the same amount on every thread: what the machine gives
// threads that share nothing. The count is hidden from the optimiser, so
// that no two spins fold into one.
double Spin() {
    long rounds = 200'000'000;  // about 0.25 s
    benchmark::DoNotOptimize(rounds);
    double x = 0;
    for (long i = 0; i < rounds; ++i) x += static_cast<double>(i) * 1e-9;
    return x;
}

// The machine's ceiling for `workers` threads: the same spin `workers` times
// on one thread, then once on each of `workers` threads at once.
double SpinSpeedup(int workers) {
    std::vector<double> sinks(static_cast<size_t>(workers));
    auto start = Clock::now();
    for (double& sink : sinks) sink = Spin();
    const double alone = Seconds(Clock::now() - start);
    start = Clock::now();
    {
        std::vector<std::jthread> threads;
        for (double& sink : sinks) threads.emplace_back([&sink] { sink = Spin(); });
    }
    const double together = Seconds(Clock::now() - start);
    benchmark::DoNotOptimize(sinks.data());
    return alone / together;
}

// The same attempts on one worker, then on one worker process per core (as
// the level tools play them) and on one worker thread per core; the
// outcomes must agree. Each worker's share is one pass over the first twelve
// levels (their lengths differ tenfold: a share of two attempts would leave
// the run waiting on the longest one), listed level by level so that the
// long ones start side by side. A warm-up attempt first: the first attempt
// of a process decodes the assets for all that follow (and for the worker
// processes it forks). `speedup` is the processes', `speedup_threads` the
// threads'. Besides: how many cores the workers kept busy on average (CPU
// time over wall time), how often a worker went to sleep on something
// (voluntary context switches: a lock, the disk, a pipe), and the machine's
// own ceiling, measured before and after (`spin_speedup`: threads that
// share nothing). A speedup near `spin_speedup` means the cores, not the
// code, set the limit.
void BM_ParallelAttempts(benchmark::State& state) {
    using Workers = linedrive::AttemptPool::Workers;
    const linedrive::AttemptPool one(1), processes(0, Workers::Processes), threads(0, Workers::Threads);
    std::vector<linedrive::AttemptSpec> specs;
    for (int level = 0; level < 12; ++level)
        for (int copy = 0; copy < processes.workers(); ++copy) specs.emplace_back().level = level;
    // Warm-up: one attempt of each level, so that every level's sprites and
    // sounds are decoded before any timed run (the first run would pay for
    // them otherwise, and the speedup would read more than it is).
    std::vector<linedrive::AttemptSpec> warmUp;
    for (size_t i = 0; i < specs.size(); i += static_cast<size_t>(processes.workers())) warmUp.push_back(specs[i]);
    one.Run(warmUp);
    struct Timing {
        double wall = 0, cpu = 0;
        long waits = 0;
    };
    Timing serial, forked, threaded;
    double ceiling = 0;
    const auto timed = [&](const linedrive::AttemptPool& pool, Timing& run) {
        const auto start = Clock::now();
        const double cpu = ProcessCpuSeconds();
        const long waits = VoluntarySwitches();
        auto outcomes = pool.Run(specs);
        run.wall += Seconds(Clock::now() - start);
        run.cpu += ProcessCpuSeconds() - cpu;
        run.waits += VoluntarySwitches() - waits;
        return outcomes;
    };
    for (auto _ : state) {
        ceiling += SpinSpeedup(processes.workers()) / 2;
        const auto alone = timed(one, serial);
        const auto inProcesses = timed(processes, forked);
        const auto onThreads = timed(threads, threaded);
        ceiling += SpinSpeedup(processes.workers()) / 2;
        if (alone != inProcesses) state.SkipWithError("attempts in worker processes gave other outcomes than alone");
        if (alone != onThreads) state.SkipWithError("attempts side by side on threads gave other outcomes than alone");
        for (const auto& o : alone)
            if (!o.finished) state.SkipWithError(("an attempt did not finish: " + o.report).c_str());
    }
    const double attempts = static_cast<double>(specs.size() * state.iterations());
    state.counters["workers"] = processes.workers();
    state.counters["speedup"] = serial.wall / forked.wall;
    state.counters["speedup_threads"] = serial.wall / threaded.wall;
    state.counters["spin_speedup"] = ceiling / static_cast<double>(state.iterations());
    // CPU time of the attempts alone over side by side: 1 when workers cost
    // each other nothing, so a speedup short of it comes from busy cores.
    state.counters["cpu_efficiency"] = serial.cpu / forked.cpu;
    state.counters["cpu_efficiency_threads"] = serial.cpu / threaded.cpu;
    state.counters["cores_busy"] = forked.cpu / forked.wall;
    state.counters["cores_busy_threads"] = threaded.cpu / threaded.wall;
    state.counters["waits_alone"] = static_cast<double>(serial.waits) / attempts;
    state.counters["waits_together"] = static_cast<double>(forked.waits) / attempts;
    state.counters["waits_threads"] = static_cast<double>(threaded.waits) / attempts;
}
BENCHMARK(BM_ParallelAttempts)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

// Sampled lines on level 4 played as rate and solve play them, one worker:
// items_per_second is the tools' attempts a second per core. A warm-up
// attempt first, as the tools' first attempt of a run decodes the assets.
void BM_ToolAttempts(benchmark::State& state) {
    std::vector<linedrive::AttemptSpec> specs(8);
    for (size_t i = 0; i < specs.size(); ++i) {
        auto rng = linedrive::LineSampler::Generator(1, i);
        const linedrive::LineSampler::Stroke stroke = linedrive::LineSampler::Random(rng);
        specs[i].level = 3;
        specs[i].strategy = linedrive::Autoplay::Strategy::Given;
        specs[i].untilOutcome = true;
        specs[i].attemptLimit = 30.0f;
        specs[i].makeLine = [stroke](const linedrive::LevelArea& area) {
            return linedrive::Replay::FromPolyline(linedrive::LineSampler::Polyline(stroke, area), 9.0f, 1.0f / 60);
        };
    }
    const linedrive::AttemptPool one(1);
    one.Run({specs[0]});
    for (auto _ : state)
        for (const auto& o : one.Run(specs))
            if (!o.finished) state.SkipWithError(("an attempt did not finish: " + o.report + o.error).c_str());
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(specs.size()));
}
BENCHMARK(BM_ToolAttempts)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

}  // namespace
