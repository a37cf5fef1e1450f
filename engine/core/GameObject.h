#pragma once
// A scene object: name, tag, layer, active flag, a Transform and components.
// The runtime owns scene objects; an object owns its components. Template
// objects (prefab assets and parsed scene files) are owned by the asset cache,
// never get lifecycle callbacks and are only ever copied.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

struct TypeInfo;

class GameObject final : public Object {
public:
    // Creates an active object at the origin in the running scene.
    static GameObject* Create(std::string name = "GameObject");
    // Creates an inactive-by-nature template object (for prefabs and tests).
    static std::unique_ptr<GameObject> CreateTemplate(std::string name = "GameObject");

    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    Transform& transform() const { return *transform_; }
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool CompareTag(std::string_view t) const { return tag == t; }
    bool isTemplate() const { return isTemplate_; }
    // Survives scene loads (with everything under it).
    bool dontDestroyOnLoad() const;

    template <class T>
    T* AddComponent() {
        auto c = std::make_unique<T>();
        T* raw = c.get();
        AttachComponent(std::move(c));
        return raw;
    }
    Component* AddComponent(const TypeInfo& type);

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (!c->destroyQueued_)
                if (T* t = detail::As<T>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (!c->destroyQueued_)
                if (T* t = detail::As<T>(c.get())) out.push_back(t);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    Component* GetComponentByTypeName(std::string_view typeName) const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Lookups over the running scene (active objects only, like the engines
    // game code is written against).
    static GameObject* Find(std::string_view nameOrPath);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

private:
    friend class Runtime;
    friend class ObjectCloner;
    friend class Transform;
    GameObject(std::string name, bool isTemplate);
    void AttachComponent(std::unique_ptr<Component> c);

    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool isTemplate_ = false;
    bool destroyQueued_ = false;
    bool dontDestroyOnLoad_ = false;
};

// ---- template definitions ------------------------------------------------

namespace detail {
template <class T, class F>
void VisitHierarchy(const GameObject& go, bool includeInactive, F&& f) {
    if (!includeInactive && !go.activeInHierarchy() && !go.isTemplate()) return;
    f(go);
    for (Transform* child : go.transform().children()) VisitHierarchy<T>(child->gameObject(), includeInactive, f);
}
}  // namespace detail

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    T* found = nullptr;
    detail::VisitHierarchy<T>(*this, includeInactive, [&](const GameObject& g) {
        if (!found) found = g.GetComponent<T>();
    });
    return found;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    detail::VisitHierarchy<T>(*this, includeInactive, [&](const GameObject& g) {
        for (T* c : g.GetComponents<T>()) out.push_back(c);
    });
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = &transform(); t; t = t->parent())
        if (T* c = t->gameObject().GetComponent<T>()) return c;
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return gameObject().GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject().GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return gameObject().GetComponentInParent<T>();
}
template <class T>
std::vector<T*> Component::GetComponents() const {
    return gameObject().GetComponents<T>();
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject().GetComponentsInChildren<T>(includeInactive);
}

}  // namespace engine
