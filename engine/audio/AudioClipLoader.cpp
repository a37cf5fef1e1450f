/*
 * Picks a WAV or recipe reader by file extension and returns either a finished clip or null.
 * Failures, including the FileError thrown while a recipe is read or rendered, end up as text in
 * the optional error string, and the messages name the file as DisplayName gives it. WAV data is
 * converted by SDL in one work buffer and then copied into the clip.
 */
#include "engine/audio/AudioClipLoader.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/SoundRecipe.h"
#include "engine/audio/SoundSynthesizer.h"
#include "engine/core/AssetCache.h"
#include "engine/core/FileError.h"
#include "engine/core/Runtime.h"

namespace engine {

namespace {

void SetError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

}  // namespace

std::string AudioClipLoader::DisplayName(const std::filesystem::path& file) {
    if (Runtime::HasCurrent()) {
        const auto relative =
            file.lexically_normal().lexically_relative(Runtime::Current().assets().root().lexically_normal());
        // The comparison is purely textual, so the file need not exist. An empty result means no
        // relative path can be formed; a leading ".." means the file lies outside the root. With
        // root /a, /a/s/hit.wav gives s/hit.wav, while /b/x.wav gives ../b/x.wav and keeps its
        // full path.
        if (!relative.empty() && *relative.begin() != "..") return relative.generic_string();
    }
    return file.string();
}

std::unique_ptr<AudioClip> AudioClipLoader::LoadFile(const std::filesystem::path& file, std::string* error) {
    std::string ext = file.extension().string();
    // Lower-casing lets .WAV match too; the unsigned char parameter matters because tolower is
    // undefined for negative values.
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (ext == ".wav") return LoadWav(file, error);
    if (ext == ".json") return LoadRecipe(file, error);
    SetError(error, DisplayName(file) + ": not an audio clip (a .wav file or a .json sound recipe)");
    return nullptr;
}

std::unique_ptr<AudioClip> AudioClipLoader::LoadRecipe(const std::filesystem::path& file, std::string* error) {
    try {
        const SoundRecipe recipe = SoundRecipe::FromFile(file, DisplayName(file));
        auto clip = std::make_unique<AudioClip>();
        SoundSynthesizer::RenderInto(recipe, *clip);
        return clip;
    } catch (const FileError& e) {
        SetError(error, e.what());
        return nullptr;
    }
}

std::unique_ptr<AudioClip> AudioClipLoader::LoadWav(const std::filesystem::path& file, std::string* error) {
    const std::string name = DisplayName(file);
    SDL_AudioSpec spec{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(file.string().c_str(), &spec, &buffer, &length)) {
        SetError(error, name + ": not a readable WAV file: " + SDL_GetError());
        return nullptr;
    }
    const int channels = std::min<int>(spec.channels, 2);
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_F32SYS, static_cast<Uint8>(channels),
                          AudioClip::kSampleRate) < 0) {
        SDL_FreeWAV(buffer);
        SetError(error, name + ": WAV data that cannot be converted: " + SDL_GetError());
        return nullptr;
    }
    // SDL converts in place and may need up to len_mult times the source size on the way, so the
    // buffer gets that room from the start.
    std::vector<Uint8> work(static_cast<size_t>(length) * static_cast<size_t>(std::max(1, cvt.len_mult)));
    std::memcpy(work.data(), buffer, length);
    SDL_FreeWAV(buffer);
    cvt.buf = work.data();
    cvt.len = static_cast<int>(length);
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
        SetError(error, name + ": WAV data that cannot be converted: " + SDL_GetError());
        return nullptr;
    }
    // len_cvt is filled in by a conversion; without one, the loaded bytes already have the target
    // format, rate and channel count.
    const size_t bytes = cvt.needed ? static_cast<size_t>(cvt.len_cvt) : length;
    auto clip = std::make_unique<AudioClip>();
    clip->channels = channels;
    // The integer divisions drop an incomplete last frame: 20 bytes of stereo are 5 floats, hence
    // 2 frames and 4 values kept.
    clip->data.resize(bytes / sizeof(float) / static_cast<size_t>(channels) * static_cast<size_t>(channels));
    std::memcpy(clip->data.data(), work.data(), clip->data.size() * sizeof(float));
    if (clip->data.empty()) {
        SetError(error, name + ": the WAV file holds no samples");
        return nullptr;
    }
    return clip;
}

}  // namespace engine
