/*
 * Holds the one journal that all probes write to, prepares it together with the options for a core
 * test's Runtime, and describes the probe types to the registry.
 */
#include "tests/engine/core/Probe.h"

#include "engine/core/Debug.h"
#include "engine/core/TypeBuilder.h"

namespace testing_probe {

std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

engine::RuntimeOptions TestOptions() {
    engine::Debug::SetStderrEnabled(false);
    // Each test starts with an empty journal because it calls this before its Runtime and objects
    // exist; a later call would drop recorded entries.
    Journal().clear();
    engine::RuntimeOptions o;
    o.assetsRoot = std::string(LD_SOURCE_ROOT) + "/tests/engine/core/fixtures";
    o.loadProjectFile = true;
    o.seed = 7;
    return o;
}

}  // namespace testing_probe

using testing_probe::EarlyProbe;
using testing_probe::Mood;
using testing_probe::Probe;

LD_ENUM(Mood, {{"Calm", Mood::Calm}, {"Busy", Mood::Busy}});

LD_COMPONENT(Probe) {
    t.Field("label", &Probe::label);
    t.Field("number", &Probe::number);
    t.Field("mood", &Probe::mood);
    t.Field("other", &Probe::other);
    t.Field("peer", &Probe::peer);
    t.Method("Ping", &Probe::Ping);
}

LD_COMPONENT(EarlyProbe) {
    t.Base<Probe>();
    t.ExecutionOrder(-100);
}
