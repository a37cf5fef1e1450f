#include "engine/physics3d/BoxCollider.h"

#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics3d/BulletMath.h"

namespace engine {

namespace {
// Bullet cannot collide a box thinner than this; such boxes (a flat drawn
// line, a zero scale) get this thickness instead of vanishing.
constexpr float kMinHalfExtent = 1e-3f;
constexpr float kDefaultMargin = 0.04f;
}  // namespace

std::unique_ptr<btCollisionShape> BoxCollider::BuildShape(const Vector3& scale, bool) const {
    Vector3 half = glm::abs(size * scale) * 0.5f;
    if (!bullet::Usable(half) || !bullet::Usable(center * scale)) {
        Debug::LogWarning("BoxCollider on \"" + gameObject().name +
                              "\": the box's size or centre is not finite or beyond 1e5 m; it collides with nothing",
                          &gameObject());
        return std::make_unique<btEmptyShape>();
    }
    for (int i = 0; i < 3; ++i)
        if (half[i] < kMinHalfExtent) half[i] = kMinHalfExtent;
    auto box = std::make_unique<btBoxShape>(bullet::ToBt(half));
    // The margin sits inside the box; small boxes need a smaller one so the
    // box keeps its size.
    box->setMargin(std::min(kDefaultMargin, 0.5f * std::min({half.x, half.y, half.z})));
    return box;
}

}  // namespace engine

using engine::BoxCollider;
using engine::Collider;

LD_COMPONENT(BoxCollider) {
    t.Base<Collider>();
    t.Field("size", &BoxCollider::size);
    t.Field("center", &BoxCollider::center);
}
