/*
 * Carries out the calls made on a tween handle by looking up its state afresh each time. Setters,
 * Pause, Play and the queries work on that state directly, while Kill, Restart and Complete are
 * passed to the tween system. When there is no system or the handle names no tween, setters still
 * return the handle so that a chain runs on, and queries answer false or 0.
 */
#include "engine/tween/Tween.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

LD_ENUM(LoopType, {{"Restart", LoopType::Restart}, {"Yoyo", LoopType::Yoyo}});

namespace {
TweenState* StateOf(Tween handle) {
    TweenSystem* system = TweenSystem::Find();
    return system ? system->Get(handle) : nullptr;
}
}  // namespace

Tween& Tween::SetEase(Ease ease) {
    if (TweenState* s = StateOf(*this)) s->ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    // A negative, infinite or NaN delay becomes 0.
    if (TweenState* s = StateOf(*this)) s->delay = std::isfinite(seconds) && seconds > 0 ? seconds : 0.0f;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (TweenState* s = StateOf(*this)) s->onComplete = std::move(callback);
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (TweenState* s = StateOf(*this)) {
        // Any negative count is stored as -1, so -5 also loops forever.
        s->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
        s->loopType = type;
    }
    return *this;
}

Tween& Tween::SetUpdate(bool unscaledTime) {
    if (TweenState* s = StateOf(*this)) s->unscaled = unscaledTime;
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    if (TweenState* s = StateOf(*this)) s->relative = relative;
    return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
    if (TweenState* s = StateOf(*this)) s->autoKill = autoKill;
    return *this;
}

Tween& Tween::SetTarget(const Object* target) {
    if (TweenState* s = StateOf(*this)) {
        s->target = Ref<Object>(const_cast<Object*>(target));
        // Kept beside the reference so that a tween given no target can be told from one whose
        // target is gone.
        s->hasTarget = target != nullptr;
    }
    return *this;
}

Tween& Tween::SetLink(const GameObject* link) {
    if (TweenState* s = StateOf(*this)) {
        s->link = Ref<Object>(const_cast<GameObject*>(link));
        s->hasLink = link != nullptr;
    }
    return *this;
}

void Tween::Kill(bool complete) {
    if (TweenSystem* system = TweenSystem::Find()) system->Kill(*this, complete);
}

void Tween::Pause() {
    // Clears a flag and touches nothing else, so Play can carry on from the same place.
    if (TweenState* s = StateOf(*this)) s->playing = false;
}

void Tween::Play() {
    // The complete flag stays as it is, so on a finished tween that was kept alive IsPlaying still
    // answers false.
    if (TweenState* s = StateOf(*this)) s->playing = true;
}

void Tween::Restart(bool includeDelay) {
    if (TweenSystem* system = TweenSystem::Find()) system->Restart(*this, includeDelay);
}

void Tween::Complete() {
    if (TweenSystem* system = TweenSystem::Find()) system->Complete(*this);
}

bool Tween::IsActive() const { return StateOf(*this) != nullptr; }

bool Tween::IsPlaying() const {
    const TweenState* s = StateOf(*this);
    return s && s->playing && !s->complete;
}

bool Tween::IsComplete() const {
    const TweenState* s = StateOf(*this);
    return s && s->complete;
}

int Tween::CompletedLoops() const {
    const TweenState* s = StateOf(*this);
    return s ? s->completedLoops : 0;
}

}  // namespace engine
