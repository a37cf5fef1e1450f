#pragma once
// A rectangle of the user interface filled with a sprite, or with plain
// colour when it has none; tinted by its colour.

#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Image final : public Graphic {
public:
    Ref<Sprite> sprite;
    // Fit the sprite inside the rectangle keeping its proportions.
    bool preserveAspect = false;

    void Draw(RenderDevice& device, int targetHeight) const override;
};

}  // namespace engine
