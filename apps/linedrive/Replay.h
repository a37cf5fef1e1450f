#pragma once
// One attempt at a level, small enough to keep and to pass around: the
// level, the seed of the run, the build that played it, and the line as the
// finger drew it, each accepted point with its time. A replay played back
// headless with the same frame time gives the same outcome; the lines that
// `attempt` reads and `solve` prints are replays too. Format: docs/replays.md.
//
// Times are game seconds: `play` and `start` from the moment the level was
// shown to the tap on play and to the press that began the stroke, a point's `t` and `release` from that press.

#include <cstdint>
#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace linedrive {

struct Replay {
    struct Point {
        engine::Vector2 at;  // world position
        float t = 0;         // seconds after the press

        friend bool operator==(const Point&, const Point&) = default;
    };

    int level = 0;  // 1-based; 0: not given (attempt's --level decides)
    uint64_t seed = 1;
    std::string version;         // the build that wrote it
    std::optional<float> play;   // from the level shown to the tap on play; absent: at once
    std::optional<float> start;  // absent: the stroke begins as soon as the level is in play
    std::vector<Point> points;   // at least two, times not decreasing
    float release = 0;           // the finger lifts this long after the press
    std::string outcome;         // "won", "lost" or empty: what the recorded attempt gave

    friend bool operator==(const Replay&, const Replay&) = default;

    // The build's version string, written into every replay.
    static const char* BuildVersion();

    // A polyline drawn by a finger moving at `speed` world units per second
    // with frames `dt` apart, released one frame after the last point.
    static Replay FromPolyline(const std::vector<engine::Vector2>& line, float speed, float dt);

    // Throws engine::FileError naming the file and what was wrong.
    static Replay FromJson(const nlohmann::json& data, const std::string& fileName);
    static Replay Load(const std::filesystem::path& path);
    nlohmann::json ToJson() const;
    // The file's text: one key a line, one point a line.
    std::string ToText() const;
    // Writes through a temporary file renamed over `path`, so a reader sees
    // the old file or the new one, never half of one. False with *error set.
    bool Save(const std::filesystem::path& path, std::string* error) const;
};

}  // namespace linedrive
