/*
 * Follows one attempt per scene load through Idle, Drawing, Driving and Written, polling the
 * drawer and the game after each update. Play and start times count from the scene load, point and
 * release times from the press. A line that is not finished returns to Idle, where the next one
 * starts a new replay.
 */
#include "apps/linedrive/AttemptRecorder.h"

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "src/game/GameManager.h"
#include "src/game/LevelManager.h"
#include "src/game/Line.h"
#include "src/game/LinesDrawer.h"

namespace linedrive {

std::filesystem::path AttemptRecorder::FileFor(const std::filesystem::path& folder, int level) {
    return folder / ("level-" + std::to_string(level) + ".json");
}

void AttemptRecorder::AfterSceneLoad() {
    // Every attempt is a fresh load of the game scene.
    shownAt_ = engine::Time::time();
    phase_ = Phase::Idle;
    game_ = {};
    line_ = {};
    playAt_.reset();
}

void AttemptRecorder::PostUpdate() {
    GameManager* game = GameManager::instance.get();
    if (!game || phase_ == Phase::Written) return;
    // A different game manager means a different attempt, so a half-recorded line is dropped.
    if (game_.get() != game) {
        game_ = game;
        phase_ = Phase::Idle;
    }
    const LinesDrawer* drawer = game->linesDrawer.get();
    if (!drawer) return;
    const float now = engine::Time::time();
    if (!playAt_ && game->isInGame) playAt_ = now - shownAt_;
    if (phase_ == Phase::Idle && drawer->currentLine) {
        phase_ = Phase::Drawing;
        // Held separately from the drawer's own reference, so points added in the frame of release
        // can still be read after the drawer lets go.
        line_ = drawer->currentLine;
        taken_ = 0;
        pressAt_ = now;
        replay_ = Replay{};
        // levelIndex counts from zero: index 4 is saved as level-5.json.
        replay_.level = LevelManager::levelIndex + 1;
        replay_.seed = seed_;
        replay_.version = Replay::BuildVersion();
        replay_.play = playAt_;
        replay_.start = now - shownAt_;
    }
    if (phase_ == Phase::Drawing) {
        if (line_)
            for (; taken_ < line_->points.size(); ++taken_)
                replay_.points.push_back({line_->points[taken_], now - pressAt_});
        if (!drawer->currentLine) {
            // Released: a finished line disables the drawer, a short one is destroyed.
            const bool finished = !drawer->enabled() && replay_.points.size() >= 2;
            replay_.release = now - pressAt_;
            phase_ = finished ? Phase::Driving : Phase::Idle;
        }
    }
    // Not chained to the steps above, so an outcome in the very frame of release is still caught.
    if (phase_ == Phase::Driving && (game->LevelWon || game->levelLost)) Write(game->LevelWon);
}

void AttemptRecorder::Write(bool won) {
    // Set before anything can return or fail, so an attempt is written at most once and a failed
    // save is not retried each frame.
    phase_ = Phase::Written;
    if (folder_.empty()) return;
    replay_.outcome = won ? "won" : "lost";
    std::string error;
    if (!replay_.Save(FileFor(folder_, replay_.level), &error))
        engine::Debug::LogError("linedrive: the replay was not kept: " + error);
}

}  // namespace linedrive
