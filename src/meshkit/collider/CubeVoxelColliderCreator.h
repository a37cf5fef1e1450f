#pragma once
// Covers each row of the painted-cell grid with one box per horizontal run
// of painted cells: a run of a cells from column j0 in row i is a copy of
// the collider template at (j0·s, i·s, 0) whose box is (a·s, s, depth) with
// its centre moved (a−1)·s/2 along x. The boxes are children of the
// creator's object, placed in world coordinates that equal the mesh's local
// cell coordinates, so they line up while the result stands at the origin.
// Rows are never merged.

#include "src/meshkit/collider/ColliderCreator.h"

namespace Voxquill {

class CubeVoxelColliderCreator : public ColliderCreator {
public:
    engine::Ref<engine::GameObject> _singleColliderCubePrefab;

    void CreateCollider(const VoxelData& data, float depth, float boxSize,
                        engine::Ref<engine::PhysicMaterial> physicMaterial,
                        CompleteHandler onCompleteCallback) override;

private:
    CompleteHandler _onCompleteCallback;
};

}  // namespace Voxquill
