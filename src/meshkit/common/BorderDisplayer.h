#pragma once
// Makes the pivot of a result: a new parent placed at the result's pose,
// moved to the chosen border point (or draw point), with the result as its
// child keeping its world pose. The border offset is added along the world
// axes, so it matches the shape exactly while the result has no rotation
// and unit scale.

#include "engine/core/Behaviour.h"
#include "src/meshkit/common/BorderDisplayerData.h"

namespace Voxquill {

class BorderDisplayer : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> _displayBorderPrefab;  // optional pivot template

    engine::GameObject* SetPivot(const BorderDisplayerData& data);
};

}  // namespace Voxquill
