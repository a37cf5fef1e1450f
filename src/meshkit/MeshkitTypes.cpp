/*
 * Gathers the mesh-drawing kit's types into one registration call. The type list produces
 * DefineMeshkitTypes, and RegisterMeshkitTypes runs it after the engine's render, 3D physics,
 * input and UI registrations. A scene that names one of these types depends on that call having
 * been made before it loads.
 */
#include "src/meshkit/MeshkitTypes.h"

#include "engine/core/TypeBuilder.h"
#include "engine/input/InputTypes.h"
#include "engine/physics3d/Physics3DTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/UITypes.h"
#include "src/meshkit/collider/CubeVoxelColliderCreator.h"
#include "src/meshkit/common/BorderDisplayer.h"
#include "src/meshkit/common/DrawHistoryRegister.h"
#include "src/meshkit/common/InputListener.h"
#include "src/meshkit/common/MouseCursorDisplayer.h"
#include "src/meshkit/common/VoxquillController.h"
#include "src/meshkit/drawers/SpritePixelDrawer.h"
#include "src/meshkit/drawers/SpritePixelData.h"
#include "src/meshkit/demo/CharacterCreatorController.h"
#include "src/meshkit/demo/CharacterPartData.h"
#include "src/meshkit/demo/GlideLevelDrawController.h"
#include "src/meshkit/demo/PartType.h"
#include "src/meshkit/demo/PlayerGlideController.h"
#include "src/meshkit/demo/Rotator.h"
#include "src/meshkit/demo/TowerBuildController.h"
#include "src/meshkit/demo/VoxquillDemoKeys.h"
#include "src/meshkit/renderers/CubeVoxelRenderer.h"

// A new kit type that scene files name has to be added to this list, along with the include that
// declares it. The list stands outside the namespace, hence the qualified names. ColliderCreator
// comes ahead of CubeVoxelColliderCreator, which names it as its base.
LD_DEFINE_TYPES(DefineMeshkitTypes, Voxquill::PivotPosition, Voxquill::ColliderType, Voxquill::InputListener,
                Voxquill::MouseCursorDisplayer, Voxquill::DrawHistoryRegister, Voxquill::SpritePixelData,
                Voxquill::SpritePixel, Voxquill::PixelDrawer, Voxquill::SpritePixelDrawer, Voxquill::VoxelRenderer,
                Voxquill::CubeVoxelRenderer, Voxquill::ColliderCreator, Voxquill::CubeVoxelColliderCreator,
                Voxquill::BorderDisplayer, Voxquill::VoxquillController, Voxquill::VoxquillDemoKeys,
                Voxquill::Rotator, Voxquill::TowerBuildController, Voxquill::PartType, Voxquill::CharacterPartData,
                Voxquill::CharacterCreatorController, Voxquill::GlideLevelDrawController,
                Voxquill::PlayerGlideController);

namespace Voxquill {

// The engine groups go first because the kit's components build on their types, such as the
// collider and material references; the kit's own list comes last.
void RegisterMeshkitTypes(engine::TypeRegistry& registry) {
    engine::RegisterRenderTypes(registry);
    engine::RegisterPhysics3DTypes(registry);
    engine::RegisterInputTypes(registry);
    engine::RegisterUITypes(registry);  // the demo scenes' texts and buttons
    DefineMeshkitTypes(registry);
}

}  // namespace Voxquill
