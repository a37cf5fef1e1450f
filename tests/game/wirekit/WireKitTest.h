#pragma once
// The wire kit's test fixture: a headless runtime with a fixed seed, the log
// captured, and builders for wire types, connectors, groups and wires placed
// at given world points. The registry is class-wide, so each test starts by
// dropping what earlier tests left in it (their components are destroyed,
// so the entries are missing).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "src/wirekit/Wire.h"
#include "src/wirekit/WireConnector.h"
#include "src/wirekit/WireConnectorGroup.h"
#include "src/wirekit/WireGenerator.h"
#include "src/wirekit/WireManager.h"
#include "src/wirekit/WireType.h"

namespace wirekit_test {

using engine::Ref;
using engine::Vector3;
using Tethrix::Wire;
using Tethrix::WireConnector;
using Tethrix::WireConnectorGroup;
using Tethrix::WireGenerator;
using Tethrix::WireManager;
using Tethrix::WireType;

inline engine::RuntimeOptions Options() {
    engine::Debug::SetStderrEnabled(false);
    engine::RuntimeOptions o;
    o.assetsRoot = std::string(LD_SOURCE_ROOT) + "/tests/game/wirekit/fixtures";
    o.loadProjectFile = false;
    o.seed = 17;
    return o;
}

// What a test sets of a new wire type; the rest keeps the type's defaults.
struct TypeSpec {
    WireType::GeometryType geometry = WireType::GeometryType::Line;
    float weight = 5.0f;
    float pointsPerMeter = 0.3f;
    int radialSegments = 5;
    float diameter = 0.1f;
};

class WireKitTest : public ::testing::Test {
protected:
    WireKitTest() : runtime(Options()) {
        WireManager::ValidateAll();
        log.Clear();
    }

    Ref<WireType> Type(const std::string& name, TypeSpec spec = {}) {
        WireType* t = runtime.assets().Create<WireType>(name);
        t->geometryType = spec.geometry;
        t->weight = spec.weight;
        t->pointsPerMeter = spec.pointsPerMeter;
        t->radialSegments = spec.radialSegments;
        t->diameter = spec.diameter;
        return t;
    }
    Ref<WireType> Tube(const std::string& name) { return Type(name, {.geometry = WireType::GeometryType::Mesh}); }

    Ref<WireConnector> Connector(const std::string& name, Vector3 at, const Ref<WireType>& type = nullptr,
                                 engine::GameObject* parent = nullptr) {
        engine::GameObject* go = engine::GameObject::Create(name);
        if (parent) go->transform().SetParent(&parent->transform());
        go->transform().SetPosition(at);
        WireConnector* c = go->AddComponent<WireConnector>();
        c->wireType = type;
        return c;
    }

    // A group on an object of its own; the connectors are children of it.
    Ref<WireConnectorGroup> Group(const std::string& name, std::vector<Ref<WireConnector>> connectors) {
        engine::GameObject* go = engine::GameObject::Create(name);
        for (const auto& c : connectors) c->transform().SetParent(&go->transform());
        WireConnectorGroup* g = go->AddComponent<WireConnectorGroup>();
        g->connectors = std::move(connectors);
        return g;
    }

    enum Listing { ListedByBoth, ListedByStart, ListedByNone };
    // A wire from start to end of the type (the start's when none is
    // given), not generated; listed by its connectors as asked.
    Ref<Wire> Hang(const Ref<WireConnector>& start, const Ref<WireConnector>& end, Listing listing = ListedByBoth,
                   Ref<WireType> type = nullptr) {
        if (!type && start) type = start->wireType;
        Ref<Wire> wire = WireGenerator::New(type);
        wire->startConnection = start;
        wire->endConnection = end;
        if (listing != ListedByNone && start) start->wires.push_back(wire);
        if (listing == ListedByBoth && end) end->wires.push_back(wire);
        return wire;
    }

    engine::CaptureSink log;
    engine::Runtime runtime;
};

}  // namespace wirekit_test
