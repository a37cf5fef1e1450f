/*
 * Describes the fields that renderers share and supplies default bounds, centred on the object's
 * position, for renderers that do not override them.
 */
#include "engine/render/Renderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"

namespace engine {

LD_COMPONENT(Renderer) {
    t.Field("sortingOrder", &Renderer::sortingOrder);
    t.Field("sortingLayerName", &Renderer::sortingLayerName);
    t.Field("lightmapScaleOffset", &Renderer::lightmapScaleOffset);
}

Bounds Renderer::bounds() const {
    Bounds b;
    b.center = transform().position();
    return b;
}

}  // namespace engine
