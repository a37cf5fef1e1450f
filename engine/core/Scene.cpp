/*
 * Turns scene requests by index, name or path into deferred loads on the current runtime, so
 * callers keep running in the old scene until the frame ends.
 */
#include "engine/core/Scene.h"

#include <filesystem>

#include "engine/core/Runtime.h"

namespace engine {

void SceneManager::LoadScene(int buildIndex) { Runtime::Current().RequestSceneLoad(buildIndex); }

void SceneManager::LoadScene(const std::string& nameOrPath) {
    Runtime& rt = Runtime::Current();
    const auto& scenes = rt.settings().scenes;
    // The first match wins: "Menu" finds "scenes/Menu.json" by its stem. With no match, the text
    // goes on as a path.
    for (size_t i = 0; i < scenes.size(); ++i)
        if (scenes[i] == nameOrPath || std::filesystem::path(scenes[i]).stem() == nameOrPath)
            return rt.RequestSceneLoad(static_cast<int>(i));
    rt.RequestSceneLoad(nameOrPath);
}

Scene SceneManager::GetActiveScene() { return Runtime::Current().activeScene(); }

void SceneManager::ReloadActiveScene() {
    const Scene scene = GetActiveScene();
    if (scene.buildIndex >= 0) LoadScene(scene.buildIndex);
    else LoadScene(scene.path);
}

int SceneManager::sceneCountInBuildSettings() { return static_cast<int>(Runtime::Current().settings().scenes.size()); }

}  // namespace engine
