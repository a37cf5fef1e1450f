/*
 * Hands each published impression to the stored listeners in the order they were added.
 */
#include "sdk/common/ImpressionFeed.h"

#include "engine/core/Runtime.h"

namespace sdk {

ImpressionFeed& ImpressionFeed::Current() { return engine::Runtime::Current().GetSubsystem<ImpressionFeed>(); }

void ImpressionFeed::Listen(Listener listener) {
    if (listener) listeners_.push_back(std::move(listener));
}

void ImpressionFeed::Publish(const Impression& impression) const {
    // Iterating over a copy lets a listener call Listen without invalidating the loop.
    const auto listeners = listeners_;
    for (const Listener& l : listeners) l(impression);
}

}  // namespace sdk
