#pragma once
// Delivers the local SDKs' callbacks on the main thread, on a later frame than
// the call that caused them, as the phone SDKs do: a handler never runs inside
// the SDK call that raised its event, so game code may call the SDK again
// from a handler without re-entering it.
//
// Model: a queue ordered by due time, then by posting order. At each frame's
// PreUpdate every callback that is due and was posted on an earlier frame
// runs; callbacks posted while that happens wait for the next frame. Due
// times are in unscaled time, so a game paused with time scale 0 still
// receives its SDK callbacks (a hidden game must learn that it is shown).

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Subsystem.h"
#include "engine/core/SubsystemOrder.h"

namespace engine {
class Runtime;
}

namespace sdk {

class SdkDispatcher final : public engine::Subsystem {
public:
    explicit SdkDispatcher(engine::Runtime& runtime);

    // The current runtime's dispatcher, created on first use.
    static SdkDispatcher& Current();

    // Runs `callback` at the next frame.
    void Post(std::function<void()> callback);
    // Runs `callback` at the first frame at least `seconds` of unscaled time
    // from now (and never in the current frame).
    void PostAfter(double seconds, std::function<void()> callback);

    size_t pending() const { return queue_.size(); }

    int Order() const override { return static_cast<int>(engine::SubsystemOrder::SdkCallbacks); }
    void PreUpdate() override;

private:
    struct Item {
        double due;
        uint64_t frame;
        uint64_t sequence;
        std::function<void()> callback;
    };

    engine::Runtime& runtime_;
    std::vector<Item> queue_;
    uint64_t nextSequence_ = 0;
};

}  // namespace sdk
