#pragma once
// Delayed calls by name and timed sequences of behaviours. Both advance on
// the frame loop after Update; both are dropped when their behaviour or its
// object is destroyed, so a scene reload drops every pending one.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Ref.h"

namespace engine {

class Scheduler {
public:
    Scheduler() = default;
    // Sequences still pending are dropped with their frames.
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    void Invoke(Behaviour& owner, const std::string& method, double at, float repeatRate);
    void CancelInvoke(const Behaviour& owner, const std::string* method);
    bool IsInvoking(const Behaviour& owner, const std::string& method) const;

    CoroutineHandle Start(Behaviour& owner, Coroutine routine);
    void Stop(const Behaviour& owner, CoroutineHandle handle);
    void StopAll(const Behaviour& owner);

    // Frame-loop phases.
    void RunInvokes(double gameTime);
    void RunSequences(WaitKind phase);  // NextFrame/Seconds/Until after Update; EndOfFrame; FixedUpdate
    void DropDead();

    size_t pendingInvokes() const { return invokes_.size(); }
    size_t runningSequences() const { return sequences_.size(); }

private:
    struct PendingInvoke {
        Ref<Behaviour> owner;
        const Behaviour* ownerRaw;
        std::string method;
        double at;
        float repeatRate;
        bool cancelled = false;
    };
    struct Sequence {
        uint64_t id;
        Ref<Behaviour> owner;
        const Behaviour* ownerRaw;
        Coroutine::Handle handle;
        uint64_t parent = 0;
        bool done = false;
    };
    bool Ready(const Sequence& s, WaitKind phase) const;
    void Resume(size_t index);
    Sequence* FindSequence(uint64_t id);
    void Finish(uint64_t id);
    void DropFinished();
    friend class Coroutine;

    std::vector<PendingInvoke> invokes_;
    std::vector<Sequence> sequences_;
    uint64_t nextId_ = 1;
    uint64_t running_ = 0;  // id of the sequence being resumed
};

}  // namespace engine
