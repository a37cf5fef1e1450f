#pragma once
// Turns a Wire into geometry. From the world positions of the wire's two
// ends and its WireType it computes the sag, samples the sagging curve,
// places and turns the wire's object, draws the wire's wind parameters, and
// feeds either a polyline renderer or a tube mesh. It keeps no state: every
// result is stored on the Wire, and an update rewrites all of it.
//
// The curve, for ends A and B, scaled weight w = type.weight x 0.01,
// length L = |B - A|, tension = L x w and sag s = w + tension + sagOffset:
//   point(t) = A + t (B - A) + (0, s sin(-pi t), 0),  t in [0, 1],
// sampled at P = round-half-even(L x pointsPerMeter - s) points, clamped to
// 6..50. The wire's object sits at the midpoint lowered by s (where the
// curve's deepest point lies), its forward axis along B - A, and the points
// are stored in its local space.
//
// The tube has P rings of R = radialSegments vertices at radius diameter,
// each ring square to the curve's tangent there; its index array is sized
// 6 R P, so the last 6 R entries stay 0 (degenerate triangles). Vertex
// colours carry the wind data along the wire (red: swing, green: lift,
// alpha: envelope), for the wind-sway material rather than for tinting.
//
// Arithmetic is single precision with pi = 3.1415927; normalising gives the
// zero vector for lengths up to 0.00001.

#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Mesh.h"
#include "src/wirekit/Wire.h"
#include "src/wirekit/WireType.h"

namespace Tethrix {

class WireGenerator {
public:
    WireGenerator() = delete;

    // A new object "<type name> Wire" with a Wire of that type; its geometry
    // comes with its first update.
    static engine::Ref<Wire> New(const engine::Ref<WireType>& wireType);
    // Recomputes everything of the wire with the type; nothing at all when
    // either is missing. updateWind draws new wind data (also drawn when the
    // wire has none yet).
    static void Update(const engine::Ref<Wire>& wire, const engine::Ref<WireType>& type, bool updateWind);
    // The sag curve: gravity x sin(-pi t).
    static float CalculateWireSag(float gravity, float t);

private:
    static engine::Gradient NewWindData(const Wire& wire);
    static void ValidateComponents(Wire& wire);
    static void UpdateLineRenderer(Wire& wire, bool updateWind);
    static void UpdateMesh(Wire& wire, bool updateWind);
    static engine::Mesh* GenerateMesh(Wire& wire, bool updateWind);
    static std::vector<int> GenerateIndices(const Wire& wire);
    static std::vector<engine::Vector2> GenerateUVs(const Wire& wire);
    static std::vector<engine::Color> GenerateColors(const Wire& wire);
    static std::vector<engine::Vector3> VertexRing(int index, const Wire& wire);
};

}  // namespace Tethrix
