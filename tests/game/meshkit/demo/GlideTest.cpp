// The glide level: the player's outcome is decided when it leaves the finish
// line's or a spike block's trigger (and only then, and only once), the start
// releases the player's body with continuous collision detection and shows
// the two views, and the scene plays to a win and to a loss from scripted
// input.

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/physics3d/Rigidbody.h"
#include "src/meshkit/common/VoxquillController.h"
#include "src/meshkit/demo/GlideLevelDrawController.h"
#include "src/meshkit/demo/PlayerGlideController.h"
#include "tests/game/meshkit/MeshkitTest.h"

namespace meshkit_test {
namespace {

using engine::GameObject;
using engine::Ref;
using engine::Rigidbody;

constexpr float kStep = 0.02f;  // one physics step a frame

GameObject* Trigger(const std::string& name, Vector3 at, Vector3 size) {
    GameObject* go = GameObject::Create(name);
    go->transform().SetPosition(at);
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->size = size;
    box->isTrigger = true;
    return go;
}

GameObject* Message(const char* name) {
    GameObject* go = GameObject::Create(name);
    go->SetActive(false);
    return go;
}

// The glide controller on an object of its own, its fields set before it
// wakes, as scene data sets them.
template <class Setup>
Voxquill::GlideLevelDrawController* AddLevel(Setup setup) {
    GameObject* go = GameObject::Create("Glide Level");
    go->SetActive(false);
    auto* level = go->AddComponent<Voxquill::GlideLevelDrawController>();
    setup(*level);
    go->SetActive(true);
    return level;
}

// A kinematic player of one unit box, moved by the test, with its two
// messages.
struct Player {
    Player() {
        object = GameObject::Create("Player");
        object->transform().SetPosition({0, 2, 0});
        body = object->AddComponent<Rigidbody>();
        body->isKinematic = true;
        GameObject* part = GameObject::Create("Part");  // the drawn boxes sit on children
        part->transform().SetParent(&object->transform(), false);
        part->AddComponent<engine::BoxCollider>();
        auto* glide = object->AddComponent<Voxquill::PlayerGlideController>();
        glide->_winnerText = win = Message("Winner Text");
        glide->_loseText = lose = Message("Lose Text");
    }
    void MoveTo(engine::Runtime& rt, Vector3 p) {
        body->MovePosition(p);
        rt.Run(2, kStep);
    }

    Ref<GameObject> object;
    Rigidbody* body = nullptr;
    Ref<GameObject> win, lose;
};

TEST(GlideOutcome, LeavingTheFinishWinsLeavingASpikeLosesAndOtherTriggersAreScenery) {
    struct Case {
        const char* trigger;
        bool won, lost;
    };
    for (const Case c : {Case{"Flag Finish", true, false}, Case{"Spike Block", false, true}, Case{"Flag", false, false},
                         Case{"flag finish", false, false}, Case{"Spike Block (1)", false, false}}) {
        engine::Runtime rt(Options());
        Trigger(c.trigger, {0, 0, 0}, {3, 0.5f, 3});
        Player player;
        rt.Run(1, kStep);
        player.MoveTo(rt, {0, 0, 0});
        EXPECT_TRUE(player.object) << c.trigger << ": entering decides nothing";
        EXPECT_FALSE(player.win->activeSelf() || player.lose->activeSelf()) << c.trigger;
        player.MoveTo(rt, {0, -2, 0});
        EXPECT_EQ(static_cast<bool>(player.object), !(c.won || c.lost)) << c.trigger << ": the player is removed";
        EXPECT_EQ(player.win->activeSelf(), c.won) << c.trigger;
        EXPECT_EQ(player.lose->activeSelf(), c.lost) << c.trigger;
    }
}

TEST(GlideOutcome, TheFirstOutcomeStandsWhenRemovingThePlayerEndsItsOtherContacts) {
    engine::Runtime rt(Options());
    Trigger("Spike Block", {-1, 0, 0}, {2, 1, 2});
    Trigger("Flag Finish", {1, 0, 0}, {2, 1, 2});
    Player player;
    rt.Run(1, kStep);
    player.MoveTo(rt, {0, 0, 0});  // in both
    player.MoveTo(rt, {1, 0, 0});  // out of the spike, still over the line
    rt.Run(3, kStep);
    EXPECT_FALSE(player.object);
    EXPECT_TRUE(player.lose->activeSelf());
    EXPECT_FALSE(player.win->activeSelf());
}

TEST(GlideStart, StartGlideReleasesThePlayerWithContinuousDetectionAndShowsBothViews) {
    engine::Runtime rt(Options());
    Player player;
    GameObject* rearView = Message("Rear View");
    GameObject* sideCam = Message("Side Cam");
    auto* level = AddLevel([&](Voxquill::GlideLevelDrawController& l) {
        l._player = player.object;
        l._playerBackCamRenderTexture = rearView;
        l._sideCam = sideCam;
    });
    rt.Run(20, kStep);
    EXPECT_EQ(level->playerRigidBody().get(), player.body) << "found on creation";
    EXPECT_FLOAT_EQ(player.object->transform().position().y, 2.0f) << "held until the start";
    EXPECT_FALSE(rearView->activeSelf() || sideCam->activeSelf());

    level->StartGlide();
    EXPECT_FALSE(player.body->isKinematic);
    EXPECT_EQ(player.body->collisionDetectionMode, engine::CollisionDetectionMode::ContinuousDynamic);
    EXPECT_TRUE(rearView->activeSelf());
    EXPECT_TRUE(sideCam->activeSelf());
    rt.Run(50, kStep);  // one second: five metres of free fall
    EXPECT_LT(player.object->transform().position().y, 0.0f) << "it falls";
}

TEST(GlideStart, APlayerWithoutABodyIsReportedAndTheStartStillShowsTheViews) {
    engine::Runtime rt(Options());
    GameObject* player = GameObject::Create("Player");
    GameObject* sideCam = Message("Side Cam");
    engine::CaptureSink log;
    auto* level = AddLevel([&](Voxquill::GlideLevelDrawController& l) {
        l._player = player;
        l._sideCam = sideCam;
    });
    EXPECT_TRUE(log.ContainsSubstring("\"Player\" has no 3D rigid body")) << ::testing::PrintToString(log.Texts());
    level->StartGlide();
    EXPECT_TRUE(sideCam->activeSelf());
}

// The scene as a player meets it, on a tall phone, from the two scripts the
// docs' screenshots are made with.
TEST(GlideScene, TheSmallGliderWinsAndTheWidePlankLoses) {
    struct Case {
        const char* script;
        bool won;
    };
    for (const Case c : {Case{"glide-win-input.json", true}, Case{"glide-lose-input.json", false}}) {
        engine::Runtime rt(Options());
        engine::Screen::SetSize(1080, 2400);
        rt.LoadSceneNow("scenes/glide.json");
        ASSERT_EQ(rt.sceneLoadErrors(), 0);
        rt.GetSubsystem<engine::InputSystem>().SetSource(std::make_unique<engine::ScriptedInput>(
            engine::ScriptedInput::FromFile(std::string(LD_SOURCE_ROOT) + "/docs/screenshots/" + c.script)));
        Ref<GameObject> player = GameObject::Find("Player");
        rt.Run(59, 1.0f / 60);
        ASSERT_TRUE(player) << c.script;
        EXPECT_GT(player->transform().childCount(), 1) << c.script << ": the drawing hangs under the player";
        EXPECT_TRUE(GameObject::Find("Canvas/Start Button")) << c.script << ": the start appears once drawn";
        EXPECT_FALSE(GameObject::Find("Side Cam")) << c.script;
        rt.Run(181, 1.0f / 60);
        EXPECT_FALSE(player) << c.script << ": the glide is over";
        EXPECT_TRUE(GameObject::Find("Side Cam")) << c.script;
        EXPECT_TRUE(GameObject::Find("Canvas/Rear View")) << c.script;
        EXPECT_EQ(static_cast<bool>(GameObject::Find("Canvas/Winner Text")), c.won) << c.script;
        EXPECT_EQ(static_cast<bool>(GameObject::Find("Canvas/Lose Text")), !c.won) << c.script;
    }
}

}  // namespace
}  // namespace meshkit_test
