/*
 * Turns project JSON into a settings object, starting from built-in defaults and overriding them
 * key by key, so an absent key keeps its default. The first bad value throws with its JSON path,
 * and the half-filled object is discarded. The complete document is also kept, which lets
 * subsystems fetch their own sections later.
 */
#include "engine/core/ProjectSettings.h"

#include <algorithm>
#include <fstream>

#include "engine/core/FileError.h"
#include "engine/core/io/JsonReader.h"

namespace engine {

// Index 3 and those from 6 up stay unnamed until a project names them.
ProjectSettings::ProjectSettings() {
    layers[0] = "Default";
    layers[1] = "TransparentFX";
    layers[2] = "Ignore Raycast";
    layers[4] = "Water";
    layers[5] = "UI";
    tags = {"Untagged", "Respawn", "Finish", "EditorOnly", "MainCamera", "Player", "GameController"};
}

ProjectSettings ProjectSettings::FromFile(const std::filesystem::path& file) {
    return FromJson(JsonReader::ReadFile(file, file.string()), file.string());
}

ProjectSettings ProjectSettings::FromJson(const nlohmann::json& data, const std::string& fileName) {
    // Throws on each call, so the checks below need no return after it.
    auto fail = [&](const std::string& path, const std::string& expected) {
        throw FileError(fileName + ": " + path + ": expected " + expected);
    };
    ProjectSettings s;
    if (!data.is_object()) fail("/", "an object");
    s.raw = data;
    if (auto it = data.find("scenes"); it != data.end()) {
        if (!it->is_array()) fail("/scenes", "an array of scene paths");
        for (size_t i = 0; i < it->size(); ++i) {
            if (!(*it)[i].is_string()) fail("/scenes/" + std::to_string(i), "a scene path");
            s.scenes.push_back((*it)[i].get<std::string>());
        }
    }
    if (auto it = data.find("layers"); it != data.end()) {
        if (!it->is_object()) fail("/layers", "an object of layer index to name");
        for (auto l = it->begin(); l != it->end(); ++l) {
            int index = -1;
            try {
                size_t used = 0;
                index = std::stoi(l.key(), &used);
                // Requires the entire key to be a number: "8x" parses as 8 but uses only 1 of 2
                // characters, so it is rejected. Text such as "abc" or a number too large for int
                // throws and ends up at -1 too.
                if (used != l.key().size()) index = -1;
            } catch (...) {
                index = -1;
            }
            if (index < 0 || index > 31) fail("/layers/" + l.key(), "a layer index from 0 to 31");
            if (!l->is_string()) fail("/layers/" + l.key(), "a layer name");
            s.layers[static_cast<size_t>(index)] = l->get<std::string>();
        }
    }
    if (auto it = data.find("tags"); it != data.end()) {
        if (!it->is_array()) fail("/tags", "an array of tag names");
        for (size_t i = 0; i < it->size(); ++i) {
            if (!(*it)[i].is_string()) fail("/tags/" + std::to_string(i), "a tag name");
            const std::string t = (*it)[i].get<std::string>();
            // Tags add to the built-in ones rather than replace them. With "Player" and "Ground"
            // in the file, only "Ground" is new and becomes the eighth tag.
            if (std::find(s.tags.begin(), s.tags.end(), t) == s.tags.end()) s.tags.push_back(t);
        }
    }
    if (auto it = data.find("fixedDeltaTime"); it != data.end()) {
        // Below a tenth of a millisecond a frame would run physics steps
        // without end; above a second the world jumps rather than moves.
        if (!it->is_number() || !(it->get<double>() >= 1e-4 && it->get<double>() <= 1.0))
            fail("/fixedDeltaTime", "a number of seconds from 0.0001 to 1");
        s.fixedDeltaTime = it->get<float>();
    }
    return s;
}

int ProjectSettings::LayerIndex(std::string_view name) const {
    // Skips unnamed slots so that an empty name finds nothing; if two layers share a name, the
    // lower index wins.
    for (size_t i = 0; i < layers.size(); ++i)
        if (!layers[i].empty() && layers[i] == name) return static_cast<int>(i);
    return -1;
}

// The pointer leads into raw, so it is valid only while this object lives and raw is unchanged.
// Settings not built from JSON have no sections.
const nlohmann::json* ProjectSettings::Section(std::string_view name) const {
    if (!raw.is_object()) return nullptr;
    auto it = raw.find(std::string(name));
    return it == raw.end() ? nullptr : &*it;
}

}  // namespace engine
