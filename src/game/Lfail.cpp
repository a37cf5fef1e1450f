#include "src/game/Lfail.h"

#include "engine/core/Scene.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics3d/Collision.h"

LD_COMPONENT(Lfail) {
    t.Field("StartUI", &Lfail::StartUI);
    t.Field("EndUI", &Lfail::EndUI);
    t.Method("Restart", &Lfail::Restart);
}

void Lfail::Restart() { engine::SceneManager::ReloadActiveScene(); }

void Lfail::OnCollisionEnter(const engine::Collision& collision) {
    // The other side may have been destroyed by an earlier callback of this step.
    const engine::GameObject* other = collision.gameObject.get();
    if (!other || !other->CompareTag("Player")) return;
    Restart();
}
