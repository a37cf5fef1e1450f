/*
 * Builds box colliders for a painted grid by scanning it row by row. A painted cell opens a run or
 * lengthens the current one, and an empty cell or the row's end closes it. Each run owns one copy
 * of the template, whose box grows as the scan proceeds. The completion handler is called last,
 * even when no box was made.
 */
#include "src/meshkit/collider/CubeVoxelColliderCreator.h"

#include "engine/core/Instantiate.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics3d/BoxCollider.h"

using Voxquill::CubeVoxelColliderCreator;

LD_COMPONENT_NAMED(CubeVoxelColliderCreator, "Voxquill.CubeVoxelColliderCreator") {
    t.Base<Voxquill::ColliderCreator>();
    t.Field("_singleColliderCubePrefab", &CubeVoxelColliderCreator::_singleColliderCubePrefab);
}

namespace Voxquill {

void CubeVoxelColliderCreator::CreateCollider(const VoxelData& data, float depth, float boxSize,
                                              engine::Ref<engine::PhysicMaterial> physicMaterial,
                                              CompleteHandler onCompleteCallback) {
    const float s = boxSize;
    _onCompleteCallback = std::move(onCompleteCallback);
    // The copy stands on the run's first cell, so its box must shift to cover the rest. With s =
    // 0.5 and three cells, the size is 1.5 and the centre moves by (1.5 - 0.5) / 2 = 0.5.
    auto close = [s](engine::BoxCollider* box) {
        if (box) box->center = {(box->size.x - s) / 2, 0, 0};
    };
    for (int i = 0; i < data.Width(); ++i) {
        int a = 0;
        engine::BoxCollider* box = nullptr;
        // Kept apart from box, which stays null when the template is missing or has no
        // BoxCollider; the run still counts as open, so no further copy is made for its later
        // cells.
        bool open = false;
        for (int j = 0; j < data.Depth(); ++j) {
            if (data.GetCell(i, j) != 0) {
                if (!open) {
                    open = true;
                    box = nullptr;
                    if (_singleColliderCubePrefab) {
                        engine::GameObject* go = engine::Instantiate(*_singleColliderCubePrefab);
                        go->transform().SetParent(&transform(), true);
                        go->transform().SetPosition({static_cast<float>(j) * s, static_cast<float>(i) * s, 0});
                        box = go->GetComponent<engine::BoxCollider>();
                        if (box && physicMaterial) box->material = physicMaterial;
                    }
                }
                ++a;
                if (box) box->size = {static_cast<float>(a) * s, s, depth};
                // A run that reaches the last column meets no empty cell to close it, so it is
                // closed here.
                if (j == data.Depth() - 1) {
                    close(box);
                    box = nullptr;
                }
            } else {
                close(box);
                box = nullptr;
                a = 0;
                open = false;
            }
        }
    }
    if (_onCompleteCallback) {
        // The member is emptied before the call, so a handler that starts another build can store
        // its own callback without losing it afterwards.
        CompleteHandler done = std::move(_onCompleteCallback);
        _onCompleteCallback = nullptr;
        done(gameObject());
    }
}

}  // namespace Voxquill
