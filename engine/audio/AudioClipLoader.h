#pragma once
// Turns files into AudioClips: WAV files through SDL (any format SDL reads,
// converted to float at AudioClip::kSampleRate, more than two channels mixed
// down to stereo) and sound recipes (".json", see docs/sound-recipes.md).
// The library registers LoadFile with the asset cache, so scene fields such
// as "clip": "sounds/coin.json" or "clip": "sounds/hit.wav" load clips.

#include <filesystem>
#include <memory>
#include <string>

namespace engine {

class AudioClip;

class AudioClipLoader {
public:
    // By extension (".wav" or ".json"); nullptr with *error naming the file
    // and what is wrong with it.
    static std::unique_ptr<AudioClip> LoadFile(const std::filesystem::path& file, std::string* error);
    static std::unique_ptr<AudioClip> LoadWav(const std::filesystem::path& file, std::string* error);
    static std::unique_ptr<AudioClip> LoadRecipe(const std::filesystem::path& file, std::string* error);

    // How errors name a file: relative to the running runtime's assets folder
    // when it lies inside it, else the path as given.
    static std::string DisplayName(const std::filesystem::path& file);
};

}  // namespace engine
