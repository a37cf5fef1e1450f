/*
 * Crash and Blast return presets; the caller adds the explosion point, freezing and delay, then
 * calls Run, which plays the steps and schedules LevelLost on the member. Run is const and
 * remembers nothing, so guarding against repeats is the caller's job.
 */
#include "src/props/Wreck.h"

#include "engine/core/Instantiate.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "src/feedback/Vibration.h"
#include "src/game/GameManager.h"
#include "src/game/SceneRefs.h"
#include "src/props/PropRules.h"

Wreck Wreck::Crash(std::int64_t vibrationMs) {
    Wreck wreck;
    wreck.sound = "CarCrash";
    wreck.vibrationMs = vibrationMs;
    wreck.hidesModel = true;
    return wreck;
}

Wreck Wreck::Blast(float shakeSec, float vibrato) {
    Wreck wreck;
    wreck.sound = "Explosion";
    wreck.vibrationMs = kBlastVibrationMs;
    wreck.shake = true;
    wreck.shakeSec = shakeSec;
    wreck.vibrato = vibrato;
    wreck.hidesModel = true;
    return wreck;
}

void Wreck::Run(engine::Behaviour& member, const std::function<void()>& extra) const {
    GameManager* game = props::Game();
    if (!sound.empty()) props::PlaySound(sound);
    if (vibrationMs > 0) Vibration::CreateOneShot(vibrationMs);
    if (shake && game)
        if (engine::Camera* camera = Required(LD_FIELD(*game, playerCamera)))
            engine::Tweens::ShakePosition(camera->transform(), shakeSec, vibrato, kShakeVibrations, kShakeRandomness,
                                          false, true);
    // The test is whether a position was set, not its value, so an explosion at the origin still
    // appears.
    if (explosion && game) props::SpawnEffect(LD_FIELD(*game, ExplPrefab), *explosion, kExplosionLifetime);
    if (hidesModel && game) SetActive(LD_FIELD(*game, playerModel), false);
    if (freezesCar) props::FreezeCar();
    if (extra) extra();
    // Scheduled even without a GameManager; the steps that need one are just skipped.
    member.Invoke("LevelLost", lostDelay);
}
