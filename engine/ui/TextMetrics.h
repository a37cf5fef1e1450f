#pragma once
// Widths of text as Text draws it (DejaVu Sans through SDL_ttf), for layout
// that needs them without a renderer: the caret of an input field. One font
// per pixel size, opened on first use and closed with this object; each
// runtime's UISystem owns one, so fonts go when their runtime goes.
//
// SDL_ttf shares one FreeType library between all fonts, so every call into
// it is serialised across the process.

#include <map>
#include <string>

typedef struct _TTF_Font TTF_Font;

namespace engine {

class TextMetrics {
public:
    TextMetrics();
    ~TextMetrics();
    TextMetrics(const TextMetrics&) = delete;
    TextMetrics& operator=(const TextMetrics&) = delete;

    // Width in pixels of one line drawn `pixelSize` high. Without the font it
    // is an estimate from the character count.
    float LineWidth(const std::string& line, int pixelSize);

private:
    bool ttfReady_ = false;
    std::map<int, TTF_Font*> fonts_;  // null where the font could not be opened
};

}  // namespace engine
