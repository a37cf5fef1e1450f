// A finished line that lies wedged between solid shapes is pushed out of
// them on every step and never comes to rest, nor does anything standing on
// it; Box2D's continuous pass then works through its every contact all
// attempt long, a stutter a player sees. Level 8's hint line lies on the
// caution blocks under the ledges and catches the stick man when the trap
// door goes: both settle there and fall asleep before the car wins.

#include <gtest/gtest.h>

#include "apps/linedrive/LevelAttempt.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "src/game/Line.h"
#include "src/props/StickManObst.h"

namespace {

// Dynamic and asleep: what a body that has settled is.
bool Resting(const engine::Rigidbody2D* body) {
    return body && body->bodyType() == engine::RigidbodyType2D::Dynamic && body->IsSleeping();
}

}  // namespace

TEST(RestingLine, LevelEightsHintLineAndTheStickManOnItFallAsleep) {
    linedrive::AttemptSpec spec;
    spec.level = 7;  // level 8
    spec.untilOutcome = true;
    linedrive::LevelAttempt attempt(spec);
    bool lineRested = false, manRested = false;
    while (attempt.Step() && !attempt.Decided()) {
        for (const Line* line : engine::FindObjectsOfType<Line>())
            lineRested = lineRested || Resting(line->rigidBody.get());
        for (const StickManObst* man : engine::FindObjectsOfType<StickManObst>())
            manRested = manRested || Resting(man->GetComponent<engine::Rigidbody2D>());
    }
    while (attempt.Step()) {}  // on to autoplay's report of the outcome
    const linedrive::AttemptOutcome outcome = attempt.Outcome();
    EXPECT_TRUE(outcome.won) << outcome.report << outcome.error;
    EXPECT_TRUE(lineRested) << "the hint line never came to rest";
    EXPECT_TRUE(manRested) << "the stick man never came to rest";
}
