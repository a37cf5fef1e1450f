/*
 * Turns the four level tools into attempts played by Autoplay and their results into output and an
 * exit status. Attempt and replay load a line from a file and play it once, headless or in the
 * window. Rate and solve make strokes instead, play them in batches through PlayStrokes and read
 * the outcomes back in stroke order: rate counts the wins, while solve feeds the progress of each
 * round to the search that proposes the next. Results go to stdout and progress to stderr, so the
 * output can be piped. Levels are numbered from 1 here and become catalogue indices in the specs.
 */
#include "apps/linedrive/LevelTools.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "apps/linedrive/AppSession.h"
#include "apps/linedrive/AttemptPool.h"
#include "apps/linedrive/Autoplay.h"
#include "apps/linedrive/AutoplayDriver.h"
#include "apps/linedrive/LevelAttempt.h"
#include "apps/linedrive/LineSampler.h"
#include "apps/linedrive/Replay.h"
#include "apps/linedrive/SolverSearch.h"
#include "apps/linedrive/WindowRunner.h"
#include "engine/core/Debug.h"
#include "engine/core/FileError.h"

namespace linedrive {

namespace {

// Game seconds an attempt of the tools may last before it counts as lost.
constexpr float kToolAttemptLimit = 30.0f;
// Sampled lines are drawn at a finger's pace, in world units per second.
constexpr float kFingerSpeed = 9.0f;

// A store of its own for one attempt, removed with it.
class ScratchData {
public:
    ScratchData() {
        std::string pattern = (std::filesystem::temp_directory_path() / "linedrive-attempt-XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~ScratchData() {
        std::error_code ec;
        // An empty path means no folder was made, so there is nothing to remove. The error code
        // form keeps a failed removal from throwing out of the destructor.
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    // A copy would remove the same folder a second time, possibly while the other owner still uses
    // it.
    ScratchData(const ScratchData&) = delete;
    ScratchData& operator=(const ScratchData&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// The status is 0 for a win, 1 for a loss, 2 for a level outside the catalogue and 3 when the
// attempt did not reach its end.
struct Outcome {
    int status = 3;  // autoplay's exit status, RunGuarded's or the window's
    bool won = false;
};

// Plays one attempt of the level with the given line in the window.
Outcome PlayInWindow(const AppOptions& base, int level, Replay line, std::ostream& report) {
    Outcome outcome;
    // Declared before the window runs, so the folder outlives the run and is removed when this
    // function returns.
    ScratchData data;
    AppOptions options = base;
    options.headless = false;
    options.dataDir = data.path();
    options.level = level;
    options.keepReplays = false;
    Autoplay::Options play;
    play.line = std::move(line);
    play.level = level;
    play.attempts = 1;
    play.strategy = Autoplay::Strategy::Given;
    play.frameTime = options.dt;
    int played = -1;  // autoplay's status; stays -1 when the window was closed first
    const int status = RunWindow(options, [&](engine::Runtime& runtime) {
        runtime.GetSubsystem<AutoplayDriver>().Drive(std::make_unique<Autoplay>(runtime, std::move(play), report),
                                                     [&](const Autoplay& autoplay) {
                                                         // Runs inside RunWindow, while the captured locals
                                                         // are still alive. Both values must be copied out
                                                         // here, because the autoplay belongs to the driver
                                                         // and not to this function.
                                                         outcome.won = autoplay.attemptsWon() == 1;
                                                         played = autoplay.ExitStatus();
                                                     });
    });
    // A failure of the window comes first, then a window closed before the attempt was done, then
    // autoplay's own status. A window that ends with 0 while played is still -1 gives 3.
    outcome.status = status != 0 ? status : played < 0 ? 3 : played;
    return outcome;
}

// Plays one attempt of the level with the given line headless, on this
// thread and with its log, in a simulation of its own.
Outcome PlayHeadless(const AppOptions& app, int level, Replay line, std::ostream& report) {
    Outcome outcome;
    outcome.status = RunGuarded([&] {
        AttemptSpec spec;
        // The catalogue index is one less than the level number: level 1 is index 0. The spec's
        // other defaults stay, so this attempt has the 60 second limit and plays on past the
        // outcome, unlike the sampled strokes.
        spec.level = level - 1;
        spec.strategy = Autoplay::Strategy::Given;
        spec.seed = app.seed;
        spec.frameTime = app.dt;
        spec.assetsDir = app.assetsDir;
        spec.line = std::move(line);
        // The temporary attempt is destroyed at the end of this statement, so its simulation and
        // scratch folder are gone before the report is written.
        const AttemptOutcome o = LevelAttempt(spec).Run();
        report << o.report << std::flush;
        outcome.won = o.won;
        // A missing level is tested first, and an unfinished attempt before the win, so 1 is kept
        // for an attempt that was played through and lost.
        return o.noSuchLevel ? 2 : !o.finished ? 3 : o.won ? 0 : 1;
    });
    return outcome;
}

// Plays sampled strokes of the level side by side, one attempt per stroke,
// each in a simulation of its own (AttemptPool); outcomes in stroke order.
std::vector<AttemptOutcome> PlayStrokes(const AppOptions& app, const ToolOptions& tool,
                                        const std::vector<LineSampler::Stroke>& strokes,
                                        const std::function<void(int, int)>& progress) {
    std::vector<AttemptSpec> specs;
    specs.reserve(strokes.size());
    for (const LineSampler::Stroke& stroke : strokes) {
        AttemptSpec spec;
        spec.level = tool.level - 1;
        spec.strategy = Autoplay::Strategy::Given;
        spec.seed = app.seed;
        spec.frameTime = app.dt;
        spec.assetsDir = app.assetsDir;
        spec.attemptLimit = kToolAttemptLimit;
        // Rate and solve need just the result and the progress, so the screens after the outcome
        // are not played.
        spec.untilOutcome = true;
        const float dt = app.dt;
        // The polyline depends on the area where lines may go, which is known once the level is
        // shown, so the spec carries a function instead of a finished line. It captures the stroke
        // and the frame time by value because it runs after this loop has moved on.
        spec.makeLine = [stroke, dt](const LevelArea& area) {
            return Replay::FromPolyline(LineSampler::Polyline(stroke, area), kFingerSpeed, dt);
        };
        specs.push_back(std::move(spec));
    }
    using Workers = AttemptPool::Workers;
    return AttemptPool(tool.workers, tool.threads ? Workers::Threads : Workers::Processes).Run(specs, progress);
}

// A bad level shows in every attempt alike; the first says what was wrong.
bool LevelMissing(const std::vector<AttemptOutcome>& outcomes) {
    const auto missing = std::find_if(outcomes.begin(), outcomes.end(), [](const auto& o) { return o.noSuchLevel; });
    if (missing == outcomes.end()) return false;
    engine::Debug::LogError(missing->error);
    return true;
}

// Attempts that could not be played say why, once.
int CountFailed(const std::vector<AttemptOutcome>& outcomes) {
    int failed = 0;
    for (const AttemptOutcome& o : outcomes) {
        if (o.finished) continue;
        // The first failure speaks for the batch, since many attempts tend to fail for one reason.
        // Its report stands in when no error was logged.
        if (failed++ == 0) engine::Debug::LogError(o.error.empty() ? o.report : o.error);
    }
    return failed;
}

// "rate: 40/100" or "solve: 130 attempts, 12 s, best 0.62" rewritten in
// place on a terminal; nothing elsewhere.
std::function<void(int, int)> RateProgress() {
    // An empty function means no progress display, which keeps carriage returns out of a
    // redirected stderr.
    if (!isatty(STDERR_FILENO)) return {};
    return [](int done, int count) {
        std::fprintf(stderr, "\rrate: %d/%d", done, count);
        std::fflush(stderr);
    };
}

std::function<void(int, int)> SolveProgress(int before, double seconds, float best) {
    if (!isatty(STDERR_FILENO)) return {};
    // The seconds and the best progress are fixed when the round starts, and the attempt count
    // moves: with 100 attempts before the round and 30 done in it, the line shows 130.
    return [=](int done, int) {
        std::fprintf(stderr, "\rsolve: %d attempts, %.0f s, best %.2f ", before + done, seconds,
                     static_cast<double>(best));
        std::fflush(stderr);
    };
}

void EndProgressLine() {
    // The progress text ends without a newline, so this moves the cursor on before anything else
    // is printed.
    if (isatty(STDERR_FILENO)) std::fputc('\n', stderr);
}

// The line of attempt or replay; a bad file is logged and gives nullopt.
std::optional<Replay> LoadLine(const std::string& file) {
    try {
        // Just FileError is turned into nullopt; another exception passes through to the caller.
        return Replay::Load(file);
    } catch (const engine::FileError& e) {
        engine::Debug::LogError(e.what());
        return std::nullopt;
    }
}

}  // namespace

int RunAttempt(const AppOptions& app, const ToolOptions& tool) {
    std::optional<Replay> line = LoadLine(tool.lineFile);
    if (!line) return 2;
    return PlayHeadless(app, tool.level, std::move(*line), std::cout).status;
}

int RunReplay(const AppOptions& app, const ToolOptions& tool) {
    std::optional<Replay> line = LoadLine(tool.lineFile);
    if (!line) return 2;
    // A file that holds just the points of a line is enough for attempt, which gets its level from
    // the command line, but not for a replay.
    if (line->level < 1) {
        engine::Debug::LogError(tool.lineFile + ": /level: a replay names its level");
        return 2;
    }
    if (!line->version.empty() && line->version != Replay::BuildVersion())
        engine::Debug::LogWarning(tool.lineFile + ": recorded by build " + line->version + ", played by " +
                                  Replay::BuildVersion());
    AppOptions options = app;
    // The recorded seed replaces the one from the command line, so the game draws the same random
    // numbers as in the recording.
    options.seed = line->seed;
    // Outcome and level are read out before the line is moved into the player below.
    const std::string expected = line->outcome;
    const int level = line->level;
    const Outcome o = app.headless ? PlayHeadless(options, level, std::move(*line), std::cout)
                                   : PlayInWindow(options, level, std::move(*line), std::cout);
    // Statuses 2 and 3 mean there is no result to compare. A recording without an outcome is not
    // compared either, and a mismatch is a warning that leaves the status as it is.
    if (o.status <= 1 && !expected.empty() && expected != (o.won ? "won" : "lost"))
        engine::Debug::LogWarning(tool.lineFile + ": the recording was " + expected + ", the replay was not");
    return o.status;
}

int RunRate(const AppOptions& app, const ToolOptions& tool) {
    std::vector<LineSampler::Stroke> strokes;
    for (int i = 0; i < tool.samples; ++i) {
        // Each stroke has a generator made from the seed and its own index, so stroke 5 does not
        // depend on how many numbers the strokes before it used.
        auto rng = LineSampler::Generator(app.seed, static_cast<uint64_t>(i));
        strokes.push_back(LineSampler::Random(rng));
    }
    const auto outcomes = PlayStrokes(app, tool, strokes, RateProgress());
    EndProgressLine();
    // Tested before the count, so no share is printed for a level that does not exist.
    if (LevelMissing(outcomes)) return 2;
    const int failed = CountFailed(outcomes);
    const auto won = std::count_if(outcomes.begin(), outcomes.end(), [](const auto& o) { return o.won; });
    if (failed > 0) std::fprintf(stderr, "rate: %d of %d attempts failed to play\n", failed, tool.samples);
    // Failed attempts stay in the divisor and count as not won: 40 wins in 100 samples print
    // 0.4000 even if some of the other 60 could not be played.
    std::printf("%.4f\n", tool.samples > 0 ? static_cast<double>(won) / tool.samples : 0.0);
    // A partial failure still gives a share and status 0; 3 is for a run in which nothing could be
    // played.
    return failed == tool.samples && tool.samples > 0 ? 3 : 0;
}

int RunSolve(const AppOptions& app, const ToolOptions& tool) {
    using Clock = std::chrono::steady_clock;
    const auto began = Clock::now();
    const auto elapsed = [&] { return std::chrono::duration<double>(Clock::now() - began).count(); };
    SolverSearch search(app.seed);
    int attempts = 0, failed = 0;
    // The first round is played however small the budget is. Time is checked between rounds, so a
    // round that has started runs to its end and the search can exceed the budget.
    while (attempts == 0 || elapsed() < tool.budget) {
        const std::vector<LineSampler::Stroke> round = search.NextRound();
        const auto outcomes = PlayStrokes(
            app, tool, round,
            SolveProgress(attempts, elapsed(), search.kept().empty() ? 0.0f : search.kept().front().progress));
        if (LevelMissing(outcomes)) {
            EndProgressLine();
            return 2;
        }
        failed += CountFailed(outcomes);
        std::vector<float> progress;
        for (size_t i = 0; i < outcomes.size(); ++i) {
            const AttemptOutcome& o = outcomes[i];
            // Outcomes are in stroke order, so the winner taken is the first in the round's order,
            // not the first to finish.
            if (o.won && o.line) {
                EndProgressLine();
                Replay line = *o.line;
                // The drawn line is completed with its level, seed and outcome, which is what
                // RunReplay reads back from the file.
                line.level = tool.level;
                line.seed = app.seed;
                line.outcome = "won";
                std::cout << line.ToText() << std::flush;
                std::fprintf(stderr, "solve: level %d won after %.1f s of search, %d attempts\n", tool.level, elapsed(),
                             attempts + static_cast<int>(i) + 1);
                return 0;
            }
            // An attempt that could not be played scores -1, below the 0 to 1 range of real
            // progress. It still needs an entry, so that the scores line up with the strokes of
            // the round.
            progress.push_back(o.finished ? o.progress : -1.0f);
        }
        attempts += static_cast<int>(round.size());
        search.Scored(progress);
        // Both totals include the round just played at this point, so the test compares like with
        // like.
        if (failed == attempts) break;  // nothing can be played: more rounds will not change that
    }
    EndProgressLine();
    std::fprintf(stderr, "solve: no winning line for level %d in %.1f s, %d attempts\n", tool.level, elapsed(),
                 attempts);
    // 3 says that no attempt could be played, 1 that lines were tried and none won.
    return failed == attempts ? 3 : 1;
}

}  // namespace linedrive
