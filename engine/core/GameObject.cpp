/*
 * Builds scene objects and templates, attaches components to them and looks live objects up by
 * name, path or tag. The component list starts with the Transform, and a raw pointer to it is kept
 * beside the list. Changes to a non-template object are passed on to the current Runtime if there
 * is one; templates only store them. The lookups walk AllGameObjects(false) and thus see active
 * objects alone.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Instantiate.h"
#include "engine/core/Reflection.h"
#include "engine/core/Runtime.h"

namespace engine {

GameObject::GameObject(std::string n, bool isTemplate) : name(std::move(n)), isTemplate_(isTemplate) {
    // Added directly rather than through AttachComponent, so the runtime is not told about this
    // Transform here.
    auto t = std::make_unique<Transform>();
    transform_ = t.get();
    t->gameObject_ = this;
    components_.push_back(std::move(t));
}

GameObject::~GameObject() {
    // Components go before the object; their tokens die with them.
    for (auto it = components_.rbegin(); it != components_.rend(); ++it) (*it)->MarkDestroyed();
    // Memory goes later, when the member list is destroyed, so component destructors already see
    // dead tokens.
    MarkDestroyed();
}

GameObject* GameObject::Create(std::string n) { return Runtime::Current().CreateGameObject(std::move(n)); }

std::unique_ptr<GameObject> GameObject::CreateTemplate(std::string n) {
    return std::unique_ptr<GameObject>(new GameObject(std::move(n), true));
}

bool GameObject::dontDestroyOnLoad() const {
    // Only the root's flag counts; one set on a child has no effect while it has a parent.
    const Transform* t = transform_;
    while (t->parent()) t = t->parent();
    return t->gameObject().dontDestroyOnLoad_;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    if (!isTemplate_ && Runtime::HasCurrent()) Runtime::Current().RefreshActive(*this);
}

void GameObject::AttachComponent(std::unique_ptr<Component> c) {
    c->gameObject_ = this;
    // Taken before the move, which leaves c null.
    Component& ref = *c;
    components_.push_back(std::move(c));
    if (!isTemplate_ && Runtime::HasCurrent()) Runtime::Current().OnComponentAdded(ref);
}

Component* GameObject::AddComponent(const TypeInfo& type) {
    if (!type.create || !type.isComponent) return nullptr;
    std::unique_ptr<Object> made = type.create();
    auto* c = dynamic_cast<Component*>(made.get());
    if (!c) return nullptr;
    // Released only after the cast worked, so a failed cast still frees the object.
    made.release();
    AttachComponent(std::unique_ptr<Component>(c));
    return c;
}

Component* GameObject::GetComponentByTypeName(std::string_view typeName) const {
    const TypeInfo* wanted = TypeRegistry::Instance().Find(typeName);
    if (!wanted) return nullptr;
    for (const auto& c : components_) {
        if (c->destroyQueued_) continue;
        const TypeInfo* t = TypeRegistry::Instance().TypeOf(*c);
        if (t && t->IsA(*wanted)) return c.get();
    }
    return nullptr;
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
    if (nameOrPath.empty()) return nullptr;
    const bool rooted = nameOrPath.front() == '/';
    if (rooted) nameOrPath.remove_prefix(1);
    const size_t slash = nameOrPath.find('/');
    // For "/Canvas/Panel/Title" first is "Canvas" and "Panel/Title" goes to Transform::Find;
    // without a slash, npos makes first the whole name.
    const std::string_view first = nameOrPath.substr(0, slash);
    for (GameObject* go : AllGameObjects(false)) {
        if (slash == std::string_view::npos) {
            if (go->name == first && (!rooted || !go->transform().parent())) return go;
            continue;
        }
        if (go->name != first || (rooted && go->transform().parent())) continue;
        // An inactive or absent target does not end the search: another object with the same first
        // name may still lead to one.
        if (Transform* t = go->transform().Find(nameOrPath.substr(slash + 1)); t && t->gameObject().activeInHierarchy())
            return &t->gameObject();
    }
    return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view t) {
    for (GameObject* go : AllGameObjects(false))
        if (go->tag == t) return go;
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view t) {
    std::vector<GameObject*> out;
    for (GameObject* go : AllGameObjects(false))
        if (go->tag == t) out.push_back(go);
    return out;
}

}  // namespace engine

#include "engine/core/TypeBuilder.h"

namespace engine {

// Objects take part in calls by name too (button bindings switching panels).
LD_COMPONENT_NAMED(GameObject, "GameObject") { t.Method("SetActive", &GameObject::SetActive); }

}  // namespace engine
