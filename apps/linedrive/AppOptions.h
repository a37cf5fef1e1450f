#pragma once
// Command-line options of the linedrive executable.

#include <cstdint>
#include <stdexcept>
#include <string>

namespace linedrive {

struct AppOptions {
    bool headless = false;
    std::string scene;        // build index or path; empty: scene 0
    int frames = 0;           // 0: until quit
    float dt = 1.0f / 60.0f;  // fixed frame time of headless runs
    uint64_t seed = 1;
    std::string dataDir;  // empty: the XDG data folder
    std::string inputScript;
    std::string assetsDir;
    std::string screenshot;  // PNG written after the last frame
    int width = 1080;        // headless screen size in pixels
    int height = 1920;
    bool autoplay = false;                  // let the game play its own levels (see Autoplay)
    int autoplayLevels = 0;                 // attempts of an autoplay run; 0: one pass over the catalogue
    bool autoplayX2 = false;                // autoplay takes the x2 offer of every win
    std::string autoplayStrategy = "hint";  // where autoplay's line comes from: hint, none, flat, random
    bool offline = false;                   // no network: every reachability query says none
    std::string ads = "always";             // fill of the local ad network: always, never, flaky
    int level = 0;                          // > 0: the store is set to this level (1-based) before the first scene
    bool keepReplays = true;                // keep each level's last attempt under <data>/replays
};

// An option whose value cannot be used: the message names the option and
// what was wrong; the app exits with status 2, as for a bad file.
class OptionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// "WxH" with positive sizes; false for anything else.
bool ParseSize(const std::string& text, int& width, int& height);

// Frame times a run can be stepped by: not so small that a run never gets
// anywhere (a frame of 1e-30 s), not longer than a second of play at once.
inline constexpr double kMinFrameTime = 1e-4;
inline constexpr double kMaxFrameTime = 1.0;
// A decimal number of seconds from kMinFrameTime to kMaxFrameTime; false for
// anything else, NaN and infinities included.
bool ParseFrameTime(const std::string& text, float& seconds);

}  // namespace linedrive
