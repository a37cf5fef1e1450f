#pragma once
// A small id for a thing a physics world keeps in a slot: the slot's index
// and the generation the slot had when the thing was put there. A world
// hands out generations in increasing order, one per registration, so an id
// whose thing has left is recognised (its slot holds another generation or
// nothing) and never followed, and of two ids the lower generation is the
// one registered first. Generation 0 is never handed out: a default id names
// nothing.

#include <cstdint>

namespace engine {

struct SlotId {
    uint32_t slot = 0;
    uint32_t generation = 0;

    explicit operator bool() const { return generation != 0; }
    bool operator==(const SlotId&) const = default;
    // Registration order.
    bool operator<(const SlotId& other) const { return generation < other.generation; }
};

}  // namespace engine
