#pragma once
// A component with an enabled flag and the engine's lifecycle callbacks.
//
// Order of calls, for a component on an object that is active in the
// hierarchy:
//   Awake      once, when the object is first active (at creation, at scene
//              load, or later when first activated); also for disabled
//              components.
//   OnEnable   each time the component becomes enabled and active.
//   Start      once, before the component's first FixedUpdate or Update,
//              also for components created during a frame (next frame).
//   FixedUpdate on each fixed physics step (before the frame's Update), then
//              the physics worlds step and deliver contact callbacks.
//   Update, then delayed calls (Invoke) and timed sequences, then LateUpdate.
//   OnGUI      once per frame, after LateUpdate.
//   OnDisable  each time it stops being enabled and active.
//   OnDestroy  when the component or its object is destroyed (if awoken).
// At a scene load every active object's Awake and OnEnable run before any
// Start; objects go in file order, and a type's execution order (see
// TypeBuilder::ExecutionOrder) runs it earlier (negative) or later.
// Inactive objects get no callbacks.

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"

namespace engine {

class Collider2D;
struct Collision2D;
class Collider;
struct Collision;

class Behaviour : public Component {
public:
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, and its object active in the hierarchy.
    bool isActiveAndEnabled() const;

    // Lifecycle (see the header comment for the order).
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnGUI() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

    // 2D physics contacts, delivered after the physics step.
    virtual void OnCollisionEnter2D(const Collision2D&) {}
    virtual void OnCollisionStay2D(const Collision2D&) {}
    virtual void OnCollisionExit2D(const Collision2D&) {}
    virtual void OnTriggerEnter2D(Collider2D&) {}
    virtual void OnTriggerStay2D(Collider2D&) {}
    virtual void OnTriggerExit2D(Collider2D&) {}
    // 3D physics contacts, delivered after the physics step.
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}

    // Delayed calls of a registered operation by name, in game time.
    void Invoke(const std::string& method, float delaySeconds);
    void InvokeRepeating(const std::string& method, float delaySeconds, float repeatRate);
    void CancelInvoke();
    void CancelInvoke(const std::string& method);
    bool IsInvoking(const std::string& method) const;

    // Timed sequences. The sequence runs at once up to its first wait. It is
    // dropped when this component or its object is destroyed and when the
    // object is deactivated.
    CoroutineHandle StartCoroutine(Coroutine routine);
    void StopCoroutine(CoroutineHandle handle);
    void StopAllCoroutines();

    // Lifecycle state, read by the runtime and tests.
    bool awoken() const { return awoken_; }
    bool started() const { return started_; }

protected:
    Behaviour() { isBehaviour_ = true; }

private:
    friend class Runtime;
    friend class ObjectCloner;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;
    bool queuedForStart_ = false;
    uint64_t sequence_ = 0;  // registration order, for stable update order
    int executionOrder_ = 0;
    uint8_t hooks_ = 0;  // BehaviourHook bits of its type, set when it wakes
};

}  // namespace engine
