#pragma once
// Where the sound of playing sources goes. AudioSystem decides what plays
// (it tracks every source's state and time on game time); a backend only
// makes it audible. Each source owns one voice, a small id the system hands
// out and reuses after the source is gone.

#include <string_view>

namespace engine {

class AudioClip;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // "null" or "mixer", for logs and tests.
    virtual std::string_view name() const = 0;

    // Plays `clip` on `voice` from its beginning, replacing whatever the voice
    // played. `volume` is 0..1; 0 keeps the voice running, inaudible.
    virtual void Start(int voice, const AudioClip& clip, bool loop, float volume) = 0;
    virtual void Stop(int voice) = 0;
    virtual void Pause(int voice) = 0;
    virtual void Resume(int voice) = 0;
    virtual void SetVolume(int voice, float volume) = 0;
};

}  // namespace engine
