#pragma once
// A timeline of input events by frame, for tests, replays and autoplay: read
// from a JSON script (format in docs/input-script.md) or built in code.
//
// Frames count from 0, the first frame after the source is installed with
// InputSystem::SetSource. Events of one frame are delivered in the order they
// were written or added. Poll(f) delivers every event up to frame f not yet
// delivered, so an event added for a frame that has already passed arrives on
// the next frame instead of being lost.

#include <cstdint>
#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/InputSource.h"

namespace engine {

class ScriptedInput final : public InputSource {
public:
    struct TimedEvent {
        uint64_t frame;
        InputEvent event;
        bool operator==(const TimedEvent&) const = default;
    };

    ScriptedInput() = default;

    // Throws FileError naming the file, the JSON path and what was expected.
    static ScriptedInput FromFile(const std::filesystem::path& path);
    static ScriptedInput FromJson(const nlohmann::json& data, const std::string& fileName = "inline");

    // Builder. Each returns *this for chaining.
    ScriptedInput& Add(uint64_t frame, InputEvent event);
    ScriptedInput& AddPointerDown(uint64_t frame, float x, float y, int button = 0);
    ScriptedInput& AddPointerMove(uint64_t frame, float x, float y);
    ScriptedInput& AddPointerUp(uint64_t frame, int button = 0);  // where the pointer is
    ScriptedInput& AddKeyDown(uint64_t frame, KeyCode key);
    ScriptedInput& AddKeyUp(uint64_t frame, KeyCode key);
    ScriptedInput& AddWheel(uint64_t frame, float delta);
    ScriptedInput& AddText(uint64_t frame, std::string utf8);
    // A drag through `points` (at least one): down at the first point on
    // `frame`, then a move to each later point every `framesPerPoint` frames
    // (at least 1), and the release framesPerPoint frames after the last
    // point. Returns the frame of the release.
    uint64_t AddStroke(uint64_t frame, const std::vector<Vector2>& points, uint64_t framesPerPoint = 1, int button = 0);

    void Poll(uint64_t frame, std::vector<InputEvent>& out) override;
    bool Finished(uint64_t frame) const override;

    // Every event, by frame; those before `delivered()` were handed out.
    const std::vector<TimedEvent>& events() const { return events_; }
    size_t delivered() const { return next_; }
    // The frame of the last event (0 when empty).
    uint64_t lastFrame() const;

private:
    std::vector<TimedEvent> events_;
    size_t next_ = 0;
};

}  // namespace engine
