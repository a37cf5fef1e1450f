/*
 * Start makes one call to UpdateCameraSize, which derives the orthographic size from the screen
 * and then lets UpdatePosition move this object by the difference from the designed half height.
 * UpdatePosition reads the size just written, so the sizing has to come first.
 */
#include "src/camera/CameraSizeHandler.h"

#include "engine/core/Debug.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/Screen.h"

LD_COMPONENT(CameraSizeHandler) {
    t.Field("cam", &CameraSizeHandler::cam);
    t.Field("height", &CameraSizeHandler::height);
    t.Field("width", &CameraSizeHandler::width);
    t.Field("keepBottomPos", &CameraSizeHandler::keepBottomPos);
    t.Field("posDiffx", &CameraSizeHandler::posDiffx);
    t.Field("targetPos", &CameraSizeHandler::targetPos);
    t.Method("UpdateCameraSize", &CameraSizeHandler::UpdateCameraSize);
    t.Method("UpdatePosition", &CameraSizeHandler::UpdatePosition);
}

void CameraSizeHandler::Start() { UpdateCameraSize(); }

void CameraSizeHandler::UpdateCameraSize() {
    if (!cam) {
        engine::Debug::LogError("CameraSizeHandler on " + name() + " has no camera in 'cam'; the view is not sized.",
                                this);
        return;
    }
    const float screenWidth = static_cast<float>(engine::Screen::width());
    const float screenHeight = static_cast<float>(engine::Screen::height());
    // Orthographic size is half the visible height: width 10 on a 1080 by 1920 screen gives 10 /
    // 1080 * 1920 * 0.5, about 8.89.
    cam->orthographicSize = width / screenWidth * screenHeight * 0.5f;
    UpdatePosition();
}

void CameraSizeHandler::UpdatePosition() {
    if (!cam) return;
    posDiffx = height * 0.5f - cam->orthographicSize;
    // With height 16 and a fitted size of 8.89, posDiffx is -0.89, so the object rises by 0.89 and
    // the bottom edge stays 8 below the old centre.
    targetPos = transform().position() - engine::Vector3(0, posDiffx, 0);
    if (keepBottomPos) transform().SetPosition(targetPos);
}
