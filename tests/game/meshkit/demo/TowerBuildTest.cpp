// The tower demo played stroke by stroke: five platforms, the rig stepping
// along z and the progress text after each, then the finished tower spinning
// under the demo camera with every platform on it, the last one included.

#include "engine/core/Instantiate.h"
#include "engine/ui/Text.h"
#include "src/meshkit/demo/Rotator.h"
#include "src/meshkit/demo/TowerBuildController.h"
#include "tests/game/meshkit/demo/DemoScene.h"

namespace meshkit_test {
namespace {

// Loads the tower scene afresh for each test and keeps plain pointers into it, so they are good
// only while that scene stays loaded.
class TowerDemo : public DemoScene {
protected:
    void SetUp() override {
        Load("scenes/tower.json");
        builder = engine::FindObjectOfType<Voxquill::TowerBuildController>();
        // A fatal failure here makes the test framework skip the test body, so the tests use these
        // pointers without checking them again.
        ASSERT_TRUE(builder);
        rig = &builder->_voxquillController->gameObject();
        camera = builder->_voxquillController->GetRenderCamera();
        ASSERT_TRUE(camera);
    }
    // A bar across the middle of the canvas, wherever the rig stands now.
    void DrawPlatform() {
        // Read again for every stroke because the rig moves along z after each platform; a corner
        // kept from the first stroke would leave the canvas behind. The bar is 4 units long, which
        // Line cuts into 17 steps, so a stroke takes 18 pointer frames and one for the release.
        const Vector3 corner = rig->transform().position();
        Drag(*camera, Line(corner + Vector3{1, 2, 0}, corner + Vector3{5, 2, 0}));
    }
    std::string progress() const { return builder->_currentStepText->text; }

    Voxquill::TowerBuildController* builder = nullptr;
    engine::GameObject* rig = nullptr;
    engine::Camera* camera = nullptr;
};

TEST_F(TowerDemo, FivePlatformsStepTheRigAndTheTextThenTheTowerSpins) {
    const float z0 = rig->transform().position().z;
    const float offset = builder->_stepPositionOffset;
    // Stops at four because the fifth stroke takes the finishing path, where neither the text nor
    // the rig follows this pattern.
    for (int platform = 1; platform <= 4; ++platform) {
        SCOPED_TRACE(platform);
        DrawPlatform();
        EXPECT_EQ(builder->spawnedObjects().size(), static_cast<size_t>(platform));
        EXPECT_EQ(progress(), "You are drawing " + std::to_string(platform) + " platform from 5");
        EXPECT_NEAR(rig->transform().position().z, z0 + offset * platform, 1e-5f);
    }
    // Taken before the last stroke, while the platforms are not yet under the tower, to show that
    // reparenting leaves them in place.
    std::vector<Vector3> poses;
    for (const auto& p : builder->spawnedObjects()) poses.push_back(p->transform().position());
    EXPECT_FALSE(builder->_demoCamera->activeSelf());

    DrawPlatform();
    EXPECT_TRUE(builder->isFinished());
    EXPECT_EQ(progress(), "You are drawing 4 platform from 5") << "the last platform finishes instead";
    EXPECT_FALSE(rig->activeInHierarchy());
    EXPECT_TRUE(builder->_demoCamera->activeInHierarchy());
    engine::GameObject& tower = *builder->_createdTower;
    ASSERT_EQ(builder->spawnedObjects().size(), 5u);
    EXPECT_EQ(tower.transform().childCount(), 5) << "the fifth platform, reported after OnFinish, joins too";
    for (size_t i = 0; i < poses.size(); ++i) {
        EXPECT_EQ(builder->spawnedObjects()[i]->transform().parent(), &tower.transform());
        const Vector3 now = builder->spawnedObjects()[i]->transform().position();
        EXPECT_NEAR(glm::distance(now, poses[i]), 0, 1e-4f) << "platform " << i << " kept its world pose";
    }
    // The fifth has no earlier pose to compare with, so its depth is measured from the first:
    // drawn at z0 and z0 + 4 * offset, they lie four offsets apart.
    EXPECT_NEAR(builder->spawnedObjects()[4]->transform().position().z - poses[0].z, 4 * offset, 1e-4f);

    auto* rotator = tower.GetComponent<Voxquill::Rotator>();
    ASSERT_TRUE(rotator);
    EXPECT_TRUE(rotator->enabled());
    // One second of frames; a platform's position is compared, not the tower's rotation, so this
    // also shows that the children are carried round.
    Frames(60);
    EXPECT_GT(glm::distance(builder->spawnedObjects()[0]->transform().position(), poses[0]), 0.01f)
        << "the tower spins";
}

TEST_F(TowerDemo, FinishTowerEndsEarlyWithThePlatformsDrawnSoFar) {
    DrawPlatform();
    DrawPlatform();
    // The click must not count as a stroke on the canvas, or a third platform would join the two
    // expected below.
    Click("Voxquill Rig/Drawing UI/Finish");
    EXPECT_TRUE(builder->isFinished());
    EXPECT_EQ(builder->_createdTower->transform().childCount(), 2);
    EXPECT_EQ(progress(), "You are drawing 2 platform from 5");
    EXPECT_TRUE(builder->_demoCamera->activeInHierarchy());
}

}  // namespace
}  // namespace meshkit_test
