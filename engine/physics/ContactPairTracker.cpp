/*
 * Keeps the touching pairs in a hash map and tells what changed by comparing the step number
 * stored with a pair to the current one. A step runs BeginStep, then Touching for the reports,
 * then EndUntouched, which ends the pairs whose number is old. EndUntouched and Remove both gather
 * keys first and leave the ending to Take, which also keeps the per-slot counts in line.
 */
#include "engine/physics/ContactPairTracker.h"

#include <algorithm>

namespace engine {

ContactPairTracker::Touch ContactPairTracker::Touching(SlotId x, SlotId y, bool trigger) {
    Touch t;
    t.swapped = y < x;
    const SlotId a = t.swapped ? y : x;
    const SlotId b = t.swapped ? x : y;
    auto [it, inserted] = pairs_.try_emplace(Key(a, b));
    Entry& entry = it->second;
    Pair& p = entry.pair;
    t.pair = &p;
    if (inserted) {
        p.a = a;
        p.b = b;
        p.trigger = trigger;
        Count(a, 1);
        Count(b, 1);
        t.contact = Contact::Enter;
    } else if (entry.step == step_) {
        // The first report of a step decides the kind: a different trigger flag in a later one is
        // ignored.
        t.contact = Contact::Repeat;
        return t;
    } else if (p.trigger != trigger) {
        // Copied before the reset below, so the ended pair keeps its old kind and which sides were
        // told.
        t.ended = p;
        p.trigger = trigger;
        p.enteredA = p.enteredB = false;
        t.contact = Contact::Enter;
    } else {
        t.contact = Contact::Stay;
    }
    entry.step = step_;
    return t;
}

void ContactPairTracker::EndUntouched(std::vector<Pair>& ended) {
    keys_.clear();
    for (const auto& [key, entry] : pairs_)
        if (entry.step != step_) keys_.push_back(key);
    Take(keys_, ended);
}

void ContactPairTracker::Remove(SlotId collider, std::vector<Pair>& ended) {
    if (PairsOf(collider) == 0) return;
    keys_.clear();
    for (const auto& [key, entry] : pairs_)
        if (entry.pair.a == collider || entry.pair.b == collider) keys_.push_back(key);
    Take(keys_, ended);
}

void ContactPairTracker::Take(std::vector<uint64_t>& keys, std::vector<Pair>& ended) {
    // The map's own order is unspecified; sorted keys order the pairs by a's generation, then b's.
    std::sort(keys.begin(), keys.end());
    for (uint64_t key : keys) {
        auto it = pairs_.find(key);
        const Pair& p = it->second.pair;
        Count(p.a, -1);
        Count(p.b, -1);
        // `p` refers into the map entry, so the copy must come before the erase.
        ended.push_back(p);
        pairs_.erase(it);
    }
}

ContactPairTracker::Pair* ContactPairTracker::Find(SlotId x, SlotId y) {
    auto it = pairs_.find(y < x ? Key(y, x) : Key(x, y));
    if (it == pairs_.end()) return nullptr;
    Pair& p = it->second.pair;
    // Generations are never reused, but a caller's slot must match too.
    const bool same = (p.a == x && p.b == y) || (p.a == y && p.b == x);
    return same ? &p : nullptr;
}

uint32_t ContactPairTracker::PairsOf(SlotId collider) const {
    if (collider.slot >= counts_.size() || !collider) return 0;
    // Counted per slot without comparing generations, so Remove still matches whole ids.
    return counts_[collider.slot];
}

void ContactPairTracker::Count(SlotId id, int delta) {
    if (id.slot >= counts_.size()) counts_.resize(id.slot + 1, 0);
    counts_[id.slot] = static_cast<uint32_t>(static_cast<int>(counts_[id.slot]) + delta);
}

void ContactPairTracker::Clear() {
    pairs_.clear();
    counts_.clear();
}

}  // namespace engine
