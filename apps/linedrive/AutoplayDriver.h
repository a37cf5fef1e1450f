#pragma once
// Runs an Autoplay inside a loop the app does not own (the window's): before
// every frame's input, as the headless loop calls it, and asks the app to
// quit once autoplay is done. This is how a replay plays in the window.

#include <functional>
#include <memory>

#include "apps/linedrive/Autoplay.h"
#include "engine/core/Subsystem.h"

namespace engine {
class Runtime;
}

namespace linedrive {

class AutoplayDriver final : public engine::Subsystem {
public:
    explicit AutoplayDriver(engine::Runtime&) {}

    // Before the input system (-1000): the input autoplay queues for a frame
    // is polled in that same frame.
    int Order() const override { return -2000; }
    // `done` sees autoplay once it has finished, before the app quits.
    void Drive(std::unique_ptr<Autoplay> autoplay, std::function<void(const Autoplay&)> done) {
        autoplay_ = std::move(autoplay);
        done_ = std::move(done);
    }

    void PreFrame() override;

private:
    std::unique_ptr<Autoplay> autoplay_;
    std::function<void(const Autoplay&)> done_;
};

}  // namespace linedrive
