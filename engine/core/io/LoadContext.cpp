/*
 * Turns references written in JSON into pointers and gives errors their file and position. Readers
 * push a key or index before they look at a value, and the returned scope takes it off again, so
 * path_ matches the place being read. Lookups by id see only what RegisterId has stored so far, so
 * a reference has to be resolved after the object it names was created. A JSON null is a valid
 * reference and gives a null pointer.
 */
#include "engine/core/io/LoadContext.h"

#include <nlohmann/json.hpp>

#include "engine/core/AssetCache.h"
#include "engine/core/FileError.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

namespace engine {

LoadContext::LoadContext(std::string file, AssetCache& assets) : file_(std::move(file)), assets_(assets) {}

std::string LoadContext::Path() const {
    if (path_.empty()) return "/";
    std::string out;
    for (const auto& p : path_) out += "/" + p;
    return out;
}

void LoadContext::Fail(std::string_view expected) const {
    throw FileError(file_ + ": " + Path() + ": expected " + std::string(expected));
}

void LoadContext::FailMessage(std::string_view message) const {
    throw FileError(file_ + ": " + Path() + ": " + std::string(message));
}

LoadContext::Scope LoadContext::Push(std::string_view key) {
    // Each scope removes the last entry, whichever it is, so scopes must end in the reverse order
    // of their creation.
    path_.emplace_back(key);
    return Scope(*this);
}

LoadContext::Scope LoadContext::Push(size_t index) {
    path_.push_back(std::to_string(index));
    return Scope(*this);
}

void LoadContext::RegisterId(const std::string& id, Object* object) {
    // Objects and components share one set of ids. The check comes first because the assignment
    // below would silently replace the earlier owner.
    if (ids_.count(id)) FailMessage("the id \"" + id + "\" is used twice");
    ids_[id] = object;
}

Object* LoadContext::FindId(const std::string& id) const {
    auto it = ids_.find(id);
    return it == ids_.end() ? nullptr : it->second;
}

GameObject* LoadContext::ResolveObjectRef(const nlohmann::json& value) {
    auto ref = value.find("ref");
    if (ref == value.end() || !ref->is_string()) Fail("{\"ref\": id}");
    Object* target = FindId(ref->get<std::string>());
    if (!target) FailMessage("no object or component has the id \"" + ref->get<std::string>() + "\"");
    GameObject* go = dynamic_cast<GameObject*>(target);
    if (!go) {
        // An id may name a component; the path then starts at the object that carries it.
        if (auto* c = dynamic_cast<Component*>(target)) go = &c->gameObject();
    }
    if (auto path = value.find("path"); path != value.end()) {
        if (!path->is_string()) Fail("a path of child names separated by '/'");
        Transform* t = go->transform().Find(path->get<std::string>());
        if (!t) FailMessage("\"" + go->name + "\" has no descendant \"" + path->get<std::string>() + "\"");
        go = &t->gameObject();
    }
    return go;
}

GameObject* LoadContext::ResolveGameObject(const nlohmann::json& value) {
    if (value.is_null()) return nullptr;
    if (!value.is_object()) Fail("{\"ref\": id}, {\"prefab\": path} or null");
    if (auto p = value.find("prefab"); p != value.end()) {
        if (!p->is_string()) Fail("a prefab path");
        return assets_.LoadPrefab(p->get<std::string>());
    }
    return ResolveObjectRef(value);
}

Component* LoadContext::ResolveComponent(const nlohmann::json& value, std::type_index expected) {
    if (value.is_null()) return nullptr;
    if (!value.is_object()) Fail("{\"ref\": id} or null");
    // Null when the expected type is not registered; then only a "component" name can select a
    // match in the loop.
    const TypeInfo* wanted = TypeRegistry::Instance().Find(expected);
    if (auto ref = value.find("ref");
        ref != value.end() && ref->is_string() && !value.contains("path") && !value.contains("component")) {
        // A bare {"ref": id} that names a component is returned as it is, without a type test. The
        // id of an object, or an unknown one, falls through, and ResolveObjectRef reports the
        // unknown one.
        if (auto* c = dynamic_cast<Component*>(FindId(ref->get<std::string>()))) return c;
    }
    GameObject* go = value.contains("prefab") ? ResolveGameObject(value) : ResolveObjectRef(value);
    const TypeInfo* byName = nullptr;
    if (auto comp = value.find("component"); comp != value.end()) {
        if (!comp->is_string()) Fail("a component type name");
        byName = TypeRegistry::Instance().Find(comp->get<std::string>());
        if (!byName) FailMessage("unknown component type \"" + comp->get<std::string>() + "\"");
    }
    for (const auto& c : go->components()) {
        const TypeInfo* t = TypeRegistry::Instance().TypeOf(*c);
        // Both filters use IsA, so a derived type satisfies either, and a match must pass both
        // when both are known. The first match in component order wins; with neither filter
        // nothing matches and the error below follows.
        if (byName && !(t && t->IsA(*byName))) continue;
        if (wanted && !(t && t->IsA(*wanted))) continue;
        if (!wanted && !byName) continue;
        return c.get();
    }
    FailMessage("\"" + go->name + "\" has no " +
                (byName   ? byName->name
                 : wanted ? wanted->name
                          : "matching") +
                " component");
}

Asset* LoadContext::ResolveAsset(const nlohmann::json& value, std::type_index expected) {
    if (value.is_null()) return nullptr;
    std::string path;
    if (value.is_string()) path = value.get<std::string>();
    else if (value.is_object() && value.contains("asset") && value["asset"].is_string())
        path = value["asset"].get<std::string>();
    else Fail("an asset path or {\"asset\": path}");
    std::string error;
    Asset* a = assets_.Load(expected, path, &error);
    // The cache reports failure by a null pointer and a text; thrown here, the text gains the file
    // name and JSON path.
    if (!a) FailMessage(error);
    return a;
}

}  // namespace engine
