#pragma once
// What the border displayer needs to place a pivot for one result.

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "src/meshkit/common/PivotPosition.h"
#include "src/meshkit/common/PivotsData.h"

namespace Voxquill {

struct BorderDisplayerData {
    Voxquill::PivotPosition PivotPosition = Voxquill::PivotPosition::Default;
    Voxquill::PivotsData PivotsData;
    float PixelScale = 1.0f;
    engine::Ref<engine::GameObject> SpawnedMesh;
};

}  // namespace Voxquill
