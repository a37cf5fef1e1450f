#pragma once
// Drives the wire street scene, a scene tool over the wire kit:
//   W  new wind for every wire (the wind-sway materials show it);
//   G  switches the chosen wire type between polyline and tube;
//   V  runs the validation pass, regenerates, and lists what it repaired;
//   X  cuts the first wire of the registry without unlinking it, leaving
//      stale entries in its connectors' lists for V to drop;
//   drag a pole with the mouse: its group's wires regenerate every frame
//   (only the wires its connectors list, so a missing back-reference shows
//   as a wire left hanging where the pole was, until V repairs it).
// The screen lists the keys, the state of the links and the last report.

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "src/wirekit/WireConnectorGroup.h"
#include "src/wirekit/WireType.h"

namespace Tethrix {

class WireStreetDemo final : public engine::Behaviour {
public:
    engine::Ref<WireType> switchedType;  // the type G switches
    int labelFontSize = 22;

    // What a validation pass repaired, counted from the lists around it.
    struct Repairs {
        int backReferences = 0;  // wires appended to a connector's list
        int connectorsRegistered = 0;
        int wiresRegistered = 0;
        int missingDropped = 0;  // missing entries removed from any list
    };
    // The links a pass would repair now: wires not listed by an existing
    // connector they name, and connectors of registered groups that are
    // not registered.
    struct Broken {
        int backReferences = 0;
        int unregisteredConnectors = 0;
        int missingEntries = 0;
    };

    Repairs Validate();
    static Broken Inspect();
    void SwitchGeometry();
    void CutWire();
    const std::vector<std::string>& report() const { return report_; }

    void Start() override;
    void Update() override;
    void OnGUI() override;

private:
    void Drag();
    // The group with a grip (its object or a connector) under the screen
    // point, within its handle size; `grip` is set to that grip.
    engine::Ref<WireConnectorGroup> Pick(const engine::Vector3& screen, engine::Vector3& grip) const;
    // Where the ray through the screen point meets the level plane at `height`.
    static bool PointAtHeight(const engine::Vector3& screen, float height, engine::Vector3& out);

    engine::Ref<WireConnectorGroup> dragged_;
    float grabHeight_ = 0;  // the pole moves in the level plane of its grip
    engine::Vector3 grabOffset_{0, 0, 0};
    std::vector<std::string> report_;
};

}  // namespace Tethrix
