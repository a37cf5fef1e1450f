#pragma once
// Draws a sprite at its object's transform, tinted by a colour and mirrored
// on either axis. Without a sprite it draws nothing.

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

class SpriteRenderer final : public Renderer {
public:
    Ref<Sprite> sprite;
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;

    void Render(const RenderContext& context) const override;
    Bounds bounds() const override;
};

}  // namespace engine
