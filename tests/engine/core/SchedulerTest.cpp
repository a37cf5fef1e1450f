// Delayed calls by name and timed sequences: timing, cancelling, nesting,
// stopping with their object, and dropping at a reload.

#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Time.h"
#include "tests/engine/core/Probe.h"

using namespace engine;
using testing_probe::Journal;
using testing_probe::Probe;

namespace {

// Journals an entry on either side of each wait, so a test can tell how far the sequence has come.
// Lookups use label, dot, text, with "probe" where the test sets no label.
class Sequencer : public Probe {
public:
    Coroutine Steps() {
        Record("begin");
        co_await WaitForSeconds{0.1f};
        Record("after 0.1 s");
        co_await NextFrame{};
        Record("next frame");
        co_await Child();
        Record("after child");
    }
    Coroutine Child() {
        Record("child");
        co_await WaitForSeconds{0.05f};
        Record("child done");
    }
};

// Marks its flag when the frame of the sequence holding it is freed.
struct FrameGuard {
    // Belongs to the test and must outlive the frame. The guard is a coroutine local, so it lives
    // until the body ends or the suspended frame is destroyed.
    bool* freed;
    ~FrameGuard() { *freed = true; }
};

// Keeps two nested sequences suspended: the outer waits on the inner, whose 10 s far exceed the
// single 0.02 s step of its test.
class Waiter : public Probe {
public:
    Coroutine Outer(bool* outerFreed, bool* innerFreed) {
        FrameGuard guard{outerFreed};
        co_await Inner(innerFreed);
        Record("never");
    }
    Coroutine Inner(bool* freed) {
        FrameGuard guard{freed};
        co_await WaitForSeconds{10.0f};
    }
};

// Counts over the whole journal, so expected numbers hold only if the test started with an empty
// one.
size_t Count(const std::string& entry) {
    return static_cast<size_t>(std::count(Journal().begin(), Journal().end(), entry));
}

}  // namespace

TEST(Scheduler, InvokeCallsTheNamedOperationAfterItsDelay) {
    Runtime rt(testing_probe::TestOptions());
    auto* p = GameObject::Create("Go")->AddComponent<Probe>();
    p->Invoke("Ping", 0.1f);
    // Four steps make 0.08 s, short of the 0.1 s delay; the fifth reaches it.
    rt.Run(4, 0.02f);
    EXPECT_EQ(Count("probe.Ping"), 0u);
    rt.Run(1, 0.02f);
    EXPECT_EQ(Count("probe.Ping"), 1u);
    EXPECT_FALSE(p->IsInvoking("Ping"));

    p->InvokeRepeating("Ping", 0.0f, 0.1f);
    rt.Run(10, 0.02f);
    EXPECT_EQ(Count("probe.Ping"), 4u) << "the first call, then 0, 0.1 and 0.2 s after the start";
    p->CancelInvoke("Ping");
    rt.Run(10, 0.02f);
    EXPECT_EQ(Count("probe.Ping"), 4u);
}

TEST(Scheduler, InvokeOfAnUnknownOperationIsAnErrorNotACrash) {
    Runtime rt(testing_probe::TestOptions());
    CaptureSink log;
    GameObject::Create("Go")->AddComponent<Probe>()->Invoke("Nothing", 0.0f);
    rt.Step(0.02f);
    EXPECT_TRUE(log.ContainsSubstring("Probe.Nothing couldn't be called"));
}

TEST(Scheduler, SequencesWaitForGameTimeFramesAndChildren) {
    Runtime rt(testing_probe::TestOptions());
    auto* s = GameObject::Create("Go")->AddComponent<Sequencer>();
    s->label = "s";
    s->StartCoroutine(s->Steps());
    EXPECT_EQ(Journal().back(), "s.begin") << "runs at once up to its first wait";
    // Step 5 reaches 0.1 s, step 6 is the next frame and also starts the child, whose 0.05 s run
    // out in step 9 (three steps are 0.06 s).
    rt.Run(4, 0.02f);
    EXPECT_EQ(Count("s.after 0.1 s"), 0u);
    rt.Step(0.02f);
    EXPECT_EQ(Count("s.after 0.1 s"), 1u);
    EXPECT_EQ(Count("s.next frame"), 0u);
    rt.Step(0.02f);
    EXPECT_EQ(Count("s.next frame"), 1u);
    EXPECT_EQ(Count("s.child"), 1u);
    rt.Run(3, 0.02f);
    EXPECT_EQ(Count("s.child done"), 1u);
    // The extra step leaves open whether the parent resumes in the child's last frame or the one
    // after.
    rt.Step(0.02f);
    EXPECT_EQ(Count("s.after child"), 1u);
    EXPECT_EQ(rt.scheduler().runningSequences(), 0u);
}

TEST(Scheduler, TimeScaleZeroHoldsGameTimeWaits) {
    Runtime rt(testing_probe::TestOptions());
    auto* s = GameObject::Create("Go")->AddComponent<Sequencer>();
    s->StartCoroutine(s->Steps());
    Time::SetTimeScale(0);
    // Twenty steps at scale 0 add no game time. The six after it returns to 1 give 0.12 s, enough
    // for the whole wait.
    rt.Run(20, 0.02f);
    EXPECT_EQ(Count("probe.after 0.1 s"), 0u);
    Time::SetTimeScale(1);
    rt.Run(6, 0.02f);
    EXPECT_EQ(Count("probe.after 0.1 s"), 1u);
}

TEST(Scheduler, DeactivationAndStopEndSequences) {
    Runtime rt(testing_probe::TestOptions());
    GameObject* go = GameObject::Create("Go");
    auto* s = go->AddComponent<Sequencer>();
    CoroutineHandle h = s->StartCoroutine(s->Steps());
    s->StopCoroutine(h);
    rt.Run(10, 0.02f);
    EXPECT_EQ(Count("probe.after 0.1 s"), 0u);

    s->StartCoroutine(s->Steps());
    // Switching off and on again with no step between shows that reactivation doesn't bring the
    // stopped sequence back.
    go->SetActive(false);
    go->SetActive(true);
    rt.Run(10, 0.02f);
    EXPECT_EQ(Count("probe.after 0.1 s"), 0u) << "deactivating the object stops its sequences";
}

TEST(Scheduler, ReloadDropsPendingCallsAndSequences) {
    Runtime rt(testing_probe::TestOptions());
    rt.LoadSceneNow(0);
    auto* a = GameObject::Find("A")->GetComponent<Probe>();
    a->Invoke("Ping", 0.1f);
    auto* s = GameObject::Find("A")->AddComponent<Sequencer>();
    s->label = "seq";
    s->StartCoroutine(s->Steps());
    SceneManager::LoadScene(0);
    rt.Step(0.02f);
    // 0.4 s more is well past both 0.1 s delays, so zero counts mean dropped, not late.
    rt.Run(20, 0.02f);
    EXPECT_EQ(Count("a.Ping"), 0u);
    EXPECT_EQ(Count("seq.after 0.1 s"), 0u);
    EXPECT_EQ(rt.scheduler().pendingInvokes(), 0u);
    EXPECT_EQ(rt.scheduler().runningSequences(), 0u);
}

TEST(Scheduler, ARuntimeGoingAwayFreesTheSequencesStillWaiting) {
    // Declared outside the block, because the guards write to them while the runtime is being
    // destroyed at its closing brace.
    bool outerFreed = false, innerFreed = false;
    {
        Runtime rt(testing_probe::TestOptions());
        auto* w = GameObject::Create("W")->AddComponent<Waiter>();
        w->StartCoroutine(w->Outer(&outerFreed, &innerFreed));
        rt.Step(0.02f);
        ASSERT_FALSE(outerFreed || innerFreed) << "both are still waiting";
    }
    EXPECT_TRUE(outerFreed);
    EXPECT_TRUE(innerFreed) << "a nested sequence's frame goes too";
}
