#pragma once
// Copies trees of game objects: objects, transforms, components and their
// registered fields, with references into the copied trees remapped to the
// copies. Copies are made inactive-in-hierarchy and without callbacks; the
// caller decides when (and in which order) they come alive.

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/CloneMap.h"
#include "engine/core/GameObject.h"

namespace engine {

class ObjectCloner {
public:
    // Receives each new object; the receiver owns it from then on.
    using Adopt = std::function<void(std::unique_ptr<GameObject>)>;

    // Copies the roots (and everything under them) in one mapping, so
    // references between the roots are remapped too. Returns the root copies.
    static std::vector<GameObject*> Clone(const std::vector<const GameObject*>& roots, bool asTemplates,
                                          const Adopt& adopt, CloneMap* mapOut = nullptr);
    // A fresh object, not yet in any scene or tree.
    static std::unique_ptr<GameObject> NewObject(std::string name, bool asTemplate);
    // Links child under parent, keeping the child's local values, without callbacks.
    static void LinkParent(GameObject& child, GameObject* parent);
    // Adds a component without lifecycle callbacks.
    static void AttachSilently(GameObject& go, std::unique_ptr<Component> c);
};

}  // namespace engine
