/*
 * Forwards each static call to the Physics3DWorld of the current Runtime and keeps no state of its
 * own. Validation, syncing and error logging happen in the world.
 */
#include "engine/physics3d/Physics.h"

#include "engine/core/Runtime.h"
#include "engine/physics3d/Physics3DWorld.h"

namespace engine {

namespace {
// Looked up on each call rather than cached, so a call reaches the world of whichever runtime is
// current at that moment.
Physics3DWorld& World() { return Runtime::Current().GetSubsystem<Physics3DWorld>(); }
}  // namespace

Vector3 Physics::gravity() { return World().gravity(); }
void Physics::SetGravity(const Vector3& g) { World().SetGravity(g); }
void Physics::IgnoreLayerCollision(int a, int b, bool ignore) { World().IgnoreLayerCollision(a, b, ignore); }
bool Physics::GetIgnoreLayerCollision(int a, int b) { return World().GetIgnoreLayerCollision(a, b); }

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      LayerMask layerMask, bool hitTriggers) {
    return World().Raycast(origin, direction, maxDistance, layerMask, hitTriggers, &hit);
}

// Passing a null hit asks the world for the yes or no answer alone; it then skips filling in the
// details.
bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, LayerMask layerMask,
                      bool hitTriggers) {
    return World().Raycast(origin, direction, maxDistance, layerMask, hitTriggers, nullptr);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius, LayerMask layerMask,
                                              bool hitTriggers) {
    return World().OverlapSphere(center, radius, layerMask, hitTriggers);
}

void Physics::SyncTransforms() { World().Sync(); }

}  // namespace engine
