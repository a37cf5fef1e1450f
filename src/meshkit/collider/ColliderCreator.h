#pragma once
// The collider builder a result template carries. It builds colliders for
// a painted-cell grid synchronously, then calls the completion handler with
// the object that holds them. CubeVoxelColliderCreator is the one concrete
// builder.

#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics3d/PhysicMaterial.h"
#include "src/meshkit/renderers/VoxelData.h"

namespace Voxquill {

class ColliderCreator : public engine::Behaviour {
public:
    using CompleteHandler = std::function<void(engine::GameObject&)>;

    virtual void CreateCollider(const VoxelData& data, float depth, float boxSize,
                                engine::Ref<engine::PhysicMaterial> physicMaterial,
                                CompleteHandler onCompleteCallback) = 0;
};

}  // namespace Voxquill
