// TweenPlayer authored in scene data: kinds, timing fields, operations by
// name, the object its tween is filed under, and bad field values.

#include "engine/tween/TweenPlayer.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/FileError.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Reflection.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/tween/Tweens.h"
#include "tests/engine/tween/TweenFixture.h"

namespace tween_test {
// Stands in for a particle system that game code restarts the tweens of.
class HeartParticles : public engine::Behaviour {};
}  // namespace tween_test

// The quoted name is what scene data uses, both as a component's type and to pick a component in a
// reference. The empty body declares no fields.
LD_COMPONENT_NAMED(tween_test::HeartParticles, "Test.HeartParticles") {}

namespace {

using namespace engine;
using nlohmann::json;
using tween_test::HeartParticles;
using tween_test::TweenFixture;

// Load fills both pointers. They point into the loaded scene, so a later Load replaces them and
// nothing read from the earlier scene may be used after it.
class TweenPlayerTest : public TweenFixture {
protected:
    // One object "Panel" carrying a TweenPlayer with `fields`, plus `extra` objects.
    void Load(const json& fields, json extra = json::array()) {
        // The panel goes in first and the extra objects after it, so a reference in its fields may
        // name an id that appears only later in the scene.
        json objects = json::array();
        objects.push_back({{"name", "Panel"},
                           {"id", "panel"},
                           {"position", {1, 1, 0}},
                           {"components", {{{"type", "TweenPlayer"}, {"id", "player"}, {"fields", fields}}}}});
        for (auto& o : extra) objects.push_back(o);
        runtime_.LoadSceneFromJson({{"objects", objects}}, "fixture");
        panel = &GameObject::Find("Panel")->transform();
        player = panel->GetComponent<TweenPlayer>();
        // A fatal failure here leaves only this helper, not the test that called it.
        ASSERT_NE(player, nullptr);
    }
    Transform* panel = nullptr;
    TweenPlayer* player = nullptr;
};

// The delay takes the first 0.5 s. At 1 s the move is halfway from (1, 1) to (5, 3), which is (3,
// 2), and at 1.5 s it is done.
TEST_F(TweenPlayerTest, MovesFromSceneDataAfterItsDelay) {
    Load({{"kind", "Move"}, {"to", {5, 3, 0}}, {"duration", 1}, {"delay", 0.5}, {"ease", "Linear"}});
    Advance(0.5f);
    EXPECT_EQ(panel->position(), Vector3(1, 1, 0));
    Advance(0.5f);
    EXPECT_EQ(panel->position(), Vector3(3, 2, 0));
    Advance(0.5f);
    EXPECT_EQ(panel->position(), Vector3(5, 3, 0));
    EXPECT_TRUE(player->tween().IsComplete()) << "kept at its end for a replay";
}

TEST_F(TweenPlayerTest, KindsAnimateTheirOwnPartOfTheTransform) {
    struct Case {
        const char* kind;
        json extra;
        Vector3 position, scale;
        float angleZ;
    };
    // Relative adds the value to the start: (1, 1) plus (2, 3) is (3, 4). Two yoyo loops of 0.5 s
    // go out and back within the second that is run, so that scale ends at 1 again. The shake also
    // ends where it began.
    const Case cases[] = {
        {"MoveLocal", {{"relative", true}}, {3, 4, 0}, {1, 1, 1}, 0},
        {"Scale", {{"loops", 2}, {"loopType", "Yoyo"}}, {1, 1, 0}, {1, 1, 1}, 0},
        {"Scale", json::object(), {1, 1, 0}, {2, 3, 0}, 0},
        {"Rotate", json::object(), {1, 1, 0}, {1, 1, 1}, 90},
        {"Shake", {{"vibrato", 20}}, {1, 1, 0}, {1, 1, 1}, 0},
    };
    for (const Case& c : cases) {
        json fields = {{"kind", c.kind}, {"to", {2, 3, 0}}, {"duration", 0.5}};
        // Rotate reads the value as angles in degrees; the shared (2, 3, 0) would turn the panel
        // about x and y instead of z.
        if (std::string(c.kind) == "Rotate") fields["to"] = {0, 0, 90};
        fields.update(c.extra);
        Load(fields);
        Advance(1.0f);
        EXPECT_EQ(panel->position(), c.position) << c.kind;
        EXPECT_EQ(panel->localScale(), c.scale) << c.kind;
        EXPECT_NEAR(panel->eulerAngles().z, c.angleZ, 1e-3f) << c.kind;
    }
}

TEST_F(TweenPlayerTest, PlayAndRestartByNameAndRestartThroughItsFiledTarget) {
    // Must come before Load, because the scene names this type and it is looked up during loading.
    DefineTypes<HeartParticles>(TypeRegistry::Instance());
    // Two references with different jobs: target is the object that moves, while tweenTarget is
    // the key under which Kill, Restart and IsTweening find the tween.
    Load({{"kind", "Move"},
          {"to", {9, 1, 0}},
          {"duration", 1},
          {"delay", 0.25},
          {"ease", "Linear"},
          {"playOnStart", false},
          {"target", {{"ref", "heart"}}},
          {"tweenTarget", {{"ref", "heart"}, {"component", "Test.HeartParticles"}}}},
         json::array({{{"name", "Heart"}, {"id", "heart"}, {"components", {{{"type", "Test.HeartParticles"}}}}}}));
    Transform& heart = GameObject::Find("Heart")->transform();
    auto* particles = heart.GetComponent<HeartParticles>();
    Advance(1.0f);
    EXPECT_EQ(heart.position(), Vector3(0, 0, 0)) << "playOnStart off";

    ASSERT_TRUE(InvokeMethod(*player, "Play"));
    // 0.25 s of delay leaves 0.5 s of a one-second move, so x is half of 9.
    Advance(0.75f);
    EXPECT_FLOAT_EQ(heart.position().x, 4.5f);
    EXPECT_EQ(panel->position(), Vector3(1, 1, 0)) << "the target, not the player's object, moves";
    EXPECT_TRUE(Tweens::IsTweening(particles));
    EXPECT_FALSE(Tweens::IsTweening(&heart)) << "filed under the named component";

    // The return value counts the tweens restarted. The start value is written at once, before a
    // frame runs, and the delay is waited out again, hence 1.25 s to the end.
    EXPECT_EQ(Tweens::Restart(particles), 1);
    EXPECT_EQ(heart.position().x, 0.0f);
    Advance(1.25f);
    EXPECT_EQ(heart.position().x, 9.0f);
    // The tween has finished by now, and the player still holds it, so it can be replayed by name.
    ASSERT_TRUE(InvokeMethod(*player, "Restart"));
    Advance(0.75f);
    EXPECT_FLOAT_EQ(heart.position().x, 4.5f) << "a finished tween replays from its start";
}

// The moving coin stays alive here; destroying the panel that carries the player has to be enough
// to end the tween.
TEST_F(TweenPlayerTest, ItsTweenEndsWithItsObject) {
    Load({{"kind", "Move"}, {"to", {5, 0, 0}}, {"duration", 1}, {"target", {{"ref", "coin"}}}},
         json::array({{{"name", "Coin"}, {"id", "coin"}}}));
    Transform& coin = GameObject::Find("Coin")->transform();
    Advance(0.25f);
    // The handle is copied out first, since the player is gone once the panel is destroyed.
    const Tween tween = player->tween();
    Destroy(&panel->gameObject());
    // Destroy takes effect at the end of the frame, so the coin may still move during this step.
    // Its resting place is therefore read afterwards.
    runtime_.Step(kDt);
    const Vector3 stopped = coin.position();
    Advance(1.0f);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(coin.position(), stopped);
}

// The load goes through despite the bad value: the move is treated as one without length, reaches
// its end in a single frame, and the log names the object and the field.
TEST_F(TweenPlayerTest, ANegativeDurationIsReportedAndPlaysAtOnce) {
    Load({{"kind", "Move"}, {"to", {2, 2, 0}}, {"duration", -1}});
    runtime_.Step(kDt);
    EXPECT_EQ(panel->position(), Vector3(2, 2, 0));
    EXPECT_TRUE(log_.ContainsSubstring("TweenPlayer on \"Panel\": duration must be a number of 0 or more"));
}

TEST_F(TweenPlayerTest, UnknownNamesInSceneDataAreClearErrors) {
    for (const auto& [field, value] :
         {std::pair{"kind", "Spin"}, std::pair{"ease", "OutQuadd"}, std::pair{"loopType", "PingPong"}}) {
        // Each bad name must stop the load with a FileError whose text holds the field's name.
        // Reaching ADD_FAILURE means the load went through, and an exception of another type would
        // leave the loop and fail the test.
        try {
            Load({{field, value}});
            ADD_FAILURE() << field << " \"" << value << "\" was accepted";
        } catch (const FileError& e) {
            EXPECT_NE(std::string(e.what()).find(field), std::string::npos) << e.what();
        }
    }
}

}  // namespace
