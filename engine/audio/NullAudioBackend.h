#pragma once
// The backend of headless runs and tests: it makes no sound and opens no
// device, but remembers what each voice was told (clip, loop, volume,
// playing, paused), so tests can see what a real device would have played.

#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class NullAudioBackend final : public AudioBackend {
public:
    struct Voice {
        const AudioClip* clip = nullptr;  // identity only; may be gone once stopped
        bool playing = false;
        bool paused = false;
        bool loop = false;
        float volume = 0;
        int starts = 0;  // how often the voice was started
    };

    std::string_view name() const override { return "null"; }
    void Start(int voice, const AudioClip& clip, bool loop, float volume) override;
    void Stop(int voice) override;
    void Pause(int voice) override;
    void Resume(int voice) override;
    void SetVolume(int voice, float volume) override;

    // The voice's state; a voice never used reads as stopped.
    Voice voice(int id) const;

private:
    Voice& At(int id);
    std::vector<Voice> voices_;
};

}  // namespace engine
