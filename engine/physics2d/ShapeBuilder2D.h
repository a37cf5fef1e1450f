#pragma once
// Turns a collider's outline, given in its object's own coordinates, into
// Box2D shape descriptions in the frame of the body that carries it (through
// the scale and the local poses between the collider and the body). Pieces
// that would be degenerate for Box2D (zero size, too short, not finite, or so
// far from the body's origin for their size that float rounding flattens them
// or cancels their rotational inertia) are left out and counted, so a bad
// outline loses only those pieces.
//
// A segment with a radius becomes a rounded box, so that thick lines are
// solid against every other shape and give their body mass; a segment
// without one stays a thin two-sided edge (no mass, no edge-edge contact).

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct ShapeDesc2D {
    enum class Kind : uint8_t { Circle, Polygon, Edge };
    Kind kind = Kind::Circle;
    int count = 0;  // vertices used (circle: 1 centre, edge: 2 ends)
    float radius = 0;
    // Polygon only: the vertices are the corners of a box of half size
    // (v[1].x, v[1].y) at v[0] turned by `angle`, set exactly by Box2D.
    bool isBox = false;
    float angle = 0;
    std::array<Vector2, 8> v{};

    bool operator==(const ShapeDesc2D&) const = default;
};

// A 2D affine map: p' = (m[0] * x + m[2] * y + m[4], m[1] * x + m[3] * y + m[5]).
struct Affine2D {
    std::array<float, 6> m{1, 0, 0, 1, 0, 0};

    Vector2 Apply(Vector2 p) const { return {m[0] * p.x + m[2] * p.y + m[4], m[1] * p.x + m[3] * p.y + m[5]}; }
    // Largest stretch of a length (for radii).
    float RadiusScale() const;
    bool operator==(const Affine2D&) const = default;
    static Affine2D Scale(Vector2 s) { return {{s.x, 0, 0, s.y, 0, 0}}; }
    // The x/y part of a 3D transform matrix.
    static Affine2D FromMatrix(const Matrix4x4& matrix);
    Affine2D Then(const Affine2D& outer) const;  // outer after this
};

class ShapeBuilder2D {
public:
    ShapeBuilder2D(const Affine2D& toBody, std::vector<ShapeDesc2D>& out) : map_(toBody), out_(out) {}

    void AddCircle(Vector2 center, float radius);
    // An axis-aligned box in local coordinates, rounded by edgeRadius.
    void AddBox(Vector2 center, Vector2 size, float edgeRadius);
    void AddSegment(Vector2 a, Vector2 b, float radius);
    // A simple closed outline (either winding, convex or not).
    void AddPolygon(const std::vector<Vector2>& outline, Vector2 offset);

    int skipped() const { return skipped_; }

private:
    bool AddConvex(const Vector2* points, int count, float radius);
    const Affine2D map_;
    std::vector<ShapeDesc2D>& out_;
    int skipped_ = 0;
};

}  // namespace engine
