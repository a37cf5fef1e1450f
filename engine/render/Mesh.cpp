/*
 * Checks triangle lists and derives normals, tangents and bounds from the vertex arrays. Nothing
 * is recomputed automatically, so the Recalculate methods must be called again after an edit.
 * Order matters: SetTriangles checks against the vertices already present, and RecalculateTangents
 * reads the current normals.
 */
#include "engine/render/Mesh.h"

#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/TypeBuilder.h"

namespace engine {

LD_ENUM(IndexFormat, {{"UInt16", IndexFormat::UInt16}, {"UInt32", IndexFormat::UInt32}});

LD_ASSET_TYPE(Mesh) {
    t.Field("vertices", &Mesh::vertices);
    t.Field("triangles", &Mesh::triangles);
    t.Field("uv", &Mesh::uv);
    t.Field("colors", &Mesh::colors);
    t.Field("normals", &Mesh::normals);
    t.Field("indexFormat", &Mesh::indexFormat);
}

void Mesh::Clear() {
    vertices.clear();
    triangles.clear();
    uv.clear();
    colors.clear();
    normals.clear();
    tangents.clear();
    bounds = {};
}

void Mesh::SetVertices(std::vector<Vector3> v) { vertices = std::move(v); }

bool Mesh::SetTriangles(std::vector<int> t) {
    if (t.size() % 3 != 0) {
        Debug::LogError("Mesh \"" + name + "\": the triangle list has " + std::to_string(t.size()) +
                        " indices, not a multiple of 3");
        return false;
    }
    for (int i : t)
        if (i < 0 || i >= vertexCount()) {
            Debug::LogError("Mesh \"" + name + "\": a triangle names vertex " + std::to_string(i) + " of " +
                            std::to_string(vertexCount()));
            return false;
        }
    triangles = std::move(t);
    return true;
}

bool Mesh::TrianglesValid() const {
    if (triangles.size() % 3 != 0) return false;
    for (int i : triangles)
        if (i < 0 || i >= vertexCount()) return false;
    return true;
}

void Mesh::RecalculateNormals() {
    normals.assign(vertices.size(), Vector3(0));
    if (!TrianglesValid()) return;
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        const int a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
        // The cross product is as long as twice the triangle's area; adding it unnormalised is
        // what gives larger triangles more weight.
        const Vector3 n = glm::cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        normals[a] += n;
        normals[b] += n;
        normals[c] += n;
    }
    for (auto& n : normals) {
        const float len = glm::length(n);
        // Vertices that no triangle uses, or whose normals cancel out, have no direction to
        // normalise and get +z.
        n = len > 0 ? n / len : Vector3(0, 0, 1);
    }
}

void Mesh::RecalculateTangents() {
    const size_t n = vertices.size();
    std::vector<Vector3> tan(n, Vector3(0)), bit(n, Vector3(0));
    if (uv.size() == n && TrianglesValid()) {
        for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
            const int a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
            const Vector3 e1 = vertices[b] - vertices[a], e2 = vertices[c] - vertices[a];
            const Vector2 d1 = uv[b] - uv[a], d2 = uv[c] - uv[a];
            // Twice the signed area of the triangle in texture space. Near zero, u has no
            // direction on the surface and the division would blow up. With d1 = (2, 0) and d2 =
            // (0, 1) it is 2, and t becomes half of e1.
            const float det = d1.x * d2.y - d2.x * d1.y;
            if (std::fabs(det) < 1e-12f) continue;
            const float r = 1.0f / det;
            const Vector3 t = (e1 * d2.y - e2 * d1.y) * r;
            const Vector3 bt = (e2 * d1.x - e1 * d2.x) * r;
            for (int v : {a, b, c}) {
                tan[v] += t;
                bit[v] += bt;
            }
        }
    }
    tangents.assign(n, Vector4(1, 0, 0, 1));
    for (size_t v = 0; v < n; ++v) {
        const Vector3 nor = v < normals.size() ? normals[v] : Vector3(0, 0, 1);
        // Gram-Schmidt against the normal; fall back to any perpendicular.
        Vector3 t = tan[v] - nor * glm::dot(nor, tan[v]);
        if (glm::length(t) < 1e-6f) {
            // Crossing with the x axis would give almost nothing for a normal close to that axis,
            // so those normals use y instead.
            t = glm::cross(nor, std::fabs(nor.x) < 0.9f ? Vector3(1, 0, 0) : Vector3(0, 1, 0));
        }
        t = glm::normalize(t);
        // The sign is -1 where the texture is mirrored, that is, where v runs against
        // cross(normal, tangent). Vertices without usable uv have a zero sum and get +1.
        const float w = glm::dot(glm::cross(nor, t), bit[v]) < 0.0f ? -1.0f : 1.0f;
        tangents[v] = Vector4(t, w);
    }
}

void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        bounds = {};
        return;
    }
    // Starting from a real vertex rather than zero keeps the origin out of the box when the mesh
    // lies away from it.
    Vector3 lo = vertices.front(), hi = vertices.front();
    for (const auto& v : vertices) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    bounds.SetMinMax(lo, hi);
}

}  // namespace engine
