#pragma once
// One drawing step of the character creator, filled in scene data: the
// camera size while the part is drawn, the object under which the step's
// kit places the drawn result, and the bones of the animated character that
// each receive a copy of it (both arms, both legs: two bones).

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "src/meshkit/demo/PartType.h"

namespace Voxquill {

struct CharacterPartData {
    PartType Type = PartType::None;
    float CameraSize = 5;
    engine::Ref<engine::GameObject> CreatedPartPivotObject;
    std::vector<engine::Ref<engine::GameObject>> TargetBoneRoot;
};

}  // namespace Voxquill
