/*
 * Tracks playback on game time and mirrors it to a replaceable backend. Start gives a source a
 * voice and lists it in active_; PostLateUpdate then advances the listed sources, wraps or ends
 * those past their clip's end, sends changed volumes and prunes the list. A voice stays with its
 * source through stops and restarts until Release returns it for reuse.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/MixerAudioBackend.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"

namespace engine {

// Beginning with the null backend, and SetBackend replacing a null argument, keeps backend_
// non-null, which the other methods rely on without checking.
AudioSystem::AudioSystem(Runtime& runtime) : runtime_(runtime), backend_(std::make_unique<NullAudioBackend>()) {}

AudioSystem::~AudioSystem() = default;

AudioSystem* AudioSystem::Current() {
    if (!Runtime::HasCurrent()) return nullptr;
    return &Runtime::Current().GetSubsystem<AudioSystem>();
}

AudioSystem* AudioSystem::Find() {
    if (!Runtime::HasCurrent()) return nullptr;
    return Runtime::Current().FindSubsystem<AudioSystem>();
}

void AudioSystem::UseNullBackend() {
    if (backend_->name() != "null") SetBackend(std::make_unique<NullAudioBackend>());
}

bool AudioSystem::UseMixerBackend() {
    if (backend_->name() == "mixer") return true;
    std::string error;
    auto mixer = MixerAudioBackend::Open(&error);
    if (!mixer) {
        Debug::LogWarning("Audio: the sound device could not be opened (" + error + "); sounds play silently");
        UseNullBackend();
        return false;
    }
    SetBackend(std::move(mixer));
    return true;
}

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
    if (!backend) backend = std::make_unique<NullAudioBackend>();
    backend_ = std::move(backend);
    // A new backend knows nothing of the sounds under way, so each playing source is started on it
    // under the voice it already holds; a paused one is started and then held at once.
    for (const auto& ref : active_) {
        AudioSource* s = ref.get();
        if (!s || !s->playing_ || !s->clip) continue;
        s->sentVolume_ = s->EffectiveVolume();
        s->sentLoop_ = s->loop;
        backend_->Start(s->voice_, *s->clip, s->loop, s->sentVolume_);
        if (s->paused_) backend_->Pause(s->voice_);
    }
}

double AudioSystem::Now() const { return runtime_.timeState.time; }

int AudioSystem::ActiveCount() const {
    return static_cast<int>(
        std::count_if(active_.begin(), active_.end(), [](const Ref<AudioSource>& r) { return r && r->playing_; }));
}

int AudioSystem::AcquireVoice() {
    // A new id is made only when none has been returned: with 0 to 2 handed out and 1 released,
    // the next source gets 1, and the one after it 3.
    if (freeVoices_.empty()) return nextVoice_++;
    // Lowest first, so the mixer's channel count stays as small as it can.
    auto lowest = std::min_element(freeVoices_.begin(), freeVoices_.end());
    const int voice = *lowest;
    freeVoices_.erase(lowest);
    return voice;
}

void AudioSystem::Start(AudioSource& source) {
    if (source.voice_ < 0) source.voice_ = AcquireVoice();
    // A restart of a playing source must not list it again, or ActiveCount would count it twice.
    if (!source.playing_) active_.emplace_back(&source);
    source.playing_ = true;
    source.paused_ = false;
    source.time_ = 0;
    source.lastGameTime_ = Now();
    source.sentVolume_ = source.EffectiveVolume();
    source.sentLoop_ = source.loop;
    backend_->Start(source.voice_, *source.clip, source.loop, source.sentVolume_);
}

// Leaves active_ alone, because Track calls this while PostLateUpdate is iterating over that list;
// removal is left to Stop or to the end of the update.
void AudioSystem::Halt(AudioSource& source) {
    if (source.voice_ >= 0) backend_->Stop(source.voice_);
    source.playing_ = false;
    source.paused_ = false;
    source.time_ = 0;
}

void AudioSystem::Stop(AudioSource& source) {
    Halt(source);
    std::erase_if(active_, [&](const Ref<AudioSource>& r) { return !r || r.get() == &source; });
}

void AudioSystem::Pause(AudioSource& source) {
    // Brings the time up to this moment first. The clip may turn out to have ended since the last
    // update, in which case Track has halted the source and nothing is left to pause.
    Track(source);
    if (!source.playing_) return;
    source.paused_ = true;
    backend_->Pause(source.voice_);
}

void AudioSystem::Resume(AudioSource& source) {
    source.paused_ = false;
    // Moves the reference point past the pause; otherwise a source paused at game time 10 and
    // resumed at 15 would jump 5 seconds ahead on the next Track.
    source.lastGameTime_ = Now();
    backend_->Resume(source.voice_);
}

void AudioSystem::SetSuspended(bool suspended) {
    if (suspended == suspended_) return;
    suspended_ = suspended;
    for (const auto& ref : active_) {
        const AudioSource* s = ref.get();
        // Sources paused on their own are skipped, so lifting the suspension does not resume them.
        if (!s || !s->playing_ || s->paused_) continue;
        if (suspended) backend_->Pause(s->voice_);
        else backend_->Resume(s->voice_);
    }
}

void AudioSystem::Release(AudioSource& source) {
    // Stopping comes first because it needs the voice id. Clearing the id afterwards keeps a
    // second Release from returning the same voice twice.
    if (source.playing_) Stop(source);
    if (source.voice_ >= 0) freeVoices_.push_back(source.voice_);
    source.voice_ = -1;
}

void AudioSystem::Track(AudioSource& source) {
    if (!source.playing_ || source.paused_) return;
    if (!source.clip) {  // the clip was destroyed under it
        Halt(source);
        return;
    }
    const double now = Now();
    // If the game clock went backwards, the playback time holds still instead of rewinding.
    source.time_ += std::max(0.0, now - source.lastGameTime_);
    source.lastGameTime_ = now;
    const double length = source.clip->length();
    if (source.time_ < length) return;
    // A looping clip of zero length ends here too, since fmod by 0 would turn the time into NaN.
    if (!source.loop || length <= 0) {
        Halt(source);
        return;
    }
    // The overshoot is kept, even across several loops: 5.5 seconds into a 2 second clip becomes
    // 1.5.
    source.time_ = std::fmod(source.time_, length);
    if (!source.sentLoop_) {
        // Looping was switched on after the start: the backend's sound ended
        // at the clip's end, so it starts again with the tracked wrap.
        source.sentLoop_ = true;
        backend_->Start(source.voice_, *source.clip, true, source.EffectiveVolume());
    }
}

void AudioSystem::SyncVolume(AudioSource& source) {
    const float v = source.EffectiveVolume();
    if (v == source.sentVolume_) return;
    source.sentVolume_ = v;
    backend_->SetVolume(source.voice_, v);
}

void AudioSystem::PostLateUpdate() {
    for (const auto& ref : active_) {
        AudioSource* s = ref.get();
        if (!s) continue;
        Track(*s);
        // Track may just have halted the source, and a stopped voice needs no volume.
        if (s->playing_) SyncVolume(*s);
    }
    std::erase_if(active_, [](const Ref<AudioSource>& r) { return !r || !r->playing_; });
}

}  // namespace engine
