/*
 * Runs the path from drawing to spawned object. Input events set the paint and erase flags, Update
 * applies them to the canvas, and a finish event makes the canvas hand over its grid. The grid
 * goes to the voxel renderer, whose mesh comes back through MeshCreated and becomes a scene object
 * with collider, placement, pivot and parents. _lastDrawData links these steps: finishing a
 * drawing or loading a file sets it, and the dynamic collider, pivot and save steps read it. The
 * event handlers are connected from Initialize until UnInitialize.
 */
#include "src/meshkit/common/VoxquillController.h"

#include "engine/core/Debug.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics3d/MeshCollider.h"
#include "engine/physics3d/Rigidbody.h"
#include "src/meshkit/collider/ColliderCreator.h"
#include "src/meshkit/common/DpdFormat.h"
#include "src/meshkit/common/MeshDataSaveController.h"
#include "src/meshkit/common/PivotDefiner.h"
#include "src/meshkit/renderers/VoxelData.h"

using Voxquill::VoxquillController;

// The table is written by hand, so a value added to PivotPosition needs a row of its own here.
LD_ENUM(Voxquill::PivotPosition,
        {{"Default", Voxquill::PivotPosition::Default},
         {"UpperLeft", Voxquill::PivotPosition::UpperLeft},
         {"UpperRight", Voxquill::PivotPosition::UpperRight},
         {"LowerLeft", Voxquill::PivotPosition::LowerLeft},
         {"LowerRight", Voxquill::PivotPosition::LowerRight},
         {"TouchingLeft", Voxquill::PivotPosition::TouchingLeft},
         {"TouchingRight", Voxquill::PivotPosition::TouchingRight},
         {"TouchingUp", Voxquill::PivotPosition::TouchingUp},
         {"TouchingDown", Voxquill::PivotPosition::TouchingDown},
         {"StartDrawPoint", Voxquill::PivotPosition::StartDrawPoint},
         {"FinishDrawPoint", Voxquill::PivotPosition::FinishDrawPoint}});

LD_ENUM(Voxquill::ColliderType, {{"None", Voxquill::ColliderType::None},
                                 {"StaticCollider", Voxquill::ColliderType::StaticCollider},
                                 {"DynamicCollider", Voxquill::ColliderType::DynamicCollider}});

LD_COMPONENT_NAMED(VoxquillController, "Voxquill.VoxquillController") {
    t.Field("_inputListener", &VoxquillController::_inputListener);
    t.Field("_pixelDrawer", &VoxquillController::_pixelDrawer);
    t.Field("_mouseCursorDisplayer", &VoxquillController::_mouseCursorDisplayer);
    t.Field("_voxelRenderer", &VoxquillController::_voxelRenderer);
    t.Field("_borderDisplayer", &VoxquillController::_borderDisplayer);
    t.Field("_drawHistoryRegister", &VoxquillController::_drawHistoryRegister);
    t.Field("_pixelsInRowAmount", &VoxquillController::_pixelsInRowAmount);
    t.Field("_columnsAmount", &VoxquillController::_columnsAmount);
    t.Field("_canvasAreaPreview", &VoxquillController::_canvasAreaPreview);
    t.Field("_scale", &VoxquillController::_scale);
    t.Field("_depth", &VoxquillController::_depth);
    t.Field("_isMultipleDrawMode", &VoxquillController::_isMultipleDrawMode);
    t.Field("_renderCamera", &VoxquillController::_renderCamera);
    t.Field("_resultMeshPrefab", &VoxquillController::_resultMeshPrefab);
    t.Field("_parentTransform", &VoxquillController::_parentTransform);
    t.Field("_adjustToCanvasSize", &VoxquillController::_adjustToCanvasSize);
    t.Field("_isCorrectRotation", &VoxquillController::_isCorrectRotation);
    t.Field("_correctedRotation", &VoxquillController::_correctedRotation);
    t.Field("_isCorrectScale", &VoxquillController::_isCorrectScale);
    t.Field("_correctedScale", &VoxquillController::_correctedScale);
    t.Field("_pivotPosition", &VoxquillController::_pivotPosition);
    t.Field("_colliderType", &VoxquillController::_colliderType);
    t.Field("_addRigidBody", &VoxquillController::_addRigidBody);
    t.Field("_colliderPhysicMaterial", &VoxquillController::_colliderPhysicMaterial);
    t.Field("_saveMesh", &VoxquillController::_saveMesh);
    t.Field("_subfolderToSave", &VoxquillController::_subfolderToSave);
    t.Field("_savedFileName", &VoxquillController::_savedFileName);
    t.Field("OnFinish", &VoxquillController::OnFinish);
    t.Field("BeforeMeshSpawned", &VoxquillController::BeforeMeshSpawned);
    t.Method("SaveMeshData", &VoxquillController::SaveMeshData);
    t.Method("LoadMeshData", &VoxquillController::LoadMeshData);
    t.Method("LoadLastCreatedMeshData", &VoxquillController::LoadLastCreatedMeshData);
    t.Method("SaveLastCreatedMeshData", &VoxquillController::SaveLastCreatedMeshData);
    t.Method("SetMultipleDrawMode", &VoxquillController::SetMultipleDrawMode);
    t.Method("SetDepth", &VoxquillController::SetDepth);
    t.Method("IsAddRigidbody", &VoxquillController::IsAddRigidbody);
}

namespace Voxquill {

// Can be null when neither a scene camera nor a main camera exists; Initialize then counts the
// camera's z as 0.
engine::Camera* VoxquillController::RenderCamera() const {
    return _renderCamera ? _renderCamera.get() : engine::Camera::main();
}

void VoxquillController::Awake() { Initialize(); }
void VoxquillController::OnDisable() { UnInitialize(); }

// Can run again with or without UnInitialize in between: Subscribe guards itself, and the canvas,
// renderer and history register are set up anew from the current settings. The spawned list starts
// empty, so results from before stay in the scene and are no longer covered by remove-all.
void VoxquillController::Initialize() {
    Subscribe();
    _spawnedMeshes.clear();
    // Shown first because UnInitialize leaves the cursor's game object inactive.
    if (_mouseCursorDisplayer) _mouseCursorDisplayer->Show();
    engine::Camera* camera = RenderCamera();
    // Canvas z minus camera z: a canvas at z = 0 and a camera at z = -10 give 10. A missing one
    // counts as 0.
    const float offset = (_pixelDrawer ? _pixelDrawer->transform().position().z : 0.0f) -
                         (camera ? camera->transform().position().z : 0.0f);
    if (_inputListener && _pixelDrawer) _inputListener->Initialize(engine::Ref<engine::Camera>(camera), offset);
    if (_mouseCursorDisplayer) _mouseCursorDisplayer->Initialize(nullptr);
    if (_pixelDrawer) _pixelDrawer->Initialize({_scale, _pixelsInRowAmount, _columnsAmount});
    if (_voxelRenderer) _voxelRenderer->Initialize(_scale, _depth);
    const engine::Vector3 p = transform().position();
    // The canvas rectangle in world units, with this object's position as its lower-left corner.
    // At (1, 2) with _scale 0.5, 4 cells in a row and _columnsAmount 6 it spans x 1..3 and y 2..5,
    // so _columnsAmount counts cells upward.
    CanvasAreaData area;
    area.LeftestPoint = p.x;
    area.RightestPoint = p.x + _scale * static_cast<float>(_pixelsInRowAmount);
    area.UperPoint = p.y + _scale * static_cast<float>(_columnsAmount);
    area.DownestPoint = p.y;
    _isDrawTurnFinished = true;
    if (_drawHistoryRegister) _drawHistoryRegister->Initialize(engine::Ref<engine::Camera>(camera), area, offset);
    initialized_ = true;
}

// The cursor is hidden but not released, so it keeps its own subscriptions and size for the next
// Initialize.
void VoxquillController::UnInitialize() {
    Unsubscribe();
    if (_mouseCursorDisplayer) _mouseCursorDisplayer->Hide();
    if (_drawHistoryRegister) _drawHistoryRegister->UnInitialize();
    initialized_ = false;
}

void VoxquillController::Subscribe() {
    // KitEvent calls a pair twice when it was added twice, so this flag keeps a repeated
    // Initialize from doubling the handlers. Swap a component field only while unsubscribed:
    // Unsubscribe removes handlers from whatever the fields hold at that moment.
    if (subscribed_) return;
    subscribed_ = true;
    if (_inputListener) {
        _inputListener->PaintStateChange.Add(this, &VoxquillController::InputListener_OnPaintStateChange);
        _inputListener->EraseStateChange.Add(this, &VoxquillController::InputListener_OnEraseStateChange);
        _inputListener->DrawFinish.Add(this, &VoxquillController::InputListener_OnDrawFinish);
        _inputListener->RemoveAllMeshes.Add(this, &VoxquillController::InputListener_OnRemoveAllMeshes);
    }
    if (_pixelDrawer) {
        _pixelDrawer->DrawFinished.Add(this, &VoxquillController::PixelDrawer_OnDrawFinished);
        _pixelDrawer->DrawFinishFailed.Add(this, &VoxquillController::PixelDrawer_OnDrawFinishFailed);
    }
    if (_voxelRenderer) _voxelRenderer->MeshCreated.Add(this, &VoxquillController::VoxelRenderer_OnMeshCreated);
}

void VoxquillController::Unsubscribe() {
    if (!subscribed_) return;
    subscribed_ = false;
    if (_inputListener) {
        _inputListener->PaintStateChange.Remove(this, &VoxquillController::InputListener_OnPaintStateChange);
        _inputListener->EraseStateChange.Remove(this, &VoxquillController::InputListener_OnEraseStateChange);
        _inputListener->DrawFinish.Remove(this, &VoxquillController::InputListener_OnDrawFinish);
        _inputListener->RemoveAllMeshes.Remove(this, &VoxquillController::InputListener_OnRemoveAllMeshes);
    }
    if (_pixelDrawer) {
        _pixelDrawer->DrawFinished.Remove(this, &VoxquillController::PixelDrawer_OnDrawFinished);
        _pixelDrawer->DrawFinishFailed.Remove(this, &VoxquillController::PixelDrawer_OnDrawFinishFailed);
    }
    if (_voxelRenderer) _voxelRenderer->MeshCreated.Remove(this, &VoxquillController::VoxelRenderer_OnMeshCreated);
}

// Asks the listener afresh, so this is the pointer's place now and not the point of the last
// CursorPositionChange.
engine::Vector3 VoxquillController::BrushPoint() const {
    return _inputListener ? _inputListener->GetMousePosition() : engine::Vector3{0, 0, 0};
}
float VoxquillController::BrushRadius() const {
    return _mouseCursorDisplayer ? _mouseCursorDisplayer->DrawCircleRadius() : 0.0f;
}

void VoxquillController::Update() {
    if (!_pixelDrawer) return;
    const engine::Vector3 point = BrushPoint();
    const float radius = BrushRadius();
    // With both flags set the erase runs second. The highlight follows on every frame, even when
    // neither flag is set.
    if (_isPaintingNow) _pixelDrawer->PaintNearPoints(point, radius);
    if (_isErasingNow) _pixelDrawer->EraseNearPoints(point, radius);
    _pixelDrawer->HighlightNearPoints(point, radius);
}

bool VoxquillController::UsesDrawPoints() const {
    return _pivotPosition == PivotPosition::StartDrawPoint || _pivotPosition == PivotPosition::FinishDrawPoint;
}

void VoxquillController::SetCanvasResolution(engine::Vector2 resolution, float pixelScale) {
    // The casts drop fractions: 64.9 gives 64 cells. The canvas and the renderer are then set up
    // again together so that both work with the same _scale.
    _pixelsInRowAmount = static_cast<int>(resolution.x);
    _columnsAmount = static_cast<int>(resolution.y);
    _scale = pixelScale;
    if (_pixelDrawer) _pixelDrawer->Initialize({_scale, _pixelsInRowAmount, _columnsAmount});
    if (_voxelRenderer) _voxelRenderer->Initialize(_scale, _depth);
}

// The renderer gets the new depth at once; the dynamic collider reads _depth when the next mesh
// arrives.
void VoxquillController::SetDepth(float depth) {
    _depth = depth;
    if (_voxelRenderer) _voxelRenderer->Initialize(_scale, depth);
}

// Takes effect on results spawned from now on, because Correct reads the flag and the value at
// spawn time.
void VoxquillController::SetResultRotation(engine::Vector3 rotation) {
    _correctedRotation = rotation;
    _isCorrectRotation = true;
}

void VoxquillController::SetResultScale(engine::Vector3 scale) {
    _correctedScale = scale;
    _isCorrectScale = true;
}

// A setter despite its name. The call is ignored unless the collider type is DynamicCollider, so
// the type has to be set first.
void VoxquillController::IsAddRigidbody(bool isAddRigidbody) {
    if (_colliderType == ColliderType::DynamicCollider) _addRigidBody = isAddRigidbody;
}

void VoxquillController::SaveMeshData(const std::string& savedMeshFileName) {
    if (!_lastDrawData) {
        engine::Debug::LogError("Last draw data is null , please draw mesh before saving");
        return;
    }
    // A DpdError ends here as a log entry, so the finish handler can call this without a guard of
    // its own.
    try {
        MeshDataSaveController::SaveData(&*_lastDrawData, _subfolderToSave, savedMeshFileName);
    } catch (const DpdError& e) {
        engine::Debug::LogError(e.what());
    }
}

void VoxquillController::LoadMeshData(const std::string& savedMeshFileName) {
    try {
        // The assignment happens once LoadData has returned. A missing file returns no grid, which
        // empties _lastDrawData, and no mesh is made.
        _lastDrawData = MeshDataSaveController::LoadData(_subfolderToSave, savedMeshFileName);
    } catch (const DpdError& e) {
        // A rejected file leaves the last drawing as it was.
        engine::Debug::LogError(e.what());
        return;
    }
    // From here a loaded grid goes the same way as a drawn one, through MeshCreated, so spawning
    // it needs the subscription made by Initialize.
    if (_lastDrawData && _voxelRenderer) _voxelRenderer->CreateMeshFromData(*_lastDrawData);
}

void VoxquillController::LoadLastCreatedMeshData() {
    LoadMeshData(_savedFileName);
    if (!_lastDrawData) engine::Debug::LogError("VoxquillController : can't create mesh. loaded data is null");
}

void VoxquillController::InputListener_OnPaintStateChange(bool isStarted) {
    // Only the first stroke of a turn starts the history register; later strokes find the flag
    // cleared until a finish event sets it again. The register is left alone when the pivot does
    // not depend on a draw point.
    if (isStarted && _isDrawTurnFinished) {
        _isDrawTurnFinished = false;
        if (UsesDrawPoints() && _drawHistoryRegister) _drawHistoryRegister->StartListening();
    }
    _isPaintingNow = isStarted;
}

void VoxquillController::InputListener_OnEraseStateChange(bool isStarted) { _isErasingNow = isStarted; }

void VoxquillController::InputListener_OnDrawFinish() {
    _isDrawTurnFinished = true;
    // Listening ends before the canvas finishes, because finishing leads on to the spawn step,
    // where the recorded points are read.
    if (UsesDrawPoints() && _drawHistoryRegister) _drawHistoryRegister->FinishListening();
    if (_pixelDrawer) _pixelDrawer->FinishDrawing();
}

void VoxquillController::InputListener_OnRemoveAllMeshes() {
    // Null entries are skipped, and clearing the list afterwards keeps a second remove-all from
    // destroying the same objects again.
    for (const auto& m : _spawnedMeshes)
        if (m) engine::Destroy(m.get());
    _spawnedMeshes.clear();
}

void VoxquillController::PixelDrawer_OnDrawFinished(const ByteGrid& grid) {
    // Stored before the renderer runs, because the MeshCreated handler reads it for the dynamic
    // collider and the pivot.
    _lastDrawData = grid;
    if (_voxelRenderer) _voxelRenderer->CreateMeshFromData(grid);
    if (_pixelDrawer) _pixelDrawer->ClearCanvas();
    if (!_isMultipleDrawMode) {
        if (_pixelDrawer) _pixelDrawer->Hide();
        // Has to follow the mesh creation, since it removes the MeshCreated handler. It may run
        // while the listener is still raising DrawFinish, which KitEvent allows by walking a copy
        // of its handlers.
        UnInitialize();
    }
    // Needs nothing but _lastDrawData, so it still works after UnInitialize.
    if (_saveMesh) SaveMeshData(_savedFileName);
}

// The canvas is emptied but the controller stays subscribed, even in single-draw mode, so the user
// can draw again.
void VoxquillController::PixelDrawer_OnDrawFinishFailed(const std::string&) {
    if (_pixelDrawer) _pixelDrawer->ClearCanvas();
}

// Overwrites whatever local pose r had, so Correct must be called after it.
void VoxquillController::Attach(engine::GameObject& r, engine::GameObject& parent) {
    r.transform().SetParent(&parent.transform(), true);
    r.transform().SetLocalPosition({0, 0, 0});
    r.transform().SetLocalRotation(engine::Quaternion{1, 0, 0, 0});
    r.transform().SetLocalScale({1, 1, 1});
}

// Sets absolute local values instead of adding to the present ones, so applying it twice gives the
// same pose.
void VoxquillController::Correct(engine::GameObject& r) {
    if (_isCorrectRotation) r.transform().SetLocalEulerAngles(_correctedRotation);
    if (_isCorrectScale) r.transform().SetLocalScale(_correctedScale);
}

void VoxquillController::VoxelRenderer_OnMeshCreated(engine::Mesh* mesh) {
    // Invoked ahead of the template check, so it fires even when nothing gets spawned.
    BeforeMeshSpawned.Invoke();
    if (!_resultMeshPrefab) {
        engine::Debug::LogError("VoxquillController : the result template is missing");
        return;
    }
    engine::GameObject* result = engine::Instantiate(*_resultMeshPrefab);
    _resultMeshFilter = result->GetComponent<engine::MeshFilter>();
    // Must precede CreateCollider, whose callback finds the result as the last entry of this list.
    _spawnedMeshes.emplace_back(result);
    if (_resultMeshFilter) _resultMeshFilter->SetMesh(mesh);

    // A static collider is built from the mesh triangles. A dynamic one is built from the grid and
    // needs a ColliderCreator on the template; without one no collider is added.
    if (_colliderType == ColliderType::StaticCollider && mesh) {
        auto* collider = result->AddComponent<engine::MeshCollider>();
        collider->SetTriangles(mesh->vertices, mesh->triangles);
        if (_colliderPhysicMaterial) collider->material = _colliderPhysicMaterial;
    } else if (_colliderType == ColliderType::DynamicCollider && _lastDrawData) {
        if (auto* creator = result->GetComponent<ColliderCreator>())
            creator->CreateCollider(VoxelData(*_lastDrawData), 2 * _depth, _scale, _colliderPhysicMaterial,
                                    [this](engine::GameObject& colliders) { ColliderCreator_OnColliderCreated(colliders); });
    }

    if (_adjustToCanvasSize && _pixelDrawer) {
        const engine::Transform& canvas = _pixelDrawer->transform();
        // Half a cell right and up from the canvas position: a _scale of 0.5 adds (0.25, 0.25, 0).
        // This comes before the pivot step, so SetPivot receives the result already placed.
        result->transform().SetPosition(canvas.position() + engine::Vector3{_scale / 2, _scale / 2, 0});
        result->transform().SetLocalRotation(canvas.rotation());
        result->transform().SetLocalScale(canvas.localScale());
    }

    engine::GameObject* r = result;
    if (_pivotPosition != PivotPosition::Default && _borderDisplayer && _lastDrawData) {
        BorderDisplayerData data;
        data.PivotsData = PivotDefiner::DefineBorderPoints(*_lastDrawData);
        // A point the register does not have stays at (0, 0, 0), as DefineBorderPoints left it.
        if (_drawHistoryRegister) {
            if (const auto& p = _drawHistoryRegister->StartInCanvasRegionDrawPoint()) data.PivotsData.StartDrawPoint = *p;
            if (const auto& p = _drawHistoryRegister->FinishInCanvasRegionDrawPoint()) data.PivotsData.FinishDrawPoint = *p;
        }
        data.PivotPosition = _pivotPosition;
        data.PixelScale = _scale;
        data.SpawnedMesh = result;
        // From here on the object SetPivot returns is the one that is parented, corrected, copied
        // and announced.
        r = _borderDisplayer->SetPivot(data);
    }

    // The first parent takes r itself and the others get copies. Without a first parent r keeps
    // the placement it has so far, but it is still corrected.
    if (!_parentTransform.empty() && _parentTransform[0]) Attach(*r, *_parentTransform[0]);
    Correct(*r);
    for (size_t k = 1; k < _parentTransform.size(); ++k) {
        if (!_parentTransform[k]) continue;
        engine::GameObject* copy = engine::Instantiate(*r);
        // Attach resets the pose the copy took over from r, hence the second Correct.
        Attach(*copy, *_parentTransform[k]);
        Correct(*copy);
    }
    // Both events come last, when r has its final parent and pose. Listeners receive r, not the
    // copies.
    OnFinish.Invoke();
    OnFinalObjectSpawned.Raise(r);
}

void VoxquillController::ColliderCreator_OnColliderCreated(engine::GameObject& colliders) {
    engine::GameObject* result = _spawnedMeshes.empty() ? nullptr : _spawnedMeshes.back().get();
    if (!result) return;
    // The creator may hand back the result itself, which cannot become its own parent.
    if (&colliders != result) colliders.transform().SetParent(&result->transform(), true);
    if (_addRigidBody) result->AddComponent<engine::Rigidbody>();
}

}  // namespace Voxquill
