#include "apps/linedrive/HeadlessRunner.h"

#include <cstdio>
#include <exception>
#include <memory>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/io/FileError.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsStore.h"

namespace linedrive {

namespace {

bool IsIndex(const std::string& s) {
    return !s.empty() && s.find_first_not_of("0123456789") == std::string::npos;
}

}  // namespace

int RunHeadless(const AppOptions& options) {
    try {
        engine::RuntimeOptions ro;
        if (!options.assetsDir.empty()) ro.assetsRoot = options.assetsDir;
        if (!options.dataDir.empty()) ro.dataDir = options.dataDir;
        ro.seed = options.seed == 0 ? 1 : options.seed;
        engine::Runtime runtime(std::move(ro));

        auto store = engine::PrefsStore::Open(engine::Application::persistentDataPath());
        engine::PlayerPrefs::SetStore(store.get());
        struct Unset {
            ~Unset() { engine::PlayerPrefs::SetStore(nullptr); }
        } unset;

        if (options.scene.empty()) runtime.LoadSceneNow(0);
        else if (IsIndex(options.scene)) runtime.LoadSceneNow(std::stoi(options.scene));
        else runtime.LoadSceneNow(options.scene);

        const int frames = options.frames;
        for (int i = 0; frames == 0 || i < frames; ++i) {
            runtime.Step(options.dt);
            if (engine::Application::quitRequested()) break;
        }
        runtime.SendApplicationQuit();
        return runtime.sceneLoadErrors() > 0 ? 1 : 0;
    } catch (const engine::FileError& e) {
        engine::Debug::LogError(e.what());
        return 2;
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("linedrive: ") + e.what());
        return 3;
    }
}

}  // namespace linedrive
