/*
 * Draws a render texture's picture over the whole rectangle through the shared quad path of
 * Graphic.
 */
#include "engine/ui/RawImage.h"

#include "engine/core/TypeBuilder.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Sprite.h"

namespace engine {

LD_COMPONENT(RawImage) {
    t.Base<Graphic>();
    t.Field("texture", &RawImage::texture);
}

void RawImage::Draw(RenderDevice& device, int targetHeight) const {
    float xy[4][2];
    if (!DeviceCorners(targetHeight, xy)) return;
    const Color c = drawColor();
    if (c.a <= 0) return;
    // A texture that has no sprite is treated like a missing one and gives plain colour.
    const Sprite* picture = texture ? texture->sprite() : nullptr;
    DrawQuad(device, xy, picture ? device.TextureFor(*picture) : nullptr, c);
}

}  // namespace engine
