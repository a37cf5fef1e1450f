// Lifecycle order: scene load, late activation, components added mid-frame,
// enable flag changes, fixed steps.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Instantiate.h"
#include "engine/core/Reflection.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"
#include "tests/engine/core/Probe.h"

using namespace engine;
using testing_probe::Journal;
using testing_probe::Probe;

namespace {

// Position of the first matching entry, or -1 if there is none. Entries repeated by later frames
// do not shift the result.
int IndexOf(const std::string& entry) {
    auto& j = Journal();
    auto it = std::find(j.begin(), j.end(), entry);
    return it == j.end() ? -1 : static_cast<int>(it - j.begin());
}

// Adds a Probe to its own object during its first Update.
class Spawner : public Behaviour {
public:
    // The marker goes into the journal before AddComponent, so a test can tell that the new probe
    // wakes inside that call. The flag keeps later frames from adding more probes.
    void Update() override {
        if (done) return;
        done = true;
        Journal().push_back("spawner.adding");
        gameObject().AddComponent<Probe>();
    }
    bool done = false;
};

// Frame callbacks overridden in different ways: directly, only through an
// unregistered base, and by an unregistered subclass of a registered type.
class UpdateOnly : public Behaviour {
public:
    void Update() override { Journal().push_back(label + ".Update"); }
    std::string label;
};
class LateBase : public Behaviour {
public:
    void LateUpdate() override { Journal().push_back("late.LateUpdate"); }
    void OnGUI() override { Journal().push_back("late.OnGUI"); }
};
// Overrides nothing itself, so its callbacks can only be found through LateBase, which is not
// registered.
class LateViaBase : public LateBase {};
// Left out of LD_DEFINE_TYPES below on purpose. It adds FixedUpdate and inherits Update, and both
// have to be called.
class UnregisteredSub : public UpdateOnly {
public:
    void FixedUpdate() override { Journal().push_back(label + ".FixedUpdate"); }
};

}  // namespace

// Puts upd.Update ahead of probe.Update although the probe's object is created first. The
// unregistered subclass does not share this order: sub.Update is expected after the probe's.
LD_COMPONENT(UpdateOnly) { t.ExecutionOrder(-1); }
LD_COMPONENT(LateViaBase) {}
LD_DEFINE_TYPES(DefineHookTypes, UpdateOnly, LateViaBase);

TEST(Lifecycle, EachFrameCallbackReachesEveryTypeOverridingItInUpdateOrder) {
    DefineHookTypes(TypeRegistry::Instance());
    Runtime rt(testing_probe::TestOptions());
    GameObject::Create("P")->AddComponent<Probe>();
    GameObject::Create("U")->AddComponent<UpdateOnly>()->label = "upd";
    GameObject::Create("L")->AddComponent<LateViaBase>();
    GameObject::Create("S")->AddComponent<UnregisteredSub>()->label = "sub";
    // The first frame takes up the Start calls. Clearing the journal after it leaves exactly one
    // steady frame to compare, in which 0.02 s makes one fixed step.
    rt.Step(0.02f);
    Journal().clear();
    rt.Step(0.02f);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"probe.FixedUpdate", "sub.FixedUpdate", "upd.Update", "probe.Update",
                                                   "sub.Update", "probe.LateUpdate", "late.LateUpdate", "late.OnGUI"}))
        << "an override through a base or in an unregistered type is never skipped; execution order holds";
}

TEST(Lifecycle, SceneLoadWakesEveryObjectBeforeAnyStartInExecutionOrder) {
    Runtime rt(testing_probe::TestOptions());
    rt.LoadSceneNow(0);
    // b is an EarlyProbe (execution order -100): it wakes first though it comes later in the file.
    EXPECT_LT(IndexOf("b.Awake"), IndexOf("a.Awake"));
    // Adjacent entries show that b is enabled right after its own Awake, with no other object's
    // callback in between.
    EXPECT_EQ(IndexOf("b.Awake") + 1, IndexOf("b.OnEnable"));
    EXPECT_EQ(IndexOf("hidden.Awake"), -1) << "inactive objects get no callbacks";
    EXPECT_EQ(IndexOf("a.Start"), -1) << "Start waits for the first frame";

    rt.Step(0.02f);
    // The latest of the three OnEnable calls still has to come before b.Start, which is itself the
    // earlier of the two Starts compared.
    const int lastEnable = std::max({IndexOf("a.OnEnable"), IndexOf("b.OnEnable"), IndexOf("pair-second.OnEnable")});
    EXPECT_LT(lastEnable, IndexOf("b.Start"));
    EXPECT_LT(IndexOf("b.Start"), IndexOf("a.Start"));
    EXPECT_LT(IndexOf("a.Start"), IndexOf("a.FixedUpdate"));
    EXPECT_LT(IndexOf("a.FixedUpdate"), IndexOf("a.Update"));
    EXPECT_LT(IndexOf("a.Update"), IndexOf("a.LateUpdate"));
    EXPECT_EQ(IndexOf("hidden.Start"), -1);
}

TEST(Lifecycle, LateActivationWakesAtOnceAndStartsBeforeItsFirstUpdate) {
    Runtime rt(testing_probe::TestOptions());
    rt.LoadSceneNow(0);
    rt.Step(0.02f);
    Transform* hiddenT = GameObject::Find("B")->transform().Find("Hidden");
    ASSERT_NE(hiddenT, nullptr);
    GameObject* hidden = &hiddenT->gameObject();
    Journal().clear();
    hidden->SetActive(true);
    // No Step ran since SetActive, so both callbacks must have come from inside that call. Start
    // is left for the next frame.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"hidden.Awake", "hidden.OnEnable"}));
    rt.Step(0.02f);
    EXPECT_LT(IndexOf("hidden.Start"), IndexOf("hidden.FixedUpdate"));
    EXPECT_LT(IndexOf("hidden.FixedUpdate"), IndexOf("hidden.Update"));

    Journal().clear();
    hidden->SetActive(false);
    hidden->SetActive(true);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"hidden.OnDisable", "hidden.OnEnable"}))
        << "Awake and Start happen once";
}

TEST(Lifecycle, ComponentAddedDuringUpdateStartsNextFrameBeforeItsUpdate) {
    Runtime rt(testing_probe::TestOptions());
    GameObject* go = GameObject::Create("Spawner");
    go->AddComponent<Spawner>();
    rt.Step(0.02f);
    // The +1 comparisons prove that Awake and OnEnable run inside AddComponent, directly after the
    // marker, while the Update of the spawner is still on the stack.
    EXPECT_EQ(IndexOf("spawner.adding") + 1, IndexOf("probe.Awake"));
    EXPECT_EQ(IndexOf("probe.Awake") + 1, IndexOf("probe.OnEnable"));
    EXPECT_EQ(IndexOf("probe.Update"), -1) << "no Update in the frame it was added";
    Journal().clear();
    rt.Step(0.02f);
    // Start has to be the very first entry of the frame, ahead of the probe's FixedUpdate as well
    // as its Update.
    EXPECT_EQ(Journal().front(), "probe.Start");
    EXPECT_NE(IndexOf("probe.Update"), -1);
}

TEST(Lifecycle, EnableFlagDrivesOnEnableAndOnDisableOnly) {
    Runtime rt(testing_probe::TestOptions());
    GameObject* go = GameObject::Create("Go");
    auto* p = go->AddComponent<Probe>();
    rt.Step(0.02f);
    Journal().clear();
    p->SetEnabled(false);
    rt.Step(0.02f);
    p->SetEnabled(true);
    // The exact list also covers the frame stepped while disabled: any callback in it would show
    // up between the two entries.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"probe.OnDisable", "probe.OnEnable"}))
        << "a disabled behaviour gets no Update and Start is not repeated";
}

TEST(Lifecycle, DisabledComponentIsAwokenButNotStartedUntilEnabled) {
    Runtime rt(testing_probe::TestOptions());
    // A template gets no callbacks of its own, so the flag can be cleared before the copy wakes.
    // The single Awake in the journal is the copy's; on a plain object, Awake and OnEnable would
    // already have run inside AddComponent.
    auto tmpl = GameObject::CreateTemplate("T");
    tmpl->AddComponent<Probe>()->SetEnabled(false);
    Instantiate(*tmpl);
    rt.Step(0.02f);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"probe.Awake"}));
}

TEST(Lifecycle, FixedStepsFollowGameTime) {
    Runtime rt(testing_probe::TestOptions());
    GameObject::Create("Go")->AddComponent<Probe>();
    rt.Step(0.05f);  // 2 steps, 0.01 s carried over
    rt.Step(0.01f);  // 1 step
    rt.Step(0.01f);  // none
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "probe.FixedUpdate"), 3);
    // Update runs once per Step however many fixed steps fit: the three frames had 2, 1 and 0 of
    // them.
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "probe.Update"), 3);
    Time::SetTimeScale(0);
    // At normal scale, 0.1 s plus the 0.01 s carried over would add five fixed steps of 0.02 s.
    rt.Step(0.1f);
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "probe.FixedUpdate"), 3) << "time scale 0 pauses physics";
}
