#pragma once
// State of one file being read into template objects: the file name and the
// JSON path for error messages, the stable ids of the objects and components
// defined so far, and access to the asset cache for referenced assets.

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

class Object;
class GameObject;
class Component;
class Asset;
class AssetCache;

class LoadContext {
public:
    LoadContext(std::string file, AssetCache& assets);

    const std::string& file() const { return file_; }
    AssetCache& assets() const { return assets_; }

    // Throws FileError "<file>: <json path>: expected <what>".
    [[noreturn]] void Fail(std::string_view expected) const;
    // Throws FileError "<file>: <json path>: <message>".
    [[noreturn]] void FailMessage(std::string_view message) const;
    std::string Path() const;

    class Scope {
    public:
        explicit Scope(LoadContext& ctx) : ctx_(&ctx) {}
        Scope(Scope&& o) noexcept : ctx_(o.ctx_) { o.ctx_ = nullptr; }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
        ~Scope() {
            if (ctx_) ctx_->path_.pop_back();
        }

    private:
        LoadContext* ctx_;
    };
    [[nodiscard]] Scope Push(std::string_view key);
    [[nodiscard]] Scope Push(size_t index);

    // The JSON path, saved for work deferred to a second pass.
    std::vector<std::string> SavePath() const { return path_; }
    void RestorePath(std::vector<std::string> path) { path_ = std::move(path); }

    void RegisterId(const std::string& id, Object* object);
    Object* FindId(const std::string& id) const;

    // {"ref": id} or {"ref": id, "path": "Child/Grandchild"}, {"prefab": path}, or null.
    GameObject* ResolveGameObject(const nlohmann::json& value);
    // {"ref": id} naming a component, or an object plus optional "path" and
    // "component" type name; the first component of the expected type.
    Component* ResolveComponent(const nlohmann::json& value, std::type_index expected);
    // "path" or {"asset": path}, or null.
    Asset* ResolveAsset(const nlohmann::json& value, std::type_index expected);

private:
    GameObject* ResolveObjectRef(const nlohmann::json& value);

    std::string file_;
    AssetCache& assets_;
    std::vector<std::string> path_;
    std::unordered_map<std::string, Object*> ids_;
};

}  // namespace engine
