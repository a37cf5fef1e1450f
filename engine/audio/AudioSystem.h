#pragma once
// Playback of every audio source of a runtime. The system is the one truth
// of what plays: it keeps each playing source's time on game time and stops
// or wraps it at the clip's end, the same with every backend, so headless
// runs see exactly the states a windowed run has. The backend only makes the
// sound: the null backend (the default: headless runs and tests) is silent,
// the mixer backend plays through SDL2_mixer.
//
// Choosing the backend (once, at start-up, before sounds play):
//   runtime.GetSubsystem<AudioSystem>().UseMixerBackend();  // window app
//   runtime.GetSubsystem<AudioSystem>().UseNullBackend();   // headless, tests
// UseMixerBackend falls back to the null backend, with one warning, when
// the audio device cannot be opened. Switching while sources play restarts
// their sound on the new backend; their tracked time goes on.
//
// Bookkeeping runs in PostLateUpdate: sources started during the frame count
// their time from the moment of Play, volume and mute changes reach the
// backend, and sources whose clip ended stop.

#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/core/Subsystem.h"
#include "engine/core/SubsystemOrder.h"

namespace engine {

class Runtime;

class AudioSystem final : public Subsystem {
public:
    explicit AudioSystem(Runtime& runtime);
    ~AudioSystem() override;

    // The current runtime's system, created on first use; nullptr when no
    // runtime is running.
    static AudioSystem* Current();
    // The current runtime's system if it has one yet; never creates one.
    static AudioSystem* Find();

    void UseNullBackend();
    // True when the device opened; false when it fell back to the null backend.
    bool UseMixerBackend();
    void SetBackend(std::unique_ptr<AudioBackend> backend);
    AudioBackend& backend() { return *backend_; }

    // After the frame's behaviours: sounds started this frame are settled
    // before the frame ends.
    int Order() const override { return static_cast<int>(SubsystemOrder::Audio); }
    void PostLateUpdate() override;

    // Sources playing or paused.
    int ActiveCount() const;

    // Holds every playing sound where it is while the app is in the
    // background, and lets them go on when it comes back; sources the game
    // itself paused stay paused.
    void SetSuspended(bool suspended);
    bool suspended() const { return suspended_; }

    // Used by AudioSource.
    void Start(AudioSource& source);
    void Stop(AudioSource& source);
    void Pause(AudioSource& source);
    void Resume(AudioSource& source);
    void Release(AudioSource& source);

private:
    double Now() const;
    int AcquireVoice();
    void Track(AudioSource& source);
    void SyncVolume(AudioSource& source);
    void Halt(AudioSource& source);

    Runtime& runtime_;
    std::unique_ptr<AudioBackend> backend_;
    std::vector<Ref<AudioSource>> active_;  // playing or paused, in start order
    std::vector<int> freeVoices_;
    int nextVoice_ = 0;
    bool suspended_ = false;
};

}  // namespace engine
