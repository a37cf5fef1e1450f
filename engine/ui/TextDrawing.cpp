/*
 * Gets an image of the text from the device, positions it in the box by its anchor and draws it as
 * one textured quad.
 */
#include "engine/ui/TextDrawing.h"

#include <cmath>

#include "engine/render/RenderDevice.h"

namespace engine {

void DrawTextInBox(RenderDevice& device, const std::string& text, int pixelSize, const Color& color, TextAnchor anchor,
                   bool wrap, float x0, float y0, float x1, float y1) {
    // This relies on TextAnchor listing three columns for each row: LowerCenter is 7, which gives
    // column 1 and row 2.
    const int a = static_cast<int>(anchor);
    const int column = a % 3, row = a / 3;  // 0 left/upper, 1 centre/middle, 2 right/lower
    const TextHorizontal h = column == 0   ? TextHorizontal::Left
                             : column == 1 ? TextHorizontal::Center
                                           : TextHorizontal::Right;
    // Zero stands for no wrapping, so a wrapped box narrower than one pixel passes 1 instead.
    const int wrapWidth = wrap ? std::max(1, static_cast<int>(std::floor(x1 - x0))) : 0;
    const TextImage img = device.text().Get(text, pixelSize, wrapWidth, h);
    if (!img.texture) return;
    const float w = static_cast<float>(img.width), hgt = static_cast<float>(img.height);
    const float left = column == 0 ? x0 : column == 1 ? (x0 + x1 - w) * 0.5f : x1 - w;
    const float top = row == 0 ? y0 : row == 1 ? (y0 + y1 - hgt) * 0.5f : y1 - hgt;
    // Whole-pixel corners keep the glyphs sharp: an image 41 wide centred between 10 and 110 would
    // start at 39.5 and is drawn from 40.
    const float l = std::round(left), t = std::round(top);
    const SDL_Color c = RenderDevice::ToSdl(color);
    const SDL_Vertex quad[4] = {
        {{l, t + hgt}, c, {0, 1}}, {{l + w, t + hgt}, c, {1, 1}}, {{l + w, t}, c, {1, 0}}, {{l, t}, c, {0, 0}}};
    device.DrawTexturedQuad(img.texture, SDL_BLENDMODE_BLEND, quad);
}

}  // namespace engine
