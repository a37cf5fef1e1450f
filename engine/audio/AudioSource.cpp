/*
 * Checks a playback request against the source's own state and passes it on to AudioSystem, which
 * changes the playback fields and drives the backend. Enabling may start the clip, disabling stops
 * it and destruction gives up the voice. Without a current runtime no request gets through.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"

namespace engine {

LD_COMPONENT(AudioSource) {
    t.Field("clip", &AudioSource::clip);
    t.Field("loop", &AudioSource::loop);
    t.Field("volume", &AudioSource::volume);
    t.Field("mute", &AudioSource::mute);
    t.Field("playOnAwake", &AudioSource::playOnAwake);
    t.Method("Play", &AudioSource::Play);
    t.Method("Stop", &AudioSource::Stop);
    t.Method("Pause", &AudioSource::Pause);
    t.Method("UnPause", &AudioSource::UnPause);
}

float AudioSource::EffectiveVolume() const {
    // NaN has to be caught before the clamp, which would let it through; as NaN never equals the
    // last sent volume, it would be sent again every frame. Infinity is silenced too, not clamped
    // to 1.
    if (mute || !std::isfinite(volume)) return 0.0f;
    return std::clamp(volume, 0.0f, 1.0f);
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        Debug::LogWarning("AudioSource on \"" + gameObject().name + "\": cannot play a disabled audio source", this);
        return;
    }
    if (!clip) {
        Debug::LogWarning("AudioSource on \"" + gameObject().name + "\": no clip to play", this);
        return;
    }
    if (AudioSystem* audio = AudioSystem::Current()) audio->Start(*this);
}

void AudioSource::Stop() {
    // A paused source still has playing_ set, so Stop ends and rewinds it as well.
    if (!playing_) return;
    if (AudioSystem* audio = AudioSystem::Find()) audio->Stop(*this);
}

void AudioSource::Pause() {
    if (!playing_ || paused_) return;
    if (AudioSystem* audio = AudioSystem::Find()) audio->Pause(*this);
}

void AudioSource::UnPause() {
    if (!playing_ || !paused_) return;
    if (AudioSystem* audio = AudioSystem::Find()) audio->Resume(*this);
}

void AudioSource::OnEnable() {
    // Without a clip nothing is meant to play yet: code that adds a source
    // sets its clip afterwards and plays it itself.
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() {
    // Not conditional on playing_, because a stopped source still holds its voice.
    if (AudioSystem* audio = AudioSystem::Find()) audio->Release(*this);
}

}  // namespace engine
