// The generator's geometry: sag, point count, placement, the wind data, the
// polyline it feeds, the tube mesh, and the components each geometry keeps.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Instantiate.h"
#include "tests/game/wirekit/WireKitTest.h"

using namespace wirekit_test;
using engine::LineRenderer;
using engine::MeshFilter;
using engine::MeshRenderer;

namespace {

constexpr float kPi = 3.1415927f;
// An absolute tolerance, meant for coordinates of about 10 or less as used here, where float
// rounding stays below it.
constexpr float kTolerance = 1e-5f;

// Builds wires between two connectors and reads their points back in world space. The trailing
// underscore keeps the fixture apart from WireGenerator, whose static functions the tests call.
class WireGenerator_ : public WireKitTest {
protected:
    // A wire between connectors at a and b, generated once.
    Ref<Wire> Between(Vector3 a, Vector3 b, const Ref<WireType>& type, float sagOffset = 0.0f) {
        // The offset is set before Update because the sag is computed there. Passing false for the
        // wind still gives a new wire its first draw, since it has no wind data yet.
        Ref<Wire> wire = Hang(Connector("A", a, type), Connector("B", b, type));
        wire->sagOffset = sagOffset;
        WireGenerator::Update(wire, type, false);
        return wire;
    }
    // Points are stored in the wire's own space, so they have to go through its transform before
    // they can be compared with connector positions.
    static Vector3 World(const Wire& wire, size_t i) { return wire.transform().TransformPoint(wire.points[i]); }
};

void ExpectNear(const Vector3& actual, const Vector3& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, kTolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, kTolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, kTolerance) << what;
}

}  // namespace

// The expected numbers hang together: weight 0.05 plus tension 0.5 gives a sag of 0.55, stored as
// a negative depth.
TEST_F(WireGenerator_, TenApartWithTheDefaultTypeHangsSixPointsAlongASineSag) {
    Ref<Wire> wire = Between({0, 5, 0}, {10, 5, 0}, Type("Default"));

    EXPECT_FLOAT_EQ(wire->length, 10.0f);
    EXPECT_FLOAT_EQ(wire->weight, 0.05f);
    EXPECT_FLOAT_EQ(wire->tension, 0.5f);
    EXPECT_FLOAT_EQ(wire->sagDepth, -0.55f);
    ExpectNear(wire->startPos, {0, 5, 0}, "start");
    ExpectNear(wire->endPos, {10, 5, 0}, "end");
    // 10 x 0.3 - 0.55 = 2.45 rounds to 2, below the floor of 6.
    ASSERT_EQ(wire->points.size(), 6u);
    for (size_t i = 0; i < 6; ++i) {
        // Runs from 0 to 1 over the six points. Point 2 has t = 0.4, where the sine is about
        // 0.951, so it hangs at about 5 - 0.523 = 4.477. With an even number of points none falls
        // on t = 0.5, yet the object is still placed at the true middle.
        const float t = static_cast<float>(i) / 5.0f;
        ExpectNear(World(*wire, i), {10 * t, 5 - 0.55f * std::sin(kPi * t), 0}, "point on the curve");
    }
    // The object sits where the middle of the curve is, 0.55 below the
    // straight line, with its forward axis along the wire.
    ExpectNear(wire->transform().position(), {5, 4.45f, 0}, "object");
    ExpectNear(wire->transform().forward(), {1, 0, 0}, "forward");
    ExpectNear(wire->transform().up(), {0, 1, 0}, "up");
    // At half way the sine is 1, so the function returns the whole sag with its sign turned.
    EXPECT_FLOAT_EQ(WireGenerator::CalculateWireSag(0.55f, 0.5f), -0.55f);
}

// The raw count is length times points per metre less the sag: 10 x 1.5 - 2.5 = 12.5, which goes
// to the even 12, while 13.5 goes to 14. Rounding halves up would give 13 for the first, and
// rounding them down would give 13 for the second, so the pairs tell the rules apart.
TEST_F(WireGenerator_, PointCountRoundsHalfToEvenAndStaysWithinSixToFifty) {
    struct Case {
        float pointsPerMeter, sagOffset;  // weight 0: the sag is the offset
        size_t points;
    };
    const Case cases[] = {
        {1.5f, 2.5f, 12},   // 12.5
        {1.5f, 1.5f, 14},   // 13.5
        {1.5f, 7.5f, 8},    // 7.5
        {1.5f, 8.5f, 6},    // 6.5
        {1.5f, 10.0f, 6},   // 5
        {6.0f, 9.5f, 50},   // 50.5
        {6.0f, 0.0f, 50},   // 60
        {1.5f, -0.5f, 16},  // 15.5, an offset that lifts
    };
    for (const Case& c : cases) {
        Ref<Wire> wire = Between({0, 0, 0}, {10, 0, 0},
                                 Type("Counted", {.weight = 0.0f, .pointsPerMeter = c.pointsPerMeter}), c.sagOffset);
        EXPECT_EQ(wire->points.size(), c.points) << "raw count " << 10 * c.pointsPerMeter - c.sagOffset;
        // The sine is 0 at the first point, so no sag or offset can pull it off its connector.
        EXPECT_NEAR(World(*wire, 0).y, 0.0f, kTolerance) << "the ends stay at their connectors";
    }
}

// Without connectors the wire's own position serves as both ends. Update then moves the object to
// the middle of the curve, one sag lower, and the next update starts from there, so the drop adds
// up.
TEST_F(WireGenerator_, WireWithoutConnectorsUsesItsOwnPositionAndSinksByTheSagEachUpdate) {
    Ref<WireType> type = Type("Loose");
    Ref<Wire> wire = WireGenerator::New(type);
    const engine::Quaternion turned = engine::QuaternionFromEuler({0, 30, 0});
    wire->transform().SetPositionAndRotation({1, 2, 3}, turned);

    WireGenerator::Update(wire, type, false);
    EXPECT_FLOAT_EQ(wire->length, 0.0f);
    EXPECT_EQ(wire->points.size(), 6u);
    ExpectNear(wire->startPos, {1, 2, 3}, "start");
    const float sag = 0.05f;  // the weight alone: no length, no tension
    ExpectNear(wire->transform().position(), {1, 2 - sag, 3}, "lowered once");
    // A quaternion and its negative describe the same rotation, so the absolute value of the dot
    // product is compared with 1.
    EXPECT_NEAR(std::fabs(glm::dot(wire->transform().rotation(), turned)), 1.0f, kTolerance) << "rotation kept";

    WireGenerator::Update(wire, type, false);
    ExpectNear(wire->transform().position(), {1, 2 - 2 * sag, 3}, "lowered again");
}

TEST_F(WireGenerator_, UpdateWithAMissingTypeOrWireChangesNothing) {
    Ref<WireType> type = Type("Kept");
    Ref<Wire> wire = Between({0, 0, 0}, {10, 0, 0}, type);
    const auto points = wire->points;
    const Vector3 at = wire->transform().position();
    // Moving a connector makes the stored geometry out of date, so an update that went ahead in
    // spite of the missing type would change the points and the position.
    wire->startConnection->transform().SetPosition({-5, 3, 0});

    WireGenerator::Update(wire, nullptr, true);
    EXPECT_EQ(wire->wireType, type);
    EXPECT_EQ(wire->points, points);
    EXPECT_EQ(wire->transform().position(), at);
    WireGenerator::Update(nullptr, type, true);  // no crash, nothing to do
    EXPECT_TRUE(log.entries.empty());
}

// A wire straight up has its forward axis parallel to the usual up direction, where a look
// rotation built from a cross product has no side vector and can turn into NaN. The points are
// checked because they pass through that rotation.
TEST_F(WireGenerator_, VerticalWireTurnsItsForwardAxisUpWithoutLosingItsPoints) {
    Ref<Wire> wire = Between({0, 0, 0}, {0, 10, 0}, Type("Riser"));
    ExpectNear(wire->transform().forward(), {0, 1, 0}, "forward");
    for (size_t i = 0; i < wire->points.size(); ++i) EXPECT_FALSE(std::isnan(wire->points[i].x)) << i;
    ExpectNear(World(*wire, wire->points.size() - 1), {0, 10, 0}, "last point at the end");
}

TEST_F(WireGenerator_, WindDataIsDrawnOnceAndRedrawnOnlyWhenAsked) {
    Ref<WireType> type = Type("Windy");
    Ref<Wire> wire = Between({0, 0, 0}, {10, 0, 0}, type);
    ASSERT_TRUE(wire->windData.has_value());
    const engine::Gradient first = *wire->windData;
    // With tension 0.5 and sag 0.55, red lies between 0.1 and 0.5 and green between 0.0495 and
    // 0.055.
    const engine::Color wind = first.colorKeys.front().color;
    // red r1 x tension with r1 in [0.2, 1]; green r2 x 0.1 x sag with r2 in [0.9, 1].
    EXPECT_GE(wind.r, 0.2f * 0.5f);
    EXPECT_LE(wind.r, 1.0f * 0.5f);
    EXPECT_GE(wind.g, 0.9f * 0.055f);
    EXPECT_LE(wind.g, 1.0f * 0.055f + kTolerance);
    EXPECT_EQ(wind.b, 0.0f);
    ASSERT_EQ(first.colorKeys.size(), 2u);
    // Both colour keys hold the same draw, so only the alpha changes along the wire.
    EXPECT_EQ(first.colorKeys.back().color, wind);
    ASSERT_EQ(first.alphaKeys.size(), 8u);
    // Eight alpha keys trace half a sine wave over the length, k / 7 being the position of key k.
    // Alpha is 0 at both connectors and peaks between keys 3 and 4, where the sine is about 0.975.
    for (int k = 0; k < 8; ++k) {
        EXPECT_FLOAT_EQ(first.alphaKeys[static_cast<size_t>(k)].time, static_cast<float>(k) / 7.0f);
        EXPECT_NEAR(first.alphaKeys[static_cast<size_t>(k)].alpha, std::sin(kPi * static_cast<float>(k) / 7.0f),
                    kTolerance);
    }
    EXPECT_NEAR(first.Evaluate(0.0f).a, 0.0f, kTolerance);
    EXPECT_NEAR(first.Evaluate(1.0f).a, 0.0f, kTolerance);
    EXPECT_GT(first.Evaluate(0.5f).a, 0.9f);

    WireGenerator::Update(wire, type, false);
    EXPECT_EQ(wire->windData->colorKeys.front().color, wind) << "kept without updateWind";
    WireGenerator::Update(wire, type, true);
    // Relies on two draws from the random generator differing, as does the same check on the
    // polyline below.
    EXPECT_NE(wire->windData->colorKeys.front().color, wind) << "a fresh draw";
}

TEST_F(WireGenerator_, PolylineGetsTheLocalPointsWidthMaterialAndItsOwnWindGradient) {
    Ref<WireType> type = Type("Line");
    type->diameter = 0.07f;
    type->material = runtime.assets().Create<engine::Material>("Cable");
    type->textureMode = engine::LineTextureMode::RepeatPerSegment;
    Ref<Wire> wire = Between({0, 0, 0}, {8, 0, 0}, type);

    ASSERT_TRUE(wire->lineRenderer);
    const LineRenderer& line = *wire->lineRenderer;
    EXPECT_FALSE(line.useWorldSpace);
    EXPECT_TRUE(line.generateLightingData);
    EXPECT_EQ(line.positions, wire->points);
    // The width is twice the type's diameter, 2 x 0.07. This agrees with the tube, whose vertices
    // lie one whole diameter away from the wire's points.
    EXPECT_FLOAT_EQ(line.startWidth, 0.14f);
    EXPECT_FLOAT_EQ(line.endWidth, 0.14f);
    EXPECT_EQ(line.sharedMaterial, type->material);
    EXPECT_EQ(line.textureMode, engine::LineTextureMode::RepeatPerSegment);
    // The x scale is one over the length, here 8.
    EXPECT_EQ(line.lightmapScaleOffset, engine::Vector4(1.0f / 8.0f, 1, 0, 0));
    // The opaque default gradient is replaced at the first update by a
    // separate draw, not by the wire's own wind data.
    const engine::Gradient given = line.colorGradient;
    EXPECT_EQ(given.alphaKeys.size(), 8u);
    EXPECT_EQ(given.alphaKeys.front().alpha, 0.0f);
    // The two gradients share their alpha shape but come from separate draws, so only the colours
    // can tell them apart.
    EXPECT_NE(given.colorKeys.front().color, wire->windData->colorKeys.front().color);

    WireGenerator::Update(wire, type, false);
    // line is a reference to the live renderer while given is a copy taken earlier, so this
    // compares the state after the update with the state before it.
    EXPECT_EQ(line.colorGradient.colorKeys.front().color, given.colorKeys.front().color) << "kept";
    WireGenerator::Update(wire, type, true);
    EXPECT_NE(line.colorGradient.colorKeys.front().color, given.colorKeys.front().color) << "redrawn";
}

// Vertices are numbered ring by ring: vertex j of ring i has index i x 5 + j. Six rings of five
// make 30 vertices.
TEST_F(WireGenerator_, TubeOfFiveSegmentsAndSixPointsHasRingsIndicesUvsAndWindColours) {
    Ref<WireType> type = Tube("Tube");
    type->tiling = 3.0f;
    Ref<Wire> wire = Between({0, 5, 0}, {10, 5, 0}, type);
    ASSERT_TRUE(wire->mesh);
    const engine::Mesh& mesh = *wire->mesh;
    EXPECT_EQ(mesh.name, "Tube Wire (Mesh)");
    EXPECT_EQ(wire->meshFilter->mesh(), &mesh);
    constexpr int R = 5, P = 6;
    ASSERT_EQ(mesh.vertexCount(), R * P);

    // 6 R P entries: five quads of rings, then 6 R zeros (degenerate).
    ASSERT_EQ(mesh.triangles.size(), 180u);
    // The first quad joins vertices 0 and 1 of ring 0 with 5 and 6 of ring 1, as two triangles.
    EXPECT_THAT(std::vector<int>(mesh.triangles.begin(), mesh.triangles.begin() + 6),
                testing::ElementsAre(0, 6, 5, 1, 6, 0));
    EXPECT_THAT(std::vector<int>(mesh.triangles.begin() + 24, mesh.triangles.begin() + 30),
                testing::ElementsAre(4, 5, 9, 0, 5, 4))
        << "the last quad of a ring closes back to its first vertex";
    EXPECT_THAT(std::vector<int>(mesh.triangles.end() - 30, mesh.triangles.end()), testing::Each(0));
    // Entry 149 is the last real one. By the pattern above, a quad ends on its own first vertex,
    // here 4 x 5 + 4 = 24, so a zero would mean that the filled part stops too early.
    EXPECT_NE(mesh.triangles[149], 0);

    ASSERT_EQ(mesh.uv.size(), 30u);
    // The second coordinate runs around the ring from 0 at its first vertex to 1 at its last. The
    // first runs along the wire and reaches tiling times length, 3 x 10 = 30, at the last ring.
    EXPECT_EQ(mesh.uv[0], engine::Vector2(0, 0));
    EXPECT_FLOAT_EQ(mesh.uv[R - 1].y, 1.0f);
    EXPECT_FLOAT_EQ(mesh.uv[(P - 1) * R].x, 3.0f * 10.0f);

    for (int i = 0; i < P; ++i) {
        const Vector3 point = wire->points[static_cast<size_t>(i)];
        // The tangent: the mean direction of the segments on either side.
        Vector3 tangent(0.0f);
        // The end points have a segment on one side only, so their tangent is that segment's
        // direction.
        if (i > 0) tangent += glm::normalize(point - wire->points[static_cast<size_t>(i - 1)]);
        if (i < P - 1) tangent += glm::normalize(wire->points[static_cast<size_t>(i + 1)] - point);
        tangent = glm::normalize(tangent);
        // The first vertex of a ring lies at `diameter` along S, the side
        // vector square to the tangent and to the fixed hint.
        const Vector3 side = glm::normalize(glm::cross(tangent, tangent + Vector3(0.123564f, 0.34675f, 0.756892f)));
        ExpectNear(mesh.vertices[static_cast<size_t>(i * R)], point + side * 0.1f, "first vertex of the ring");
        for (int j = 0; j < R; ++j) {
            const Vector3 offset = mesh.vertices[static_cast<size_t>(i * R + j)] - point;
            EXPECT_NEAR(glm::length(offset), 0.1f, kTolerance) << "ring " << i << " vertex " << j;
            EXPECT_NEAR(glm::dot(offset, tangent), 0.0f, kTolerance) << "ring " << i << " square to the wire";
            // A whole ring shares one colour, sampled at the ring's share of the way from 0 to 1,
            // so the tube carries the same wind data as the gradient describes.
            EXPECT_EQ(mesh.colors[static_cast<size_t>(i * R + j)],
                      wire->windData->Evaluate(static_cast<float>(i) / (P - 1)));
        }
    }
    EXPECT_EQ(mesh.normals.size(), 30u);
    EXPECT_EQ(mesh.tangents.size(), 30u);
    EXPECT_NEAR(mesh.bounds.extents.z, 5.0f, 0.1f) << "bounds recomputed, in the object's space (z along the wire)";
}

TEST_F(WireGenerator_, TubeMeshIsReusedAndNeverHoldsIndicesPastItsVerticesWhenItShrinks) {
    Ref<WireType> type = Type("Fine", {.geometry = WireType::GeometryType::Mesh, .weight = 0.0f, .pointsPerMeter = 4});
    Ref<Wire> wire = Between({0, 0, 0}, {10, 0, 0}, type);
    const engine::Mesh* mesh = wire->mesh.get();
    // Weight 0 means no sag, so 10 x 4 gives 40 points. With the 0.3 set below, the raw count is 3
    // and the floor of 6 applies.
    ASSERT_EQ(mesh->vertexCount(), 5 * 40);

    type->pointsPerMeter = 0.3f;
    WireGenerator::Update(wire, type, false);
    EXPECT_EQ(wire->mesh.get(), mesh);
    EXPECT_EQ(mesh->vertexCount(), 5 * 6);
    // The dangerous direction is shrinking: indices left from the 200 vertices would reach far
    // past the 30 that remain.
    EXPECT_TRUE(mesh->TrianglesValid());
    type->pointsPerMeter = 4;
    WireGenerator::Update(wire, type, false);
    EXPECT_EQ(mesh->vertexCount(), 5 * 40);
    EXPECT_TRUE(mesh->TrianglesValid());
    // The streamed text is evaluated only when the check fails, and then the log has at least one
    // entry, so front() is valid.
    EXPECT_TRUE(log.entries.empty()) << log.Texts().front();
}

TEST_F(WireGenerator_, SwitchingTheGeometrySwapsTheRendererComponents) {
    Ref<WireType> type = Type("Switching");
    Ref<Wire> wire = Between({0, 0, 0}, {10, 0, 0}, type);
    engine::GameObject& go = wire->gameObject();
    // Keeps a second reference to the same component. After the switch it has to read as empty
    // too, which shows that the component was destroyed and not merely dropped by the wire.
    Ref<LineRenderer> line = wire->lineRenderer;
    ASSERT_TRUE(line);
    EXPECT_EQ(go.GetComponent<MeshRenderer>(), nullptr);
    EXPECT_EQ(go.GetComponent<MeshFilter>(), nullptr);
    WireGenerator::Update(wire, type, false);
    EXPECT_EQ(wire->lineRenderer, line) << "a live renderer stays in place";

    type->geometryType = WireType::GeometryType::Mesh;
    WireGenerator::Update(wire, type, false);
    EXPECT_FALSE(line) << "destroyed at once";
    EXPECT_EQ(go.GetComponent<LineRenderer>(), nullptr);
    ASSERT_TRUE(wire->meshRenderer);
    ASSERT_TRUE(wire->meshFilter);
    EXPECT_EQ(go.GetComponent<MeshRenderer>(), wire->meshRenderer.get());
    EXPECT_TRUE(wire->mesh);

    type->geometryType = WireType::GeometryType::Line;
    WireGenerator::Update(wire, type, false);
    EXPECT_FALSE(wire->meshRenderer);
    EXPECT_FALSE(wire->meshFilter);
    EXPECT_FALSE(wire->mesh) << "the way back clears the mesh";
    // The old polyline was destroyed on the way to the tube, so this is a newly added one that the
    // wire has to point to again.
    EXPECT_NE(go.GetComponent<LineRenderer>(), nullptr);
    EXPECT_EQ(wire->lineRenderer.get(), go.GetComponent<LineRenderer>());
}

TEST_F(WireGenerator_, TheLayerIsTheMaskValueItselfAndTheTagIsTheTypes) {
    struct Case {
        uint32_t mask;
        int layer;
    };
    // The mask's number is taken as the layer index, not as a set of bits: 8 means layer 8,
    // although as a bit mask it would stand for layer 3. 0 and 31 are the two ends of the valid
    // range.
    for (const Case c : {Case{1, 1}, Case{0, 0}, Case{8, 8}, Case{31, 31}}) {
        Ref<WireType> type = Type("Layered");
        type->layer = {c.mask};
        type->tag = "Cable";
        Ref<Wire> wire = Between({0, 0, 0}, {10, 0, 0}, type);
        EXPECT_EQ(wire->gameObject().layer, c.layer) << "mask " << c.mask;
        EXPECT_EQ(wire->gameObject().tag, "Cable");
    }
    // A mask of layer 8's bit names no layer index: refused, the wire keeps its layer.
    Ref<WireType> type = Type("Masked");
    type->layer = {1u << 8};
    Ref<Wire> wire = WireGenerator::New(type);
    // A layer other than the default, so the check can tell a layer that was kept from one that
    // was reset to 0.
    wire->gameObject().layer = 3;
    WireGenerator::Update(wire, type, false);
    EXPECT_EQ(wire->gameObject().layer, 3);
    EXPECT_TRUE(
        log.Contains("Wire type \"Masked\": layer 256 is not a layer index (0 to 31); the wire stays on layer 3"))
        << testing::PrintToString(log.Texts());
}

TEST_F(WireGenerator_, TubeTypesWithTooFewRadialSegmentsGiveNumbersOrAnEmptyMesh) {
    // With one segment the step around the ring would divide by R - 1 = 0. The coordinate has to
    // come out as 0 and not as NaN.
    Ref<WireType> single = Type("Single", {.geometry = WireType::GeometryType::Mesh, .radialSegments = 1});
    Ref<Wire> thin = Between({0, 0, 0}, {10, 0, 0}, single);
    ASSERT_EQ(thin->mesh->vertexCount(), 6);
    for (const auto& uv : thin->mesh->uv) EXPECT_EQ(uv.y, 0.0f) << "no 0 / 0";

    // A negative count must not reach the vertex and index sizes, where it would turn into a huge
    // number. The mesh exists but stays empty, and the type is named in the log.
    Ref<WireType> none = Type("None", {.geometry = WireType::GeometryType::Mesh, .radialSegments = -2});
    Ref<Wire> empty = Between({0, 0, 0}, {10, 0, 0}, none);
    EXPECT_EQ(empty->mesh->vertexCount(), 0);
    EXPECT_TRUE(empty->mesh->triangles.empty());
    EXPECT_TRUE(log.Contains("Wire type \"None\": radialSegments is -2, so the tube mesh is left empty"));
}

TEST_F(WireGenerator_, NewNamesTheObjectAfterTheTypeAndLeavesTheGeometryForTheFirstUpdate) {
    Ref<WireType> type = Type("Phone");
    Ref<Wire> wire = WireGenerator::New(type);
    EXPECT_EQ(wire->gameObject().name, "Phone Wire");
    EXPECT_EQ(wire->wireType, type);
    // New only creates, names and registers the object. Points and renderer arrive with the first
    // Update, so a wire must be updated before its geometry is read.
    EXPECT_TRUE(wire->points.empty());
    EXPECT_FALSE(wire->lineRenderer);
    EXPECT_THAT(WireManager::Wires(), testing::Contains(wire)) << "registered once enabled";

    // A copy of a tube wire makes a mesh of its own at its first update.
    Ref<WireType> tube = Tube("Copied");
    Ref<Wire> original = Between({0, 0, 0}, {10, 0, 0}, tube);
    Wire* copy = engine::Instantiate(*original);
    // The copy must not share the original's mesh, or updating one wire would reshape the other.
    // It starts without one and builds its own, while the last check makes sure the original's
    // filter still shows the original's mesh.
    EXPECT_FALSE(copy->mesh);
    EXPECT_EQ(copy->meshFilter.get(), copy->GetComponent<MeshFilter>()) << "references lead to the copy's own";
    WireGenerator::Update(copy, tube, false);
    EXPECT_NE(copy->mesh.get(), original->mesh.get());
    EXPECT_EQ(original->meshFilter->mesh(), original->mesh.get());
}
