/*
 * Supplies the drawing steps shared by the derived graphics. DeviceCorners converts the object's
 * rectangle to target pixels, drawColor combines the colours, and DrawQuad submits both to the
 * device.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/RenderDevice.h"
#include "engine/ui/RectTransform.h"

namespace engine {

LD_COMPONENT(Graphic) {
    t.Field("color", &Graphic::color);
    t.Field("raycastTarget", &Graphic::raycastTarget);
}

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

Color Graphic::drawColor() const {
    // The toggle's fade touches alpha alone, so 0 hides the graphic without losing its colour or
    // tint.
    return {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a * toggleAlpha_};
}

bool Graphic::DeviceCorners(int targetHeight, float xy[4][2]) const {
    const RectTransform* rt = rectTransform();
    if (!rt) return false;
    Vector3 c[4];
    rt->GetWorldCorners(c);
    // bottom-left, bottom-right, top-right, top-left
    const int order[4] = {0, 3, 2, 1};
    for (int i = 0; i < 4; ++i) {
        xy[i][0] = c[order[i]].x;
        // World y runs up and target y runs down: at height 1920, y 100 becomes 1820.
        xy[i][1] = static_cast<float>(targetHeight) - c[order[i]].y;
    }
    return true;
}

void Graphic::DrawQuad(RenderDevice& device, const float xy[4][2], const Texture* texture, const Color& color) {
    const SDL_Color sc = RenderDevice::ToSdl(color);
    // Follows the corner order of DeviceCorners; v is 1 along the bottom because texture rows run
    // downwards.
    const float uv[4][2] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    SDL_Vertex quad[4];
    for (int i = 0; i < 4; ++i) quad[i] = SDL_Vertex{{xy[i][0], xy[i][1]}, sc, {uv[i][0], uv[i][1]}};
    device.DrawTexturedQuad(texture, SDL_BLENDMODE_BLEND, quad);
}

}  // namespace engine
