#pragma once
// Draws the MeshFilter's mesh of its object in its material's colour, each
// triangle lit by a fixed light (Lambert, both sides), the triangles sorted
// from far to near: enough for voxel meshes and tubes without a depth buffer.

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

    // Direction towards the light, in world space.
    static Vector3 LightDirection();

private:
    Ref<Material> instance_;
};

}  // namespace engine
