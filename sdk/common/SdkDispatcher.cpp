/*
 * Queues callbacks with a due time, posting frame and sequence number, and runs the ready ones
 * from PreUpdate.
 */
#include "sdk/common/SdkDispatcher.h"

#include <algorithm>

#include "engine/core/Runtime.h"

namespace sdk {

namespace {
// Float frame times add up with rounding; a callback due "now" must not slip a frame.
constexpr double kDueSlack = 1e-6;
}  // namespace

SdkDispatcher::SdkDispatcher(engine::Runtime& runtime) : runtime_(runtime) {}

SdkDispatcher& SdkDispatcher::Current() { return engine::Runtime::Current().GetSubsystem<SdkDispatcher>(); }

void SdkDispatcher::Post(std::function<void()> callback) { PostAfter(0.0, std::move(callback)); }

void SdkDispatcher::PostAfter(double seconds, std::function<void()> callback) {
    if (!callback) return;
    const auto& ts = runtime_.timeState;
    // Negative delays count as zero.
    queue_.push_back({ts.unscaledTime + std::max(0.0, seconds), ts.frameCount, nextSequence_++, std::move(callback)});
}

void SdkDispatcher::PreUpdate() {
    const auto& ts = runtime_.timeState;
    std::vector<Item> due;
    std::erase_if(queue_, [&](Item& item) {
        // A callback posted in frame 7 waits for frame 8 even with no delay.
        if (item.frame >= ts.frameCount || item.due > ts.unscaledTime + kDueSlack) return false;
        due.push_back(std::move(item));
        return true;
    });
    std::stable_sort(due.begin(), due.end(), [](const Item& a, const Item& b) {
        return a.due != b.due ? a.due < b.due : a.sequence < b.sequence;
    });
    // Due items have already left queue_, so a callback may post again without disturbing this
    // loop.
    for (Item& item : due) item.callback();
}

}  // namespace sdk
