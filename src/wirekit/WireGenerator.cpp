/*
 * Turns a wire's two ends and its type into a hanging curve and the geometry that draws it. Update
 * runs the whole sequence: ends, sag and point count, the object's placement, the points in its
 * local space, wind data, the matching components, and at last the line renderer or the tube mesh.
 * Each step reads what earlier ones stored on the Wire, so their order matters: the points need
 * the final transform, the wind needs tension and sag, and the mesh colours need the wind. Results
 * stay on the wire and its components.
 */
#include "src/wirekit/WireGenerator.h"

#include <cmath>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "src/wirekit/WireConnector.h"

namespace Tethrix {

using engine::Color;
using engine::Ref;
using engine::Vector2;
using engine::Vector3;

namespace {

constexpr float kPi = 3.1415927f;
constexpr float kTwoPi = 6.2831855f;
constexpr int kMinPoints = 6;
constexpr int kMaxPoints = 50;
// Added to the tangent to find a side vector: any fixed direction that a
// wire's tangent is unlikely to share.
const Vector3 kSideHint{0.123564f, 0.34675f, 0.756892f};

// These two are spelled out in floats (in glm's order of operations): they
// run several times for every ring of every tube.
inline Vector3 Normalised(const Vector3& v) {
    const float len = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    // Written as a negation so that a NaN length also ends here. Coinciding points thus give the
    // zero vector, which callers can test for, instead of a division by zero.
    if (!(len > 0.00001f)) return Vector3(0.0f);
    return Vector3(v.x / len, v.y / len, v.z / len);
}

inline Vector3 Cross(const Vector3& a, const Vector3& b) {
    return Vector3(a.y * b.z - b.y * a.z, a.z * b.x - b.z * a.x, a.x * b.y - b.x * a.y);
}

// Round half to even (the default rounding mode), then into 6..50; the
// clamp comes first so that huge or infinite counts stay representable.
int PointCount(float raw) {
    // Converting NaN to int is undefined, so it is caught before the clamp and the cast.
    if (std::isnan(raw)) return kMinPoints;
    const float clamped = engine::Mathf::Clamp(raw, static_cast<float>(kMinPoints), static_cast<float>(kMaxPoints));
    return static_cast<int>(std::nearbyint(clamped));
}

// A rotation whose forward axis (+z) points along `forward` (a unit vector)
// with its up axis as near world up as possible; straight up or down, the
// quarter turn about +x.
engine::Quaternion LookRotation(const Vector3& forward) {
    const Vector3 up(0.0f, 1.0f, 0.0f);
    const Vector3 right = glm::cross(up, forward);
    const float len = glm::length(right);
    // With a vertical forward the cross product with up vanishes and leaves no right axis to
    // divide by. A turn of -90 degrees about +x takes +z to +y, and +90 takes it to -y.
    if (len < 1e-6f) return engine::QuaternionAngleAxis(forward.y > 0.0f ? -90.0f : 90.0f, Vector3(1.0f, 0.0f, 0.0f));
    const Vector3 x = right / len;
    const Vector3 y = glm::cross(forward, x);
    // glm's mat3 takes columns, and each column is where one axis lands, so forward must be the
    // third.
    return glm::quat_cast(glm::mat3(x, y, forward));
}

int RadialSegments(const Wire& wire) { return wire.wireType->radialSegments; }
int PointsOf(const Wire& wire) { return static_cast<int>(wire.points.size()); }

}  // namespace

// Gives the object a name and a type but no points or geometry: the connectors can be set first,
// and Update then builds the wire. Without a type the name is just " Wire", and Update does
// nothing until it is passed one.
Ref<Wire> WireGenerator::New(const Ref<WireType>& wireType) {
    engine::GameObject* go = engine::GameObject::Create((wireType ? wireType->name : std::string()) + " Wire");
    Wire* wire = go->AddComponent<Wire>();
    wire->wireType = wireType;
    return wire;
}

// Half a sine wave, not a catenary: the offset is 0 at t = 0 and t = 1 and lowest halfway. A
// gravity of 0.5 gives about -0.354 at t = 0.25 and -0.5 at t = 0.5.
float WireGenerator::CalculateWireSag(float gravity, float t) { return gravity * std::sin(-kPi * t); }

void WireGenerator::Update(const Ref<Wire>& wireRef, const Ref<WireType>& typeRef, bool updateWind) {
    if (!wireRef || !typeRef) return;
    Wire& wire = *wireRef;
    const WireType& type = *typeRef;
    wire.wireType = typeRef;

    engine::Transform& transform = wire.transform();
    // An absent connector is replaced by the object's position as it is now, so both ends must be
    // read before SetPosition below moves the object.
    wire.startPos = wire.startConnection ? wire.startConnection->transform().position() : transform.position();
    wire.endPos = wire.endConnection ? wire.endConnection->transform().position() : transform.position();
    const Vector3 span = wire.endPos - wire.startPos;
    wire.length = glm::length(span);

    wire.weight = type.weight * 0.01f;
    wire.tension = wire.length * wire.weight;
    // A type weight of 10 over 20 units gives weight 0.1 and tension 2; with no sagOffset the sag
    // is 2.1 and sagDepth -2.1.
    const float sag = wire.weight + wire.tension + wire.sagOffset;
    wire.sagDepth = -sag;

    // Continuing that example with pointsPerMeter 1, 20 - 2.1 = 17.9 gives 18 points. The minimum
    // of 6 also keeps count - 1, the divisor below, above zero.
    const int count = PointCount(wire.length * type.pointsPerMeter - sag);
    wire.points.assign(static_cast<size_t>(count), Vector3(0.0f));

    Vector3 middle = (wire.startPos + wire.endPos) * 0.5f;
    // Lowered by the full sag, the object's origin lies on the curve itself, at t = 0.5.
    middle.y -= sag;
    transform.SetPosition(middle);
    const Vector3 direction = Normalised(span);
    // Coinciding ends have no direction, so the object keeps its rotation.
    if (direction != Vector3(0.0f)) transform.SetRotation(LookRotation(direction));

    // Taken only after the object has been moved and turned; a matrix from before would put the
    // points out of place by that movement.
    const engine::Matrix4x4 toLocal = transform.worldToLocalMatrix();
    for (int i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(count - 1);
        Vector3 p = wire.startPos + t * span;
        p.y += CalculateWireSag(sag, t);
        wire.points[static_cast<size_t>(i)] = Vector3(toLocal * engine::Vector4(p, 1.0f));
    }

    // The wind is drawn at random, so it is kept unless a new draw is asked for; otherwise the
    // sway would change with every update of a moving wire.
    if (updateWind || !wire.windData) wire.windData = NewWindData(wire);
    // Must precede the geometry updates, which use the renderer references without testing them.
    ValidateComponents(wire);
    if (type.geometryType == WireType::GeometryType::Line) UpdateLineRenderer(wire, updateWind);
    else if (type.geometryType == WireType::GeometryType::Mesh) UpdateMesh(wire, updateWind);

    // A mask beyond bit 31 names no layer: the object keeps the one it has
    // rather than drop out of every camera's culling mask.
    const uint32_t layer = type.layer.value;
    if (layer < 32) {
        wire.gameObject().layer = static_cast<int>(layer);
    } else {
        engine::Debug::LogError("Wire type \"" + type.name + "\": layer " + std::to_string(layer) +
                                " is not a layer index (0 to 31); the wire stays on layer " +
                                std::to_string(wire.gameObject().layer));
    }
    wire.gameObject().tag = type.tag;
}

engine::Gradient WireGenerator::NewWindData(const Wire& wire) {
    const float r1 = engine::Random::Range(0.2f, 1.0f);
    const float r2 = engine::Random::Range(0.9f, 1.0f);
    // Both colour keys hold this one value, so swing and lift are constant along the wire. With
    // tension 2 and sagDepth -2.1, red falls between 0.4 and 2 and green between 0.189 and 0.21.
    const Color wind{r1 * wire.tension, r2 * std::fabs(0.1f * wire.sagDepth), 0.0f, 0.0f};
    engine::Gradient g;
    g.colorKeys = {{wind, 0.0f}, {wind, 1.0f}};
    g.alphaKeys.clear();
    // Eight keys sample half a sine: about 0, 0.43, 0.78, 0.97 and back down the same way, so the
    // middle gets the full effect and the ends none.
    for (int k = 0; k < 8; ++k)
        g.alphaKeys.push_back({std::sin(kPi * static_cast<float>(k) / 7.0f), static_cast<float>(k) / 7.0f});
    return g;
}

namespace {

// The component of type T on the wire's object, added when it has none.
template <class T>
T* Ensure(engine::GameObject& go, const Ref<T>& current) {
    // A reference to a component on another object is not accepted, so a wire never draws through
    // a different object's renderer. A component already on the object is adopted before a new one
    // is added.
    if (current && &current->gameObject() == &go) return current.get();
    if (T* found = go.GetComponent<T>()) return found;
    return go.AddComponent<T>();
}

// The loop ends only because DestroyImmediate removes the component at once; with a deferred
// destroy, GetComponent would keep finding the same one.
template <class T>
void DestroyAll(engine::GameObject& go) {
    while (T* c = go.GetComponent<T>()) engine::DestroyImmediate(c);
}

}  // namespace

void WireGenerator::ValidateComponents(Wire& wire) {
    engine::GameObject& go = wire.gameObject();
    if (wire.wireType->geometryType == WireType::GeometryType::Line) {
        wire.lineRenderer = Ensure(go, wire.lineRenderer);
        DestroyAll<engine::MeshRenderer>(go);
        DestroyAll<engine::MeshFilter>(go);
        // Lets go of the tube mesh; if the type turns back to a tube, GenerateMesh creates
        // another.
        wire.mesh.Reset();
    } else {
        wire.meshRenderer = Ensure(go, wire.meshRenderer);
        wire.meshFilter = Ensure(go, wire.meshFilter);
        DestroyAll<engine::LineRenderer>(go);
    }
}

void WireGenerator::UpdateLineRenderer(Wire& wire, bool updateWind) {
    const WireType& type = *wire.wireType;
    engine::LineRenderer& line = *wire.lineRenderer;
    // The points are in the object's local space, so the renderer must not read them as world
    // positions.
    line.useWorldSpace = false;
    line.generateLightingData = true;
    // An opaque gradient is the renderer's own default: the wire has not
    // given it wind yet.
    const auto& alphas = line.colorGradient.alphaKeys;
    // A gradient from NewWindData starts with alpha 0, which is how one given earlier is
    // recognised and kept.
    if (alphas.empty() || alphas.front().alpha == 1.0f || updateWind) line.colorGradient = NewWindData(wire);
    line.SetPositions(wire.points);
    // The tube's rings lie one diameter from the centre line, so both kinds of geometry are 2 x
    // diameter thick: 0.1 for a value of 0.05.
    line.startWidth = 2.0f * type.diameter;
    line.endWidth = 2.0f * type.diameter;
    line.sharedMaterial = type.material;
    line.textureMode = type.textureMode;
    line.lightmapScaleOffset = engine::Vector4(1.0f / wire.length, 1.0f, 0.0f, 0.0f);
}

// The flag is not needed here: Update has already settled windData, which GenerateColors reads.
void WireGenerator::UpdateMesh(Wire& wire, bool) {
    wire.meshRenderer->sharedMaterial = wire.wireType->material;
    wire.meshFilter->SetMesh(GenerateMesh(wire, false));
}

engine::Mesh* WireGenerator::GenerateMesh(Wire& wire, bool) {
    if (!wire.mesh) wire.mesh = engine::Runtime::Current().assets().Create<engine::Mesh>();
    engine::Mesh& mesh = *wire.mesh;
    mesh.name = wire.gameObject().name + " (Mesh)";

    const int rings = PointsOf(wire);
    int radial = RadialSegments(wire);
    if (radial < 1) {
        engine::Debug::LogError("Wire type \"" + wire.wireType->name + "\": radialSegments is " +
                                std::to_string(radial) + ", so the tube mesh is left empty");
        // Keeps a negative count out of the size_t product below. The generators read
        // radialSegments from the type again, not this variable, so each call is guarded by radial
        // > 0.
        radial = 0;
    }
    const size_t vertexCount = static_cast<size_t>(radial) * static_cast<size_t>(rings);
    // Zeros for now: the mesh gets its new size first and the real positions once the rings are
    // computed.
    std::vector<Vector3> vertices(vertexCount, Vector3(0.0f));
    std::vector<int> indices = radial > 0 ? GenerateIndices(wire) : std::vector<int>();
    std::vector<Vector2> uvs = radial > 0 ? GenerateUVs(wire) : std::vector<Vector2>();
    std::vector<Color> colors = radial > 0 ? GenerateColors(wire) : std::vector<Color>();

    // The mesh never holds indices past its vertices, whichever way it grows.
    if (static_cast<int>(vertexCount) > mesh.vertexCount()) {
        // Growing from 48 to 80 vertices, the new indices reach 79, so the vertices must be there
        // first.
        mesh.SetVertices(vertices);
        mesh.SetTriangles(std::move(indices));
    } else {
        // Shrinking from 80 to 48, the old indices still reach 79, so they are replaced before the
        // vertices go.
        mesh.SetTriangles(std::move(indices));
        mesh.SetVertices(vertices);
    }
    mesh.SetUVs(std::move(uvs));

    for (int i = 0; i < rings && radial > 0; ++i) {
        const std::vector<Vector3> ring = VertexRing(i, wire);
        // Ring i fills the slots from i * radial on, the layout that the indices, UVs and colours
        // also assume.
        for (int j = 0; j < radial; ++j) vertices[static_cast<size_t>(i * radial + j)] = ring[static_cast<size_t>(j)];
    }
    mesh.SetVertices(std::move(vertices));
    mesh.SetColors(std::move(colors));
    // Normals and bounds derive from the positions, so this waits until the zeros have been
    // replaced.
    mesh.RecalculateNormals();
    mesh.RecalculateTangents();
    mesh.RecalculateBounds();
    return &mesh;
}

std::vector<int> WireGenerator::GenerateIndices(const Wire& wire) {
    const int r = RadialSegments(wire), p = PointsOf(wire);
    // There is one band of quads fewer than there are rings, so the last 6 * r entries stay 0 and
    // form triangles without area. With r = 8 and p = 10, 432 of 480 entries are filled.
    std::vector<int> indices(static_cast<size_t>(6 * r * p), 0);
    size_t next = 0;
    for (int i = 1; i < p; ++i)
        for (int j = 0; j < r; ++j) {
            // The modulo joins the last vertex of a ring to its first and closes the tube. With r
            // = 8, i = 1 and j = 7, a, b, c, d are 7, 0, 15, 8, giving the triangles 7, 8, 15 and
            // 0, 8, 7, wound the same way.
            const int a = (i - 1) * r + j, b = (i - 1) * r + (j + 1) % r;
            const int c = i * r + j, d = i * r + (j + 1) % r;
            for (int v : {a, d, c, b, d, a}) indices[next++] = v;
        }
    return indices;
}

std::vector<Vector2> WireGenerator::GenerateUVs(const Wire& wire) {
    const int r = RadialSegments(wire), p = PointsOf(wire);
    const float along = wire.wireType->tiling * wire.length;
    std::vector<Vector2> uvs(static_cast<size_t>(r * p));
    for (int i = 0; i < p; ++i)
        for (int j = 0; j < r; ++j) {
            // Grows with the wire's length, so the texture repeats instead of stretching: tiling 2
            // over 20 units runs from 0 to 40.
            const float u = along * static_cast<float>(i) / static_cast<float>(p - 1);
            // One vertex a ring has no far side: v stays 0 instead of 0 / 0.
            const float v = r > 1 ? static_cast<float>(j) / static_cast<float>(r - 1) : 0.0f;
            uvs[static_cast<size_t>(i * r + j)] = {u, v};
        }
    return uvs;
}

std::vector<Color> WireGenerator::GenerateColors(const Wire& wire) {
    const int r = RadialSegments(wire), p = PointsOf(wire);
    std::vector<Color> colors(static_cast<size_t>(r * p));
    for (int i = 0; i < p; ++i) {
        // windData must hold a value here, which Update ensures. One sample serves the whole ring,
        // so its vertices get equal wind and the cross-section keeps its shape.
        const Color c = wire.windData->Evaluate(static_cast<float>(i) / static_cast<float>(p - 1));
        for (int j = 0; j < r; ++j) colors[static_cast<size_t>(i * r + j)] = c;
    }
    return colors;
}

std::vector<Vector3> WireGenerator::VertexRing(int index, const Wire& wire) {
    const int r = RadialSegments(wire), p = PointsOf(wire);
    const auto& pts = wire.points;
    const size_t i = static_cast<size_t>(index);
    Vector3 tangent(0.0f);
    int k = 0;
    // An inner point averages the directions of its two segments, so the ring halves the bend; an
    // end point has just one. With at least two points k is never 0.
    if (index >= 1) {
        tangent += Normalised(pts[i] - pts[i - 1]);
        ++k;
    }
    if (index < p - 1) {
        tangent += Normalised(pts[i + 1] - pts[i]);
        ++k;
    }
    tangent = Normalised(tangent / static_cast<float>(k));
    // The tangent's cross product with itself is zero, so this equals its cross product with
    // kSideHint. Using one fixed hint for every ring keeps neighbouring rings aligned and the tube
    // free of twist. A zero tangent makes side and up zero too, and the ring shrinks to its point.
    const Vector3 side = Normalised(Cross(tangent, tangent + kSideHint));
    const Vector3 up = Normalised(Cross(tangent, side));

    const float diameter = wire.wireType->diameter;
    const Vector3& at = pts[i];
    std::vector<Vector3> ring(static_cast<size_t>(r));
    float theta = 0.0f;
    for (int j = 0; j < r; ++j) {
        const float c = std::cos(theta), s = std::sin(theta);
        ring[static_cast<size_t>(j)] = Vector3(at.x + side.x * c * diameter + up.x * s * diameter,
                                               at.y + side.y * c * diameter + up.y * s * diameter,
                                               at.z + side.z * c * diameter + up.z * s * diameter);
        // For r = 4 the angles are 0, 90, 180 and 270 degrees. The full turn gets no vertex of its
        // own, since GenerateIndices wraps back to the first.
        theta += kTwoPi / static_cast<float>(r);
    }
    return ring;
}

}  // namespace Tethrix
