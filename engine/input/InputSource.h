#pragma once
// Where the input system gets each frame's events from: the window's event
// queue, or a scripted timeline for tests, replays and autoplay.

#include <cstdint>
#include <vector>

#include "engine/input/InputEvent.h"

namespace engine {

class InputSource {
public:
    virtual ~InputSource() = default;

    // Appends, in the order they happened, the events of `frame` (counted from
    // 0, the first frame after the source was installed). Called once per
    // frame with increasing frame numbers.
    virtual void Poll(uint64_t frame, std::vector<InputEvent>& out) = 0;

    // True when no events remain after `frame`. Live sources never finish.
    virtual bool Finished(uint64_t /*frame*/) const { return false; }
};

}  // namespace engine
