#pragma once
// Impression-level data of the local ad-mediation SDK: one record per ad
// shown, handed to whoever listens (the local analytics SDK, once the game
// asks it to listen). Listeners are called on the main thread.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Subsystem.h"

namespace engine {
class Runtime;
}

namespace sdk {

struct Impression {
    std::string adUnit;     // "interstitial", "rewarded_video", "banner", "offerwall"
    std::string adNetwork;  // the network that served the ad
    std::string placement;
    double revenue = 0.0;  // house ads earn nothing
};

class ImpressionFeed final : public engine::Subsystem {
public:
    using Listener = std::function<void(const Impression&)>;

    explicit ImpressionFeed(engine::Runtime&) {}
    static ImpressionFeed& Current();

    void Listen(Listener listener);
    void Publish(const Impression& impression) const;
    size_t listenerCount() const { return listeners_.size(); }

private:
    std::vector<Listener> listeners_;
};

}  // namespace sdk
