#pragma once
// Creating and destroying scene objects.
//   Instantiate copies a prefab or a live object with everything under it;
//   references that point inside the copied tree lead to the copy, others
//   stay. The copy is active when the original is, and gets Awake/OnEnable
//   at once.
//   Destroy takes effect at the end of the frame; Destroy(obj, seconds)
//   after that much game time; DestroyImmediate at once.

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {

class Object;

GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr, bool worldPositionStays = false);
GameObject* Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);

// Copies the component's object and returns the matching component of the copy.
template <class T>
T* Instantiate(const T& component, Transform* parent = nullptr) {
    GameObject* copy = Instantiate(component.gameObject(), parent);
    auto& from = component.gameObject().components();
    auto& to = copy->components();
    for (size_t i = 0; i < from.size() && i < to.size(); ++i)
        if (from[i].get() == &component) return dynamic_cast<T*>(to[i].get());
    return nullptr;
}
template <class T>
T* Instantiate(const T& component, const Vector3& position, const Quaternion& rotation, Transform* parent = nullptr) {
    GameObject* copy = Instantiate(component.gameObject(), position, rotation, parent);
    auto& from = component.gameObject().components();
    auto& to = copy->components();
    for (size_t i = 0; i < from.size() && i < to.size(); ++i)
        if (from[i].get() == &component) return dynamic_cast<T*>(to[i].get());
    return nullptr;
}

void Destroy(Object* object, float delaySeconds = 0.0f);
void DestroyImmediate(Object* object);
void DontDestroyOnLoad(GameObject* object);

// Live objects of the running scene, in creation order; inactive ones only
// when asked.
std::vector<GameObject*> AllGameObjects(bool includeInactive = false);

template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    for (GameObject* go : AllGameObjects(includeInactive))
        if (T* c = go->GetComponent<T>()) return c;
    return nullptr;
}
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    for (GameObject* go : AllGameObjects(includeInactive))
        for (T* c : go->GetComponents<T>()) out.push_back(c);
    return out;
}

}  // namespace engine
