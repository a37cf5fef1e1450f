#pragma once
// Command-line options of the linedrive executable.

#include <cstdint>
#include <string>

namespace linedrive {

struct AppOptions {
    bool headless = false;
    std::string scene;          // build index or path; empty: scene 0
    int frames = 0;             // 0: until quit
    float dt = 1.0f / 60.0f;    // fixed frame time of headless runs
    uint64_t seed = 1;
    std::string dataDir;        // empty: the XDG data folder
    std::string inputScript;
    std::string assetsDir;
};

}  // namespace linedrive
