#pragma once
// Scene data the game components lean on may be missing in a half-built
// scene: these helpers log an error naming the field and skip the step, so
// the game plays on instead of dereferencing a missing reference.

#include <string>
#include <string_view>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

// The target, or nullptr after logging "<field> is not set".
template <class T>
T* Required(const engine::Ref<T>& ref, std::string_view field) {
    if (T* target = ref.get()) return target;
    engine::Debug::LogError(std::string(field) + " is not set");
    return nullptr;
}

// Shows or hides a scene object named by scene data.
inline void SetActive(const engine::Ref<engine::GameObject>& object, bool active, std::string_view field) {
    if (engine::GameObject* go = Required(object, field)) go->SetActive(active);
}
