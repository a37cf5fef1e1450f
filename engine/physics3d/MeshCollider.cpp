/*
 * Stores an indexed triangle mesh and turns it into a Bullet collision shape on request. Both
 * SetTriangles overloads check the new mesh before replacing the old one, then raise version_,
 * which is part of Key(), so the world sees a different key and calls BuildShape again. BuildShape
 * repeats the index check, because fields can be filled without SetTriangles, and returns a convex
 * hull, a triangle mesh that owns its data, or an empty shape when nothing usable is left.
 */
#include "engine/physics3d/MeshCollider.h"

#include <BulletCollision/CollisionShapes/btConvexHullShape.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <btBulletCollisionCommon.h>

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics3d/BulletMath.h"

namespace engine {

namespace {

// A triangle-mesh shape that owns its triangles (Bullet's shape only points
// at them).
class OwnedTriangleMeshShape : public btBvhTriangleMeshShape {
public:
    // Bases are initialised before members, so the base reads mesh.get() before mesh_ takes the
    // pointer over.
    explicit OwnedTriangleMeshShape(std::unique_ptr<btTriangleMesh> mesh)
        : btBvhTriangleMeshShape(mesh.get(), true), mesh_(std::move(mesh)) {}

private:
    std::unique_ptr<btTriangleMesh> mesh_;
};

constexpr const char* kKept = "the mesh is left as it was";

// Indices are widened to long long before the range test, so an int of -1 stays negative and a
// large uint32_t stays large; with 4 vertices, 0 to 3 pass.
template <class I>
bool Validate(const std::vector<Vector3>& vertices, const std::vector<I>& indices, const std::string& owner,
              const char* outcome) {
    if (indices.size() % 3 != 0) {
        Debug::LogError("MeshCollider on \"" + owner + "\": " + std::to_string(indices.size()) +
                        " triangle indices is not a multiple of 3; " + outcome);
        return false;
    }
    for (size_t i = 0; i < indices.size(); ++i) {
        const long long v = static_cast<long long>(indices[i]);
        if (v < 0 || v >= static_cast<long long>(vertices.size())) {
            Debug::LogError("MeshCollider on \"" + owner + "\": triangle index " + std::to_string(v) + " at " +
                            std::to_string(i) + " is outside the " + std::to_string(vertices.size()) + " vertices; " +
                            outcome);
            return false;
        }
    }
    return true;
}

// Whether every vertex a triangle uses lies where Bullet's numbers hold.
template <class I>
bool WithinReach(const std::vector<Vector3>& vertices, const std::vector<I>& indices, const Vector3& scale,
                 const std::string& owner) {
    // Vertices are indexed without a bounds check, so Validate has to pass first; the order of the
    // conditions in BuildShape ensures that.
    for (I i : indices)
        if (!bullet::Usable(vertices[i] * scale)) {
            Debug::LogWarning("MeshCollider on \"" + owner + "\": vertex " + std::to_string(i) +
                              " is not finite or beyond 1e5 m; it collides with nothing");
            return false;
        }
    return true;
}

}  // namespace

bool MeshCollider::SetTriangles(std::vector<Vector3> vertices, const std::vector<int>& indices) {
    if (!Validate(vertices, indices, gameObject().name, kKept)) return false;
    vertices_ = std::move(vertices);
    // Validate has refused negative indices by now, so the conversion to uint32_t changes no
    // value.
    indices_.assign(indices.begin(), indices.end());
    ++version_;
    return true;
}

bool MeshCollider::SetTriangles(std::vector<Vector3> vertices, const std::vector<uint32_t>& indices) {
    if (!Validate(vertices, indices, gameObject().name, kKept)) return false;
    vertices_ = std::move(vertices);
    indices_ = indices;
    ++version_;
    return true;
}

std::unique_ptr<btCollisionShape> MeshCollider::BuildShape(const Vector3& scale, bool movingBody) const {
    // Scene data reaches the fields unchecked.
    if (indices_.empty() || !Validate(vertices_, indices_, gameObject().name, "it collides with nothing") ||
        !WithinReach(vertices_, indices_, scale, gameObject().name))
        return std::make_unique<btEmptyShape>();
    if (convex || movingBody) {
        if (!convex)
            Debug::LogWarning("MeshCollider on \"" + gameObject().name +
                              "\": a moving body needs a convex mesh; colliding as its convex hull");
        auto hull = std::make_unique<btConvexHullShape>();
        // Passing false puts off the bounds update, which then runs once after the loop instead of
        // for each point. Going through the indices leaves out vertices no triangle uses.
        for (uint32_t i : indices_) hull->addPoint(bullet::ToBt(vertices_[i] * scale), false);
        hull->recalcLocalAabb();
        hull->setMargin(0.01f);
        return hull;
    }
    auto mesh = std::make_unique<btTriangleMesh>(true, false);
    int flat = 0;
    for (size_t i = 0; i + 2 < indices_.size(); i += 3) {
        const btVector3 a = bullet::ToBt(vertices_[indices_[i]] * scale),
                        b = bullet::ToBt(vertices_[indices_[i + 1]] * scale),
                        c = bullet::ToBt(vertices_[indices_[i + 2]] * scale);
        // A triangle without area has no normal to push along.
        if ((b - a).cross(c - a).length2() <= SIMD_EPSILON * SIMD_EPSILON) {
            ++flat;
            continue;
        }
        mesh->addTriangle(a, b, c);
    }
    if (flat > 0)
        Debug::LogWarning("MeshCollider on \"" + gameObject().name + "\": " + std::to_string(flat) +
                          " triangle(s) without area left out");
    // A mesh of flat triangles alone passes the index check but ends up with no triangles here.
    if (mesh->getNumTriangles() == 0) return std::make_unique<btEmptyShape>();
    return std::make_unique<OwnedTriangleMeshShape>(std::move(mesh));
}

}  // namespace engine

using engine::Collider;
using engine::MeshCollider;

LD_COMPONENT(MeshCollider) {
    t.Base<Collider>();
    t.Field("convex", &MeshCollider::convex);
    t.Field("vertices", MeshCollider::VerticesField());
    t.Field("triangles", MeshCollider::TrianglesField());
}
