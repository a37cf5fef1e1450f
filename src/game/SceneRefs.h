#pragma once
// Scene data the game components lean on may be missing in a half-built
// scene: these helpers log an error naming the field and skip the step, so
// the game plays on instead of dereferencing a missing reference.
//
// The field is named from the code itself, never typed as a string:
//   Required(LD_FIELD(*this, linePrefab))          "LinesDrawer.linePrefab is not set"
//   Required(LD_FIELD(*game, playerCamera))        "GameManager.playerCamera is not set"
//   Required(LD_STATIC_FIELD(UIManager, instance)) "UIManager.instance is not set"
//   SetActive(LD_ELEMENT(*this, ObjectList, object), true)
//                                                  "EnableOnStart.ObjectList element is not set"
// The owner's part is the name scene files give its type (the component as it
// is in the scene, so a shop slot's field reads "LineIndex.selected" on a
// line slot), and a renamed field stops the build instead of the message
// going stale.

#include <string>
#include <typeindex>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

// A reference field of a scene component, with what its error names. Made by
// LD_FIELD, LD_STATIC_FIELD and LD_ELEMENT; lives for the call it is made in.
template <class T>
struct SceneField {
    const engine::Ref<T>& ref;
    std::type_index owner;
    const char* field;
    const char* suffix = "";  // " element" for one entry of a list field

    // "<Owner>.<field><suffix>".
    std::string Name() const;
};

// The name scene files give a type; the C++ name for a type not registered.
std::string SceneTypeName(std::type_index type);

template <class T>
std::string SceneField<T>::Name() const {
    return SceneTypeName(owner) + "." + field + suffix;
}

template <class T>
SceneField<T> MakeSceneField(const engine::Ref<T>& ref, std::type_index owner, const char* field,
                             const char* suffix = "") {
    return {ref, owner, field, suffix};
}

// `owner` is the object holding the field (`*this`, `*game`); a field that is
// not a member of it does not compile.
#define LD_FIELD(owner, field) MakeSceneField((owner).field, std::type_index(typeid(owner)), #field)
#define LD_STATIC_FIELD(Type, field) MakeSceneField(Type::field, std::type_index(typeid(Type)), #field)
// One entry (`element`, a reference held in the list) of the list field `field`.
#define LD_ELEMENT(owner, field, element)                                                                       \
    MakeSceneField(element, std::type_index(typeid(owner)), (static_cast<void>(sizeof((owner).field)), #field), \
                   " element")

// The target, or nullptr after logging "<field> is not set".
template <class T>
T* Required(const SceneField<T>& field) {
    if (T* target = field.ref.get()) return target;
    engine::Debug::LogError(field.Name() + " is not set");
    return nullptr;
}

// Shows or hides a scene object named by scene data.
inline void SetActive(const SceneField<engine::GameObject>& object, bool active) {
    if (engine::GameObject* go = Required(object)) go->SetActive(active);
}
