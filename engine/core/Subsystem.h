#pragma once
// A part of the engine that takes part in the frame loop (input, physics,
// tweens, user interface, audio). Subsystems are created on first use through
// Runtime::GetSubsystem<T>() and live as long as the runtime. The frame:
//   PreFrame      input edges
//   (fixed steps) FixedUpdate of behaviours, then FixedStep of subsystems
//   PreUpdate     user-interface events
//   Update, delayed calls, timed sequences
//   PostUpdate    tweens
//   LateUpdate, OnGUI
//   PostLateUpdate  animation and audio bookkeeping
//   end of frame: sequences waiting for it, destroys, then EndOfFrame, then a
//   pending scene load (BeforeSceneUnload / AfterSceneLoad around it).

namespace engine {

class Runtime;

class Subsystem {
public:
    virtual ~Subsystem() = default;
    // Lower runs earlier within each phase; the values are in SubsystemOrder.h.
    virtual int Order() const { return 0; }
    virtual void PreFrame() {}
    virtual void FixedStep() {}
    virtual void PreUpdate() {}
    virtual void PostUpdate() {}
    virtual void PostLateUpdate() {}
    virtual void EndOfFrame() {}
    virtual void BeforeSceneUnload() {}
    virtual void AfterSceneLoad() {}
};

}  // namespace engine
