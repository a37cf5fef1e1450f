#pragma once
// Reads scene and prefab files into template objects. The format is in
// docs/scene-format.md. Objects and components are created first and their
// ids registered, then fields are read, so references may point forward.

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/AssetCache.h"
#include "engine/core/io/LoadContext.h"

namespace engine {

struct TypeInfo;

class SceneParser {
public:
    // Objects inside objects (children) in one file; the builder recurses per level.
    static constexpr int kMaxObjectDepth = 50;

    SceneParser(AssetCache& assets, std::string fileName);

    // {"objects": [object, ...]}
    std::unique_ptr<TemplateTree> ParseScene(const nlohmann::json& doc);
    // A single object (the prefab's root).
    std::unique_ptr<TemplateTree> ParsePrefab(const nlohmann::json& doc);

    // Reads a JSON file within JsonReader's limits; throws FileError with the
    // parser's line and column or the JSON path.
    static nlohmann::json ReadJsonFile(const std::filesystem::path& file, const std::string& displayName);

private:
    struct Deferred {
        std::vector<std::string> path;
        Object* target;
        const TypeInfo* type;
        const nlohmann::json* fields;
    };

    GameObject* BuildObject(const nlohmann::json& j, GameObject* parent);
    GameObject* BuildPrefabInstance(const nlohmann::json& j, GameObject* parent);
    void ApplyObjectKeys(const nlohmann::json& j, GameObject& go, bool allowStructure);
    float ReadNumber(const nlohmann::json& j);
    void BuildComponents(const nlohmann::json& list, GameObject& go);
    void BuildChildren(const nlohmann::json& list, GameObject& go);
    void ApplyOverride(const nlohmann::json& o, GameObject& root);
    void Defer(Object& target, const TypeInfo& type, const nlohmann::json& fields);
    void ReadDeferred();
    GameObject* Adopt(std::unique_ptr<GameObject> go);

    AssetCache& assets_;
    LoadContext ctx_;
    TemplateTree* tree_ = nullptr;
    std::vector<Deferred> deferred_;
    int depth_ = 0;  // objects being built, outermost first
};

}  // namespace engine
