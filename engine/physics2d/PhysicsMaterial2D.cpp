/*
 * Registers friction and bounciness under those names, so asset data can set them.
 */
#include "engine/physics2d/PhysicsMaterial2D.h"

#include "engine/core/TypeBuilder.h"

namespace engine {

LD_ASSET_TYPE(PhysicsMaterial2D) {
    t.Field("friction", &PhysicsMaterial2D::friction);
    t.Field("bounciness", &PhysicsMaterial2D::bounciness);
}

}  // namespace engine
