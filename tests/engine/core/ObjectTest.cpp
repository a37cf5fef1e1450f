// Refs, destruction (deferred, delayed, immediate, inside callbacks), copies
// with remapped references, and transforms.

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Instantiate.h"
#include "engine/core/Reflection.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeBuilder.h"
#include "tests/engine/core/Probe.h"

using namespace engine;
using testing_probe::Journal;
using testing_probe::Probe;

namespace {

// Destroys its own object from its first Update.
class SelfDestroyer : public Behaviour {
public:
    // The object goes away while its own Update is still running, so nothing may touch a member
    // after this call.
    void Update() override { DestroyImmediate(&gameObject()); }
};

}  // namespace

TEST(Objects, DestroyTakesEffectAtTheEndOfTheFrame) {
    Runtime rt(testing_probe::TestOptions());
    GameObject* go = GameObject::Create("Go");
    // The Refs watch the objects without keeping them alive: they turn false once their target is
    // destroyed, which a raw pointer could not tell.
    Ref<Probe> probe(go->AddComponent<Probe>());
    Ref<GameObject> ref(go);
    Destroy(go);
    EXPECT_TRUE(ref) << "still there until the frame ends";
    rt.Step(0.02f);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(probe) << "components go with their object";
    EXPECT_EQ(Journal().back(), "probe.OnDestroy");
    EXPECT_EQ(GameObject::Find("Go"), nullptr);
}

TEST(Objects, DelayedAndImmediateDestroy) {
    Runtime rt(testing_probe::TestOptions());
    Ref<GameObject> later(GameObject::Create("Later"));
    Ref<GameObject> now(GameObject::Create("Now"));
    Destroy(later.get(), 1.0f);
    DestroyImmediate(now.get());
    EXPECT_FALSE(now);
    // 49 frames of 0.02 s make 0.98 s, just short of the delay. The two frames after them reach
    // 1.02 s, so rounding in the summed frame times cannot decide the result.
    rt.Run(49, 0.02f);
    EXPECT_TRUE(later) << "0.98 s passed";
    rt.Run(2, 0.02f);
    EXPECT_FALSE(later);
}

TEST(Objects, DestroyingAComponentKeepsTheObject) {
    Runtime rt(testing_probe::TestOptions());
    GameObject* go = GameObject::Create("Go");
    Ref<Probe> p(go->AddComponent<Probe>());
    Destroy(p.get());
    rt.Step(0.02f);
    EXPECT_FALSE(p);
    // Asking the object itself shows that it is still usable and that the component is gone from
    // its list, not just from the Ref.
    EXPECT_EQ(go->GetComponent<Probe>(), nullptr);
    EXPECT_TRUE(Ref<GameObject>(go));
}

TEST(Objects, DestroyingItselfInsideUpdateIsSafe) {
    Runtime rt(testing_probe::TestOptions());
    GameObject* go = GameObject::Create("Doomed");
    go->AddComponent<SelfDestroyer>();
    // Added after the destroyer, so it sits behind it on the same object and is destroyed while
    // that object's update is under way.
    go->AddComponent<Probe>();
    Ref<GameObject> ref(go);
    rt.Step(0.02f);
    // A further frame would run into any entry the update lists still held for the destroyed
    // object. The count below then shows that OnDestroy came once and was not repeated at the end
    // of a frame.
    rt.Step(0.02f);
    EXPECT_FALSE(ref);
    EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "probe.OnDestroy"), 1);
}

TEST(Objects, InstantiateRemapsInternalReferencesAndKeepsExternalOnes) {
    Runtime rt(testing_probe::TestOptions());
    GameObject* outside = GameObject::Create("Outside");
    GameObject* root = GameObject::Create("Root");
    GameObject* child = GameObject::Create("Child");
    child->transform().SetParent(&root->transform());
    auto* rootProbe = root->AddComponent<Probe>();
    auto* childProbe = child->AddComponent<Probe>();
    // Three kinds of reference are set up: to an object inside the copied tree, to a component
    // inside it, and to an object outside. The first two must point into the copy afterwards,
    // while the third must still point at the original target.
    rootProbe->other = Ref<GameObject>(child);
    rootProbe->peer = Ref<Probe>(childProbe);
    childProbe->other = Ref<GameObject>(outside);
    childProbe->number = 5;
    childProbe->label = "copied";

    Journal().clear();
    GameObject* copy = Instantiate(*root);
    EXPECT_EQ(copy->name, "Root(Clone)");
    auto* copyRoot = copy->GetComponent<Probe>();
    GameObject* copyChild = &copy->transform().GetChild(0)->gameObject();
    EXPECT_EQ(copyRoot->other.get(), copyChild);
    EXPECT_EQ(copyRoot->peer.get(), copyChild->GetComponent<Probe>());
    EXPECT_EQ(copyChild->GetComponent<Probe>()->other.get(), outside);
    EXPECT_EQ(copyChild->GetComponent<Probe>()->number, 5);
    // The entry reads "copied.Awake" and not "probe.Awake", so field values are in place before
    // the copy's Awake runs.
    EXPECT_NE(std::find(Journal().begin(), Journal().end(), "copied.Awake"), Journal().end()) << "copies wake at once";
}

TEST(Objects, TransformsComposeAndReparentKeepingTheWorldPose) {
    Runtime rt(testing_probe::TestOptions());
    GameObject* parent = GameObject::Create("P");
    GameObject* child = GameObject::Create("C");
    parent->transform().SetPosition({10, 0, 0});
    parent->transform().SetEulerAngles({0, 0, 90});
    child->transform().SetPosition({10, 5, 0});
    // With true the world pose stays and the local one is worked out anew. The child lies 5 above
    // the parent in world y; seen from a parent turned 90 degrees about z, that is 5 along local
    // x.
    child->transform().SetParent(&parent->transform(), true);
    EXPECT_NEAR(child->transform().position().y, 5.0f, 1e-4f);
    EXPECT_NEAR(child->transform().localPosition().x, 5.0f, 1e-4f) << "local x follows the parent's 90 degree turn";
    const uint64_t stamp = child->transform().changeStamp();
    // The true makes this a move along world x. Along the parent's own x, which now points up, the
    // child's world x would stay 10 instead of reaching 11.
    parent->transform().Translate({1, 0, 0}, true);
    EXPECT_GT(child->transform().changeStamp(), stamp) << "a parent's move changes the child's world pose";
    EXPECT_NEAR(child->transform().position().x, 11.0f, 1e-4f);

    // With false the local values are taken over as they are, so the local x of 5 becomes the
    // world x.
    child->transform().SetParent(nullptr, false);
    EXPECT_NEAR(child->transform().position().x, 5.0f, 1e-4f) << "without world-position-stays the local values stay";

    // Turning the angles into a quaternion and back has to give the same triple. All three stay
    // below 90 degrees, where no equivalent triple is to be expected instead.
    const Vector3 e = EulerFromQuaternion(QuaternionFromEuler({30, 40, 50}));
    EXPECT_NEAR(e.x, 30, 1e-3);
    EXPECT_NEAR(e.y, 40, 1e-3);
    EXPECT_NEAR(e.z, 50, 1e-3);
}

namespace {
// Unrelated to Component. As the second base of MarkedDerived it lies at another address inside
// the object, so a look-up by Marker needs a real cast and not a reinterpreted Component pointer.
class Marker {
public:
    virtual ~Marker() = default;
};
class PlainBase : public Behaviour {};
// Registered without naming its base: look-ups by the base still find it.
class MarkedDerived : public PlainBase, public Marker {};
}  // namespace

LD_COMPONENT(MarkedDerived) {}
LD_DEFINE_TYPES(DefineLookupTypes, MarkedDerived);

TEST(Objects, ComponentsAreFoundByEveryTypeTheyAre) {
    DefineLookupTypes(TypeRegistry::Instance());
    Runtime rt(testing_probe::TestOptions());
    for (int round = 0; round < 2; ++round) {  // the second round reads the kept answers
        GameObject* go = GameObject::Create("G");
        auto* probe = go->AddComponent<Probe>();
        auto* derived = go->AddComponent<MarkedDerived>();
        EXPECT_EQ(go->GetComponent<PlainBase>(), derived);
        EXPECT_EQ(go->GetComponent<Marker>(), derived) << "an interface beside Component";
        EXPECT_EQ(go->GetComponent<Behaviour>(), probe) << "the first one that is one";
        EXPECT_EQ(go->GetComponents<Behaviour>().size(), 2u);
        EXPECT_EQ(go->GetComponent<testing_probe::EarlyProbe>(), nullptr) << "a base is not its subclass";
        // Only queued: no Step runs before the next look-up, so the probe still exists and has to
        // be skipped. The first match for Behaviour is then the derived component.
        Destroy(probe);
        EXPECT_EQ(go->GetComponent<Behaviour>(), derived) << "a component queued for destruction is not found";
    }
}

// The kept list of holders must never show a stale or freed object: after
// each change below it gives what walking every object gives.
TEST(Objects, ActiveComponentsAgreeWithAWalkOverEveryObjectAfterEachChange) {
    Runtime rt(testing_probe::TestOptions());
    // Works out the expected answer from scratch on each call. The vectors are compared element by
    // element, so the order of objects, and of components on one object, has to agree too.
    const auto walked = [&rt] {
        std::vector<Probe*> out;
        for (GameObject* go : rt.Objects(false))
            for (Probe* p : go->GetComponents<Probe>()) out.push_back(p);
        return out;
    };
    GameObject* a = GameObject::Create("A");
    GameObject* b = GameObject::Create("B");
    GameObject* child = GameObject::Create("Child");
    // Puts a holder below b, so changes made to b must reach a component that b itself does not
    // have.
    child->transform().SetParent(&b->transform());
    Ref<GameObject> copy, treeCopy;
    // The entries build on each other and must stay in this order: the copies are made from what
    // was added before, and the later destroys need those copies. GetComponent<Probe> picks the
    // plain probe on A because it was added before the EarlyProbe, which is therefore the one that
    // remains at the end.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"first ask, no probe yet", [] {}},
        {"a probe added", [&] { a->AddComponent<Probe>(); }},
        {"a second probe on the same object, after it", [&] { a->AddComponent<testing_probe::EarlyProbe>(); }},
        {"a probe on a child", [&] { child->AddComponent<Probe>(); }},
        {"the parent made inactive", [&] { b->SetActive(false); }},
        {"and active again", [&] { b->SetActive(true); }},
        {"a copy of a holder", [&] { copy = Instantiate(*a); }},
        {"a copy of a parent whose child holds one", [&] { treeCopy = Instantiate(*b); }},
        {"a component of another kind added to a holder", [&] { a->AddComponent<PlainBase>(); }},
        {"that copied parent destroyed at once", [&] { DestroyImmediate(treeCopy.get()); }},
        {"a probe queued for destruction", [&] { Destroy(a->GetComponent<Probe>()); }},
        {"the end of that frame", [&] { rt.Step(0.02f); }},
        {"the holder's parent queued for destruction", [&] { Destroy(b); }},
        {"the end of the frame frees both", [&] { rt.Step(0.02f); }},
        {"the copy destroyed at once", [&] { DestroyImmediate(copy.get()); }},
    };
    // The list is asked for twice per change: right after it, when destroyed things may only be
    // queued, and again after a frame has freed them. Asking each time also makes sure that a kept
    // list exists before the next change comes.
    for (const auto& [change, apply] : changes) {
        SCOPED_TRACE(change);
        apply();
        EXPECT_EQ(rt.ActiveComponents<Probe>(), walked());
        rt.Step(0.02f);  // frees whatever went, so a stale list would point at freed objects
        EXPECT_EQ(rt.ActiveComponents<Probe>(), walked());
    }
    EXPECT_EQ(rt.ActiveComponents<Probe>().size(), 1u) << "the early probe on A is all that is left";
}

TEST(Objects, WorldRotationFollowsEveryTurnAbove) {
    Runtime rt(testing_probe::TestOptions());
    GameObject* top = GameObject::Create("Top");
    GameObject* mid = GameObject::Create("Mid");
    GameObject* leaf = GameObject::Create("Leaf");
    mid->transform().SetParent(&top->transform(), false);
    leaf->transform().SetParent(&mid->transform(), false);
    // All turns in this test are about z, so the angles along the chain simply add up: 10 here, 30
    // + 10 once Top turns, and 30 + 20 + 10 once Mid does.
    leaf->transform().SetLocalEulerAngles({0, 0, 10});
    EXPECT_NEAR(leaf->transform().eulerAngles().z, 10.0f, 1e-3f);
    top->transform().SetEulerAngles({0, 0, 30});
    EXPECT_NEAR(leaf->transform().eulerAngles().z, 40.0f, 1e-3f) << "a turn two levels up";
    mid->transform().Rotate({0, 0, 20});
    EXPECT_NEAR(leaf->transform().eulerAngles().z, 60.0f, 1e-3f);
    GameObject* copy = Instantiate(*top);
    EXPECT_NEAR(copy->transform().GetChild(0)->GetChild(0)->eulerAngles().z, 60.0f, 1e-3f) << "a copy's own pose";
    // Takes the 30 degrees of the copied Top away and leaves 20 + 10. The original leaf staying at
    // 60 shows that the two trees share no pose.
    copy->transform().SetEulerAngles({0, 0, 0});
    EXPECT_NEAR(copy->transform().GetChild(0)->GetChild(0)->eulerAngles().z, 30.0f, 1e-3f);
    EXPECT_NEAR(leaf->transform().eulerAngles().z, 60.0f, 1e-3f) << "the original is untouched";
    // Keeping the world pose means that the leaf's local turn becomes the full 60 degrees, so
    // turning Top back afterwards no longer reaches it.
    leaf->transform().SetParent(nullptr, true);
    EXPECT_NEAR(leaf->transform().eulerAngles().z, 60.0f, 1e-3f);
    top->transform().SetEulerAngles({0, 0, 0});
    EXPECT_NEAR(leaf->transform().eulerAngles().z, 60.0f, 1e-3f) << "no longer under it";
}
