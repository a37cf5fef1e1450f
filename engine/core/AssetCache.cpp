/*
 * Maps relative asset paths to loaded objects and keeps each result in a map keyed by the path
 * text as given. A request looks in its map first, then resolves the path, reads the file and
 * stores the result only after it has loaded in full, so a failed load is tried afresh next time.
 * Load reports failure with null and an error string, while LoadPrefab and LoadScene throw
 * FileError. Assets made at run time sit in a separate list, the only one DestroyAsset removes
 * from.
 */
#include "engine/core/AssetCache.h"

#include <algorithm>

#include "engine/core/FileError.h"
#include "engine/core/Reflection.h"
#include "engine/core/io/LoadContext.h"
#include "engine/core/io/SceneParser.h"

namespace engine {

namespace {

// One table shared by all caches. Being a function-local static, it is built on first use, so a
// loader registered during static initialisation finds it ready.
std::unordered_map<std::type_index, AssetLoader>& Loaders() {
    static std::unordered_map<std::type_index, AssetLoader> loaders;
    return loaders;
}

}  // namespace

AssetCache::AssetCache(std::filesystem::path root) : root_(std::move(root)) {}

// The order is spelled out because members would otherwise go in reverse declaration order,
// created_ before the templates.
AssetCache::~AssetCache() {
    // Templates hold references to assets; they go first.
    scenes_.clear();
    prefabs_.clear();
    created_.clear();
    assets_.clear();
}

void AssetCache::RegisterLoader(std::type_index type, AssetLoader loader) { Loaders()[type] = std::move(loader); }

bool AssetCache::ResolvePath(std::string_view relative, std::filesystem::path& out, std::string* error) const {
    const std::filesystem::path rel(relative);
    // Joining an absolute path with operator/ would replace root_ instead of extending it, hence
    // the refusal before the join.
    if (relative.empty() || rel.is_absolute() || rel.has_root_name()) {
        if (error) *error = "asset path \"" + std::string(relative) + "\" must be relative to the assets folder";
        return false;
    }
    // Whole path parts are compared, so "a..b/c" passes while "x/../y" is refused even though it
    // would stay inside.
    for (const auto& part : rel)
        if (part == "..") {
            if (error) *error = "asset path \"" + std::string(relative) + "\" leads out of the assets folder";
            return false;
        }
    out = root_ / rel;
    return true;
}

// A cached asset is returned whatever type is asked for; the Load<T> template checks the type with
// its dynamic_cast.
Asset* AssetCache::Load(std::type_index type, std::string_view path, std::string* error) {
    const std::string key(path);
    if (auto it = assets_.find(key); it != assets_.end()) return it->second.get();
    std::filesystem::path file;
    if (!ResolvePath(path, file, error)) return nullptr;
    std::unique_ptr<Asset> asset;
    if (auto l = Loaders().find(type); l != Loaders().end()) {
        if (!std::filesystem::exists(file)) {
            if (error) *error = "asset \"" + key + "\" not found";
            return nullptr;
        }
        asset = l->second(file, error);
        if (!asset) {
            // A loader's own message is kept; this general one fills in only when it left none.
            if (error && error->empty()) *error = "asset \"" + key + "\" could not be loaded";
            return nullptr;
        }
    } else {
        // Without a loader, the type must be registered and not a component, and the file is read
        // as a data asset.
        const TypeInfo* expected = TypeRegistry::Instance().Find(type);
        if (!expected || expected->isComponent) {
            if (error) *error = "no loader for the asset \"" + key + "\"";
            return nullptr;
        }
        try {
            const nlohmann::json doc = SceneParser::ReadJsonFile(file, key);
            LoadContext ctx(key, *this);
            if (!doc.is_object() || !doc.contains("type") || !doc["type"].is_string())
                ctx.Fail("a data asset {\"type\": name, \"fields\": {...}}");
            const TypeInfo* t = TypeRegistry::Instance().Find(doc["type"].get<std::string>());
            {
                auto scope = ctx.Push("type");
                // The file may name a type derived from the one asked for. This check also backs
                // the unchecked cast and the create call below.
                if (!t || !t->IsA(*expected) || !t->create) ctx.Fail("a type of " + expected->name);
            }
            asset.reset(static_cast<Asset*>(t->create().release()));
            if (auto f = doc.find("fields"); f != doc.end()) {
                auto scope = ctx.Push("fields");
                if (!f->is_object()) ctx.Fail("an object of field values");
                // Fields the file leaves out keep the values create() gave them; an unknown name
                // is an error.
                for (auto it = f->begin(); it != f->end(); ++it) {
                    auto s = ctx.Push(it.key());
                    const FieldInfo* field = t->FindField(it.key());
                    if (!field) ctx.FailMessage("unknown field \"" + it.key() + "\" of " + t->name);
                    field->load(*asset, it.value(), ctx);
                }
            }
        } catch (const FileError& e) {
            // The half-filled asset is freed on return and never reaches the map.
            if (error) *error = e.what();
            return nullptr;
        }
    }
    asset->path = key;
    // An unnamed asset takes its file's stem: "ui/hero.json" becomes "hero".
    if (asset->name.empty()) asset->name = file.stem().string();
    Asset* raw = asset.get();
    assets_[key] = std::move(asset);
    return raw;
}

GameObject* AssetCache::LoadPrefab(std::string_view path) {
    const std::string key(path);
    if (auto it = prefabs_.find(key); it != prefabs_.end()) return it->second->roots.front();
    // The list holds prefabs still being read, outermost first. If A holds B and B holds A, the
    // second request for A finds it here.
    if (std::find(loadingPrefabs_.begin(), loadingPrefabs_.end(), key) != loadingPrefabs_.end())
        throw FileError(key + ": the prefab contains itself");
    // With sixteen prefabs already being read, a seventeenth is refused.
    if (loadingPrefabs_.size() >= kMaxPrefabDepth)
        throw FileError(key + ": prefabs nested deeper than " + std::to_string(kMaxPrefabDepth) + " levels (inside " +
                        loadingPrefabs_.front() + ")");
    std::filesystem::path file;
    std::string error;
    if (!ResolvePath(path, file, &error)) throw FileError(error);
    // Pushed only after the checks that throw, so the one pop on either path below always matches
    // it.
    loadingPrefabs_.push_back(key);
    try {
        const nlohmann::json doc = SceneParser::ReadJsonFile(file, key);
        SceneParser parser(*this, key);
        auto tree = parser.ParsePrefab(doc);
        loadingPrefabs_.pop_back();
        GameObject* root = tree->roots.front();
        prefabs_[key] = std::move(tree);
        return root;
    } catch (...) {
        loadingPrefabs_.pop_back();
        throw;
    }
}

const SceneTemplate& AssetCache::LoadScene(std::string_view path) {
    const std::string key(path);
    if (auto it = scenes_.find(key); it != scenes_.end()) return *it->second;
    std::filesystem::path file;
    std::string error;
    if (!ResolvePath(path, file, &error)) throw FileError(error);
    const nlohmann::json doc = SceneParser::ReadJsonFile(file, key);
    SceneParser parser(*this, key);
    auto tree = parser.ParseScene(doc);
    // The tree lives on the heap, so this reference outlasts the move into the map and later
    // rehashing.
    const SceneTemplate& ref = *tree;
    scenes_[key] = std::move(tree);
    return ref;
}

std::unique_ptr<SceneTemplate> AssetCache::ParseScene(const nlohmann::json& data, const std::string& name) {
    SceneParser parser(*this, name);
    return parser.ParseScene(data);
}

void AssetCache::DestroyAsset(Asset* asset) {
    if (!asset) return;
    for (auto it = created_.begin(); it != created_.end(); ++it)
        if (it->get() == asset) {
            created_.erase(it);
            return;
        }
    // Loaded assets stay: other scenes still refer to them by path.
}

}  // namespace engine
