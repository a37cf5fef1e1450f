/*
 * Draws a sprite as one textured quad: the corners of its local bounds go through the object's
 * matrix into view space, then through the context to the target, where the device blends them by
 * alpha. The texture is asked for last, once the quad has passed the visibility checks. bounds()
 * takes the same corners only as far as world space, and can ignore the flips because they swap
 * texture coordinates and leave the quad in place.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"

namespace engine {

LD_COMPONENT(SpriteRenderer) {
    t.Base<Renderer>();
    t.Field("sprite", &SpriteRenderer::sprite);
    t.Field("color", &SpriteRenderer::color);
    t.Field("flipX", &SpriteRenderer::flipX);
    t.Field("flipY", &SpriteRenderer::flipY);
}

void SpriteRenderer::Render(const RenderContext& ctx) const {
    const Sprite* s = sprite.get();
    if (!s || color.a <= 0.0f) return;
    const Bounds local = s->bounds();
    const Vector3 lo = local.min(), hi = local.max();
    const Matrix4x4 m = transform().localToWorldMatrix();
    const Vector3 corners[4] = {{lo.x, lo.y, 0}, {hi.x, lo.y, 0}, {hi.x, hi.y, 0}, {lo.x, hi.y, 0}};
    Vector3 view[4];
    for (int i = 0; i < 4; ++i) view[i] = ctx.view.WorldToView(Vector3(m * Vector4(corners[i], 1.0f)));
    // Corners 0 and 2 are diagonally opposite, so this is the depth midway across the quad. The
    // whole sprite is kept or dropped by it; nothing is cut at the clip limits.
    const float z = (view[0].z + view[2].z) * 0.5f;
    if (!ctx.view.InClipRange(z)) return;

    float u0 = 0, u1 = 1, v0 = 1, v1 = 0;  // surface rows run top to bottom
    if (flipX) std::swap(u0, u1);
    if (flipY) std::swap(v0, v1);
    const SDL_Color c = RenderDevice::ToSdl(color);
    SDL_Vertex quad[4] = {ctx.Vertex(view[0], c, u0, v0), ctx.Vertex(view[1], c, u1, v0),
                          ctx.Vertex(view[2], c, u1, v1), ctx.Vertex(view[3], c, u0, v1)};
    // Off-target quads cost nothing.
    float minX = quad[0].position.x, maxX = minX, minY = quad[0].position.y, maxY = minY;
    // Rotation or a negative scale can make any corner the outermost one, so all four are
    // compared.
    for (const auto& q : quad) {
        minX = std::min(minX, q.position.x);
        maxX = std::max(maxX, q.position.x);
        minY = std::min(minY, q.position.y);
        maxY = std::max(maxY, q.position.y);
    }
    if (maxX < 0 || maxY < 0 || minX > static_cast<float>(ctx.device.width()) ||
        minY > static_cast<float>(ctx.device.height()))
        return;
    const Texture* tex = ctx.device.TextureFor(*s);
    if (!tex) return;
    ctx.device.DrawTexturedQuad(tex, SDL_BLENDMODE_BLEND, quad);
}

Bounds SpriteRenderer::bounds() const {
    if (!sprite) return Renderer::bounds();
    const Bounds local = sprite->bounds();
    const Vector3 lo = local.min(), hi = local.max();
    const Matrix4x4 m = transform().localToWorldMatrix();
    Bounds b;
    bool first = true;
    // All four corners are needed once the object is turned: a 2 x 2 sprite rotated by 45 degrees
    // has a box about 2.83 wide. The first corner sets the box, so its initial value never counts.
    for (float x : {lo.x, hi.x})
        for (float y : {lo.y, hi.y}) {
            const Vector3 w(m * Vector4(x, y, 0, 1));
            if (first) b.SetMinMax(w, w);
            else b.Encapsulate(w);
            first = false;
        }
    return b;
}

}  // namespace engine
