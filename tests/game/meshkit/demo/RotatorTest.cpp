// The showcase spin: a turn per physics step, about the object's own axes,
// and none while the component is disabled.

#include <cmath>

#include "engine/core/Time.h"
#include "src/meshkit/demo/Rotator.h"
#include "tests/game/meshkit/MeshkitTest.h"

namespace meshkit_test {
namespace {

TEST_F(MeshkitTest, RotatorTurnsByAxisTimesForceEveryPhysicsStepOnlyWhileEnabled) {
    auto* spinning = engine::GameObject::Create("Spinning")->AddComponent<Voxquill::Rotator>();
    spinning->_rotateAxis = {0, 1, 0};
    spinning->_rotateForce = 90;
    auto* tilted = engine::GameObject::Create("Tilted")->AddComponent<Voxquill::Rotator>();
    tilted->transform().SetLocalEulerAngles({0, 0, 90});
    tilted->_rotateAxis = {1, 0, 0};
    tilted->_rotateForce = 45;
    auto* idle = engine::GameObject::Create("Idle")->AddComponent<Voxquill::Rotator>();
    idle->_rotateForce = 90;
    idle->SetEnabled(false);

    const float step = engine::Time::fixedDeltaTime();
    for (int i = 0; i < 10; ++i) runtime.Step(step);

    EXPECT_NEAR(spinning->transform().eulerAngles().y, 10 * 90 * step, 1e-3f);
    // Turning about its own x after a quarter turn about z sweeps the world y axis.
    const Vector3 up = tilted->transform().rotation() * Vector3{0, 1, 0};
    const float turned = 10 * 45 * step * engine::Mathf::Deg2Rad;
    EXPECT_NEAR(up.x, -std::cos(turned), 1e-4f);
    EXPECT_NEAR(up.z, std::sin(turned), 1e-4f);
    EXPECT_EQ(idle->transform().eulerAngles(), (Vector3{0, 0, 0}));
}

}  // namespace
}  // namespace meshkit_test
