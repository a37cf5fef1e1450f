#pragma once
// The cube tables of the voxel builder: the eight corners of a cube of
// half-size 1 and, per Direction, the four corners of its face in the
// order the two triangles (0,1,2) and (0,2,3) wind them.

#include <array>

#include "engine/core/Math.h"
#include "src/meshkit/renderers/Direction.h"

namespace Voxquill {

class CubeMeshData {
public:
    static const std::array<engine::Vector3, 8> Vertices;
    static const std::array<std::array<int, 4>, 6> FaceTriangles;

    // position + scale (component-wise) * each corner of the face.
    static std::array<engine::Vector3, 4> FaceVertices(Direction direction, engine::Vector3 scale,
                                                       engine::Vector3 position);
};

}  // namespace Voxquill
