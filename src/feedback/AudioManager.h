#pragma once
// Plays and stops the game's sounds by name: every entry of `sounds` gets an
// audio source of its own on this object, in list order, when it is created.
//
// The sound setting is applied from outside (GameManager::SetSound mutes the
// sources of this object); the player itself never reads it, so a muted sound
// keeps playing silently. A name missing from the list logs the warning
// "Sound: <name>NotFound" and changes nothing. Runs early (execution order
// -100) so the sources exist before any other component starts.

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "src/feedback/Sounds.h"

class AudioManager : public engine::Behaviour {
public:
    static thread_local engine::Ref<AudioManager> instance;

    std::vector<Sounds> sounds;

    // Starts the named sound from its beginning, also when it is playing.
    void Play(const std::string& name);
    void Stop(const std::string& name);
    // Whether the named sound's source is playing; false, without a warning,
    // for a name that is not in the list.
    bool IsPlaying(const std::string& name) const;

    void Awake() override;

private:
    // The first entry of that name (exact, case-sensitive), or nullptr after
    // logging the warning.
    Sounds* Find(const std::string& name);
};
