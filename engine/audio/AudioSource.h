#pragma once
// Plays one clip at a time on its object: the game's sounds are sources that
// scene data or code configure (clip, loop, volume, mute) and start by Play.
//
// Play starts the clip from its beginning, also when it is already playing.
// A muted source keeps playing silently and its time runs on, so unmuting
// continues where it has got to. Playback time follows game time (tracked by
// AudioSystem at the end of each frame, starting from the moment of Play); a
// source that does not loop stops at the clip's end, a looping one wraps to
// its start. Disabling the source or deactivating its object stops it;
// destroying it releases its voice.

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {

class AudioSystem;

class AudioSource final : public Behaviour {
public:
    Ref<AudioClip> clip;
    bool loop = false;
    float volume = 1.0f;      // 0..1 (values outside are clamped)
    bool mute = false;        // silent, but time goes on
    bool playOnAwake = true;  // plays each time it becomes enabled and active

    // Starts the clip from its beginning. Logs a warning and does nothing on
    // a disabled or inactive source or one without a clip.
    void Play();
    // Stops and rewinds; nothing happens when it is not playing.
    void Stop();
    // Holds playback where it is; UnPause goes on from there. A paused
    // source is not playing.
    void Pause();
    void UnPause();

    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return playing_ && paused_; }
    // Seconds into the clip (0 when stopped).
    float time() const { return static_cast<float>(time_); }
    // The volume the device gets: 0 when muted.
    float EffectiveVolume() const;
    // The backend voice this source plays on; -1 before its first Play.
    int voice() const { return voice_; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class AudioSystem;
    bool playing_ = false;
    bool paused_ = false;
    double time_ = 0;          // seconds into the clip
    double lastGameTime_ = 0;  // game time the playback was last brought up to
    int voice_ = -1;           // the backend voice, -1 until the first Play
    float sentVolume_ = -1;    // volume last given to the backend
    bool sentLoop_ = false;    // whether the backend voice was started looping
};

}  // namespace engine
