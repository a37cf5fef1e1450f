// Scene and prefab files from arbitrary bytes: every input is read as a scene
// and as a prefab against the project's assets (prefab instances and asset
// references resolve there). A bad file must end in a FileError, nothing else.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "apps/linedrive/AppTypes.h"
#include "engine/core/FileError.h"
#include "engine/core/Runtime.h"
#include "engine/core/io/JsonReader.h"
#include "engine/core/io/SceneParser.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static engine::Runtime* runtime = [] {
        linedrive::RegisterAppTypes();
        engine::RuntimeOptions options;
        options.assetsRoot = LD_SOURCE_ROOT "/assets";
        options.seed = 1;
        return new engine::Runtime(std::move(options));
    }();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    nlohmann::json doc;
    try {
        doc = engine::JsonReader::Parse(text, "fuzz.json");
    } catch (const engine::FileError&) {
        return 0;
    }
    try {
        runtime->assets().ParseScene(doc, "fuzz.json");
    } catch (const engine::FileError&) {}
    try {
        engine::SceneParser(runtime->assets(), "fuzz.json").ParsePrefab(doc);
    } catch (const engine::FileError&) {}
    return 0;
}
