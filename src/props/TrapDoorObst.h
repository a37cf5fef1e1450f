#pragma once
// A trap door opened by the drive: while the car is driving, the car or the
// line in its trigger opens it. Sliding doors drop their leaves (held static
// until then); other doors make their leaves vanish. Every touch opens it
// again, with the same result.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

class TrapDoorObst : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> TrapDoor;  // the leaves, each with a 2D body
    bool isSlideDoor = false;                               // true: the leaves fall; false: they vanish

    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerStay2D(engine::Collider2D& other) override;

private:
    void Open(const engine::GameObject& other);
    void SetLeafBodies(bool dynamic);
};
