/*
 * Derives frame count and duration from the sample data: 88,200 stereo values at 44,100 Hz are
 * 44,100 frames, or 1 second.
 */
#include "engine/audio/AudioClip.h"

namespace engine {

int AudioClip::samples() const {
    return channels > 0 ? static_cast<int>(data.size() / static_cast<size_t>(channels)) : 0;
}

float AudioClip::length() const {
    return frequency > 0 ? static_cast<float>(static_cast<double>(samples()) / frequency) : 0.0f;
}

}  // namespace engine
