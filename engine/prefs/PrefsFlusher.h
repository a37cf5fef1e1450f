#pragma once
// Retries, at the end of every frame, the store changes that had to wait for
// another process's lock, so a change made on one frame reaches the file on
// a later one without any frame waiting more than a few milliseconds.
// Create it with Runtime::GetSubsystem<PrefsFlusher>() where a store is
// installed; it does nothing while no change waits.

#include "engine/core/Subsystem.h"

namespace engine {

class PrefsFlusher final : public Subsystem {
public:
    explicit PrefsFlusher(Runtime&) {}
    void EndOfFrame() override;
};

}  // namespace engine
