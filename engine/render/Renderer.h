#pragma once
// Base of everything cameras draw. Within one camera renderers draw by
// sorting layer (the order of the project's "sortingLayers" list), then
// sorting order, then from far to near, then in scene order.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/render/Bounds.h"
#include "engine/render/RenderContext.h"

namespace engine {

class Renderer : public Behaviour {
public:
    int sortingOrder = 0;
    std::string sortingLayerName = "Default";
    // Scale (x, y) and offset (z, w) of the lightmap coordinates; stored for
    // code that sets it (nothing is lightmapped here).
    Vector4 lightmapScaleOffset{1, 1, 0, 0};

    // Queues the renderer's geometry. Reads the scene, changes nothing.
    virtual void Render(const RenderContext& context) const = 0;
    // World-space extent (the object's position when there is nothing to draw).
    virtual Bounds bounds() const;
    // Whether it draws depth-tested 3D geometry (meshes): a camera with one
    // such renderer depth-tests its lines too.
    virtual bool drawsIn3D() const { return false; }

protected:
    Renderer() = default;
};

}  // namespace engine
