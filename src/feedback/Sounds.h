#pragma once
// One named sound of the sound player: the name callers use, the clip and
// how it plays. Entries are edited in the scene; `source` is made at start.

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"

struct Sounds {
    std::string Name;
    engine::Ref<engine::AudioClip> clip;
    bool loop = false;
    float vol = 1.0f;
    // Created by AudioManager on creation; not scene data.
    engine::Ref<engine::AudioSource> source;
};
