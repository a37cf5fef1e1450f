#pragma once
// The kit scene's save and load keys: a press of the save key stores the
// controller's last drawing under its file name in the data folder, a press
// of the load key rebuilds a result from that file.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/input/KeyCode.h"
#include "src/meshkit/common/VoxquillController.h"

namespace Voxquill {

class VoxquillDemoKeys : public engine::Behaviour {
public:
    engine::Ref<VoxquillController> _controller;
    engine::KeyCode _saveKey = engine::KeyCode::None;
    engine::KeyCode _loadKey = engine::KeyCode::None;

    void Update() override;
};

}  // namespace Voxquill
