#pragma once
// What a drawn character part is. It only labels a part in scene data; no
// code branches on it.

namespace Voxquill {

enum class PartType : int {
    None = 0,
    Head = 1,
    Body = 2,
    UpperHand = 3,
    LowerHand = 4,
    UpperLeg = 5,
    LowerLeg = 6,
    Weapon = 7,
    Tail = 8,
};

}  // namespace Voxquill
