/*
 * Awake gives each entry its own audio source, and the name-based calls then find the entry and
 * act on that source. If TakeInstance returns false, Awake makes no sources, and Play and Stop
 * pass over entries that have none.
 */
#include "src/feedback/AudioManager.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/SubsystemOrder.h"
#include "engine/core/TypeBuilder.h"
#include "src/game/Singleton.h"

LD_COMPONENT(AudioManager) {
    t.Field("sounds", &AudioManager::sounds);
    t.Method("Play", &AudioManager::Play);
    t.Method("Stop", &AudioManager::Stop);
    t.ExecutionOrder(engine::SubsystemOrder::GameServices);
}

thread_local engine::Ref<AudioManager> AudioManager::instance;

void AudioManager::Awake() {
    if (!TakeInstance(instance, *this)) return;
    for (Sounds& s : sounds) {
        auto* source = gameObject().AddComponent<engine::AudioSource>();
        source->playOnAwake = false;
        // The entry's settings are handed over once; changing clip, loop or vol later does not
        // reach the source.
        source->clip = s.clip;
        source->loop = s.loop;
        source->volume = s.vol;
        s.source = source;
    }
}

Sounds* AudioManager::Find(const std::string& name) {
    // The first match wins, so a later entry with the same name has a source that cannot be
    // reached by name.
    for (Sounds& s : sounds)
        if (s.Name == name) return &s;
    engine::Debug::LogWarning("Sound: " + name + "NotFound", this);
    return nullptr;
}

void AudioManager::Play(const std::string& name) {
    if (Sounds* s = Find(name); s && s->source) s->source->Play();
}

void AudioManager::Stop(const std::string& name) {
    if (Sounds* s = Find(name); s && s->source) s->source->Stop();
}

bool AudioManager::IsPlaying(const std::string& name) const {
    // Searches the list itself because Find would log a warning for an unknown name.
    for (const Sounds& s : sounds)
        if (s.Name == name) return s.source && s.source->isPlaying();
    return false;
}
