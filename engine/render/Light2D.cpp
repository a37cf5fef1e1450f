/*
 * Draws a 2D light as one square of the device's glow texture, added onto what is already there.
 * Render draws nothing when the light has no reach or strength, lies outside the clip range or has
 * no glow texture to use.
 */
#include "engine/render/Light2D.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"

namespace engine {

LD_COMPONENT(Light2D) {
    t.Base<Renderer>();
    t.Field("color", &Light2D::color);
    t.Field("intensity", &Light2D::intensity);
    t.Field("radius", &Light2D::radius);
    t.Field("pointLightOuterRadius", &Light2D::radius);
}

void Light2D::Render(const RenderContext& ctx) const {
    if (radius <= 0 || intensity <= 0) return;
    const Vector3 v = ctx.view.WorldToView(transform().position());
    if (!ctx.view.InClipRange(v.z)) return;
    const Texture* glow = ctx.device.GlowTexture();
    if (!glow) return;
    // Intensities run to about 8 in scenes; a quarter per unit keeps 4 and
    // above at full strength without washing everything out below.
    const float strength = std::clamp(intensity * 0.25f, 0.0f, 1.0f);
    // Additive blending makes the colour itself the brightness, so strength scales red, green and
    // blue while alpha stays 1: an intensity of 2 gives half the colour.
    const SDL_Color c = RenderDevice::ToSdl({color.r * strength, color.g * strength, color.b * strength, 1.0f});
    const float r = radius;
    SDL_Vertex quad[4] = {ctx.Vertex(v + Vector3(-r, -r, 0), c, 0, 1), ctx.Vertex(v + Vector3(r, -r, 0), c, 1, 1),
                          ctx.Vertex(v + Vector3(r, r, 0), c, 1, 0), ctx.Vertex(v + Vector3(-r, r, 0), c, 0, 0)};
    ctx.device.DrawTexturedQuad(glow, SDL_BLENDMODE_ADD, quad);
}

}  // namespace engine
