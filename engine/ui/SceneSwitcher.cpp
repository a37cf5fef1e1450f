/*
 * Sends bound calls, `Load` and the key press alike through LoadScene, which logs an error and
 * stops on an empty name before SceneManager is asked.
 */
#include "engine/ui/SceneSwitcher.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeBuilder.h"
#include "engine/input/Input.h"

namespace engine {

LD_COMPONENT(SceneSwitcher) {
    t.Field("scene", &SceneSwitcher::scene);
    t.Field("key", &SceneSwitcher::key);
    t.Method("Load", &SceneSwitcher::Load);
    t.Method("LoadScene", &SceneSwitcher::LoadScene);
}

void SceneSwitcher::LoadScene(const std::string& nameOrPath) {
    if (nameOrPath.empty()) {
        Debug::LogError("SceneSwitcher on " + gameObject().name + ": no scene to load");
        return;
    }
    SceneManager::LoadScene(nameOrPath);
}

void SceneSwitcher::Update() {
    // With key left at None the input is not queried and Update loads nothing.
    if (key != KeyCode::None && Input::GetKeyDown(key)) Load();
}

}  // namespace engine
