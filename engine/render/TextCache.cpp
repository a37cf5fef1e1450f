/*
 * Renders each string through SDL_ttf once and hands back the same texture while the key stays in
 * use. Get opens fonts on demand and stamps entries with the current frame count; EndFrame
 * advances that count and destroys textures whose stamp is too old. A TextImage therefore only
 * borrows its texture, which lasts no longer than the entry.
 */
#include "engine/render/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/render/RenderDevice.h"

namespace engine {

TextCache::TextCache(RenderDevice& device) : device_(device) {
    std::string problem;
    {
        std::lock_guard lock(FontLock());
        ttfReady_ = TTF_Init() == 0;
        if (!ttfReady_) problem = TTF_GetError();
    }
    if (!ttfReady_) Debug::LogError("Text: SDL_ttf could not start: " + problem);
}

TextCache::~TextCache() {
    // The device is used here, so it must outlive the cache.
    for (auto& [key, e] : entries_) device_.DestroyTexture(e.image.texture);
    std::lock_guard lock(FontLock());
    // Fonts are closed before TTF_Quit, which in turn only balances a TTF_Init that succeeded.
    for (auto& [size, font] : fonts_)
        if (font) TTF_CloseFont(font);
    if (ttfReady_) TTF_Quit();
}

const char* TextCache::FontPath() { return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"; }

std::mutex& TextCache::FontLock() {
    static std::mutex m;
    return m;
}

TTF_Font* TextCache::Font(int pixelSize) {
    if (!ttfReady_) return nullptr;
    auto it = fonts_.find(pixelSize);
    if (it != fonts_.end()) return it->second;
    TTF_Font* font = TTF_OpenFont(FontPath(), pixelSize);
    if (!font && !reportedMissing_) {
        reportedMissing_ = true;
        Debug::LogError(std::string("Text: the font ") + FontPath() +
                        " could not be opened (install fonts-dejavu-core): " + TTF_GetError());
    }
    // A failed open is stored as null, so the same size is not tried again.
    fonts_[pixelSize] = font;
    return font;
}

TextImage TextCache::Get(const std::string& text, int pixelSize, int wrapWidth, TextHorizontal align) {
    if (text.empty() || pixelSize <= 0) return {};
    // Clamping comes before the key is built, so sizes 1200 and 1000 share one entry, as do wrap
    // widths -5 and 0.
    pixelSize = std::min(pixelSize, 1000);
    wrapWidth = std::max(0, wrapWidth);
    Key key{text, pixelSize, wrapWidth, static_cast<int>(align)};
    auto it = entries_.find(key);
    if (it != entries_.end()) {
        it->second.lastUsed = frame_;
        return it->second.image;
    }
    TextImage image;
    std::unique_lock lock(FontLock());
    if (TTF_Font* font = Font(pixelSize)) {
        // Alignment is state of the font, which texts of the same size share, so it is set before
        // each render under the same lock.
        TTF_SetFontWrappedAlign(font, align == TextHorizontal::Left     ? TTF_WRAPPED_ALIGN_LEFT
                                      : align == TextHorizontal::Center ? TTF_WRAPPED_ALIGN_CENTER
                                                                        : TTF_WRAPPED_ALIGN_RIGHT);
        SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255},
                                                        static_cast<Uint32>(wrapWidth));
        // The rendered surface belongs to this call alone, so making the texture need not hold up
        // other threads' text.
        lock.unlock();
        if (s) {
            image.texture = device_.MakeTexture(s);
            image.width = s->w;
            image.height = s->h;
            SDL_FreeSurface(s);
        }
    }
    // Failures are stored too: later calls get the null texture without another attempt until the
    // entry expires.
    entries_[key] = {image, frame_};
    return image;
}

void TextCache::EndFrame(int frames) {
    ++frame_;
    for (auto it = entries_.begin(); it != entries_.end();) {
        // With 300 frames, an entry last used at count 10 survives at 310 and goes at 311.
        if (frame_ - it->second.lastUsed > static_cast<uint64_t>(frames)) {
            device_.DestroyTexture(it->second.image.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
