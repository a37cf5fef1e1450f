/*
 * Places the object at a point read from the live ViewportHandler. Start launches a coroutine that
 * waits for a handler, calls UpdateAnchor and marks the anchoring done. From then on LateUpdate
 * pins again whenever a handler that follows the screen reports a fit count other than the one
 * stored at the last pin. UpdateAnchor checks for the handler itself, so it can also be called on
 * its own.
 */
#include "src/camera/CameraAnchor.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/TypeBuilder.h"
#include "src/camera/ViewportHandler.h"

LD_ENUM(CameraAnchor::AnchorType, {{"BottomLeft", CameraAnchor::AnchorType::BottomLeft},
                                   {"BottomCenter", CameraAnchor::AnchorType::BottomCenter},
                                   {"BottomRight", CameraAnchor::AnchorType::BottomRight},
                                   {"MiddleLeft", CameraAnchor::AnchorType::MiddleLeft},
                                   {"MiddleCenter", CameraAnchor::AnchorType::MiddleCenter},
                                   {"MiddleRight", CameraAnchor::AnchorType::MiddleRight},
                                   {"TopLeft", CameraAnchor::AnchorType::TopLeft},
                                   {"TopCenter", CameraAnchor::AnchorType::TopCenter},
                                   {"TopRight", CameraAnchor::AnchorType::TopRight}});

LD_COMPONENT(CameraAnchor) {
    t.Field("anchorType", &CameraAnchor::anchorType);
    t.Field("anchorOffset", &CameraAnchor::anchorOffset);
    t.Method("UpdateAnchor", &CameraAnchor::UpdateAnchor);
}

void CameraAnchor::Start() {
    const engine::CoroutineHandle handle = StartCoroutine(UpdateAnchorAsync());
    // The sequence may have ended inside StartCoroutine (a handler already
    // exists); keeping its handle then would name a sequence that is gone.
    if (!anchoringDone_) updateAnchorRoutine = handle;
}

engine::Coroutine CameraAnchor::UpdateAnchorAsync() {
    uint32_t waited = 0;
    while (!ViewportHandler::Instance) {
        ++waited;
        co_await engine::WaitForEndOfFrame{};
    }
    if (waited > 0)
        engine::Debug::Log("CameraAnchor found ViewportHandler instance after waiting " + std::to_string(waited) +
                               " frame(s). You might want to check that ViewportHandler has an earlie execution order.",
                           this);
    UpdateAnchor();
    // Start reads this flag once StartCoroutine returns, to tell a finished sequence from a
    // waiting one; LateUpdate does nothing until it is set.
    anchoringDone_ = true;
    updateAnchorRoutine = {};
}

void CameraAnchor::LateUpdate() {
    const ViewportHandler* h = ViewportHandler::Instance.get();
    // Only a difference in the count matters, so several fits between two calls cost a single new
    // pin.
    if (anchoringDone_ && h && h->followScreen && h->fitCount() != pinnedFit_) UpdateAnchor();
}

void CameraAnchor::UpdateAnchor() {
    const ViewportHandler* h = ViewportHandler::Instance.get();
    if (!h) return;
    // Stored before the switch, so an anchorType outside the nine values also counts as pinned and
    // is not tried again on every frame, only after the next fit.
    pinnedFit_ = h->fitCount();
    switch (anchorType) {
        case AnchorType::BottomLeft: SetAnchor(h->BottomLeft()); break;
        case AnchorType::BottomCenter: SetAnchor(h->BottomCenter()); break;
        case AnchorType::BottomRight: SetAnchor(h->BottomRight()); break;
        case AnchorType::MiddleLeft: SetAnchor(h->MiddleLeft()); break;
        case AnchorType::MiddleCenter: SetAnchor(h->MiddleCenter()); break;
        case AnchorType::MiddleRight: SetAnchor(h->MiddleRight()); break;
        case AnchorType::TopLeft: SetAnchor(h->TopLeft()); break;
        case AnchorType::TopCenter: SetAnchor(h->TopCenter()); break;
        case AnchorType::TopRight: SetAnchor(h->TopRight()); break;
    }
}

void CameraAnchor::SetAnchor(engine::Vector3 anchor) {
    // The offset is added in world axes and is not mirrored for opposite sides: (1, 0, 0) moves a
    // left anchor towards the centre of the view but a right anchor out of it.
    const engine::Vector3 target = anchor + anchorOffset;
    if (transform().position() != target) transform().SetPosition(target);
}
