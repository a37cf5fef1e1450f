/*
 * Records the calls made for each voice instead of playing them. The voice number indexes a vector
 * that grows on demand.
 */
#include "engine/audio/NullAudioBackend.h"

#include <cassert>

namespace engine {

// Growing may move the vector, so a returned reference holds only until the next call.
NullAudioBackend::Voice& NullAudioBackend::At(int id) {
    assert(id >= 0);
    if (static_cast<size_t>(id) >= voices_.size()) voices_.resize(static_cast<size_t>(id) + 1);
    return voices_[static_cast<size_t>(id)];
}

void NullAudioBackend::Start(int voice, const AudioClip& clip, bool loop, float volume) {
    Voice& v = At(voice);
    v.clip = &clip;
    v.playing = true;
    v.paused = false;
    v.loop = loop;
    v.volume = volume;
    v.starts++;
}

// Clip, loop, volume and the start count stay readable after a stop.
void NullAudioBackend::Stop(int voice) {
    Voice& v = At(voice);
    v.playing = false;
    v.paused = false;
}

void NullAudioBackend::Pause(int voice) { At(voice).paused = true; }
void NullAudioBackend::Resume(int voice) { At(voice).paused = false; }
void NullAudioBackend::SetVolume(int voice, float volume) { At(voice).volume = volume; }

NullAudioBackend::Voice NullAudioBackend::voice(int id) const {
    // Reading an unknown voice returns defaults and does not grow the vector.
    if (id < 0 || static_cast<size_t>(id) >= voices_.size()) return {};
    return voices_[static_cast<size_t>(id)];
}

}  // namespace engine
