/*
 * Start activates the listed objects from front to back, so list order is activation order.
 */
#include "src/props/EOS.h"

#include "engine/core/TypeBuilder.h"
#include "src/game/SceneRefs.h"

LD_COMPONENT(EOS) { t.Field("ListofObjects", &EOS::ListofObjects); }

void EOS::Start() {
    for (const auto& object : ListofObjects) SetActive(LD_ELEMENT(*this, ListofObjects, object), true);
}
