#pragma once
// The mesh builder the controller talks to: a painted-cell grid in, a solid
// mesh out (MeshCreated), or a reason (MeshCreateFailed). CubeVoxelRenderer
// is the one concrete builder.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/render/Mesh.h"
#include "src/meshkit/common/ByteGrid.h"
#include "src/meshkit/common/KitEvent.h"

namespace Voxquill {

class VoxelRenderer : public engine::Behaviour {
public:
    KitEvent<engine::Mesh*> MeshCreated;
    KitEvent<const std::string&> MeshCreateFailed;

    virtual void CreateMeshFromData(const ByteGrid& data) = 0;
    virtual void Initialize(float scale, float _depth) = 0;
};

}  // namespace Voxquill
