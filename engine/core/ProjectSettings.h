#pragma once
// Project data (assets/project.json): the build list of scenes, the 32 layer
// names, tags, the fixed step, and sections owned by subsystems (for example
// "physics2d": gravity and the collision matrix), read by them by name.
//
//   {
//     "scenes": ["scenes/loading.json", "scenes/game.json"],
//     "layers": {"0": "Default", "8": "CantDrawOver"},
//     "tags": ["Player", "Ground"],
//     "fixedDeltaTime": 0.02,
//     "physics2d": { ... }
//   }

#include <array>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace engine {

class ProjectSettings {
public:
    ProjectSettings();
    // Throws FileError naming the file and JSON path on bad data.
    static ProjectSettings FromFile(const std::filesystem::path& file);
    static ProjectSettings FromJson(const nlohmann::json& data, const std::string& fileName = "project settings");

    std::vector<std::string> scenes;     // paths relative to the assets folder
    std::array<std::string, 32> layers;  // "" for unnamed
    std::vector<std::string> tags;
    float fixedDeltaTime = 0.02f;
    nlohmann::json raw;  // the whole file, for subsystem sections

    int LayerIndex(std::string_view name) const;                 // -1 when unknown
    const nlohmann::json* Section(std::string_view name) const;  // nullptr when absent
};

}  // namespace engine
