// The character creator on small hand-built rigs: steps shown and hidden in
// turn on the kit controllers' OnFinish, parts copied onto their bones
// (twice for a part on two bones, none for a missing bone) keeping their
// world rotation and scale, the character shown a second after the last
// step, and the camera easing that ends a hair short of each step's size.

#include <string>
#include <vector>

#include "engine/core/Instantiate.h"
#include "engine/render/Animator.h"
#include "src/meshkit/demo/CharacterCreatorController.h"
#include "src/meshkit/demo/Rotator.h"
#include "tests/game/meshkit/MeshkitTest.h"

namespace meshkit_test {
namespace {

using engine::GameObject;
using Voxquill::CharacterCreatorController;
using Voxquill::CharacterPartData;
using Voxquill::VoxquillController;

// The sum of a hundred single-precision steps of 0.01: the t of the easing's
// last frame, just under 1.
constexpr float kLastT = 0x1.ffffeap-1f;  // 0.999999344

class CharacterCreatorTest : public MeshkitTest {
protected:
    CharacterCreatorTest() {
        camera->gameObject().tag = "MainCamera";
        camera->orthographicSize = 5;
        GameObject* root = GameObject::Create("Character");
        root->transform().SetPosition({40, 3, 0});
        animator = root->AddComponent<engine::Animator>();
        animator->SetEnabled(false);
        rotator = root->AddComponent<Voxquill::Rotator>();
        rotator->_rotateForce = 90;
        rotator->SetEnabled(false);
        for (const char* name : {"Head", "ArmL", "ArmR"}) {
            GameObject* bone = GameObject::Create(name);
            bone->transform().SetParent(&root->transform(), false);
            bones.push_back(bone);
        }
        bones[0]->transform().SetLocalPosition({0, 4, 0});
        bones[1]->transform().SetLocalPosition({-2, 3, 0});
        bones[2]->transform().SetLocalPosition({2, 3, 0});
        bones[2]->transform().SetLocalEulerAngles({0, 0, 90});
        bones[2]->transform().SetLocalScale({3, 3, 3});
    }

    // A drawing step: an inactive object holding a kit controller (never
    // initialised: its OnFinish is raised by hand) and the pivot under which
    // the kit would have placed the drawn result.
    CharacterPartData& AddStep(float cameraSize, std::vector<GameObject*> targets) {
        GameObject* step = GameObject::Create("Step " + std::to_string(steps.size()));
        step->SetActive(false);
        GameObject* rig = GameObject::Create("Rig");
        rig->transform().SetParent(&step->transform(), false);
        controllers.push_back(rig->AddComponent<VoxquillController>());
        GameObject* pivot = GameObject::Create("Part Pivot");
        pivot->transform().SetParent(&step->transform(), false);
        pivot->transform().SetPosition({5, 6, 0});
        pivot->transform().SetLocalEulerAngles({0, 0, 30});
        pivot->transform().SetLocalScale({2, 2, 1});
        GameObject::Create("Drawn")->transform().SetParent(&pivot->transform(), false);
        steps.push_back(step);
        CharacterPartData part;
        part.CameraSize = cameraSize;
        part.CreatedPartPivotObject = pivot;
        for (GameObject* b : targets) part.TargetBoneRoot.emplace_back(b);
        parts.push_back(part);
        return parts.back();
    }

    // The creator is made inactive and filled before it wakes, as a scene
    // file would.
    void Start() {
        GameObject* go = GameObject::Create("Character Creator");
        go->SetActive(false);
        creator = go->AddComponent<CharacterCreatorController>();
        creator->_animatedCharacter = animator;
        creator->_createdPartsData = parts;
        for (auto* c : controllers) creator->_voxquillControllers.emplace_back(c);
        for (auto* s : steps) creator->_steps.emplace_back(s);
        go->SetActive(true);
    }
    void Finish(size_t step) { controllers[step]->OnFinish.Invoke(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    std::vector<GameObject*> PartsOn(GameObject* bone) const {
        std::vector<GameObject*> out;
        for (engine::Transform* c : bone->transform().children()) out.push_back(&c->gameObject());
        return out;
    }

    engine::Animator* animator = nullptr;
    Voxquill::Rotator* rotator = nullptr;
    std::vector<GameObject*> bones;
    std::vector<GameObject*> steps;
    std::vector<VoxquillController*> controllers;
    std::vector<CharacterPartData> parts;
    CharacterCreatorController* creator = nullptr;
};

TEST_F(CharacterCreatorTest, AOneStepCharacterFinishesOnTheFirstOnFinishAndShowsASecondLater) {
    AddStep(8, {bones[0]});
    Start();
    EXPECT_TRUE(steps[0]->activeSelf()) << "the first step is shown at once";

    Finish(0);
    EXPECT_FALSE(steps[0]->activeSelf()) << "the single step is hidden";
    const auto onHead = PartsOn(bones[0]);
    ASSERT_EQ(onHead.size(), 1u);
    EXPECT_TRUE(onHead[0]->activeSelf());
    EXPECT_EQ(onHead[0]->transform().localPosition(), (Vector3{0, 0, 0}));
    EXPECT_NE(onHead[0]->transform().Find("Drawn"), nullptr) << "copied with everything under it";
    EXPECT_EQ(parts[0].CreatedPartPivotObject->transform().parent(), &steps[0]->transform()) << "the original stays";
    EXPECT_FALSE(animator->enabled());

    Frames(55);  // 0.92 s
    EXPECT_FALSE(animator->enabled()) << "not before a second has passed";
    Frames(8);
    EXPECT_TRUE(animator->enabled());
    EXPECT_TRUE(rotator->enabled());
    EXPECT_EQ(animator->transform().position(), (Vector3{0, 0, 0}));
    EXPECT_EQ(animator->transform().localScale(), (Vector3{0.5f, 0.5f, 1}));

    Finish(0);
    Frames(2);
    EXPECT_EQ(PartsOn(bones[0]).size(), 1u) << "a late OnFinish after the finish attaches nothing more";
    EXPECT_EQ(creator->currentStepIndex(), 1);
}

TEST_F(CharacterCreatorTest, StepsGoInTurnAndAPartOnTwoBonesIsPresentTwiceKeepingItsWorldPose) {
    AddStep(6, {bones[0]});
    AddStep(7, {bones[1], bones[2]}).TargetBoneRoot.emplace_back();  // and a bone the scene lost
    Start();
    Finish(0);
    EXPECT_FALSE(steps[0]->activeSelf());
    EXPECT_TRUE(steps[1]->activeSelf());
    EXPECT_TRUE(PartsOn(bones[1]).empty()) << "nothing is attached before the last step";

    Finish(1);
    EXPECT_FALSE(steps[1]->activeSelf());
    for (GameObject* arm : {bones[1], bones[2]}) {
        const auto on = PartsOn(arm);
        ASSERT_EQ(on.size(), 1u) << arm->name;
        const engine::Transform& t = on[0]->transform();
        EXPECT_EQ(t.localPosition(), (Vector3{0, 0, 0})) << arm->name;
        EXPECT_NEAR(t.eulerAngles().z, 30, 1e-3f) << arm->name << ": world rotation kept";
        EXPECT_NEAR(t.lossyScale().x, 2, 1e-4f) << arm->name << ": world scale kept";
        EXPECT_NEAR(t.lossyScale().z, 1, 1e-4f) << arm->name;
    }
    EXPECT_EQ(PartsOn(bones[0]).size(), 1u);
    EXPECT_TRUE(log.Contains("CharacterCreatorController: part 1 names a missing bone; that copy is left out"));
}

TEST_F(CharacterCreatorTest, TheCameraEasesOverOneHundredAndOneFramesEndingAHairShortOfTheSize) {
    AddStep(8, {bones[0]});
    AddStep(2, {bones[0]});
    AddStep(9, {bones[0]});
    Start();
    EXPECT_EQ(camera->orthographicSize, 5.0f) << "the first frame uses t = 0";
    std::vector<float> sizes;
    for (int i = 0; i < 120; ++i) {
        Frame();
        sizes.push_back(camera->orthographicSize);
    }
    const float last = 5.0f + (8.0f - 5.0f) * kLastT;
    EXPECT_EQ(last, 7.99999809f);
    EXPECT_LT(sizes[98], last) << "frame 100 of the easing is not the last";
    EXPECT_EQ(sizes[99], last) << "frame 101 is";
    EXPECT_EQ(sizes[119], last) << "and the size stays a hair short of 8";
    EXPECT_NE(sizes[119], 8.0f);

    // A step finished while the camera still eases towards 2: the next
    // step's easing takes the camera over from where it is, alone, steadily
    // up to 9.
    Finish(0);
    Frames(10);
    EXPECT_LT(camera->orthographicSize, last);
    const float from = camera->orthographicSize;
    Finish(1);
    float previous = from;
    for (int i = 0; i < 110; ++i) {
        Frame();
        EXPECT_GE(camera->orthographicSize, previous) << "frame " << i;
        previous = camera->orthographicSize;
    }
    EXPECT_EQ(previous, from + (9.0f - from) * kLastT);
}

}  // namespace
}  // namespace meshkit_test
