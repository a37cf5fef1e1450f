/*
 * Feeds autoplay before each frame; the early return makes the callback and quit happen once per
 * autoplay.
 */
#include "apps/linedrive/AutoplayDriver.h"

#include "engine/core/Application.h"

namespace linedrive {

void AutoplayDriver::PreFrame() {
    if (!autoplay_ || autoplay_->Finished()) return;
    autoplay_->BeforeFrame();
    if (!autoplay_->Finished()) return;
    if (done_) done_(*autoplay_);
    engine::Application::Quit();
}

}  // namespace linedrive
