/*
 * Plays a single scripted attempt inside a throwaway simulation and collects what came of it. The
 * constructor makes a scratch folder, writes the level into the store there, opens a session on
 * that folder and points an Autoplay at its runtime, in that order. Step then alternates
 * autoplay's look at the game with one fixed-length frame until autoplay finishes or the frame
 * budget runs out, and Outcome gathers the results.
 */
#include "apps/linedrive/LevelAttempt.h"

#include <unistd.h>

#include <cstdlib>
#include <string>
#include <system_error>

#include "apps/linedrive/AppOptions.h"
#include "apps/linedrive/AppSession.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/render/Screen.h"
#include "src/game/GameManager.h"
#include "src/game/LevelManager.h"

namespace linedrive {

namespace {

// Far beyond any attempt: autoplay gives up on its own after its limits.
constexpr uint64_t kFrameBudget = 60ull * 60 * 10;

// An attempt's store is scratch: kept in memory where the system offers a
// memory file system, so its durable writes cost no disk flushes.
std::filesystem::path ScratchRoot() {
    // With an error code, is_directory answers false for a missing folder instead of throwing;
    // access then checks that this process may write there.
    std::error_code ec;
    if (std::filesystem::is_directory("/dev/shm", ec) && access("/dev/shm", W_OK) == 0) return "/dev/shm";
    return std::filesystem::temp_directory_path();
}

std::filesystem::path MakeDataDir() {
    // mkdtemp replaces the six X characters in place, so the pattern must be a writable string,
    // and it ends up holding the result.
    std::string pattern = (ScratchRoot() / "linedrive-attempt-XXXXXX").string();
    if (!mkdtemp(pattern.data()))
        throw std::system_error(errno, std::generic_category(), "cannot make a data folder for a level attempt");
    return pattern;
}

}  // namespace

LevelAttempt::LevelAttempt(const AttemptSpec& spec) : spec_(spec), dataDir_(MakeDataDir()) {
    // When a constructor throws, its destructor does not run, so without this catch the folder
    // made in the initialiser list would be left behind.
    try {
        // The level to play is the one the store says, as for a player.
        engine::PrefsStore::Open(dataDir_)->SetInt(std::string(LevelManager::levelIndex.key()), spec.level);

        AppOptions app;
        app.headless = true;
        app.autoplay = true;
        app.dt = spec.frameTime;
        app.seed = spec.seed;
        app.dataDir = dataDir_.string();
        app.assetsDir = spec.assetsDir.string();
        app.keepReplays = false;
        engine::Screen::SetSize(app.width, app.height);
        session_ = std::make_unique<AppSession>(app);

        Autoplay::Options options = Autoplay::Options::From(app);
        options.attempts = 1;
        options.strategy = spec.strategy;
        options.level = spec.level + 1;  // a level out of the catalogue is told, not played as another
        options.line = spec.line;
        options.makeLine = spec.makeLine;
        options.attemptLimit = spec.attemptLimit;
        options.untilOutcome = spec.untilOutcome;
        autoplay_ = std::make_unique<Autoplay>(session_->runtime(), options, report_);
    } catch (...) {
        session_.reset();
        std::error_code ignored;
        std::filesystem::remove_all(dataDir_, ignored);
        throw;
    }
}

LevelAttempt::~LevelAttempt() {
    // Autoplay was built on the session's runtime, so it goes first; the session goes before the
    // folder that holds its data.
    autoplay_.reset();
    session_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(dataDir_, ignored);
}

engine::Runtime& LevelAttempt::runtime() { return session_->runtime(); }

bool LevelAttempt::Step() {
    // The budget is 36000 frames, ten minutes of game time at 1/60 s. Stopping here leaves
    // autoplay unfinished, which Outcome passes on as neither finished nor won.
    if (frames_ >= kFrameBudget) return false;
    autoplay_->BeforeFrame();
    if (autoplay_->Finished()) return false;
    session_->runtime().Step(spec_.frameTime);
    ++frames_;
    return true;
}

bool LevelAttempt::Decided() const {
    const GameManager* game = GameManager::instance.get();
    return game && (game->LevelWon || game->levelLost);
}

AttemptOutcome LevelAttempt::Run() {
    while (Step()) {}
    return Outcome();
}

AttemptOutcome LevelAttempt::Outcome() const {
    AttemptOutcome out;
    out.finished = autoplay_->Finished();
    out.won = out.finished && autoplay_->attemptsWon() == 1;
    out.report = report_.str();
    out.frames = frames_;
    out.gameSeconds = session_->runtime().timeState.unscaledTime;
    out.noSuchLevel = autoplay_->ExitStatus() == 2;
    out.error = firstError_.text();
    out.seconds = autoplay_->lastSeconds();
    out.progress = autoplay_->lastProgress();
    out.line = autoplay_->givenLine();
    return out;
}

}  // namespace linedrive
