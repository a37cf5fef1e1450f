#pragma once
// Loads assets by path relative to the assets folder, once; later loads of
// the same path return the same asset. Paths are checked: absolute paths and
// paths leading out of the assets folder are refused. Asset kinds register a
// loader (sprites, clips, ...); types registered with LD_ASSET_TYPE load from
// JSON files {"type": "Name", "fields": {...}}. Prefabs and scene files load
// into template objects that are only ever copied.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"

namespace engine {

using AssetLoader = std::function<std::unique_ptr<Asset>(const std::filesystem::path& file, std::string* error)>;

// Template objects parsed from one file: every object of the tree is owned
// here; roots are in file order.
struct TemplateTree {
    std::string path;
    std::vector<std::unique_ptr<GameObject>> objects;
    std::vector<GameObject*> roots;
};
using SceneTemplate = TemplateTree;

class AssetCache {
public:
    // Prefabs whose files hold instances of further prefabs, counted from the
    // one asked for; each level is read while the one above it waits.
    static constexpr size_t kMaxPrefabDepth = 16;

    explicit AssetCache(std::filesystem::path root);
    ~AssetCache();

    const std::filesystem::path& root() const { return root_; }
    // The file for a relative asset path; false with a message for unsafe paths.
    bool ResolvePath(std::string_view relative, std::filesystem::path& out, std::string* error) const;

    // The asset at path as type T, or nullptr with *error set.
    Asset* Load(std::type_index type, std::string_view path, std::string* error);
    template <class T>
    T* Load(std::string_view path, std::string* error = nullptr) {
        std::string local;
        return dynamic_cast<T*>(Load(typeid(T), path, error ? error : &local));
    }

    // A prefab's template root; throws FileError on bad files.
    GameObject* LoadPrefab(std::string_view path);
    // A parsed scene; throws FileError on bad files. Parsed once.
    const SceneTemplate& LoadScene(std::string_view path);
    // Parses scene data given directly (tests); not cached.
    std::unique_ptr<SceneTemplate> ParseScene(const nlohmann::json& data, const std::string& name);

    // Assets made at run time (meshes, material instances); owned here until
    // destroyed.
    template <class T>
    T* Create(std::string name = {}) {
        auto a = std::make_unique<T>();
        a->name = std::move(name);
        T* raw = a.get();
        created_.push_back(std::move(a));
        return raw;
    }
    void DestroyAsset(Asset* asset);

    static void RegisterLoader(std::type_index type, AssetLoader loader);

private:
    std::filesystem::path root_;
    std::unordered_map<std::string, std::unique_ptr<Asset>> assets_;
    std::unordered_map<std::string, std::unique_ptr<TemplateTree>> prefabs_;
    std::unordered_map<std::string, std::unique_ptr<SceneTemplate>> scenes_;
    std::vector<std::unique_ptr<Asset>> created_;
    std::vector<std::string> loadingPrefabs_;  // cycle detection
};

}  // namespace engine
