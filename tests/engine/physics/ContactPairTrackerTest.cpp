// ContactPairTracker: the enter / stay / exit bookkeeping both physics
// worlds build their callbacks on, driven here the way a world drives it
// after each step.

#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/ContactPairTracker.h"
#include "engine/physics/SlotTable.h"

using engine::ContactPairTracker;
using engine::SlotId;
using Contact = ContactPairTracker::Contact;
using Pair = ContactPairTracker::Pair;

namespace {

// Colliders with ids from a real table, so slots are reused as in a world.
struct Fixture {
    // Each collider holds the same value, 0: the tests use only the ids this table hands out.
    engine::SlotTable<int> slots;
    ContactPairTracker tracker;
    // Pairs ended by the last Step. The test that calls Remove directly passes this vector too and
    // clears it between calls, so each count covers one call.
    std::vector<Pair> ended;

    SlotId Add() { return slots.Add(0); }
    // One step in which exactly `touching` touch; the pairs it ended.
    std::vector<Contact> Step(std::initializer_list<std::pair<SlotId, SlotId>> touching) {
        std::vector<Contact> out;
        // The order matters: BeginStep opens the step, so a pair's first Touching is an Enter or a
        // Stay and later ones are Repeats. EndUntouched comes last because it ends the pairs not
        // reported since BeginStep.
        tracker.BeginStep();
        for (auto [x, y] : touching) out.push_back(tracker.Touching(x, y, false).contact);
        ended.clear();
        tracker.EndUntouched(ended);
        return out;
    }
};

}  // namespace

TEST(ContactPairTracker, APairEntersStaysOncePerStepAndExitsWhenNoLongerReported) {
    Fixture f;
    const SlotId a = f.Add(), b = f.Add();
    EXPECT_EQ(f.Step({{a, b}, {b, a}}), (std::vector{Contact::Enter, Contact::Repeat}))
        << "a second shape pair of the same colliders in one step is the same pair";
    EXPECT_EQ(f.Step({{b, a}, {a, b}}), (std::vector{Contact::Stay, Contact::Repeat})) << "one stay per step";
    EXPECT_TRUE(f.ended.empty());
    EXPECT_EQ(f.tracker.PairsOf(a), 1u);

    // An empty step reports nothing, so EndUntouched has to end the one tracked pair.
    f.Step({});
    ASSERT_EQ(f.ended.size(), 1u);
    EXPECT_EQ(f.ended[0].a, a) << "the older collider is side a, whatever order it was reported in";
    EXPECT_EQ(f.ended[0].b, b);
    EXPECT_EQ(f.tracker.Find(a, b), nullptr);
    EXPECT_EQ(f.tracker.PairsOf(a), 0u);
    EXPECT_EQ(f.Step({{a, b}}), (std::vector{Contact::Enter})) << "touching again is a new enter";
}

TEST(ContactPairTracker, EndedPairsComeOutInIdOrderWithTheirEnteredSides) {
    Fixture f;
    const SlotId a = f.Add(), b = f.Add(), c = f.Add();
    // Reported as c/b, b/a, c/a, but the older collider becomes side a and the ended pairs are
    // sorted by side a, then side b: a/b, a/c, b/c.
    f.Step({{c, b}, {b, a}, {c, a}});
    // The entered flags belong to the caller: Touching leaves them unset, and they travel with the
    // pair until it is handed out as ended.
    f.tracker.Find(a, c)->enteredB = true;
    f.tracker.Find(b, c)->enteredA = true;
    f.Step({});
    ASSERT_EQ(f.ended.size(), 3u);
    EXPECT_EQ(f.ended[0].b, b);
    EXPECT_EQ(f.ended[1].b, c);
    EXPECT_EQ(f.ended[1].a, a);
    EXPECT_EQ(f.ended[2].a, b);
    EXPECT_FALSE(f.ended[0].entered()) << "nobody was told of this one's enter";
    EXPECT_TRUE(f.ended[1].enteredB && !f.ended[1].enteredA);
    EXPECT_TRUE(f.ended[2].enteredA && !f.ended[2].enteredB);
}

TEST(ContactPairTracker, AColliderInAReusedSlotNeverInheritsTheOldPair) {
    Fixture f;
    const SlotId a = f.Add(), old = f.Add();
    f.Step({{a, old}});
    f.tracker.Find(a, old)->enteredA = true;
    f.slots.Remove(old);  // left without ending its pairs
    const SlotId fresh = f.Add();
    // Without this reuse the checks below would not exercise two generations of one slot.
    ASSERT_EQ(fresh.slot, old.slot);

    // One step does both halves: a/fresh is unknown and enters, while a/old, still tracked but not
    // reported, ends.
    EXPECT_EQ(f.Step({{a, fresh}}), (std::vector{Contact::Enter})) << "same slot, new generation: a new pair";
    ASSERT_EQ(f.ended.size(), 1u) << "the stale pair ends on its own";
    EXPECT_EQ(f.ended[0].b, old);
    EXPECT_FALSE(f.tracker.Find(a, fresh)->entered());
    EXPECT_EQ(f.tracker.Find(a, SlotId{fresh.slot, old.generation}), nullptr);
    EXPECT_EQ(f.tracker.Find(a, SlotId{old.slot + 1, fresh.generation}), nullptr) << "the slot must match too";
}

TEST(ContactPairTracker, RemovingAColliderMidDispatchEndsItsPairsSoLaterEventsFindNothing) {
    Fixture f;
    const SlotId car = f.Add(), zone = f.Add(), ground = f.Add();
    f.Step({{car, zone}, {car, ground}, {zone, ground}});
    ASSERT_EQ(f.tracker.size(), 3u);

    // A callback of the first event disables the car: its pairs end at once.
    f.tracker.Remove(car, f.ended);
    // The car is in two of the three pairs; zone/ground is the one left.
    EXPECT_EQ(f.ended.size(), 2u);
    EXPECT_EQ(f.tracker.Find(car, ground), nullptr) << "the queued car/ground event must be dropped";
    EXPECT_NE(f.tracker.Find(zone, ground), nullptr) << "other pairs go on";
    f.ended.clear();
    f.tracker.Remove(car, f.ended);
    EXPECT_TRUE(f.ended.empty()) << "a second removal has nothing left to end";

    // The zone/ground pair was reported in the previous step and survived the removal, so it stays
    // rather than enters.
    EXPECT_EQ(f.Step({{zone, ground}}), (std::vector{Contact::Stay}));
    EXPECT_TRUE(f.ended.empty()) << "removed pairs are not ended a second time";
}

TEST(ContactPairTracker, ATriggerFlagChangedWhileTouchingEndsTheOldKindAndEntersTheNew) {
    Fixture f;
    const SlotId a = f.Add(), b = f.Add();
    f.tracker.BeginStep();
    f.tracker.Touching(a, b, false).pair->enteredA = true;
    f.tracker.BeginStep();
    // Reported as b, a, so the tracker swaps the sides back to a, b. The flag differs from the
    // stored one, so this single call returns the old pair in ended and starts a new one in pair.
    const ContactPairTracker::Touch t = f.tracker.Touching(b, a, true);
    EXPECT_EQ(t.contact, Contact::Enter);
    EXPECT_TRUE(t.swapped);
    ASSERT_TRUE(t.ended.has_value());
    EXPECT_FALSE(t.ended->trigger);
    EXPECT_TRUE(t.ended->enteredA) << "the old kind's exit goes to the sides that had its enter";
    EXPECT_TRUE(t.pair->trigger);
    EXPECT_FALSE(t.pair->entered());
    // The new kind replaces the old entry; the two never sit side by side.
    EXPECT_EQ(f.tracker.size(), 1u);
}
