#include "src/meshkit/renderers/CubeVoxelRenderer.h"

#include <bit>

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
    // The exposed faces of every cell first, so that every list of the mesh
    // is sized once (keeping what the mesh had allocated) and filled in one
    // pass.
    exposed_.assign(grid.cells.size(), 0);
    size_t faces = 0;
    for (int i = 0; i < data.Depth(); ++i)
        for (int j = 0; j < data.Width(); ++j)
            if (data.GetCell(j, i) != 0) {
                const uint8_t cell = ExposedFaces(j, i, data);
                exposed_[static_cast<size_t>(j) * static_cast<size_t>(data.Depth()) + static_cast<size_t>(i)] = cell;
                faces += static_cast<size_t>(std::popcount(cell));
            }
    mesh.Clear();
    mesh.indexFormat = engine::IndexFormat::UInt32;
    mesh.vertices.reserve(faces * 4);
    mesh.uv.reserve(faces * 4);
    mesh.normals.reserve(faces * 4);
    mesh.triangles.reserve(faces * 6);

    // Each face's corners, scaled and already turned by the final rotation,
    // Euler (0°, 90°, 90°) with z first, then x, then y, which maps (x, y, z)
    // to (z, x, y): rows go up the y axis, columns along x. A corner is then
    // (s·i, s·j, 0) plus its entry, formed with the same additions as turning
    // position + corner would be.
    for (int d = 0; d < 6; ++d) {
        const auto corners = CubeMeshData::FaceVertices(static_cast<Direction>(d), _voxelScale, {0, 0, 0});
        for (size_t k = 0; k < 4; ++k) faceCorners_[d][k] = {corners[k].z, corners[k].x, corners[k].y};
    }
    for (int i = 0; i < data.Depth(); ++i)
        for (int j = 0; j < data.Width(); ++j)
            if (data.GetCell(j, i) != 0) MakeCube(j, i, data, mesh);
    // Mesh::RecalculateBounds's minimum and maximum, taken in the same order
    // while the vertices were made.
    if (!mesh.vertices.empty()) mesh.bounds.SetMinMax(lo_, hi_);
}

uint8_t CubeVoxelRenderer::ExposedFaces(int j, int i, const VoxelData& data) {
    unsigned faces = 0;
    for (int d = 0; d < 6; ++d)
        if (data.GetNeighbor(j, i, static_cast<Direction>(d)) == 0) faces |= 1u << d;
    return static_cast<uint8_t>(faces);
}

void CubeVoxelRenderer::MakeCube(int j, int i, const VoxelData& data, engine::Mesh& mesh) {
    // The cell's position (s·j, 0, s·i) after the rotation.
    const float x = _scale * static_cast<float>(i), y = _scale * static_cast<float>(j);
    const uint8_t faces = exposed_[static_cast<size_t>(j) * static_cast<size_t>(data.Depth()) + static_cast<size_t>(i)];
    for (int d = 0; d < 6; ++d)
        if (faces & (1u << d)) MakeFace(d, x, y, mesh);
}

void CubeVoxelRenderer::MakeFace(int direction, float x, float y, engine::Mesh& mesh) {
    const int n = static_cast<int>(mesh.vertices.size()) + 4;
    engine::Vector3 v[4];
    for (size_t k = 0; k < 4; ++k) {
        const engine::Vector3& c = faceCorners_[direction][k];
        v[k] = {x + c.x, y + c.y, c.z};
        if (mesh.vertices.empty()) lo_ = hi_ = v[k];
        mesh.vertices.push_back(v[k]);
        mesh.uv.push_back({v[k].x, v[k].y});
        lo_ = glm::min(lo_, v[k]);
        hi_ = glm::max(hi_, v[k]);
    }
    mesh.triangles.insert(mesh.triangles.end(), {n - 4, n - 3, n - 2, n - 4, n - 2, n - 1});
    // The normals Mesh::RecalculateNormals gives these two triangles, with
    // the same operations: each corner sums the triangles that use it, the
    // first and third corner both.
    auto normalised = [](const engine::Vector3& sum) {
        const float len = glm::length(sum);
        return len > 0 ? sum / len : engine::Vector3(0, 0, 1);
    };
    const engine::Vector3 first = glm::cross(v[1] - v[0], v[2] - v[0]);
    const engine::Vector3 second = glm::cross(v[2] - v[0], v[3] - v[0]);
    const engine::Vector3 both = normalised(engine::Vector3(0) + first + second);
    mesh.normals.push_back(both);
    mesh.normals.push_back(normalised(engine::Vector3(0) + first));
    mesh.normals.push_back(both);
    mesh.normals.push_back(normalised(engine::Vector3(0) + second));
}

}  // namespace Voxquill
