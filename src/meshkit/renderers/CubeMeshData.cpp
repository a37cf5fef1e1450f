/*
 * Holds the corner and face tables of a cube and turns one face into four placed corners.
 * FaceTriangles picks entries of Vertices, so reordering either table changes the shape or winding
 * of the faces.
 */
#include "src/meshkit/renderers/CubeMeshData.h"

namespace Voxquill {

// clang-format off
const std::array<engine::Vector3, 8> CubeMeshData::Vertices = {{
    {1, 1, 1}, {-1, 1, 1}, {-1, -1, 1}, {1, -1, 1}, {-1, 1, -1}, {1, 1, -1}, {1, -1, -1}, {-1, -1, -1},
}};
// clang-format on

const std::array<std::array<int, 4>, 6> CubeMeshData::FaceTriangles = {{
    {0, 1, 2, 3},  // North: z = +1
    {5, 0, 3, 6},  // Ease: x = +1
    {4, 5, 6, 7},  // South: z = -1
    {1, 4, 7, 2},  // West: x = -1
    {5, 4, 1, 0},  // Up: y = +1
    {3, 2, 7, 6},  // Down: y = -1
}};

// For Up, scale (0.5, 1, 0.5) and position 0, the first corner is vertex 5, (1, 1, -1), giving
// (0.5, 1, -0.5).
std::array<engine::Vector3, 4> CubeMeshData::FaceVertices(Direction direction, engine::Vector3 scale,
                                                          engine::Vector3 position) {
    std::array<engine::Vector3, 4> out;
    const auto& face = FaceTriangles[static_cast<size_t>(direction)];
    for (size_t i = 0; i < 4; ++i) {
        const engine::Vector3& v = Vertices[static_cast<size_t>(face[i])];
        out[i] = {position.x + scale.x * v.x, position.y + scale.y * v.y, position.z + scale.z * v.z};
    }
    return out;
}

}  // namespace Voxquill
