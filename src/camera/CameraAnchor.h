#pragma once
// Pins its object to one of the nine anchor points of ViewportHandler's
// fitted view plus `anchorOffset`, so it sits at the same place on every
// screen. Pins once: before its first frame, or as soon as a handler exists;
// a handler that follows the screen takes its anchors along on every new fit.
//
// While no ViewportHandler exists the anchoring waits from one end of frame
// to the next without logging; when it finds one after waiting it logs how
// many frames it waited. An `anchorType` outside the nine values leaves the
// object where it is.

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/core/Math.h"

class CameraAnchor : public engine::Behaviour {
public:
    enum class AnchorType : int32_t {
        BottomLeft = 0,
        BottomCenter = 1,
        BottomRight = 2,
        MiddleLeft = 3,
        MiddleCenter = 4,
        MiddleRight = 5,
        TopLeft = 6,
        TopCenter = 7,
        TopRight = 8,
    };

    AnchorType anchorType = AnchorType::BottomLeft;
    engine::Vector3 anchorOffset{0, 0, 0};
    // The anchoring sequence while it runs; empty once it has ended.
    engine::CoroutineHandle updateAnchorRoutine;

    // Moves the object to the point anchorType selects from
    // ViewportHandler::Instance (plus the offset); nothing without a handler.
    void UpdateAnchor();
    // Moves the object to anchor + anchorOffset, writing the position only
    // when it differs.
    void SetAnchor(engine::Vector3 anchor);

    void Start() override;
    void LateUpdate() override;

private:
    engine::Coroutine UpdateAnchorAsync();
    bool anchoringDone_ = false;
    int pinnedFit_ = 0;  // the handler's fit count when last pinned
};
