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
// thread's own, so attempts may run side by side on threads of one process
// (see AttemptPool). The reflection registry is the one shared thing: it is
// filled before the first attempt and only read afterwards. An attempt lives on the thread
// that made it.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "apps/linedrive/Autoplay.h"

namespace linedrive {

class AppSession;

struct AttemptSpec {
    int level = 0;  // index into the level catalogue
    Autoplay::Strategy strategy = Autoplay::Strategy::Hint;
    uint64_t seed = 1;
    float frameTime = 1.0f / 60.0f;
    std::filesystem::path assetsDir;  // empty: the default assets folder
};

struct AttemptOutcome {
    bool finished = false;  // autoplay saw the attempt through to the next scene
    bool won = false;
    std::string report;  // autoplay's line for the attempt ("level 3: won after ...")
    uint64_t frames = 0;
    double gameSeconds = 0;  // unscaled game time the simulation ran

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
};

}  // namespace linedrive
