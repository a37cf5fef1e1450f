/*
 * Lets scene data describe one tween and play it from a component. The registered fields hold the
 * description, Create turns them into a running tween, and tween_ keeps the handle that the four
 * control methods act on. Fields are read when Create runs, so editing them does not alter a tween
 * that is already active; Kill it first, then Play.
 */
#include "engine/tween/TweenPlayer.h"

#include <cmath>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/tween/Tweens.h"

namespace engine {

LD_ENUM(TweenPlayer::Kind, {
                               {"Move", TweenPlayer::Kind::Move},
                               {"MoveLocal", TweenPlayer::Kind::MoveLocal},
                               {"Scale", TweenPlayer::Kind::Scale},
                               {"Rotate", TweenPlayer::Kind::Rotate},
                               {"Shake", TweenPlayer::Kind::Shake},
                           });

LD_COMPONENT(TweenPlayer) {
    t.Field("target", &TweenPlayer::target);
    t.Field("tweenTarget", &TweenPlayer::tweenTarget);
    t.Field("kind", &TweenPlayer::kind);
    t.Field("to", &TweenPlayer::to);
    t.Field("duration", &TweenPlayer::duration);
    t.Field("delay", &TweenPlayer::delay);
    t.Field("ease", &TweenPlayer::ease);
    t.Field("loops", &TweenPlayer::loops);
    t.Field("loopType", &TweenPlayer::loopType);
    t.Field("playOnStart", &TweenPlayer::playOnStart);
    t.Field("relative", &TweenPlayer::relative);
    t.Field("unscaledTime", &TweenPlayer::unscaledTime);
    t.Field("autoKill", &TweenPlayer::autoKill);
    t.Field("vibrato", &TweenPlayer::vibrato);
    t.Field("randomness", &TweenPlayer::randomness);
    t.Field("fadeOut", &TweenPlayer::fadeOut);
    t.Method("Play", &TweenPlayer::Play);
    t.Method("Restart", &TweenPlayer::Restart);
    t.Method("Pause", &TweenPlayer::Pause);
    t.Method("Kill", &TweenPlayer::Kill);
}

namespace {
// Scene data is outside input: a bad number is reported and replaced.
float Checked(float value, float fallback, const char* field, const GameObject& owner) {
    // NaN and infinity fail the first test, negative numbers the second; 0 is accepted.
    if (std::isfinite(value) && value >= 0) return value;
    Debug::LogWarning("TweenPlayer on \"" + owner.name + "\": " + field + " must be a number of 0 or more, got " +
                      std::to_string(value) + "; using " + std::to_string(fallback));
    return fallback;
}
}  // namespace

void TweenPlayer::Start() {
    if (playOnStart) Play();
}

// Ends the tween without completing it, so it is not left running after its player.
void TweenPlayer::OnDestroy() { tween_.Kill(); }

void TweenPlayer::Play() {
    // A finished tween kept by autoKill off still counts as active, so Play does not run it again;
    // Restart does. Once the tween is gone, a new one is built from the current fields.
    if (tween_.IsActive()) tween_.Play();
    else tween_ = Create();
}

void TweenPlayer::Restart() {
    // Passes true so the delay is waited out again, as it is for a newly created tween.
    if (tween_.IsActive()) tween_.Restart(true);
    else tween_ = Create();
}

void TweenPlayer::Pause() { tween_.Pause(); }

void TweenPlayer::Kill() { tween_.Kill(); }

Tween TweenPlayer::Create() {
    // Without a target the tween acts on this component's own object.
    Transform& t = target ? target->transform() : transform();
    const float d = Checked(duration, 0.0f, "duration", gameObject());
    // Names no tween until a case assigns it. Should kind match none of them, the setters below do
    // nothing and the next Play tries again.
    Tween tw;
    switch (kind) {
        case Kind::Move: tw = Tweens::Move(t, to, d); break;
        case Kind::MoveLocal: tw = Tweens::MoveLocal(t, to, d); break;
        case Kind::Scale: tw = Tweens::Scale(t, to, d); break;
        case Kind::Rotate: tw = Tweens::Rotate(t, to, d); break;
        case Kind::Shake: tw = Tweens::ShakePosition(t, d, to, vibrato, randomness, false, fadeOut); break;
    }
    // The link is this component's object rather than target, so destroying the player also ends a
    // tween that moves something else. SetRelative is forced to false for Shake, whatever the
    // field says.
    tw.SetEase(ease)
        .SetDelay(Checked(delay, 0.0f, "delay", gameObject()))
        .SetLoops(loops, loopType)
        .SetUpdate(unscaledTime)
        .SetRelative(relative && kind != Kind::Shake)
        .SetAutoKill(autoKill)
        .SetLink(&gameObject());
    // Skipped when empty, because SetTarget with null would unbind the tween from the target it
    // has.
    if (tweenTarget) tw.SetTarget(tweenTarget.get());
    return tw;
}

}  // namespace engine
