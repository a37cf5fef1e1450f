#pragma once
// Switches scenes from scene data: a button binds LoadScene with the scene
// (a build-list name or a path under assets/) as its string argument, or
// Load for the switcher's own `scene`; a press of `key` loads `scene` too (a
// phone's Back arrives as Escape). The load happens at the end of the frame;
// a scene that cannot be loaded leaves the running one as it was, with an
// error in the log.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/input/KeyCode.h"

namespace engine {

class SceneSwitcher : public Behaviour {
public:
    std::string scene;
    KeyCode key = KeyCode::None;

    void Load() { LoadScene(scene); }
    void LoadScene(const std::string& nameOrPath);

    void Update() override;
};

}  // namespace engine
