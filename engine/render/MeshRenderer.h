#pragma once
// Draws the MeshFilter's mesh of its object in its material's colour, each
// triangle lit by a fixed light (Lambert, both sides, flat shaded),
// depth-tested against everything else drawn in 3D for the camera, so
// meshes that overlap or interpenetrate hide each other pixel by pixel.
// See-through meshes draw their triangles far to near.

#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace engine {

class MeshRenderer final : public Renderer {
public:
    Ref<Material> sharedMaterial;
    // Stored for code that sets them.
    bool receiveShadows = true;
    bool castShadows = true;

    // A copy of the shared material owned by this renderer (made on first
    // use), so changes do not reach other renderers.
    Material* material();

    void Render(const RenderContext& context) const override;
    Bounds bounds() const override;
    bool drawsIn3D() const override { return true; }

    // Direction towards the light, in world space.
    static Vector3 LightDirection();

private:
    Ref<Material> instance_;
};

}  // namespace engine
