#pragma once
// One attempt at one level, in a simulation of its own: a fresh runtime and
// store in a scratch data folder of its own (in /dev/shm when there is one;
// removed afterwards), the level chosen
// through the store, the game started from its first scene and played by
// Autoplay through the screens with the chosen line, headless, with a fixed
// frame time and seed. The same spec always gives the same outcome.
//
// Nothing of one attempt is shared with another: the current runtime, time,
// random numbers, the game's singletons, the log sinks and the store are the
// thread's own, so attempts may run side by side on threads of one process,
// or in worker processes forked from it (see AttemptPool). The reflection
// registry is shared, and so are the decoded images and sounds each runtime
// copies its own from (ShareDecodedAssets); the registry is filled before
// the first attempt and only read afterwards. An attempt lives on the
// thread that made it.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "apps/linedrive/Autoplay.h"
#include "engine/core/Debug.h"

namespace linedrive {

class AppSession;

struct AttemptSpec {
    int level = 0;  // index into the level catalogue
    Autoplay::Strategy strategy = Autoplay::Strategy::Hint;
    uint64_t seed = 1;
    float frameTime = 1.0f / 60.0f;
    std::filesystem::path assetsDir;  // empty: the default assets folder
    // Strategy::Given: the line, or how to make it once the level is shown
    // (from where lines may go on it).
    std::optional<Replay> line;
    std::function<Replay(const LevelArea&)> makeLine;
    float attemptLimit = 60.0f;  // game seconds from the tap before the attempt counts as lost
    bool untilOutcome = false;   // done at the outcome, without the screens that follow it
};

struct AttemptOutcome {
    bool finished = false;  // autoplay saw the attempt through to the next scene
    bool won = false;
    std::string report;  // autoplay's line for the attempt ("level 3: won after ...")
    uint64_t frames = 0;
    double gameSeconds = 0;      // unscaled game time the simulation ran
    bool noSuchLevel = false;    // the level is not in the catalogue
    std::string error;           // the first error the attempt logged, or why it could not start
    float seconds = 0;           // from the tap on play to the outcome
    float progress = 0;          // how far the car got towards the finish, 0..1 (1: won)
    std::optional<Replay> line;  // Strategy::Given: the line as drawn

    friend bool operator==(const AttemptOutcome&, const AttemptOutcome&) = default;
};

class LevelAttempt {
public:
    // Throws engine::FileError when the game's files cannot be read.
    explicit LevelAttempt(const AttemptSpec& spec);
    ~LevelAttempt();
    LevelAttempt(const LevelAttempt&) = delete;
    LevelAttempt& operator=(const LevelAttempt&) = delete;

    // One frame; false once autoplay is done or the frame budget is spent.
    bool Step();
    // The level's outcome is known (won or lost); the screens may still run.
    bool Decided() const;
    // Frames until autoplay is done, then the outcome.
    AttemptOutcome Run();
    AttemptOutcome Outcome() const;

    engine::Runtime& runtime();

private:
    AttemptSpec spec_;
    std::filesystem::path dataDir_;
    std::unique_ptr<AppSession> session_;
    std::ostringstream report_;
    std::unique_ptr<Autoplay> autoplay_;
    uint64_t frames_ = 0;
    // Keeps the first error logged on this thread while the attempt lives.
    class FirstError final : public engine::LogSink {
    public:
        FirstError() { engine::Debug::AddSink(this); }
        ~FirstError() override { engine::Debug::RemoveSink(this); }
        void Write(engine::LogLevel level, std::string_view text, const engine::Object*) override {
            if (level == engine::LogLevel::Error && text_.empty()) text_ = text;
        }
        const std::string& text() const { return text_; }

    private:
        std::string text_;
    };
    FirstError firstError_;
};

}  // namespace linedrive
