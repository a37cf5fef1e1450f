#pragma once
// Which pairs of colliders touch, step by step, for either physics world:
// the bookkeeping behind enter / stay / exit callbacks, with no knowledge of
// the back end or of the callbacks themselves.
//
// Colliders are named by SlotId. A pair is its two ids, the older collider
// (lower generation) as `a`; a world reports each touching pair after its
// step with Touching(), however many shape pairs the two colliders have:
// the first report of a step says Enter (new pair) or Stay, the others
// Repeat, so a pair stays at most once per step. EndUntouched() then ends
// the pairs that were not reported. A pair whose trigger flag changed while
// touching ends and enters again as the new kind. A collider leaving the
// world ends its pairs with Remove().
//
// Which sides have been told of the enter is kept per pair (enteredA,
// enteredB), so a world tells each side of an exit only when it was told of
// the enter. Ended pairs come out in the order of their ids, so a run is
// repeatable. The tracker never follows an id: a world looks its colliders
// up itself, and an id that has gone stale finds nothing.

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/physics/SlotId.h"

namespace engine {

class ContactPairTracker {
public:
    struct Pair {
        SlotId a, b;  // a registered first
        bool trigger = false;
        // Sides told of the enter (set by the world as it tells them).
        bool enteredA = false, enteredB = false;
        bool entered() const { return enteredA || enteredB; }
        // Free for the world's own bookkeeping (e.g. this step's queued event).
        int32_t tag = -1;
    };

    enum class Contact : uint8_t { Enter, Stay, Repeat };
    struct Touch {
        Contact contact = Contact::Enter;
        Pair* pair = nullptr;  // valid until the next Touching, EndUntouched, Remove or Clear
        bool swapped = false;  // the ids came in the order b, a
        // The pair as it was when its trigger flag changed under it.
        std::optional<Pair> ended;
    };

    // Starts a step's reports.
    void BeginStep() { ++step_; }
    // Reports that x and y touch in this step.
    Touch Touching(SlotId x, SlotId y, bool trigger);
    // Ends the pairs not reported since BeginStep, appending them to `ended`.
    void EndUntouched(std::vector<Pair>& ended);
    // Ends every pair of `collider`, appending them to `ended`.
    void Remove(SlotId collider, std::vector<Pair>& ended);
    // The pair of x and y while it lasts, else nullptr.
    Pair* Find(SlotId x, SlotId y);
    // Pairs `collider` is part of.
    uint32_t PairsOf(SlotId collider) const;
    size_t size() const { return pairs_.size(); }
    // Forgets every pair without ending any.
    void Clear();

private:
    static uint64_t Key(SlotId a, SlotId b) { return (static_cast<uint64_t>(a.generation) << 32) | b.generation; }
    void Count(SlotId id, int delta);
    void Take(std::vector<uint64_t>& keys, std::vector<Pair>& ended);

    struct Entry {
        Pair pair;
        uint32_t step = 0;  // last step it was reported in
    };
    std::unordered_map<uint64_t, Entry> pairs_;
    std::vector<uint32_t> counts_;  // pairs per slot
    std::vector<uint64_t> keys_;    // reused
    uint32_t step_ = 0;
};

}  // namespace engine
