// The wire street scene as it ships: every wire hangs at the first frame,
// and the keys and the pole dragging of its scene tool do what the screen
// says, with the links the scene leaves broken on purpose.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Instantiate.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "src/wirekit/demo/WireStreetDemo.h"
#include "tests/game/wirekit/WireKitTest.h"

using namespace wirekit_test;
using Tethrix::WireStreetDemo;

namespace {

// Runs the shipped scene with its real assets and project file, and drives it the way a player
// would. Each test loads the scene afresh and steps one frame so that the wires are generated,
// then taps keys or plays a scripted pointer stroke and reads the wires and the demo's report.
// WireStreetDemo::Inspect counts broken links without repairing them, so the tests call it before
// and after the key that does the repair. The wire counts, object names and report texts checked
// here belong to the scene and its tool, and must change together with them.
engine::RuntimeOptions SceneOptions() {
    engine::RuntimeOptions o = Options();
    o.assetsRoot = std::string(LD_SOURCE_ROOT) + "/assets";
    o.loadProjectFile = true;
    return o;
}

class WireStreet : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 60.0f;

    // The order matters. The class-wide registry is rid of earlier tests' leftovers before the
    // scene adds its own entries, the screen size is set before anything is projected through the
    // camera, and the demo is looked up only once the scene is loaded.
    WireStreet() : runtime(SceneOptions()) {
        WireManager::ValidateAll();
        engine::Screen::SetSize(1280, 720);
        input().SetSource(nullptr);
        runtime.LoadSceneNow(std::string("scenes/wires.json"));
        runtime.Step(kDt);
        demo = engine::FindObjectOfType<WireStreetDemo>();
    }
    // The screen size is static and outlives this runtime, so a different size is set again for
    // the tests that follow.
    ~WireStreet() override { engine::Screen::SetSize(1080, 1920); }

    engine::InputSystem& input() { return runtime.GetSubsystem<engine::InputSystem>(); }
    // Press and release are queued together and handled in a single step, so the key's effect can
    // be checked as soon as this returns.
    void Key(engine::KeyCode key) {
        input().Inject(engine::InputEvent::KeyDown(key));
        input().Inject(engine::InputEvent::KeyUp(key));
        runtime.Step(kDt);
    }
    static engine::Vector2 ScreenOf(const Vector3& world) {
        const Vector3 s = engine::Camera::main()->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    // Returns a reference, so a missing name cannot be reported as null. The exception fails the
    // test at the lookup, with the name in the message.
    static Wire& WireNamed(const std::string& name) {
        for (Wire* w : engine::FindObjectsOfType<Wire>())
            if (w->gameObject().name == name) return *w;
        throw std::runtime_error("no wire " + name);
    }
    static engine::Transform& Find(const std::string& path) {
        engine::GameObject* go = engine::GameObject::Find(path);
        if (!go) throw std::runtime_error("no object " + path);
        return go->transform();
    }

    // Declared before the runtime, so it is constructed first and destroyed last, and log lines
    // from the runtime's start and from the scene load are captured too.
    engine::CaptureSink log;
    engine::Runtime runtime;
    WireStreetDemo* demo = nullptr;
};

}  // namespace

TEST_F(WireStreet, EveryWireHangsAtTheFirstFrameAsPolylineOrTube) {
    ASSERT_NE(demo, nullptr);
    const auto wires = engine::FindObjectsOfType<Wire>();
    ASSERT_EQ(wires.size(), 34u);
    int lines = 0, tubes = 0;
    for (const Wire* w : wires) {
        EXPECT_GE(w->points.size(), 6u) << w->gameObject().name;
        // The sag is stored as a negative number, so a value of 0 would mean a wire that does not
        // hang at all.
        EXPECT_LT(w->sagDepth, 0.0f) << w->gameObject().name;
        if (w->lineRenderer) ++lines;
        if (w->meshFilter) ++tubes;
    }
    EXPECT_EQ(lines, 18);
    EXPECT_EQ(tubes, 16);
    EXPECT_TRUE(log.entries.empty()) << testing::PrintToString(log.Texts());
}

TEST_F(WireStreet, ValidationRepairsTheBrokenLinksAndACutWireLeavesOnlyMissingEntries) {
    WireStreetDemo::Broken broken = WireStreetDemo::Inspect();
    EXPECT_EQ(broken.backReferences, 3);
    EXPECT_EQ(broken.unregisteredConnectors, 1);
    EXPECT_EQ(broken.missingEntries, 0);

    Key(engine::KeyCode::V);
    ASSERT_FALSE(demo->report().empty());
    EXPECT_EQ(demo->report().front(),
              "validation: 3 back-references added, 1 connectors and 0 wires registered, 0 missing entries dropped");
    EXPECT_THAT(demo->report(), testing::Contains("  Pole L3/ArmR now lists Power L2-L3"));
    EXPECT_THAT(demo->report(), testing::Contains("  registered Pole R5/ArmL"));
    broken = WireStreetDemo::Inspect();
    EXPECT_EQ(broken.backReferences, 0);
    EXPECT_EQ(broken.unregisteredConnectors, 0);

    // The first validation left no missing back-references, so every wire is now listed at both of
    // its ends and cutting any one leaves two missing entries. The key does not unlink the wire as
    // WireManager::DestroyWire does; the next validation cleans up.
    Key(engine::KeyCode::X);
    EXPECT_EQ(engine::FindObjectsOfType<Wire>().size(), 33u);
    EXPECT_EQ(WireStreetDemo::Inspect().missingEntries, 2) << "both ends still list the cut wire";
    Key(engine::KeyCode::V);
    EXPECT_EQ(demo->report().front(),
              "validation: 0 back-references added, 0 connectors and 0 wires registered, 2 missing entries dropped");
    EXPECT_TRUE(log.entries.empty()) << testing::PrintToString(log.Texts());
}

TEST_F(WireStreet, KeysSwitchTheGeometryAndRedrawTheWind) {
    // The reference stays usable through both switches: the same Wire component remains and only
    // what draws it is exchanged.
    Wire& phone = WireNamed("Phone L1-L2");
    ASSERT_TRUE(phone.lineRenderer);
    Key(engine::KeyCode::G);
    EXPECT_FALSE(phone.lineRenderer);
    EXPECT_TRUE(phone.meshFilter);
    EXPECT_EQ(demo->report().front(), "Phone wires are tubes now");
    Key(engine::KeyCode::G);
    EXPECT_TRUE(phone.lineRenderer);
    EXPECT_FALSE(phone.meshFilter);

    const engine::Color wind = phone.windData->colorKeys.front().color;
    Key(engine::KeyCode::W);
    EXPECT_NE(phone.windData->colorKeys.front().color, wind);
}

TEST_F(WireStreet, DraggingAPoleRegeneratesTheWiresItsConnectorsList) {
    engine::Transform& pole = Find("Pole L3");
    engine::Transform& low = *pole.Find("Low");
    engine::Transform& armR = *pole.Find("ArmR");
    Wire& feeder = WireNamed("Feeder L2-L3");  // listed at both ends
    Wire& power = WireNamed("Power L2-L3");    // not listed by L3's ArmR
    // Copied by value as the position before the drag. low and armR are references, so reading
    // them afterwards gives the moved positions.
    const Vector3 from = pole.position();

    engine::ScriptedInput script;
    const engine::Vector2 grip = ScreenOf(low.position());
    // The stroke starts on the Low connector as seen on screen, and goes 80 pixels sideways and 10
    // vertically. The vertical part must not lift the pole, which the exact comparison of y below
    // checks.
    script.AddStroke(1, {grip, grip + engine::Vector2(-40, 0), grip + engine::Vector2(-80, -10)}, 2);
    // Read before the script is moved into the input system. Frames count from 0, so playing up to
    // frame n takes n + 1 steps.
    const int frames = static_cast<int>(script.lastFrame()) + 1;
    input().SetSource(std::make_unique<engine::ScriptedInput>(std::move(script)));
    runtime.Run(frames, kDt);

    EXPECT_GT(glm::length(pole.position() - from), 0.5f) << "the pole moved";
    EXPECT_EQ(pole.position().y, from.y) << "along the ground";
    EXPECT_EQ(feeder.endPos, low.position()) << "followed the pole";
    EXPECT_NE(power.endPos, armR.position()) << "left hanging: the pole's connector does not list it";
    // The key does more than WireManager::ValidateAll, which adds the missing back-reference but
    // regenerates nothing. Here the wire's end also has to arrive at the moved arm.
    Key(engine::KeyCode::V);
    EXPECT_EQ(power.endPos, armR.position()) << "repaired and regenerated";
}
