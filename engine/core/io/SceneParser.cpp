/*
 * Builds a tree of template objects from a scene or prefab document in two passes. The first walks
 * the JSON, creates objects and components, links parents, registers ids and applies object keys
 * such as position; component fields are only noted in deferred_. ReadDeferred then loads those
 * fields, when every id of the document is known, so a field may refer to an object further down.
 * New objects go through Adopt into the tree that tree_ points to, so tree_ is set before anything
 * is built. deferred_ holds pointers into the document, which must stay alive and unchanged until
 * the second pass ends.
 */
#include "engine/core/io/SceneParser.h"

#include "engine/core/FileError.h"
#include "engine/core/LayerMask.h"
#include "engine/core/ObjectCloner.h"
#include "engine/core/Reflection.h"
#include "engine/core/io/FieldCodec.h"
#include "engine/core/io/JsonReader.h"

namespace engine {

namespace {

// The callers' lists include "comment", so notes are accepted and not read, while a misspelt key
// becomes an error.
bool IsOneOf(const std::string& key, std::initializer_list<const char*> keys) {
    for (const char* k : keys)
        if (key == k) return true;
    return false;
}

}  // namespace

SceneParser::SceneParser(AssetCache& assets, std::string fileName)
    : assets_(assets), ctx_(std::move(fileName), assets) {}

nlohmann::json SceneParser::ReadJsonFile(const std::filesystem::path& file, const std::string& displayName) {
    return JsonReader::ReadFile(file, displayName);
}

// The tree owns the object from here on. The raw pointer stays good when the vector grows, since
// only the unique_ptrs move.
GameObject* SceneParser::Adopt(std::unique_ptr<GameObject> go) {
    GameObject* raw = go.get();
    tree_->objects.push_back(std::move(go));
    return raw;
}

std::unique_ptr<TemplateTree> SceneParser::ParseScene(const nlohmann::json& doc) {
    auto tree = std::make_unique<TemplateTree>();
    tree->path = ctx_.file();
    tree_ = tree.get();
    if (!doc.is_object()) ctx_.Fail("a scene object {\"objects\": [...]}");
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (!IsOneOf(it.key(), {"objects", "comment"})) {
            auto scope = ctx_.Push(it.key());
            ctx_.FailMessage("unknown scene key \"" + it.key() + "\"");
        }
    auto objects = doc.find("objects");
    if (objects == doc.end()) ctx_.Fail("a key \"objects\"");
    auto scope = ctx_.Push("objects");
    if (!objects->is_array()) ctx_.Fail("an array of objects");
    for (size_t i = 0; i < objects->size(); ++i) {
        auto s = ctx_.Push(i);
        tree_->roots.push_back(BuildObject((*objects)[i], nullptr));
    }
    ReadDeferred();
    return tree;
}

std::unique_ptr<TemplateTree> SceneParser::ParsePrefab(const nlohmann::json& doc) {
    auto tree = std::make_unique<TemplateTree>();
    tree->path = ctx_.file();
    tree_ = tree.get();
    // A prefab document is itself the one root object, so its paths start at "/" rather than
    // "/objects/0".
    tree_->roots.push_back(BuildObject(doc, nullptr));
    ReadDeferred();
    return tree;
}

GameObject* SceneParser::BuildObject(const nlohmann::json& j, GameObject* parent) {
    if (!j.is_object()) ctx_.Fail("an object description");
    // depth_ counts the objects being built around this one, so the limit stops the recursion
    // through BuildChildren before it can go deeper.
    if (depth_ >= kMaxObjectDepth)
        ctx_.FailMessage("objects nested deeper than " + std::to_string(kMaxObjectDepth) + " levels");
    struct Level {
        int& depth;
        explicit Level(int& d) : depth(++d) {}
        ~Level() { --depth; }
    } level(depth_);
    // Comes after the depth count, so a prefab instance takes up a level like other objects and
    // the children added to it are limited too.
    if (j.contains("prefab")) return BuildPrefabInstance(j, parent);
    for (auto it = j.begin(); it != j.end(); ++it)
        if (!IsOneOf(it.key(), {"id", "name", "tag", "layer", "active", "position", "rotation", "scale", "components",
                                "children", "comment"})) {
            auto scope = ctx_.Push(it.key());
            ctx_.FailMessage("unknown object key \"" + it.key() + "\"");
        }
    std::string name = "GameObject";
    // Read here because NewObject needs a name; ApplyObjectKeys reads the key again and sets the
    // same text.
    if (auto n = j.find("name"); n != j.end()) {
        auto scope = ctx_.Push("name");
        if (!n->is_string()) ctx_.Fail("a name");
        name = n->get<std::string>();
    }
    GameObject* go = Adopt(ObjectCloner::NewObject(name, true));
    ObjectCloner::LinkParent(*go, parent);
    if (auto id = j.find("id"); id != j.end()) {
        auto scope = ctx_.Push("id");
        if (!id->is_string()) ctx_.Fail("an id text");
        ctx_.RegisterId(id->get<std::string>(), go);
    }
    ApplyObjectKeys(j, *go, true);
    return go;
}

// Shared by new objects, prefab instances and overrides. Only keys that are present change the
// object, so an instance keeps the prefab's values for the rest.
void SceneParser::ApplyObjectKeys(const nlohmann::json& j, GameObject& go, bool allowStructure) {
    if (auto v = j.find("name"); v != j.end()) {
        auto scope = ctx_.Push("name");
        if (!v->is_string()) ctx_.Fail("a name");
        go.name = v->get<std::string>();
    }
    if (auto v = j.find("tag"); v != j.end()) {
        auto scope = ctx_.Push("tag");
        if (!v->is_string()) ctx_.Fail("a tag name");
        go.tag = v->get<std::string>();
    }
    if (auto v = j.find("layer"); v != j.end()) {
        auto scope = ctx_.Push("layer");
        if (v->is_number_integer()) {
            int layer = -1;
            // ReadInteger refuses numbers an int cannot hold, such as 3000000000, before the range
            // test sees them; 31 passes and 32 does not.
            if (!ReadInteger(*v, layer) || layer < 0 || layer > 31) ctx_.Fail("a layer from 0 to 31");
            go.layer = layer;
        } else if (v->is_string()) {
            const int layer = LayerMask::NameToLayer(v->get<std::string>());
            if (layer < 0) ctx_.FailMessage("unknown layer \"" + v->get<std::string>() + "\"");
            go.layer = layer;
        } else {
            ctx_.Fail("a layer name or index");
        }
    }
    if (auto v = j.find("active"); v != j.end()) {
        auto scope = ctx_.Push("active");
        bool active = true;
        LoadValue(*v, active, ctx_);
        go.SetActive(active);
    }
    Transform& t = go.transform();
    if (auto v = j.find("position"); v != j.end()) {
        auto scope = ctx_.Push("position");
        Vector3 p{};
        if (v->is_array() && v->size() == 2) {
            Vector2 p2;
            LoadValue(*v, p2, ctx_);
            // [3, 4] becomes (3, 4, 0); on a prefab instance this also replaces the z the prefab
            // had.
            p = {p2.x, p2.y, 0};
        } else {
            LoadValue(*v, p, ctx_);
        }
        t.SetLocalPosition(p);
    }
    if (auto v = j.find("rotation"); v != j.end()) {
        auto scope = ctx_.Push("rotation");
        Quaternion q;
        // A single number is a turn about z in degrees, so 90 means the same as the Euler angles
        // (0, 0, 90).
        if (v->is_number()) q = QuaternionFromEuler({0, 0, ReadNumber(*v)});
        else LoadValue(*v, q, ctx_);
        t.SetLocalRotation(q);
    }
    if (auto v = j.find("scale"); v != j.end()) {
        auto scope = ctx_.Push("scale");
        Vector3 s{1, 1, 1};
        if (v->is_number()) s = Vector3(ReadNumber(*v));
        else if (v->is_array() && v->size() == 2) {
            Vector2 s2;
            LoadValue(*v, s2, ctx_);
            // [2, 3] becomes (2, 3, 1): a z of 0, as used for positions, would flatten the object.
            s = {s2.x, s2.y, 1};
        } else LoadValue(*v, s, ctx_);
        t.SetLocalScale(s);
    }
    if (!allowStructure) return;
    if (auto v = j.find("components"); v != j.end()) {
        auto scope = ctx_.Push("components");
        BuildComponents(*v, go);
    }
    if (auto v = j.find("children"); v != j.end()) {
        auto scope = ctx_.Push("children");
        BuildChildren(*v, go);
    }
}

float SceneParser::ReadNumber(const nlohmann::json& j) {
    float v = 0;
    LoadValue(j, v, ctx_);
    return v;
}

void SceneParser::BuildComponents(const nlohmann::json& list, GameObject& go) {
    if (!list.is_array()) ctx_.Fail("an array of components");
    for (size_t i = 0; i < list.size(); ++i) {
        auto scope = ctx_.Push(i);
        const auto& c = list[i];
        if (!c.is_object()) ctx_.Fail("a component {\"type\": name, \"fields\": {...}}");
        for (auto it = c.begin(); it != c.end(); ++it)
            if (!IsOneOf(it.key(), {"type", "id", "enabled", "fields", "comment"})) {
                auto s = ctx_.Push(it.key());
                ctx_.FailMessage("unknown component key \"" + it.key() + "\"");
            }
        auto typeName = c.find("type");
        if (typeName == c.end() || !typeName->is_string()) ctx_.Fail("a component type name in \"type\"");
        const TypeInfo* type = TypeRegistry::Instance().Find(typeName->get<std::string>());
        if (!type || !type->isComponent) {
            auto s = ctx_.Push("type");
            ctx_.FailMessage("unknown component type \"" + typeName->get<std::string>() + "\" on object \"" + go.name +
                             "\"");
        }
        // An empty create means the type cannot be added from a file. Transform is singled out
        // because its values are set on the object itself.
        if (!type->create) {
            auto s = ctx_.Push("type");
            if (type->name == "Transform")
                ctx_.FailMessage(
                    "every object has its Transform: set \"position\", \"rotation\" and \"scale\" on the object");
            ctx_.FailMessage("component type \"" + type->name + "\" is abstract");
        }
        // The isComponent test above is what makes this cast valid. release gives up ownership and
        // the next line hands it to go; comp stays in use below for the id, the flag and the
        // fields.
        Component* comp = static_cast<Component*>(type->create().release());
        ObjectCloner::AttachSilently(go, std::unique_ptr<Component>(comp));
        if (auto id = c.find("id"); id != c.end()) {
            auto s = ctx_.Push("id");
            if (!id->is_string()) ctx_.Fail("an id text");
            ctx_.RegisterId(id->get<std::string>(), comp);
        }
        if (auto en = c.find("enabled"); en != c.end()) {
            auto s = ctx_.Push("enabled");
            // SetEnabled is called through Behaviour, so the kind is checked before the
            // static_cast, which tests nothing itself.
            if (!comp->IsBehaviour()) ctx_.FailMessage("\"" + type->name + "\" has no enabled flag");
            bool enabled = true;
            LoadValue(*en, enabled, ctx_);
            static_cast<Behaviour*>(comp)->SetEnabled(enabled);
        }
        if (auto f = c.find("fields"); f != c.end()) {
            auto s = ctx_.Push("fields");
            if (!f->is_object()) ctx_.Fail("an object of field values");
            // Not loaded yet: the fields may name ids that appear later in the document.
            Defer(*comp, *type, *f);
        }
    }
}

void SceneParser::BuildChildren(const nlohmann::json& list, GameObject& go) {
    if (!list.is_array()) ctx_.Fail("an array of child objects");
    for (size_t i = 0; i < list.size(); ++i) {
        auto scope = ctx_.Push(i);
        BuildObject(list[i], &go);
    }
}

// Copies the prefab first, then applies the instance's own keys and last the overrides. An
// override can therefore reach children added here, and it wins where both set the same property
// of the root.
GameObject* SceneParser::BuildPrefabInstance(const nlohmann::json& j, GameObject* parent) {
    for (auto it = j.begin(); it != j.end(); ++it)
        if (!IsOneOf(it.key(), {"prefab", "id", "name", "tag", "layer", "active", "position", "rotation", "scale",
                                "overrides", "components", "children", "comment"})) {
            auto scope = ctx_.Push(it.key());
            ctx_.FailMessage("unknown prefab instance key \"" + it.key() + "\"");
        }
    GameObject* source = nullptr;
    {
        auto scope = ctx_.Push("prefab");
        if (!j["prefab"].is_string()) ctx_.Fail("a prefab path");
        // An error from the prefab is thrown again with this file's name and path in front, so the
        // message shows both the place of use and the cause.
        try {
            source = assets_.LoadPrefab(j["prefab"].get<std::string>());
        } catch (const FileError& e) {
            ctx_.FailMessage(std::string("prefab could not be loaded: ") + e.what());
        }
    }
    // The source comes from the asset cache and may serve other instances, so the changes below go
    // to a copy. The callback passes cloned objects to Adopt, and front() is the copy of the
    // single source.
    GameObject* go =
        ObjectCloner::Clone({source}, true, [this](std::unique_ptr<GameObject> g) { Adopt(std::move(g)); }).front();
    ObjectCloner::LinkParent(*go, parent);
    if (auto id = j.find("id"); id != j.end()) {
        auto scope = ctx_.Push("id");
        if (!id->is_string()) ctx_.Fail("an id text");
        // Only the copied root gets this id; objects inside it are reached with {"ref": id,
        // "path": "Child"}.
        ctx_.RegisterId(id->get<std::string>(), go);
    }
    ApplyObjectKeys(j, *go, true);
    if (auto o = j.find("overrides"); o != j.end()) {
        auto scope = ctx_.Push("overrides");
        if (!o->is_array()) ctx_.Fail("an array of overrides");
        for (size_t i = 0; i < o->size(); ++i) {
            auto s = ctx_.Push(i);
            ApplyOverride((*o)[i], *go);
        }
    }
    return go;
}

void SceneParser::ApplyOverride(const nlohmann::json& o, GameObject& root) {
    if (!o.is_object()) ctx_.Fail("an override {\"path\": ..., \"component\": ..., \"fields\": {...}}");
    for (auto it = o.begin(); it != o.end(); ++it)
        if (!IsOneOf(it.key(), {"path", "component", "index", "fields", "enabled", "name", "tag", "layer", "active",
                                "position", "rotation", "scale", "comment"})) {
            auto scope = ctx_.Push(it.key());
            ctx_.FailMessage("unknown override key \"" + it.key() + "\"");
        }
    GameObject* target = &root;
    if (auto p = o.find("path"); p != o.end()) {
        auto scope = ctx_.Push("path");
        if (!p->is_string()) ctx_.Fail("a path of child names separated by '/'");
        if (!p->get<std::string>().empty()) {
            Transform* t = root.transform().Find(p->get<std::string>());
            if (!t) ctx_.FailMessage("the prefab has no object at \"" + p->get<std::string>() + "\"");
            target = &t->gameObject();
        }
    }
    auto c = o.find("component");
    if (c == o.end()) {
        // Field values and the enabled flag need a component to go to, so without one they are an
        // error instead of being ignored.
        if (o.contains("fields") || o.contains("enabled")) ctx_.Fail("a \"component\" type name for fields");
        ApplyObjectKeys(o, *target, false);
        return;
    }
    auto scope = ctx_.Push("component");
    if (!c->is_string()) ctx_.Fail("a component type name");
    const TypeInfo* wanted = TypeRegistry::Instance().Find(c->get<std::string>());
    if (!wanted) ctx_.FailMessage("unknown component type \"" + c->get<std::string>() + "\"");
    int index = 0;
    if (auto ix = o.find("index"); ix != o.end()) {
        if (!ReadInteger(*ix, index) || index < 0) ctx_.Fail("a component index from 0");
    }
    Component* comp = nullptr;
    const TypeInfo* compType = nullptr;
    for (const auto& existing : target->components()) {
        const TypeInfo* t = TypeRegistry::Instance().TypeOf(*existing);
        // index drops only on a type match, because && skips it otherwise. For components Box,
        // Sphere, Box and index 1, the first Box lowers it to 0, Sphere is passed over, and the
        // second Box is taken.
        if (t && t->IsA(*wanted) && index-- == 0) {
            comp = existing.get();
            // The component's actual type, not the wanted one: an override that names a base type
            // can then still set fields of the derived component.
            compType = t;
            break;
        }
    }
    if (!comp) ctx_.FailMessage("\"" + target->name + "\" has no " + wanted->name + " to override");
    if (auto en = o.find("enabled"); en != o.end()) {
        if (!comp->IsBehaviour()) ctx_.FailMessage("\"" + wanted->name + "\" has no enabled flag");
        bool enabled = true;
        LoadValue(*en, enabled, ctx_);
        static_cast<Behaviour*>(comp)->SetEnabled(enabled);
    }
    if (auto f = o.find("fields"); f != o.end()) {
        if (!f->is_object()) ctx_.Fail("an object of field values");
        Defer(*comp, *compType, *f);
    }
}

// Keeps the address of the fields, not a copy. The path is saved with it, since the scopes that
// built it are gone by the second pass.
void SceneParser::Defer(Object& target, const TypeInfo& type, const nlohmann::json& fields) {
    deferred_.push_back({ctx_.SavePath(), &target, &type, &fields});
}

void SceneParser::ReadDeferred() {
    const auto saved = ctx_.SavePath();
    // Follows the order of the first pass, so when two overrides set the same field of one
    // component, the later one stands.
    for (const Deferred& d : deferred_) {
        ctx_.RestorePath(d.path);
        for (auto it = d.fields->begin(); it != d.fields->end(); ++it) {
            auto scope = ctx_.Push(it.key());
            const FieldInfo* f = d.type->FindField(it.key());
            if (!f) {
                std::string owner;
                if (auto* c = dynamic_cast<Component*>(d.target)) owner = " on object \"" + c->gameObject().name + "\"";
                ctx_.FailMessage("unknown field \"" + it.key() + "\" of " + d.type->name + owner);
            }
            f->load(*d.target, it.value(), ctx_);
        }
    }
    deferred_.clear();
    // ParseScene still has a scope open that will remove "objects" from the path, so the path must
    // be back as that scope left it.
    ctx_.RestorePath(saved);
}

}  // namespace engine
