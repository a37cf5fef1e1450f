/*
 * Counts down in Update and, once the time is up, keeps the heart particles and their tweens
 * going.
 */
#include "src/props/Girl.h"

#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"

LD_COMPONENT(Girl) {
    t.Field("ConfettisParticles", &Girl::ConfettisParticles);
    t.Field("HeartsParticles", &Girl::HeartsParticles);
    t.Field("timeLeft", &Girl::timeLeft);
    t.Method("PopHearts", &Girl::PopHearts);
}

void Girl::Update() {
    timeLeft -= engine::Time::deltaTime();
    // timeLeft is not reset, so this holds in every later frame; at exactly 0 it still waits.
    if (timeLeft < 0.0f) PopHearts();
}

void Girl::PopHearts() {
    for (const auto& hearts : HeartsParticles)
        if (hearts)
            if (auto* particles = hearts->GetComponent<engine::ParticleSystem>()) {
                // Starts only stopped systems, leaving running ones alone.
                if (!particles->isPlaying()) particles->Play();
                engine::Tweens::Restart(particles);
            }
}
