#pragma once
// Keeps the last attempt of each level as a replay in the data folder
// (<data>/replays/level-<n>.json), whether a person played it in the window
// or autoplay headless. It watches the line drawer after every frame's
// update: the press that begins a line, each point the line accepts with its
// time, the release that finishes it, and the outcome, at which the replay
// is written (atomically). A line too short to become a body is forgotten.

#include <cstdint>
#include <filesystem>
#include <optional>

#include "apps/linedrive/Replay.h"
#include "engine/core/Ref.h"
#include "engine/core/Subsystem.h"

namespace engine {
class Runtime;
}
class GameManager;
class Line;

namespace linedrive {

class AttemptRecorder final : public engine::Subsystem {
public:
    explicit AttemptRecorder(engine::Runtime&) {}

    void SetSeed(uint64_t seed) { seed_ = seed; }
    // Where the replays go; empty: nothing is written.
    void SetFolder(std::filesystem::path folder) { folder_ = std::move(folder); }
    static std::filesystem::path FileFor(const std::filesystem::path& folder, int level);

    void AfterSceneLoad() override;
    void PostUpdate() override;

private:
    enum class Phase { Idle, Drawing, Driving, Written };

    void Write(bool won);

    std::filesystem::path folder_;
    uint64_t seed_ = 1;
    Phase phase_ = Phase::Idle;
    engine::Ref<GameManager> game_;
    engine::Ref<Line> line_;
    size_t taken_ = 0;
    float shownAt_ = 0;
    float pressAt_ = 0;
    std::optional<float> playAt_;  // when the tap on play put the level in play
    Replay replay_;
};

}  // namespace linedrive
