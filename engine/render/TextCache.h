#pragma once
// Text drawn with SDL2_ttf in DejaVu Sans: one font per pixel size, and one
// texture per (text, size, wrap width, alignment), rendered white once and
// tinted when drawn. Entries unused for a while are dropped.

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <tuple>

typedef struct _TTF_Font TTF_Font;

namespace engine {

class RenderDevice;
class Texture;

enum class TextHorizontal { Left, Center, Right };

struct TextImage {
    Texture* texture = nullptr;  // null for empty text or without a font
    int width = 0, height = 0;
};

class TextCache {
public:
    // Textures are made and destroyed through the device.
    explicit TextCache(RenderDevice& device);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // wrapWidth 0: lines break only at '\n'.
    TextImage Get(const std::string& text, int pixelSize, int wrapWidth, TextHorizontal align);
    // Drops textures not used in the last `frames` calls of EndFrame.
    void EndFrame(int frames = 300);

    // The font file used; DejaVu Sans from fonts-dejavu-core.
    static const char* FontPath();
    // SDL_ttf keeps one FreeType library and one start count for the whole
    // process: every call into it, from any runtime on any thread, holds this.
    static std::mutex& FontLock();

private:
    // With FontLock held.
    TTF_Font* Font(int pixelSize);

    struct Entry {
        TextImage image;
        uint64_t lastUsed = 0;
    };
    using Key = std::tuple<std::string, int, int, int>;
    RenderDevice& device_;
    std::map<int, TTF_Font*> fonts_;
    std::map<Key, Entry> entries_;
    uint64_t frame_ = 0;
    bool ttfReady_ = false;
    bool reportedMissing_ = false;
};

}  // namespace engine
