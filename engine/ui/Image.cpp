/*
 * Draws the rectangle through the shared quad path of Graphic, first narrowing or flattening it
 * when the sprite's proportions must be kept.
 */
#include "engine/ui/Image.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/RenderDevice.h"

namespace engine {

LD_COMPONENT(Image) {
    t.Base<Graphic>();
    t.Field("sprite", &Image::sprite);
    t.Field("preserveAspect", &Image::preserveAspect);
}

void Image::Draw(RenderDevice& device, int targetHeight) const {
    float xy[4][2];
    if (!DeviceCorners(targetHeight, xy)) return;
    const Color c = drawColor();
    if (c.a <= 0) return;
    const Sprite* s = sprite.get();
    if (s && preserveAspect && s->pixelHeight() > 0) {
        // Shrink the quad about its centre to the sprite's proportions
        // (axis-aligned rectangles, as canvases lay them out).
        const float w = xy[1][0] - xy[0][0], h = xy[0][1] - xy[3][1];
        const float aspect = static_cast<float>(s->pixelWidth()) / static_cast<float>(s->pixelHeight());
        float fw = w, fh = h;
        // A rectangle relatively wider than the sprite keeps its height, otherwise it keeps its
        // width. For a square sprite, 200 x 100 gives fw 100, and 100 x 200 gives fh 100.
        if (h != 0 && w / h > aspect) fw = h * aspect;
        else if (aspect != 0) fh = w / aspect;
        const float cx = (xy[0][0] + xy[1][0]) * 0.5f, cy = (xy[0][1] + xy[3][1]) * 0.5f;
        // y0 is the bottom edge and therefore the larger value, since target y runs down; this
        // preserves the corner order DrawQuad expects.
        const float x0 = cx - fw * 0.5f, x1 = cx + fw * 0.5f, y0 = cy + fh * 0.5f, y1 = cy - fh * 0.5f;
        const float fit[4][2] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
        for (int i = 0; i < 4; ++i) {
            xy[i][0] = fit[i][0];
            xy[i][1] = fit[i][1];
        }
    }
    DrawQuad(device, xy, s ? device.TextureFor(*s) : nullptr, c);
}

}  // namespace engine
