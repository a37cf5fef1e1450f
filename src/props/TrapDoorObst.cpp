/*
 * Opens the leaves while the car or a line is in the trigger and DrivingInGame holds. Sliding
 * doors go through SetLeafBodies twice, static in Start and dynamic in Open; other doors have
 * their leaves deactivated.
 */
#include "src/props/TrapDoorObst.h"

#include "engine/core/TypeBuilder.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "src/props/PropRules.h"

LD_COMPONENT(TrapDoorObst) {
    t.Field("TrapDoor", &TrapDoorObst::TrapDoor);
    t.Field("isSlideDoor", &TrapDoorObst::isSlideDoor);
}

void TrapDoorObst::SetLeafBodies(bool dynamic) {
    for (const auto& leaf : TrapDoor)
        if (leaf)
            if (auto* body = leaf->GetComponent<engine::Rigidbody2D>())
                body->SetBodyType(dynamic ? engine::RigidbodyType2D::Dynamic : engine::RigidbodyType2D::Static);
}

void TrapDoorObst::Start() {
    if (isSlideDoor) SetLeafBodies(false);
}

void TrapDoorObst::OnTriggerEnter2D(engine::Collider2D& other) { Open(other.gameObject()); }

// Stay opens the door for a line that lay in the trigger before the drive began.
void TrapDoorObst::OnTriggerStay2D(engine::Collider2D& other) { Open(other.gameObject()); }

void TrapDoorObst::Open(const engine::GameObject& other) {
    if (!props::IsCarOrLine(other) || !props::DrivingInGame()) return;
    if (isSlideDoor) {
        SetLeafBodies(true);
        return;
    }
    for (const auto& leaf : TrapDoor)
        if (leaf) leaf->SetActive(false);
}
