#pragma once
// Builds a voxel mesh from the painted-cell grid: every painted cell is a
// box s wide, s high and 2·depth thick, and only the faces that touch no
// painted neighbour are emitted, so neighbours merge into one closed
// surface. Cell (row j, column i) is centred at (s·i, s·j, 0); each face has
// its own four vertices, so shading is flat. Building is synchronous:
// MeshCreated is raised before CreateMeshFromData returns. Indices are
// 32-bit, so fully painted large canvases stay valid.

#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "src/meshkit/renderers/Direction.h"
#include "src/meshkit/renderers/VoxelData.h"
#include "src/meshkit/renderers/VoxelRenderer.h"

namespace Voxquill {

class CubeVoxelRenderer : public VoxelRenderer {
public:
    void Initialize(float scale, float depth) override;
    void CreateMeshFromData(const ByteGrid& data) override;

    // The builder alone: fills `mesh` from the grid (used by the handler
    // above and by code that wants a mesh without the events).
    void GenerateVoxelMesh(const ByteGrid& data, engine::Mesh& mesh);

    float scale() const { return _scale; }
    float depth() const { return _depth; }
    engine::Mesh* lastMesh() const { return _mesh.get(); }

private:
    // One bit per Direction: the faces of cell (j, i) without a painted
    // neighbour.
    static uint8_t ExposedFaces(int j, int i, const VoxelData& data);
    void MakeCube(int j, int i, const VoxelData& data, engine::Mesh& mesh);
    void MakeFace(int direction, float x, float y, engine::Mesh& mesh);

    float _adjustScale = 0.5f;
    engine::Vector3 _voxelScale{0.5f, 1.0f, 0.5f};
    engine::Ref<engine::Mesh> _mesh;
    // Per Direction, the face's four corners for the current half-size,
    // turned into the mesh's axes.
    engine::Vector3 faceCorners_[6][4];
    std::vector<uint8_t> exposed_;  // per cell, as the grid stores them
    engine::Vector3 lo_{0}, hi_{0};  // the bounds of the vertices made so far
    float _scale = 1.0f;
    float _depth = 1.0f;
};

}  // namespace Voxquill
