#include "src/meshkit/renderers/CubeVoxelRenderer.h"

#include "engine/core/Runtime.h"
#include "engine/core/TypeBuilder.h"
#include "src/meshkit/renderers/CubeMeshData.h"

using Voxquill::CubeVoxelRenderer;

LD_COMPONENT_NAMED(CubeVoxelRenderer, "Voxquill.CubeVoxelRenderer") { t.Base<Voxquill::VoxelRenderer>(); }

namespace Voxquill {

void CubeVoxelRenderer::Initialize(float scale, float depth) {
    _scale = scale;
    _depth = depth;
    _adjustScale = scale / 2;
    _voxelScale = {scale / 2, depth, scale / 2};
}

void CubeVoxelRenderer::CreateMeshFromData(const ByteGrid& data) {
    engine::Mesh* mesh = engine::Runtime::Current().assets().Create<engine::Mesh>();
    mesh->name = "Voxel Mesh";
    GenerateVoxelMesh(data, *mesh);
    _mesh = mesh;
    if (mesh) MeshCreated.Raise(mesh);
    else MeshCreateFailed.Raise("Generated mesh == 0");
}

void CubeVoxelRenderer::GenerateVoxelMesh(const ByteGrid& grid, engine::Mesh& mesh) {
    const VoxelData data(grid);
    _vertices.clear();
    _triangles.clear();
    // At most six faces a painted cell; reserving once keeps the build to
    // one pass without regrowing.
    size_t painted = 0;
    for (uint8_t cell : grid.cells) painted += cell != 0;
    _vertices.reserve(painted * 24);
    _triangles.reserve(painted * 36);
    for (int i = 0; i < data.Depth(); ++i)
        for (int j = 0; j < data.Width(); ++j)
            if (data.GetCell(j, i) != 0) MakeCube(j, i, data);
    GetMesh(mesh);
}

void CubeVoxelRenderer::MakeCube(int j, int i, const VoxelData& data) {
    const engine::Vector3 position{_scale * static_cast<float>(j), 0, _scale * static_cast<float>(i)};
    for (int d = 0; d < 6; ++d) {
        const auto dir = static_cast<Direction>(d);
        if (data.GetNeighbor(j, i, dir) == 0) MakeFace(dir, position);
    }
}

void CubeVoxelRenderer::MakeFace(Direction direction, engine::Vector3 position) {
    for (const engine::Vector3& v : CubeMeshData::FaceVertices(direction, _voxelScale, position)) _vertices.push_back(v);
    const int n = static_cast<int>(_vertices.size());
    _triangles.insert(_triangles.end(), {n - 4, n - 3, n - 2, n - 4, n - 2, n - 1});
}

void CubeVoxelRenderer::GetMesh(engine::Mesh& mesh) {
    // The rotation by Euler (0°, 90°, 90°) — z first, then x, then y — maps
    // (x, y, z) to (z, x, y): rows go up the y axis, columns along x.
    std::vector<engine::Vector2> uv;
    uv.reserve(_vertices.size());
    for (engine::Vector3& v : _vertices) {
        v = {v.z, v.x, v.y};
        uv.push_back({v.x, v.y});
    }
    mesh.Clear();
    mesh.indexFormat = engine::IndexFormat::UInt32;
    mesh.SetVertices(std::move(_vertices));
    mesh.SetTriangles(std::move(_triangles));
    _vertices.clear();
    _triangles.clear();
    mesh.SetUVs(std::move(uv));
    mesh.RecalculateNormals();
    mesh.RecalculateBounds();
}

}  // namespace Voxquill
