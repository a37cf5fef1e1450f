/*
 * Measures lines with SDL_ttf under the process-wide font lock, keeping one font for each pixel
 * size asked for, and falls back to an estimate.
 */
#include "engine/ui/TextMetrics.h"

#include <SDL_ttf.h>

#include <mutex>

#include "engine/render/TextCache.h"
#include "engine/ui/InputField.h"

namespace engine {

TextMetrics::TextMetrics() {
    std::lock_guard lock(TextCache::FontLock());
    ttfReady_ = TTF_Init() == 0;
}

TextMetrics::~TextMetrics() {
    std::lock_guard lock(TextCache::FontLock());
    // Fonts have to close before TTF_Quit, which may shut down the library they belong to.
    // TTF_Quit runs only to balance a successful TTF_Init.
    for (auto& [size, font] : fonts_)
        if (font) TTF_CloseFont(font);
    if (ttfReady_) TTF_Quit();
}

float TextMetrics::LineWidth(const std::string& line, int pixelSize) {
    if (line.empty() || pixelSize <= 0) return 0.0f;
    {
        std::lock_guard lock(TextCache::FontLock());
        TTF_Font* font = nullptr;
        if (ttfReady_) {
            auto it = fonts_.find(pixelSize);
            // A failed open is stored as null, so that size is not tried again.
            if (it == fonts_.end())
                it = fonts_.emplace(pixelSize, TTF_OpenFont(TextCache::FontPath(), pixelSize)).first;
            font = it->second;
        }
        int w = 0, h = 0;
        if (font && TTF_SizeUTF8(font, line.c_str(), &w, &h) == 0) return static_cast<float>(w);
    }
    // Five characters at size 20 are estimated as 0.6 * 20 * 5 = 60 pixels.
    return 0.6f * static_cast<float>(pixelSize) * static_cast<float>(InputField::CharacterCount(line));
}

}  // namespace engine
