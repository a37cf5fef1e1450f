#pragma once
// A point light of the 2D scene, drawn as an additive glow of its colour
// reaching `radius` world units; brighter with intensity.

#include "engine/core/Color.h"
#include "engine/render/Renderer.h"

namespace engine {

class Light2D final : public Renderer {
public:
    Color color = Color::White();
    float intensity = 1.0f;
    float radius = 1.0f;

    void Render(const RenderContext& context) const override;
};

}  // namespace engine
