/*
 * Activates the scene's listed objects once, from Start, walking the list from first to last
 * entry.
 */
#include "src/props/EnableOnStart.h"

#include "engine/core/TypeBuilder.h"
#include "src/game/SceneRefs.h"

LD_COMPONENT(EnableOnStart) { t.Field("ObjectList", &EnableOnStart::ObjectList); }

void EnableOnStart::Start() {
    for (const auto& object : ObjectList) SetActive(LD_ELEMENT(*this, ObjectList, object), true);
}
