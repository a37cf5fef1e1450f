/*
 * Forwards creating, destroying and listing of scene objects to the current Runtime, so callers
 * need one to be running.
 */
#include "engine/core/Instantiate.h"

#include "engine/core/Runtime.h"

namespace engine {

GameObject* Instantiate(const GameObject& original, Transform* parent, bool worldPositionStays) {
    return Runtime::Current().InstantiateObject(original, parent, worldPositionStays, nullptr, nullptr);
}

GameObject* Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
    // worldPositionStays is fixed at false here; position and rotation go as pointers, for which
    // the other overload passes null.
    return Runtime::Current().InstantiateObject(original, parent, false, &position, &rotation);
}

void Destroy(Object* object, float delaySeconds) { Runtime::Current().Destroy(object, delaySeconds); }
void DestroyImmediate(Object* object) { Runtime::Current().DestroyImmediate(object); }
void DontDestroyOnLoad(GameObject* object) { Runtime::Current().MarkDontDestroyOnLoad(object); }
std::vector<GameObject*> AllGameObjects(bool includeInactive) { return Runtime::Current().Objects(includeInactive); }

}  // namespace engine
