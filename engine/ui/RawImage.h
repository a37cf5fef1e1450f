#pragma once
// A rectangle of the user interface showing a render texture's picture (what
// a camera aimed at it saw last frame), stretched over the rectangle and
// tinted by its colour; plain colour while it has no texture.

#include "engine/core/Ref.h"
#include "engine/render/RenderTexture.h"
#include "engine/ui/Graphic.h"

namespace engine {

class RawImage final : public Graphic {
public:
    Ref<RenderTexture> texture;

    void Draw(RenderDevice& device, int targetHeight) const override;
};

}  // namespace engine
