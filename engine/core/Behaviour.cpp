/*
 * Passes a behaviour's delayed calls and coroutines to the current Runtime's scheduler, with *this
 * as their owner. Only the enabled flag is changed here.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"

namespace engine {

// Setting the same value again does nothing, so the runtime hears only of real changes. The flag
// changes before the runtime is told; on templates it changes silently.
void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (!gameObject().isTemplate() && Runtime::HasCurrent()) Runtime::Current().OnBehaviourEnabledChanged(*this);
}

bool Behaviour::isActiveAndEnabled() const { return enabled_ && gameObject().activeInHierarchy(); }

void Behaviour::Invoke(const std::string& method, float delaySeconds) {
    Runtime& rt = Runtime::Current();
    // The scheduler takes an absolute time: at 10 s, a delay of 2.5 gives 12.5. The zero is the
    // repeat rate of a single call.
    rt.scheduler().Invoke(*this, method, rt.timeState.time + delaySeconds, 0.0f);
}

void Behaviour::InvokeRepeating(const std::string& method, float delaySeconds, float repeatRate) {
    Runtime& rt = Runtime::Current();
    rt.scheduler().Invoke(*this, method, rt.timeState.time + delaySeconds, repeatRate);
}

// A null name stands for all of this component's calls.
void Behaviour::CancelInvoke() { Runtime::Current().scheduler().CancelInvoke(*this, nullptr); }
void Behaviour::CancelInvoke(const std::string& method) { Runtime::Current().scheduler().CancelInvoke(*this, &method); }
bool Behaviour::IsInvoking(const std::string& method) const {
    return Runtime::Current().scheduler().IsInvoking(*this, method);
}

CoroutineHandle Behaviour::StartCoroutine(Coroutine routine) {
    return Runtime::Current().scheduler().Start(*this, std::move(routine));
}
void Behaviour::StopCoroutine(CoroutineHandle handle) { Runtime::Current().scheduler().Stop(*this, handle); }
void Behaviour::StopAllCoroutines() { Runtime::Current().scheduler().StopAll(*this); }

}  // namespace engine
