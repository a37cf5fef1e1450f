#pragma once
// Triangle geometry for MeshFilter/MeshRenderer: vertex positions with
// optional per-vertex uv, colours, normals and tangents, and triangles as
// 32-bit vertex indices (three per triangle). Meshes are made at run time
// (assets().Create<Mesh>()) or read from data assets.
//
// The arrays are public so generators can fill them in place; SetVertices
// and SetTriangles check what they are given (a triangle list must name
// existing vertices), and the renderer skips triangles that do not.

#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/render/Bounds.h"

namespace engine {

enum class IndexFormat { UInt16, UInt32 };

class Mesh final : public Asset {
public:
    std::vector<Vector3> vertices;
    std::vector<int> triangles;
    std::vector<Vector2> uv;
    std::vector<Color> colors;
    std::vector<Vector3> normals;
    std::vector<Vector4> tangents;
    Bounds bounds;
    // Stored for code that sets it; indices are always 32-bit here.
    IndexFormat indexFormat = IndexFormat::UInt32;

    int vertexCount() const { return static_cast<int>(vertices.size()); }
    void Clear();
    void SetVertices(std::vector<Vector3> v);
    // Refused, with an error in the log, when the count is not a multiple of
    // three or an index is outside the vertices; the old triangles stay.
    bool SetTriangles(std::vector<int> t);
    void SetUVs(std::vector<Vector2> v) { uv = std::move(v); }
    void SetColors(std::vector<Color> c) { colors = std::move(c); }

    // Smooth normals: each vertex gets the normalised sum of the normals of
    // the triangles that use it (area weighted).
    void RecalculateNormals();
    // Tangents along +u of the texture coordinates (any perpendicular of the
    // normal where there are none), w = handedness.
    void RecalculateTangents();
    void RecalculateBounds();
    // Whether every index names a vertex and the count is a multiple of three.
    bool TrianglesValid() const;
};

}  // namespace engine
