/*
 * Start records the main camera's position, aspect and size; Update then writes the position each
 * frame from that record, and the size too with maintainWidth. Because the shift starts from the
 * recorded position, it does not pile up over frames, and moves made elsewhere are overwritten.
 */
#include "src/camera/cameraZoomController.h"

#include "engine/core/Debug.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/Camera.h"

LD_COMPONENT(cameraZoomController) {
    t.Field("maintainWidth", &cameraZoomController::maintainWidth);
    t.Field("adaptPosition", &cameraZoomController::adaptPosition);
    t.Field("cameraPos", &cameraZoomController::cameraPos);
    t.Field("defaultHeight", &cameraZoomController::defaultHeight);
    t.Field("defaultAspectRatio", &cameraZoomController::defaultAspectRatio);
    t.Field("defaultWidth", &cameraZoomController::defaultWidth);
}

void cameraZoomController::Start() {
    const engine::Camera* main = engine::Camera::main();
    if (!main) {
        ReportMissingCamera();
        return;
    }
    cameraPos = main->transform().position();
    defaultAspectRatio = main->aspect();
    defaultHeight = main->orthographicSize;
    defaultWidth = defaultAspectRatio * defaultHeight;
    // Set only after a full capture. A main camera that appears after Start is not captured, so
    // Update goes on leaving it alone.
    captured_ = true;
}

void cameraZoomController::Update() {
    engine::Camera* main = engine::Camera::main();
    // Without start-up values there is no width or edge to hold.
    if (!captured_ || !main) {
        ReportMissingCamera();
        return;
    }
    const float a = main->aspect();
    const float shift = static_cast<float>(adaptPosition);
    if (maintainWidth) {
        // Half width over aspect gives the new half height. Size 5 at aspect 0.5625 records
        // 2.8125; at aspect 0.45 that gives 6.25, and adaptPosition 1 lowers the camera by 1.25,
        // so the top edge stays 5 above the start.
        const float o = defaultWidth / a;
        main->orthographicSize = o;
        main->transform().SetPosition({cameraPos.x, cameraPos.y + (defaultHeight - o) * shift, cameraPos.z - 10.0f});
    } else {
        const float o = main->orthographicSize;
        // The shift is the difference of the half widths at the present size: for size 5, 2.8125 -
        // 2.25 moves the camera 0.5625 to the right with adaptPosition 1.
        main->transform().SetPosition(
            {cameraPos.x + (defaultAspectRatio * o - a * o) * shift, cameraPos.y, cameraPos.z - 10.0f});
    }
}

void cameraZoomController::ReportMissingCamera() {
    if (reportedMissingCamera_) return;
    engine::Debug::LogError("cameraZoomController on " + name() + " finds no main camera; the view is left alone.",
                            this);
    reportedMissingCamera_ = true;
}
