#pragma once
// A 3D collider shaped by a triangle mesh, for static scenery such as level
// geometry or a drawn result that does not move. Set `convex` to collide as
// the mesh's convex hull instead, which is what a moving body needs; a
// non-convex mesh on a dynamic body falls back to its hull with a warning.
//
// The triangles come from SetTriangles (vertices in the object's local
// space, three indices per triangle), or from the fields "vertices" and
// "triangles" in scene data. A render mesh hands over its vertices and
// triangles through SetTriangles; this is the one place that reads them.

#include <cstdint>
#include <vector>

#include "engine/physics3d/Collider.h"

namespace engine {

class MeshCollider : public Collider {
public:
    bool convex = false;

    // Replaces the mesh. Refused with an error in the log, keeping the mesh
    // it had, when the index count is not a multiple of three or an index is
    // outside the vertices.
    bool SetTriangles(std::vector<Vector3> vertices, const std::vector<int>& indices);
    bool SetTriangles(std::vector<Vector3> vertices, const std::vector<uint32_t>& indices);

    const std::vector<Vector3>& vertices() const { return vertices_; }
    const std::vector<uint32_t>& indices() const { return indices_; }

    // Scene data and copies carry the mesh as fields "vertices" and "triangles".
    static auto VerticesField() { return &MeshCollider::vertices_; }
    static auto TrianglesField() { return &MeshCollider::indices_; }

protected:
    ShapeKey Key() const override { return {{0, 0, 0}, {0, 0, 0}, version_, convex}; }
    std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale, bool movingBody) const override;

private:
    std::vector<Vector3> vertices_;
    std::vector<uint32_t> indices_;
    uint64_t version_ = 0;
};

}  // namespace engine
