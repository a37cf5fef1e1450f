/*
 * Registers sprite and audio clip loaders that keep what a file decoded to and build later assets
 * for the same path from that copy. On a miss a loader decodes through the engine and stores plain
 * pixels or samples in its own static table; on a hit it skips the file altogether. Each request
 * still gets a separate asset object. Failed loads are not kept, so a later request tries the file
 * again.
 */
#include "apps/linedrive/SharedAssets.h"

#include <SDL.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipLoader.h"
#include "engine/core/AssetCache.h"
#include "engine/render/Sprite.h"

namespace linedrive {

namespace {

// What a file decoded to, by its path; the first decode of a file is kept.
template <class Decoded>
class Decodes {
public:
    // The returned pointer is used after the lock is gone; that works because kept data is const
    // and shared ownership holds it alive.
    std::shared_ptr<const Decoded> Find(const std::string& file) {
        const std::lock_guard lock(mutex_);
        const auto it = byFile_.find(file);
        return it == byFile_.end() ? nullptr : it->second;
    }
    void Keep(const std::string& file, std::shared_ptr<const Decoded> decoded) {
        const std::lock_guard lock(mutex_);
        // No lock is held while decoding, so two threads may both miss and decode the same file.
        // emplace leaves an existing entry alone, and the later copy is dropped.
        byFile_.emplace(file, std::move(decoded));
    }

private:
    std::mutex mutex_;
    std::unordered_map<std::string, std::shared_ptr<const Decoded>> byFile_;
};

struct Pixels {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;  // rows of width * 4 bytes, top first
    std::string name;
};

struct Samples {
    int frequency = 0, channels = 1;
    std::vector<float> data;
};

std::unique_ptr<engine::Asset> LoadSprite(const std::filesystem::path& file, std::string* error) {
    // Entries stay until the process exits, and a file changed on disk is not read again.
    static Decodes<Pixels> decodes;
    const size_t row = 4;
    if (const auto pixels = decodes.Find(file.string())) {
        SDL_Surface* surface =
            SDL_CreateRGBSurfaceWithFormat(0, pixels->width, pixels->height, 32, SDL_PIXELFORMAT_RGBA32);
        if (surface)
            for (int y = 0; y < pixels->height; ++y)
                std::memcpy(static_cast<uint8_t*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch,
                            pixels->rgba.data() + static_cast<size_t>(y) * pixels->width * row, pixels->width * row);
        // The 100 must match the one given to FromFile below, or a repeat load would differ from
        // the first.
        auto sprite = engine::Sprite::FromSurface(surface, 100.0f, {0.5f, 0.5f}, error);
        if (sprite) sprite->name = pixels->name;
        return sprite;
    }
    auto sprite = engine::Sprite::FromFile(file, 100.0f, error);
    if (!sprite) return nullptr;
    auto pixels = std::make_shared<Pixels>();
    const SDL_Surface* surface = sprite->surface();
    pixels->width = surface->w;
    pixels->height = surface->h;
    pixels->name = sprite->name;
    pixels->rgba.resize(static_cast<size_t>(surface->w) * surface->h * row);
    // Copied row by row because a surface's pitch may exceed width * 4, while the kept rows are
    // packed: at width 3, row 2 starts at byte 24. This relies on FromFile giving four-byte pixels
    // in RGBA32 order.
    for (int y = 0; y < surface->h; ++y)
        std::memcpy(pixels->rgba.data() + static_cast<size_t>(y) * surface->w * row,
                    static_cast<const uint8_t*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch,
                    surface->w * row);
    decodes.Keep(file.string(), std::move(pixels));
    return sprite;
}

std::unique_ptr<engine::Asset> LoadClip(const std::filesystem::path& file, std::string* error) {
    static Decodes<Samples> decodes;
    auto clip = std::make_unique<engine::AudioClip>();
    if (const auto samples = decodes.Find(file.string())) {
        clip->frequency = samples->frequency;
        clip->channels = samples->channels;
        // A copy, so changing one clip's samples cannot reach the kept ones or another clip.
        clip->data = samples->data;
        return clip;
    }
    clip = engine::AudioClipLoader::LoadFile(file, error);
    if (!clip) return nullptr;
    decodes.Keep(file.string(), std::make_shared<Samples>(Samples{clip->frequency, clip->channels, clip->data}));
    return clip;
}

}  // namespace

void ShareDecodedAssets() {
    // Repeated or simultaneous calls register once, and a caller that arrives during the
    // registration waits for it to finish.
    static std::once_flag once;
    std::call_once(once, [] {
        engine::AssetCache::RegisterLoader(typeid(engine::Sprite), &LoadSprite);
        engine::AssetCache::RegisterLoader(typeid(engine::AudioClip), &LoadClip);
    });
}

}  // namespace linedrive
