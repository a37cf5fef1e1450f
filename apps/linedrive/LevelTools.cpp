#include "apps/linedrive/LevelTools.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "apps/linedrive/AppSession.h"
#include "apps/linedrive/Autoplay.h"
#include "apps/linedrive/AutoplayDriver.h"
#include "apps/linedrive/LineSampler.h"
#include "apps/linedrive/Replay.h"
#include "apps/linedrive/WindowRunner.h"
#include "apps/linedrive/WorkerPool.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/FileError.h"
#include "engine/render/Screen.h"

namespace linedrive {

namespace {

// Game seconds an attempt of the tools may last before it counts as lost.
constexpr float kToolAttemptLimit = 30.0f;
// Sampled lines are drawn at a finger's pace, in world units per second.
constexpr float kFingerSpeed = 9.0f;
// The solver's rounds: fresh strokes and nudges of the best so far.
constexpr int kRoundSize = 24;
constexpr int kFreshPerRound = 8;
constexpr int kKept = 4;

// A store of its own for one attempt, removed with it.
class ScratchData {
public:
    ScratchData() {
        std::string pattern = (std::filesystem::temp_directory_path() / "linedrive-attempt-XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~ScratchData() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    ScratchData(const ScratchData&) = delete;
    ScratchData& operator=(const ScratchData&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

struct Outcome {
    int status = 3;  // Autoplay's exit status, or RunGuarded's
    bool won = false;
    float seconds = 0;
    float progress = 0;
    std::optional<Replay> line;
};

void Collect(const Autoplay& autoplay, Outcome& outcome) {
    outcome.won = autoplay.attemptsWon() == 1;
    outcome.seconds = autoplay.lastSeconds();
    outcome.progress = autoplay.lastProgress();
    outcome.line = autoplay.givenLine();
}

// Plays one attempt of the level in this process, headless or in the window.
Outcome PlayOne(const AppOptions& base, int level, Autoplay::Options play, std::ostream& report,
                bool inWindow = false) {
    Outcome outcome;
    ScratchData data;
    AppOptions options = base;
    options.headless = !inWindow;
    options.dataDir = data.path();
    options.level = level;
    options.keepReplays = false;
    play.level = level;
    play.attempts = 1;
    play.strategy = Autoplay::Strategy::Given;
    play.frameTime = options.dt;
    if (inWindow) {
        int played = -1;  // autoplay's status; stays -1 when the window was closed first
        const int status = RunWindow(options, [&](engine::Runtime& runtime) {
            runtime.GetSubsystem<AutoplayDriver>().Drive(std::make_unique<Autoplay>(runtime, std::move(play), report),
                                                         [&](const Autoplay& autoplay) {
                                                             Collect(autoplay, outcome);
                                                             played = autoplay.ExitStatus();
                                                         });
        });
        outcome.status = status != 0 ? status : played < 0 ? 3 : played;
        return outcome;
    }
    outcome.status = RunGuarded([&] {
        engine::Screen::SetSize(options.width, options.height);
        AppSession session(options);
        Autoplay autoplay(session.runtime(), std::move(play), report);
        while (true) {
            autoplay.BeforeFrame();
            if (autoplay.Finished() || engine::Application::quitRequested()) break;
            session.runtime().Step(options.dt);
        }
        Collect(autoplay, outcome);
        session.runtime().SendApplicationQuit();
        return autoplay.ExitStatus();
    });
    return outcome;
}

nlohmann::json ToJson(const Outcome& o) {
    nlohmann::json j{{"status", o.status}, {"won", o.won}, {"seconds", o.seconds}, {"progress", o.progress}};
    if (o.line) j["line"] = o.line->ToJson();
    return j;
}

// A worker's result; nullopt for a worker that died or wrote nonsense.
std::optional<Outcome> FromResult(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    const auto j = nlohmann::json::parse(*text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    Outcome o;
    o.status = j.value("status", 3);
    o.won = j.value("won", false);
    o.seconds = j.value("seconds", 0.0f);
    o.progress = j.value("progress", 0.0f);
    if (j.contains("line")) o.line = Replay::FromJson(j["line"], "worker");
    return o;
}

// Plays sampled strokes of the level, one worker per stroke. Workers log
// only errors, so thousands of attempts do not flood the terminal.
std::vector<std::optional<Outcome>> PlayStrokes(const AppOptions& app, const ToolOptions& tool,
                                                const std::vector<LineSampler::Stroke>& strokes,
                                                const std::function<void(int, int)>& progress) {
    const WorkerPool pool(tool.workers);
    const auto results = pool.Run(
        static_cast<int>(strokes.size()),
        [&](int i) {
            engine::Debug::SetStderrEnabled(false);
            class Errors final : public engine::LogSink {
            public:
                void Write(engine::LogLevel level, std::string_view text, const engine::Object*) override {
                    if (level == engine::LogLevel::Error) std::cerr << "error: " << text << '\n';
                }
            } errors;
            engine::Debug::AddSink(&errors);
            Autoplay::Options play;
            play.untilOutcome = true;
            play.attemptLimit = kToolAttemptLimit;
            const LineSampler::Stroke stroke = strokes[static_cast<size_t>(i)];
            const float dt = app.dt;
            play.makeLine = [stroke, dt](const LevelArea& area) {
                return Replay::FromPolyline(LineSampler::Polyline(stroke, area), kFingerSpeed, dt);
            };
            std::ostringstream quiet;
            const Outcome o = PlayOne(app, tool.level, std::move(play), quiet);
            engine::Debug::RemoveSink(&errors);
            return ToJson(o).dump();
        },
        progress);
    std::vector<std::optional<Outcome>> outcomes;
    for (const auto& r : results) outcomes.push_back(FromResult(r));
    return outcomes;
}

// A bad level shows in every worker alike; the first says what was wrong.
bool LevelMissing(const std::vector<std::optional<Outcome>>& outcomes) {
    return std::any_of(outcomes.begin(), outcomes.end(), [](const auto& o) { return o && o->status == 2; });
}

// "rate: 40/100" rewritten in place on a terminal; nothing elsewhere.
std::function<void(int, int)> ProgressLine(const char* what, int base = 0, int total = 0) {
    if (!isatty(STDERR_FILENO)) return {};
    return [what, base, total](int done, int count) {
        std::fprintf(stderr, "\r%s: %d/%d", what, base + done, total > 0 ? total : count);
        std::fflush(stderr);
    };
}

void EndProgressLine() {
    if (isatty(STDERR_FILENO)) std::fputc('\n', stderr);
}

// The line of attempt or replay; a bad file is logged and gives nullopt.
std::optional<Replay> LoadLine(const std::string& file) {
    try {
        return Replay::Load(file);
    } catch (const engine::FileError& e) {
        engine::Debug::LogError(e.what());
        return std::nullopt;
    }
}

}  // namespace

int RunAttempt(const AppOptions& app, const ToolOptions& tool) {
    Autoplay::Options play;
    play.line = LoadLine(tool.lineFile);
    if (!play.line) return 2;
    return PlayOne(app, tool.level, std::move(play), std::cout).status;
}

int RunReplay(const AppOptions& app, const ToolOptions& tool) {
    Autoplay::Options play;
    play.line = LoadLine(tool.lineFile);
    if (!play.line) return 2;
    if (play.line->level < 1) {
        engine::Debug::LogError(tool.lineFile + ": /level: a replay names its level");
        return 2;
    }
    if (!play.line->version.empty() && play.line->version != Replay::BuildVersion())
        engine::Debug::LogWarning(tool.lineFile + ": recorded by build " + play.line->version + ", played by " +
                                  Replay::BuildVersion());
    AppOptions options = app;
    options.seed = play.line->seed;
    const std::string expected = play.line->outcome;
    const Outcome o = PlayOne(options, play.line->level, std::move(play), std::cout, !app.headless);
    if (o.status <= 1 && !expected.empty() && expected != (o.won ? "won" : "lost"))
        engine::Debug::LogWarning(tool.lineFile + ": the recording was " + expected + ", the replay was not");
    return o.status;
}

int RunRate(const AppOptions& app, const ToolOptions& tool) {
    std::vector<LineSampler::Stroke> strokes;
    for (int i = 0; i < tool.samples; ++i) {
        auto rng = LineSampler::Generator(app.seed, static_cast<uint64_t>(i));
        strokes.push_back(LineSampler::Random(rng));
    }
    const auto outcomes = PlayStrokes(app, tool, strokes, ProgressLine("rate"));
    EndProgressLine();
    if (LevelMissing(outcomes)) return 2;
    int won = 0, failed = 0;
    for (const auto& o : outcomes) {
        if (!o || o->status > 1) ++failed;
        else if (o->won) ++won;
    }
    if (failed > 0) std::fprintf(stderr, "rate: %d of %d attempts failed to play\n", failed, tool.samples);
    std::printf("%.4f\n", tool.samples > 0 ? static_cast<double>(won) / tool.samples : 0.0);
    return failed == tool.samples && tool.samples > 0 ? 3 : 0;
}

int RunSolve(const AppOptions& app, const ToolOptions& tool) {
    using Clock = std::chrono::steady_clock;
    const auto began = Clock::now();
    const auto elapsed = [&] { return std::chrono::duration<double>(Clock::now() - began).count(); };
    struct Scored {
        LineSampler::Stroke stroke;
        float progress;
    };
    std::vector<Scored> kept;  // the best near-misses so far, best first
    int attempts = 0;
    for (int round = 0; attempts == 0 || elapsed() < tool.budget; ++round) {
        // The round's strokes depend only on the seed and what earlier rounds
        // found, never on the workers or the clock.
        std::vector<LineSampler::Stroke> strokes;
        for (int i = 0; i < kRoundSize; ++i) {
            auto rng = LineSampler::Generator(app.seed, static_cast<uint64_t>(round * kRoundSize + i));
            if (kept.empty() || i < kFreshPerRound) {
                strokes.push_back(LineSampler::Random(rng));
            } else {
                const float scale = 0.2f / (1.0f + 0.2f * static_cast<float>(round));
                strokes.push_back(LineSampler::Nudge(kept[static_cast<size_t>(i) % kept.size()].stroke, rng, scale));
            }
        }
        const auto outcomes = PlayStrokes(app, tool, strokes, ProgressLine("solve", attempts, 0));
        attempts += kRoundSize;
        if (LevelMissing(outcomes)) {
            EndProgressLine();
            return 2;
        }
        for (size_t i = 0; i < outcomes.size(); ++i) {
            const auto& o = outcomes[i];
            if (!o || o->status > 1) continue;
            if (o->won && o->line) {
                EndProgressLine();
                Replay line = *o->line;
                line.level = tool.level;
                line.seed = app.seed;
                line.outcome = "won";
                std::cout << line.ToText() << std::flush;
                std::fprintf(stderr, "solve: level %d won after %.1f s of search, %d attempts\n", tool.level,
                             elapsed(), attempts - kRoundSize + static_cast<int>(i) + 1);
                return 0;
            }
            kept.push_back({strokes[i], o->progress});
        }
        std::stable_sort(kept.begin(), kept.end(), [](const Scored& a, const Scored& b) { return a.progress > b.progress; });
        if (kept.size() > kKept) kept.resize(kKept);
    }
    EndProgressLine();
    std::fprintf(stderr, "solve: no winning line for level %d in %.1f s, %d attempts\n", tool.level, elapsed(), attempts);
    return 1;
}

}  // namespace linedrive
