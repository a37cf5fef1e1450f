/*
 * Lets a user play with a street of wires: keys and mouse drags become WireManager calls, and the
 * state of the lists is drawn as text. Start generates the wires, Update reads the keys and then
 * handles dragging, and OnGUI prints fresh counts followed by the report left by the last action.
 * Inspect just counts broken links, while Validate repairs them and works out what changed by
 * comparing the lists before and after. A drag keeps its group, grab height and offset between
 * frames.
 */
#include "src/wirekit/demo/WireStreetDemo.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/TypeBuilder.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/GUI.h"
#include "src/wirekit/Wire.h"
#include "src/wirekit/WireConnector.h"
#include "src/wirekit/WireManager.h"

using Tethrix::WireStreetDemo;

LD_COMPONENT_NAMED(WireStreetDemo, "Tethrix.WireStreetDemo") {
    t.Field("switchedType", &WireStreetDemo::switchedType);
    t.Field("labelFontSize", &WireStreetDemo::labelFontSize);
    t.Method("SwitchGeometry", &WireStreetDemo::SwitchGeometry);
    t.Method("CutWire", &WireStreetDemo::CutWire);
}

namespace Tethrix {

using engine::Ref;
using engine::Vector3;

namespace {

template <class T>
int CountMissing(const std::vector<Ref<T>>& list) {
    return static_cast<int>(std::count_if(list.begin(), list.end(), [](const Ref<T>& r) { return !r; }));
}

template <class T>
bool Lists(const std::vector<Ref<T>>& list, const T* item) {
    return std::any_of(list.begin(), list.end(), [&](const Ref<T>& r) { return r.get() == item; });
}

// Gives at most one parent level, such as "Pole/WireConnector", even for deeper objects.
std::string PathOf(const engine::GameObject& go) {
    const engine::Transform* parent = go.transform().parent();
    return parent ? parent->gameObject().name + "/" + go.name : go.name;
}

// Every list of the kit in the scene, as it stands.
struct Snapshot {
    std::vector<WireConnector*> connectors;        // every connector of the scene, inactive ones too
    std::vector<std::vector<const Wire*>> listed;  // the live wires each of them lists
    int missing = 0;

    // connectors and listed run in parallel: listed[i] belongs to connectors[i]. missing counts
    // entries, not objects, so one destroyed wire still listed by two connectors adds 2.
    Snapshot() {
        connectors = engine::FindObjectsOfType<WireConnector>(true);
        for (const WireConnector* c : connectors) {
            std::vector<const Wire*> live;
            for (const Ref<Wire>& w : c->wires)
                if (w) live.push_back(w.get());
            listed.push_back(std::move(live));
            missing += CountMissing(c->wires);
        }
        for (const WireConnectorGroup* g : engine::FindObjectsOfType<WireConnectorGroup>(true))
            missing += CountMissing(g->connectors);
        missing += CountMissing(WireManager::Groups()) + CountMissing(WireManager::Connectors()) +
                   CountMissing(WireManager::Wires());
    }
};

}  // namespace

void WireStreetDemo::Start() {
    WireManager::UpdateAllWires(false);
    // The wires whose start connector does not list them hang too, once.
    for (Wire* wire : engine::FindObjectsOfType<Wire>())
        if (wire->points.empty()) WireManager::UpdateWire(wire, wire->wireType, false);
}

WireStreetDemo::Broken WireStreetDemo::Inspect() {
    // Counted per end: a wire that neither of its two connectors lists adds 2.
    Broken broken;
    for (const Wire* wire : engine::FindObjectsOfType<Wire>(true))
        for (const Ref<WireConnector>& end : {wire->startConnection, wire->endConnection})
            if (end && !Lists(end->wires, wire)) ++broken.backReferences;
    for (const Ref<WireConnectorGroup>& group : WireManager::Groups()) {
        if (!group) continue;
        for (const Ref<WireConnector>& c : group->connectors)
            if (c && !Lists(WireManager::Connectors(), c.get())) ++broken.unregisteredConnectors;
    }
    broken.missingEntries = Snapshot().missing;
    return broken;
}

WireStreetDemo::Repairs WireStreetDemo::Validate() {
    const Snapshot before;
    // These must be copies, since the accessors return the live lists that ValidateAll is about to
    // change.
    const auto connectors = WireManager::Connectors();
    const auto wires = WireManager::Wires();
    WireManager::ValidateAll();
    // Validation only repairs links, so the geometry is brought up to date separately, with the
    // wind kept.
    WireManager::UpdateAllWires(false);

    Repairs repairs;
    std::vector<std::string> details;
    for (size_t i = 0; i < before.connectors.size(); ++i) {
        // The pointer is still good, because validation destroys nothing.
        const WireConnector* c = before.connectors[i];
        for (const Ref<Wire>& w : c->wires) {
            const auto& old = before.listed[i];
            // A live wire that was not in this connector's list before must have been added by the
            // validation.
            if (!w || std::find(old.begin(), old.end(), w.get()) != old.end()) continue;
            ++repairs.backReferences;
            details.push_back("  " + PathOf(c->gameObject()) + " now lists " + w->gameObject().name);
        }
    }
    for (const Ref<WireConnector>& c : WireManager::Connectors())
        if (c && !Lists(connectors, c.get())) {
            ++repairs.connectorsRegistered;
            details.push_back("  registered " + PathOf(c->gameObject()));
        }
    for (const Ref<Wire>& w : WireManager::Wires())
        if (w && !Lists(wires, w.get())) ++repairs.wiresRegistered;
    // A second snapshot gives what is left: 2 missing entries before and 0 after make 2 dropped.
    repairs.missingDropped = before.missing - Snapshot().missing;

    report_ = {"validation: " + std::to_string(repairs.backReferences) + " back-references added, " +
               std::to_string(repairs.connectorsRegistered) + " connectors and " +
               std::to_string(repairs.wiresRegistered) + " wires registered, " +
               std::to_string(repairs.missingDropped) + " missing entries dropped"};
    constexpr size_t kShown = 6;
    for (size_t i = 0; i < details.size() && i < kShown; ++i) report_.push_back(details[i]);
    // With 9 details, 6 are shown and this line reads "and 3 more".
    if (details.size() > kShown) report_.push_back("  and " + std::to_string(details.size() - kShown) + " more");
    return repairs;
}

void WireStreetDemo::SwitchGeometry() {
    if (!switchedType) return;
    // Read before the flip, so it describes the new state for both the assignment and the report.
    const bool toTube = switchedType->geometryType == WireType::GeometryType::Line;
    switchedType->geometryType = toTube ? WireType::GeometryType::Mesh : WireType::GeometryType::Line;
    // The type is shared, so wires throughout the street may need rebuilding. A wire that no
    // registered connector lists keeps its old shape for now.
    WireManager::UpdateAllWires(false);
    report_ = {switchedType->name + " wires are " + (toTube ? "tubes" : "polylines") + " now"};
}

void WireStreetDemo::CutWire() {
    for (const Ref<Wire>& wire : WireManager::Wires()) {
        if (!wire) continue;
        // Copied now because the report needs the name after the object is gone.
        const std::string name = wire->gameObject().name;
        // Not DestroyWire: the connectors keep their entries, as after an
        // object deleted by hand.
        engine::DestroyImmediate(&wire->gameObject());
        report_ = {"cut " + name + ": its connectors still list it (V drops it)"};
        // The loop cannot go on: destroying the wire disables it, which removes it from the very
        // list being walked.
        return;
    }
}

void WireStreetDemo::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::W)) {
        WireManager::UpdateWireWind();
        report_ = {"new wind for every wire"};
    }
    if (engine::Input::GetKeyDown(engine::KeyCode::G)) SwitchGeometry();
    if (engine::Input::GetKeyDown(engine::KeyCode::V)) Validate();
    if (engine::Input::GetKeyDown(engine::KeyCode::X)) CutWire();
    Drag();
}

// Finds where the view ray through a screen point meets the horizontal plane at the given height.
// On failure it returns false and leaves out untouched.
bool WireStreetDemo::PointAtHeight(const Vector3& screen, float height, Vector3& out) {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return false;
    const Vector3 from = camera->transform().position();
    const Vector3 dir = camera->ScreenToWorldPoint({screen.x, screen.y, 1.0f}) - from;
    // A nearly level ray would divide by almost zero and land absurdly far away.
    if (std::fabs(dir.y) < 1e-6f) return false;
    // dir needs no normalising, as t is in units of its length: from height 10 with dir.y = -0.5,
    // the plane at 2 is reached at t = 16.
    const float t = (height - from.y) / dir.y;
    // Zero or less means the plane is at the camera or behind it, as when pointing above the
    // horizon at ground height.
    if (t <= 0) return false;
    out = from + dir * t;
    return true;
}

// Returns the group whose handle is hit most centrally, with the world position of that handle in
// picked, which is left alone when nothing is hit.
Ref<WireConnectorGroup> WireStreetDemo::Pick(const Vector3& screen, Vector3& picked) const {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return nullptr;
    const Vector3 right = camera->transform().right();
    Ref<WireConnectorGroup> best;
    // Starting at 1 rejects a point outside a handle's circle. A pointer 10 pixels from a handle
    // of radius 20 scores 0.5 and beats one 15 pixels from a radius of 25, at 0.6.
    float bestScore = 1.0f;  // distance over handle radius, on screen
    for (const Ref<WireConnectorGroup>& group : WireManager::Groups()) {
        if (!group) continue;
        const float handle = group->TryGetMinBoundsSize();
        std::vector<Vector3> grips{group->transform().position()};
        for (const Ref<WireConnector>& c : group->connectors)
            if (c) grips.push_back(c->transform().position());
        for (const Vector3& grip : grips) {
            const Vector3 at = camera->WorldToScreenPoint(grip);
            // Points behind the camera also project to screen positions and could be picked by
            // mistake.
            if (at.z <= 0) continue;
            // Projecting a second point, one handle size to the camera's right, turns the world
            // size into pixels, so distant handles shrink with the view.
            const Vector3 edge = camera->WorldToScreenPoint(grip + right * handle);
            const float radius = glm::length(engine::Vector2(edge - at));
            // A handle that projects to no size gets 2, which is above the limit and so is not
            // picked.
            const float score = radius > 0 ? glm::length(engine::Vector2(screen - at)) / radius : 2.0f;
            if (score <= bestScore) {
                bestScore = score;
                best = group;
                picked = grip;
            }
        }
    }
    return best;
}

void WireStreetDemo::Drag() {
    const Vector3 mouse = engine::Input::mousePosition();
    if (engine::Input::GetMouseButtonDown(0)) {
        Vector3 grip, hit;
        dragged_ = Pick(mouse, grip);
        if (dragged_ && PointAtHeight(mouse, grip.y, hit)) {
            grabHeight_ = grip.y;
            // Keeps the pole from jumping to the pointer. With the group at x = 4 and the hit at
            // 4.3, the offset is -0.3, so a later hit at 7.3 puts it at 7.
            grabOffset_ = dragged_->transform().position() - hit;
            dragged_->UpdateConnectors();
        } else {
            dragged_.Reset();
        }
    }
    // Also runs in the frame of the press. A group destroyed during the drag tests false and ends
    // the movement.
    if (dragged_ && engine::Input::GetMouseButton(0)) {
        Vector3 hit;
        const Vector3 at = dragged_->transform().position();
        if (PointAtHeight(mouse, grabHeight_, hit)) {
            // The height stays as it was, so the pole slides level. When the ray misses the plane,
            // it stays where it is.
            dragged_->transform().SetPosition({hit.x + grabOffset_.x, at.y, hit.z + grabOffset_.z});
            WireManager::UpdateConnectorGroup(dragged_);
        }
    }
    // Comes last, so the frame of the release cannot leave a group held.
    if (engine::Input::GetMouseButtonUp(0)) dragged_.Reset();
}

void WireStreetDemo::OnGUI() {
    std::vector<std::string> lines;
    std::string kind = "-";
    if (switchedType) kind = switchedType->geometryType == WireType::GeometryType::Line ? "polyline" : "tube";
    lines.push_back("W new wind   G " + (switchedType ? switchedType->name : std::string("-")) + ": " + kind +
                    "   V validate   X cut a wire");
    lines.push_back("drag a pole with the mouse");
    lines.push_back("registry: " + std::to_string(WireManager::Groups().size()) + " groups, " +
                    std::to_string(WireManager::Connectors().size()) + " connectors, " +
                    std::to_string(WireManager::Wires().size()) + " wires");
    const Broken broken = Inspect();
    lines.push_back("to repair: " + std::to_string(broken.backReferences) + " back-references, " +
                    std::to_string(broken.unregisteredConnectors) + " unregistered connectors, " +
                    std::to_string(broken.missingEntries) + " missing entries");
    lines.insert(lines.end(), report_.begin(), report_.end());

    // Smaller type on narrow screens, so that no line wraps into the next
    // (a character is about 0.56 of the type size wide).
    const float width = static_cast<float>(engine::Screen::width()) - 32.0f;
    // Starts at 1 so that the division below cannot be by zero.
    size_t longest = 1;
    for (const auto& line : lines) longest = std::max(longest, line.size());
    // At width 328 and 80 characters, 328 / 44.8 gives 7, raised to 10; at 1248 it gives 27, cut
    // to labelFontSize if that is smaller. The inner max keeps the upper bound from falling below
    // 10, which clamp requires.
    const int fontSize =
        std::clamp(static_cast<int>(width / (0.56f * static_cast<float>(longest))), 10, std::max(10, labelFontSize));
    const float lineHeight = static_cast<float>(fontSize) * 1.4f;
    for (size_t i = 0; i < lines.size(); ++i)
        engine::GUI::Label({16, 12 + lineHeight * static_cast<float>(i), width, lineHeight}, lines[i], fontSize);
}

}  // namespace Tethrix
