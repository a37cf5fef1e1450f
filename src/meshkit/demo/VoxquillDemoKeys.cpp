/*
 * Polls both keys each frame and passes a press on to the kit controller; without a controller
 * nothing happens. If both settings name the same key, one press saves first and then loads.
 */
#include "src/meshkit/demo/VoxquillDemoKeys.h"

#include "engine/core/TypeBuilder.h"
#include "engine/input/Input.h"

using Voxquill::VoxquillDemoKeys;

LD_COMPONENT_NAMED(VoxquillDemoKeys, "Voxquill.VoxquillDemoKeys") {
    t.Field("_controller", &VoxquillDemoKeys::_controller);
    t.Field("_saveKey", &VoxquillDemoKeys::_saveKey);
    t.Field("_loadKey", &VoxquillDemoKeys::_loadKey);
}

namespace Voxquill {

void VoxquillDemoKeys::Update() {
    if (!_controller) return;
    if (engine::Input::GetKeyDown(_saveKey)) _controller->SaveLastCreatedMeshData();
    if (engine::Input::GetKeyDown(_loadKey)) _controller->LoadLastCreatedMeshData();
}

}  // namespace Voxquill
