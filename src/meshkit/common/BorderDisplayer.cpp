/*
 * Creates a pivot object for a finished mesh, places it according to the chosen mode and hangs the
 * mesh under it. The drawing-point modes use a recorded position directly, while the corner and
 * touching modes turn a grid cell into an offset from the mesh. The mesh is attached only after
 * the pivot has its final position. The pivot is returned even when there is no mesh.
 */
#include "src/meshkit/common/BorderDisplayer.h"

#include "engine/core/Instantiate.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"

using Voxquill::BorderDisplayer;

LD_COMPONENT_NAMED(BorderDisplayer, "Voxquill.BorderDisplayer") {
    t.Field("_displayBorderPrefab", &BorderDisplayer::_displayBorderPrefab);
}

namespace Voxquill {

namespace {
// Picks one entry at random and cuts its coordinates to whole cells, so (2.7, 4.2) becomes (2, 4).
// An empty list gives (0, 0), which the caller must tell apart from a real cell at the origin.
engine::Vector2 Pick(const std::vector<engine::Vector2>& list) {
    if (list.empty()) return {0, 0};
    const int i = engine::Random::Range(0, static_cast<int>(list.size()));
    const engine::Vector2 p = list[static_cast<size_t>(i)];
    return {static_cast<float>(static_cast<int>(p.x)), static_cast<float>(static_cast<int>(p.y))};
}
}  // namespace

engine::GameObject* BorderDisplayer::SetPivot(const BorderDisplayerData& data) {
    engine::GameObject* pivot =
        _displayBorderPrefab ? engine::Instantiate(*_displayBorderPrefab) : engine::GameObject::Create("Created Mesh");
    engine::GameObject* mesh = data.SpawnedMesh.get();
    // Starting from the mesh's pose gives the offsets below their base and the pivot the same
    // rotation.
    if (mesh) pivot->transform().SetPositionAndRotation(mesh->transform().position(), mesh->transform().rotation());

    const PivotsData& p = data.PivotsData;
    const float s = data.PixelScale;
    engine::Vector3 at = pivot->transform().position();
    if (data.PivotPosition == PivotPosition::StartDrawPoint || data.PivotPosition == PivotPosition::FinishDrawPoint) {
        const engine::Vector3& d =
            data.PivotPosition == PivotPosition::StartDrawPoint ? p.StartDrawPoint : p.FinishDrawPoint;
        // The stroke's points replace x and y outright instead of being added to the mesh
        // position; only z is kept from the mesh.
        at = {d.x, d.y, at.z};
    } else {
        // Holds a cell as column in x and row in y, still in grid units; scaling happens when the
        // offset is added.
        engine::Vector2 g{0, 0};
        bool touching = false;
        switch (data.PivotPosition) {
            case PivotPosition::UpperLeft: g = {float(p.LeftestIndex), float(p.UpestIndex)}; break;
            case PivotPosition::UpperRight: g = {float(p.RightestIndex), float(p.UpestIndex)}; break;
            case PivotPosition::LowerLeft: g = {float(p.LeftestIndex), float(p.DownestIndex)}; break;
            case PivotPosition::LowerRight: g = {float(p.RightestIndex), float(p.DownestIndex)}; break;
            // clang-format off
            case PivotPosition::TouchingLeft: touching = true; g = Pick(p.LeftestTouchIndex); break;
            case PivotPosition::TouchingRight: touching = true; g = Pick(p.RightestTouchIndex); break;
            case PivotPosition::TouchingUp: touching = true; g = Pick(p.UpestTouchIndex); break;
            case PivotPosition::TouchingDown: touching = true; g = Pick(p.DownestTouchIndex); break;
            // clang-format on
            default: break;
        }
        // An empty touch list (a grid with no cell equal to 1) has no point
        // to pick: the pivot stays at the mesh, as in Default mode.
        const std::vector<engine::Vector2>* list = nullptr;
        // The list is looked up again because Pick's (0, 0) does not show whether there was
        // anything to pick. It stays null outside the touching modes.
        if (data.PivotPosition == PivotPosition::TouchingLeft) list = &p.LeftestTouchIndex;
        if (data.PivotPosition == PivotPosition::TouchingRight) list = &p.RightestTouchIndex;
        if (data.PivotPosition == PivotPosition::TouchingUp) list = &p.UpestTouchIndex;
        if (data.PivotPosition == PivotPosition::TouchingDown) list = &p.DownestTouchIndex;
        // The offset is the scaled cell index less half a cell on both axes. With a scale of 0.5,
        // cell (4, 2) gives (1.75, 0.75) from the mesh position.
        if (!touching || (list && !list->empty())) at = at + engine::Vector3{s * g.x - s / 2, s * g.y - s / 2, 0};
    }
    pivot->transform().SetPosition(at);
    // Parenting comes after the move; a mesh attached earlier would be carried along with the
    // pivot instead of staying where it was drawn.
    if (mesh) mesh->transform().SetParent(&pivot->transform(), true);
    return pivot;
}

}  // namespace Voxquill
