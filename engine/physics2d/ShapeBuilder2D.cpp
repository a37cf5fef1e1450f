#include "engine/physics2d/ShapeBuilder2D.h"

#include <box2d/b2_common.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>

namespace engine {

namespace {

bool Finite(Vector2 p) { return std::isfinite(p.x) && std::isfinite(p.y); }

float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }

// Taken about the first corner, so that an outline far from the origin does
// not lose its area to cancellation.
float SignedArea(const Vector2* p, int n) {
    float area = 0;
    for (int i = 1; i + 1 < n; ++i) area += Cross(p[i] - p[0], p[i + 1] - p[0]);
    return 0.5f * area;
}

// The largest coordinate of the points: how coarse floats are where they lie.
float Reach(std::initializer_list<Vector2> points) {
    float reach = 0;
    for (const Vector2& p : points) reach = std::max({reach, std::abs(p.x), std::abs(p.y)});
    return reach;
}

// Floats far from the origin are coarse: a piece whose smallest extent is
// `extent` at coordinates up to `reach` keeps its shape only while rounding
// its corners moves them by a small part of that extent. Box2D's hull and
// mass computations fail (assert) on pieces that rounding has flattened, as a
// line drawn a million metres out would be.
bool Resolvable(float reach, float extent) {
    constexpr float kSpacings = 64;  // rounding stays under 1/128 of the extent
    return extent >= kSpacings * std::numeric_limits<float>::epsilon() * reach;
}

// Box2D sums a dynamic body's rotational inertia about the body's origin and
// then takes out the share that comes from the distance of the centre of
// mass. For a piece far out compared with its own size that difference is
// lost to rounding, and Box2D asserts that the inertia is positive. `k2` is
// the piece's squared radius of gyration about its own centre.
bool KeepsInertia(float reach, float k2) {
    constexpr float kMargin = 16;  // the rounding stays under 1/16 of the inertia
    return k2 >= kMargin * std::numeric_limits<float>::epsilon() * reach * reach;
}

bool IsConvex(const std::vector<Vector2>& p) {
    const size_t n = p.size();
    for (size_t i = 0; i < n; ++i) {
        const Vector2 a = p[i], b = p[(i + 1) % n], c = p[(i + 2) % n];
        if (Cross(b - a, c - b) < 0) return false;  // counter-clockwise outline
    }
    return true;
}

bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    return Cross(b - a, p - a) >= 0 && Cross(c - b, p - b) >= 0 && Cross(a - c, p - c) >= 0;
}

// Ear clipping of a counter-clockwise simple outline; false when the outline
// crosses itself (no ear left to cut).
bool Triangulate(std::vector<Vector2> ring, std::vector<std::array<Vector2, 3>>& out) {
    while (ring.size() > 3) {
        const size_t n = ring.size();
        bool cut = false;
        for (size_t i = 0; i < n && !cut; ++i) {
            const Vector2 a = ring[(i + n - 1) % n], b = ring[i], c = ring[(i + 1) % n];
            if (Cross(b - a, c - b) <= 0) continue;
            bool empty = true;
            for (size_t j = 0; j < n && empty; ++j) {
                if (j == i || j == (i + n - 1) % n || j == (i + 1) % n) continue;
                if (InTriangle(ring[j], a, b, c)) empty = false;
            }
            if (!empty) continue;
            out.push_back({a, b, c});
            ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
            cut = true;
        }
        if (!cut) return false;
    }
    out.push_back({ring[0], ring[1], ring[2]});
    return true;
}

}  // namespace

float Affine2D::RadiusScale() const { return std::max(std::hypot(m[0], m[1]), std::hypot(m[2], m[3])); }

Affine2D Affine2D::FromMatrix(const Matrix4x4& x) { return {{x[0][0], x[0][1], x[1][0], x[1][1], x[3][0], x[3][1]}}; }

Affine2D Affine2D::Then(const Affine2D& o) const {
    const auto& t = m;
    const auto& p = o.m;
    return {{p[0] * t[0] + p[2] * t[1], p[1] * t[0] + p[3] * t[1], p[0] * t[2] + p[2] * t[3], p[1] * t[2] + p[3] * t[3],
             p[0] * t[4] + p[2] * t[5] + p[4], p[1] * t[4] + p[3] * t[5] + p[5]}};
}

void ShapeBuilder2D::AddCircle(Vector2 center, float radius) {
    const Vector2 c = map_.Apply(center);
    const float r = radius * map_.RadiusScale();
    if (!Finite(c) || !std::isfinite(r) || r <= 0 || !KeepsInertia(Reach({c}) + r, 0.5f * r * r)) {
        ++skipped_;
        return;
    }
    ShapeDesc2D d;
    d.kind = ShapeDesc2D::Kind::Circle;
    d.count = 1;
    d.radius = r;
    d.v[0] = c;
    out_.push_back(d);
}

void ShapeBuilder2D::AddBox(Vector2 center, Vector2 size, float edgeRadius) {
    const Vector2 h = 0.5f * glm::abs(size);
    const float radius = std::max(edgeRadius * map_.RadiusScale(), b2_polygonRadius);
    const Vector2 c0{map_.m[0], map_.m[1]}, c1{map_.m[2], map_.m[3]};
    const float l0 = glm::length(c0), l1 = glm::length(c1);
    const Vector2 c = map_.Apply(center);
    if (std::abs(glm::dot(c0, c1)) <= 1e-5f * l0 * l1) {
        // Still a rectangle: Box2D sets it exactly, with no hull to compute.
        const Vector2 half{h.x * l0, h.y * l1};
        if (!Finite(c) || !Finite(half) || half.x < b2_linearSlop || half.y < b2_linearSlop ||
            !Resolvable(Reach({c}) + std::max(half.x, half.y), 2 * std::min(half.x, half.y)) ||
            !KeepsInertia(Reach({c}) + std::max(half.x, half.y), (half.x * half.x + half.y * half.y) / 3)) {
            ++skipped_;
            return;
        }
        ShapeDesc2D d;
        d.kind = ShapeDesc2D::Kind::Polygon;
        d.isBox = true;
        d.count = 4;
        d.radius = radius;
        d.angle = std::atan2(c0.y, c0.x);
        d.v[0] = c;
        d.v[1] = half;
        out_.push_back(d);
        return;
    }
    const Vector2 corners[4] = {map_.Apply(center + Vector2{-h.x, -h.y}), map_.Apply(center + Vector2{h.x, -h.y}),
                                map_.Apply(center + Vector2{h.x, h.y}), map_.Apply(center + Vector2{-h.x, h.y})};
    if (!AddConvex(corners, 4, radius)) ++skipped_;
}

void ShapeBuilder2D::AddSegment(Vector2 a, Vector2 b, float radius) {
    const Vector2 pa = map_.Apply(a), pb = map_.Apply(b);
    const float r = radius * map_.RadiusScale();
    const Vector2 d = pb - pa;
    const float length = glm::length(d);
    if (!Finite(pa) || !Finite(pb) || !std::isfinite(r) || length < b2_linearSlop ||
        !Resolvable(Reach({pa, pb}), length)) {
        ++skipped_;
        return;
    }
    ShapeDesc2D s;
    if (r <= 0) {
        s.kind = ShapeDesc2D::Kind::Edge;
        s.count = 2;
        s.v[0] = pa;
        s.v[1] = pb;
        out_.push_back(s);
        return;
    }
    // Half the thickness is the box, half its rounding; the box reaches half
    // a radius past each end so that the rounded ends reach a full radius.
    const float skin = std::max(0.5f * r, b2_polygonRadius);
    const float halfThick = std::max(r - skin, b2_linearSlop);
    const float halfLength = 0.5f * length + halfThick;
    if (!Resolvable(Reach({pa, pb}) + halfThick, 2 * halfThick) ||
        !KeepsInertia(Reach({pa, pb}) + halfThick, (halfLength * halfLength + halfThick * halfThick) / 3)) {
        ++skipped_;
        return;
    }
    s.kind = ShapeDesc2D::Kind::Polygon;
    s.isBox = true;
    s.count = 4;
    s.radius = skin;
    s.angle = std::atan2(d.y, d.x);
    s.v[0] = 0.5f * (pa + pb);
    s.v[1] = {halfLength, halfThick};
    out_.push_back(s);
}

void ShapeBuilder2D::AddPolygon(const std::vector<Vector2>& outline, Vector2 offset) {
    std::vector<Vector2> ring;
    ring.reserve(outline.size());
    for (const Vector2& p : outline) {
        const Vector2 q = map_.Apply(p + offset);
        if (!Finite(q)) {
            ++skipped_;
            return;
        }
        if (!ring.empty() && glm::distance(ring.back(), q) < b2_linearSlop) continue;
        ring.push_back(q);
    }
    while (ring.size() > 1 && glm::distance(ring.front(), ring.back()) < b2_linearSlop) ring.pop_back();
    if (ring.size() < 3 ||
        std::abs(SignedArea(ring.data(), static_cast<int>(ring.size()))) < b2_linearSlop * b2_linearSlop) {
        ++skipped_;
        return;
    }
    if (SignedArea(ring.data(), static_cast<int>(ring.size())) < 0) std::reverse(ring.begin(), ring.end());
    // Straight-through corners would never be cut as ears.
    for (size_t i = 0; ring.size() > 3 && i < ring.size();) {
        const size_t n = ring.size();
        const Vector2 a = ring[(i + n - 1) % n], b = ring[i], c = ring[(i + 1) % n];
        if (std::abs(Cross(b - a, c - b)) <= 1e-6f * glm::length(b - a) * glm::length(c - b)) {
            ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
    if (ring.size() <= static_cast<size_t>(b2_maxPolygonVertices) && IsConvex(ring)) {
        if (!AddConvex(ring.data(), static_cast<int>(ring.size()), b2_polygonRadius)) ++skipped_;
        return;
    }
    std::vector<std::array<Vector2, 3>> triangles;
    if (!Triangulate(ring, triangles)) {
        ++skipped_;
        return;
    }
    for (const auto& t : triangles)
        if (!AddConvex(t.data(), 3, b2_polygonRadius)) ++skipped_;
}

bool ShapeBuilder2D::AddConvex(const Vector2* p, int count, float radius) {
    if (count < 3 || count > b2_maxPolygonVertices) return false;
    for (int i = 0; i < count; ++i) {
        if (!Finite(p[i])) return false;
        if (glm::distance(p[i], p[(i + 1) % count]) < b2_linearSlop) return false;
    }
    // Box2D rebuilds the hull and refuses slivers; keep only shapes with area.
    const float area = std::abs(SignedArea(p, count));
    if (area < 4 * b2_linearSlop * b2_linearSlop) return false;
    float reach = 0, longest = 0;
    for (int i = 0; i < count; ++i) {
        reach = std::max(reach, Reach({p[i]}));
        longest = std::max(longest, glm::distance(p[i], p[(i + 1) % count]));
    }
    // Twice the area over the longest side: the piece's thickness across it;
    // no shape of that area turns more easily than a disc (k2 = area / 2 pi).
    if (!Resolvable(reach, 2 * area / longest) || !KeepsInertia(reach, area / (2 * 3.14159265f))) return false;
    ShapeDesc2D d;
    d.kind = ShapeDesc2D::Kind::Polygon;
    d.count = count;
    d.radius = radius;
    std::copy(p, p + count, d.v.begin());
    out_.push_back(d);
    return true;
}

}  // namespace engine
