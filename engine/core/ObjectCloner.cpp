/*
 * Copies trees in two passes. CloneOne first builds every object and component of the roots'
 * trees, links them in source order and records each source and its copy in the map. Clone then
 * fills in activity, transforms and registered fields. The split matters because a field may refer
 * to an object that comes later in the tree, and its copy function can only remap it once the map
 * is complete. No callback is called here, so waking the copies is left to the caller.
 */
#include "engine/core/ObjectCloner.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/Reflection.h"

namespace engine {

std::unique_ptr<GameObject> ObjectCloner::NewObject(std::string name, bool asTemplate) {
    return std::unique_ptr<GameObject>(new GameObject(std::move(name), asTemplate));
}

// Unlinks the child from its old parent's list before adding it to the new one, so it never sits
// in two lists. A null parent makes it a root.
void ObjectCloner::LinkParent(GameObject& child, GameObject* parent) {
    Transform& t = child.transform();
    if (t.parent_) {
        auto& s = t.parent_->children_;
        s.erase(std::remove(s.begin(), s.end(), &t), s.end());
    }
    t.parent_ = parent ? &parent->transform() : nullptr;
    if (parent) parent->transform().children_.push_back(&t);
}

void ObjectCloner::AttachSilently(GameObject& go, std::unique_ptr<Component> c) {
    c->gameObject_ = &go;
    go.components_.push_back(std::move(c));
}

namespace {

struct Pair {
    const Component* src;
    Component* dst;
    const TypeInfo* type;
};

GameObject* CloneOne(const GameObject& src, GameObject* parent, bool asTemplates, const ObjectCloner::Adopt& adopt,
                     CloneMap& map, std::vector<Pair>& pairs) {
    auto made = ObjectCloner::NewObject(src.name, asTemplates);
    GameObject* go = made.get();
    go->tag = src.tag;
    go->layer = src.layer;
    map.Add(&src, go);
    map.Add(&src.transform(), &go->transform());
    // Ownership passes to the receiver here, before the object is filled in. The raw pointer stays
    // usable only as long as the receiver keeps the object.
    adopt(std::move(made));
    ObjectCloner::LinkParent(*go, parent);

    for (const auto& c : src.components()) {
        // The new object already has its own transform, mapped above, so creating another would
        // give it two.
        if (c.get() == &src.transform()) continue;
        const TypeInfo* type = TypeRegistry::Instance().TypeOf(*c);
        // An unregistered or abstract type costs only this component. It gets no map entry, and
        // the rest of the tree is still copied.
        if (!type || !type->create) {
            Debug::LogError("Cannot copy a component of an unregistered type on \"" + src.name + "\"");
            continue;
        }
        std::unique_ptr<Object> o = type->create();
        auto* comp = static_cast<Component*>(o.release());
        map.Add(c.get(), comp);
        pairs.push_back({c.get(), comp, type});
        ObjectCloner::AttachSilently(*go, std::unique_ptr<Component>(comp));
    }
    for (Transform* child : src.transform().children())
        CloneOne(child->gameObject(), go, asTemplates, adopt, map, pairs);
    return go;
}

}  // namespace

std::vector<GameObject*> ObjectCloner::Clone(const std::vector<const GameObject*>& roots, bool asTemplates,
                                             const Adopt& adopt, CloneMap* mapOut) {
    CloneMap localMap;
    CloneMap& map = mapOut ? *mapOut : localMap;
    std::vector<Pair> pairs;
    std::vector<GameObject*> out;
    out.reserve(roots.size());
    for (const GameObject* r : roots) out.push_back(CloneOne(*r, nullptr, asTemplates, adopt, map, pairs));

    // Transforms and activity, then fields once every copy exists.
    std::vector<std::pair<const GameObject*, GameObject*>> stack;
    for (size_t i = 0; i < roots.size(); ++i) stack.emplace_back(roots[i], out[i]);
    while (!stack.empty()) {
        auto [s, d] = stack.back();
        stack.pop_back();
        d->activeSelf_ = s->activeSelf_;
        d->dontDestroyOnLoad_ = false;
        Transform& dt = d->transform();
        const Transform& st = s->transform();
        dt.localPosition_ = st.localPosition_;
        dt.localRotation_ = st.localRotation_;
        dt.localScale_ = st.localScale_;
        dt.ForgetCachedPose();
        // Children pair up by index, which works because CloneOne appended the copies in source
        // order.
        for (size_t i = 0; i < st.children_.size() && i < dt.children_.size(); ++i)
            stack.emplace_back(&st.children_[i]->gameObject(), &dt.children_[i]->gameObject());
    }
    for (const Pair& p : pairs) {
        if (p.src->IsBehaviour())
            static_cast<Behaviour*>(p.dst)->enabled_ = static_cast<const Behaviour*>(p.src)->enabled_;
        // Walks from the component's own type up through its bases, since each type lists only the
        // fields it registered itself.
        for (const TypeInfo* t = p.type; t; t = t->base)
            for (const FieldInfo& f : t->fields) f.copy(*p.src, *p.dst, map);
    }
    return out;
}

}  // namespace engine
