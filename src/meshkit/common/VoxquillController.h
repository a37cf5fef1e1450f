/*
 * Joins input, canvas and mesh builder through events instead of return values. The canvas answers
 * FinishDrawing by raising DrawFinished with the grid or DrawFinishFailed with a reason, the
 * renderer answers CreateMeshFromData by raising MeshCreated, and a private handler here matches
 * each of those signatures. Public fields hold the scene's settings and the setters overwrite them
 * at run time, while the private fields carry state from one call to the next.
 */
#pragma once
// The component a scene uses to turn a drawn shape into a solid object. It
// holds one drawing rig's configuration and wires its parts together:
// every frame it moves the brush over the canvas; when the user finishes it
// takes the painted-cell grid, has a mesh built, spawns the result template
// with it, adds colliders, places a pivot, parents and corrects the result,
// raises BeforeMeshSpawned / OnFinish / OnFinalObjectSpawned, and saves the
// grid when asked to. Everything from the finished grid to the placed
// result happens inside one call, synchronously.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics3d/PhysicMaterial.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/ui/UIEvent.h"
#include "src/meshkit/collider/ColliderType.h"
#include "src/meshkit/common/BorderDisplayer.h"
#include "src/meshkit/common/ByteGrid.h"
#include "src/meshkit/common/DrawHistoryRegister.h"
#include "src/meshkit/common/InputListener.h"
#include "src/meshkit/common/KitEvent.h"
#include "src/meshkit/common/MouseCursorDisplayer.h"
#include "src/meshkit/common/PivotPosition.h"
#include "src/meshkit/drawers/PixelDrawer.h"
#include "src/meshkit/renderers/VoxelRenderer.h"

namespace Voxquill {

class VoxquillController : public engine::Behaviour {
public:
    engine::Ref<InputListener> _inputListener;
    engine::Ref<PixelDrawer> _pixelDrawer;
    engine::Ref<MouseCursorDisplayer> _mouseCursorDisplayer;
    engine::Ref<VoxelRenderer> _voxelRenderer;
    engine::Ref<BorderDisplayer> _borderDisplayer;
    engine::Ref<DrawHistoryRegister> _drawHistoryRegister;
    int _pixelsInRowAmount = 0;
    // The number of rows, despite the name: GetCanvasResolution returns it as y, and
    // PixelDrawerData describes its own ColumnsAmount as the row count H.
    int _columnsAmount = 0;
    bool _canvasAreaPreview = false;  // editor display only
    float _scale = 1.0f;
    // Not measured like _scale. CubeVoxelRenderer halves the scale but applies the depth whole to
    // a cube of half-size 1, so scale 1 and depth 1 give cells 1 unit wide and 2 units deep.
    float _depth = 1.0f;
    // A rig in this mode can raise OnFinish more than once, so a listener that expects a single
    // finish needs its own guard, as CharacterCreatorController::MoveToNextStep has.
    bool _isMultipleDrawMode = false;
    engine::Ref<engine::Camera> _renderCamera;
    engine::Ref<engine::GameObject> _resultMeshPrefab;
    std::vector<engine::Ref<engine::GameObject>> _parentTransform;
    bool _adjustToCanvasSize = false;
    bool _isCorrectRotation = false;
    engine::Vector3 _correctedRotation{0, 0, 0};
    bool _isCorrectScale = false;
    engine::Vector3 _correctedScale{0, 0, 0};
    PivotPosition _pivotPosition = PivotPosition::Default;
    ColliderType _colliderType = ColliderType::None;
    bool _addRigidBody = false;
    engine::Ref<engine::PhysicMaterial> _colliderPhysicMaterial;
    bool _saveMesh = false;
    std::string _subfolderToSave = "MeshDatas";
    std::string _savedFileName = "MyMeshName";
    // Carries no object and is raised before OnFinalObjectSpawned, so a listener must not expect
    // the result to have been reported yet. TowerBuildController accepts its last platform after
    // finishing for this reason.
    engine::UIEvent<> OnFinish;
    engine::UIEvent<> BeforeMeshSpawned;

    // Hands out a raw pointer; a listener that keeps the object beyond the call should hold it in
    // a Ref, which can be tested later.
    KitEvent<engine::GameObject*> OnFinalObjectSpawned;

    engine::Camera* RenderCamera() const;

    engine::Vector2 GetCanvasResolution() const {
        return {static_cast<float>(_pixelsInRowAmount), static_cast<float>(_columnsAmount)};
    }
    float GetPixelScale() const { return _scale; }
    float GetPixelDepth() const { return _depth; }
    bool IsMultidrawMode() const { return _isMultipleDrawMode; }
    engine::Camera* GetRenderCamera() const { return RenderCamera(); }
    PivotPosition GetPivotPosition() const { return _pivotPosition; }
    ColliderType GetColliderType() const { return _colliderType; }

    // Takes floats although the counts are kept as ints, so a height of 32.5 rows cannot be stored
    // as given; pass whole numbers.
    void SetCanvasResolution(engine::Vector2 resolution, float pixelScale);
    void SetDepth(float depth);
    // The one-line setters only store a value and do not touch results already spawned. Building
    // and placing run in one synchronous call, so set them before the drawing finishes.
    void SetMultipleDrawMode(bool isEnabled) { _isMultipleDrawMode = isEnabled; }
    void SetResultMeshPrefab(engine::Ref<engine::GameObject> resultMeshPrefab) { _resultMeshPrefab = resultMeshPrefab; }
    void SetResultParentTransform(std::vector<engine::Ref<engine::GameObject>> parents) {
        _parentTransform = std::move(parents);
    }
    void SetResultRotation(engine::Vector3 rotation);
    void DisableRotationCorrection() { _isCorrectRotation = false; }
    void SetResultScale(engine::Vector3 scale);
    void DisableScaleCorrection() { _isCorrectScale = false; }
    void SetPivotPosition(PivotPosition pivotPosition) { _pivotPosition = pivotPosition; }
    // Only with DynamicCollider; ignored otherwise.
    void IsAddRigidbody(bool isAddRigidbody);
    void SetPhysicsMaterial(engine::Ref<engine::PhysicMaterial> material) { _colliderPhysicMaterial = material; }
    void SetColliderType(ColliderType colliderType) { _colliderType = colliderType; }
    void SaveMeshData(const std::string& savedMeshFileName);
    void LoadMeshData(const std::string& savedMeshFileName);
    void LoadLastCreatedMeshData();
    // Scene bindings: save and load under _savedFileName.
    void SaveLastCreatedMeshData() { SaveMeshData(_savedFileName); }

    // Empty until a grid has been stored, so test it before use. This refers to the live member:
    // copy the grid to keep it past the next drawing.
    const std::optional<ByteGrid>& lastDrawData() const { return _lastDrawData; }
    const std::vector<engine::Ref<engine::GameObject>>& spawnedMeshes() const { return _spawnedMeshes; }
    bool isInitialized() const { return initialized_; }
    bool isDrawTurnFinished() const { return _isDrawTurnFinished; }

    void Awake() override;
    void OnDisable() override;
    void Update() override;

private:
    void Initialize();
    void UnInitialize();
    void Subscribe();
    void Unsubscribe();
    bool UsesDrawPoints() const;
    void Attach(engine::GameObject& r, engine::GameObject& parent);
    void Correct(engine::GameObject& r);
    engine::Vector3 BrushPoint() const;
    float BrushRadius() const;

    void InputListener_OnPaintStateChange(bool isStarted);
    void InputListener_OnEraseStateChange(bool isStarted);
    void InputListener_OnDrawFinish();
    void InputListener_OnRemoveAllMeshes();
    void PixelDrawer_OnDrawFinished(const ByteGrid& grid);
    void PixelDrawer_OnDrawFinishFailed(const std::string& reason);
    // Runs inside CreateMeshFromData, since CubeVoxelRenderer raises MeshCreated before it
    // returns.
    void VoxelRenderer_OnMeshCreated(engine::Mesh* mesh);
    void ColliderCreator_OnColliderCreated(engine::GameObject& colliders);

    std::optional<ByteGrid> _lastDrawData;
    bool _isPaintingNow = false;
    bool _isDrawTurnFinished = false;
    bool _isErasingNow = false;
    engine::Ref<engine::MeshFilter> _resultMeshFilter;
    std::vector<engine::Ref<engine::GameObject>> _spawnedMeshes;
    bool initialized_ = false;
    bool subscribed_ = false;
};

}  // namespace Voxquill
