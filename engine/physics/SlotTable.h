#pragma once
// Records of a physics world, reached by SlotId. Adding takes a free slot (or
// a new one) and a generation one above the last handed out; removing frees
// the slot, so every id of the removed record tests stale from then on.
//
// The live records are also kept packed in a second array, in the order a
// swap-with-last removal leaves them; walking the table walks that array, so
// the order of a step's work depends only on the sequence of adds and
// removes. Pointers and references to records stay valid only until the
// next Add or Remove.

#include <cassert>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/physics/SlotId.h"

namespace engine {

template <class T>
class SlotTable {
public:
    SlotId Add(T record) {
        uint32_t slot;
        if (!free_.empty()) {
            slot = free_.back();
            free_.pop_back();
        } else {
            slot = static_cast<uint32_t>(slots_.size());
            slots_.emplace_back();
        }
        Slot& s = slots_[slot];
        s.generation = ++lastGeneration_;
        s.dense = static_cast<uint32_t>(records_.size());
        records_.push_back(std::move(record));
        ids_.push_back({slot, s.generation});
        return ids_.back();
    }

    // Removes the record of `id`; a stale id is ignored.
    void Remove(SlotId id) {
        if (!Contains(id)) return;
        const uint32_t dense = slots_[id.slot].dense;
        const uint32_t last = static_cast<uint32_t>(records_.size() - 1);
        if (dense != last) {
            records_[dense] = std::move(records_[last]);
            ids_[dense] = ids_[last];
            slots_[ids_[dense].slot].dense = dense;
        }
        records_.pop_back();
        ids_.pop_back();
        slots_[id.slot].dense = kNone;
        free_.push_back(id.slot);
    }

    bool Contains(SlotId id) const {
        return id.generation != 0 && id.slot < slots_.size() && slots_[id.slot].generation == id.generation &&
               slots_[id.slot].dense != kNone;
    }
    // The record of `id`, or nullptr when the id is stale.
    T* Find(SlotId id) { return Contains(id) ? &records_[slots_[id.slot].dense] : nullptr; }
    const T* Find(SlotId id) const { return Contains(id) ? &records_[slots_[id.slot].dense] : nullptr; }
    T& operator[](SlotId id) {
        assert(Contains(id));
        return records_[slots_[id.slot].dense];
    }

    // The live records and their ids, index by index (0 to size()-1).
    size_t size() const { return records_.size(); }
    bool empty() const { return records_.empty(); }
    T& At(size_t index) { return records_[index]; }
    SlotId IdAt(size_t index) const { return ids_[index]; }
    auto begin() { return records_.begin(); }
    auto end() { return records_.end(); }
    auto begin() const { return records_.begin(); }
    auto end() const { return records_.end(); }

    void Clear() {
        for (SlotId id : ids_) {
            slots_[id.slot].dense = kNone;
            free_.push_back(id.slot);
        }
        records_.clear();
        ids_.clear();
    }

private:
    static constexpr uint32_t kNone = std::numeric_limits<uint32_t>::max();
    struct Slot {
        uint32_t generation = 0;
        uint32_t dense = kNone;
    };

    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
    std::vector<T> records_;
    std::vector<SlotId> ids_;  // ids_[i] names records_[i]
    uint32_t lastGeneration_ = 0;
};

}  // namespace engine
