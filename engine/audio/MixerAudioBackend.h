#pragma once
// The audible backend: SDL2_mixer with one mixer channel per voice. A clip
// is converted once to the device's format and kept as a mixer chunk for as
// long as the clip lives. Muting sets the channel's volume to 0 and leaves it
// running, so it is heard again from where it has got to.
//
// The device is process-wide: open one MixerAudioBackend at a time.

#include <SDL_mixer.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"

namespace engine {

class MixerAudioBackend final : public AudioBackend {
public:
    // Opens the default audio device (SDL's audio driver choice, e.g. the
    // SDL_AUDIODRIVER variable); nullptr with *error when it cannot be opened.
    static std::unique_ptr<MixerAudioBackend> Open(std::string* error);
    ~MixerAudioBackend() override;
    MixerAudioBackend(const MixerAudioBackend&) = delete;
    MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

    std::string_view name() const override { return "mixer"; }
    void Start(int voice, const AudioClip& clip, bool loop, float volume) override;
    void Stop(int voice) override;
    void Pause(int voice) override;
    void Resume(int voice) override;
    void SetVolume(int voice, float volume) override;

    // The mixer's own view of a voice's channel, for checks against the device.
    bool ChannelPlaying(int voice) const;
    int ChannelVolume(int voice) const;  // 0..MIX_MAX_VOLUME

private:
    MixerAudioBackend(int frequency, Uint16 format, int channels);
    struct Chunk {
        Ref<AudioClip> clip;
        std::vector<Uint8> samples;  // in the device format; the chunk points into it
        Mix_Chunk* chunk = nullptr;
    };
    Mix_Chunk* ChunkFor(const AudioClip& clip);
    void FreeChunksOfGoneClips();
    void EnsureChannel(int voice);

    int deviceFrequency_;
    Uint16 deviceFormat_;
    int deviceChannels_;
    int allocatedChannels_ = 0;
    std::unordered_map<uint64_t, Chunk> chunks_;  // by clip instance id (never reused)
};

}  // namespace engine
