/*
 * Turns a list of points into a flat coloured strip of triangles in view space. Render takes the
 * points to world space, applies the material's wind, closes the loop, moves them to view space
 * and drops repeats. It then measures the length so far at each vertex, and SplitAtGradientKeys
 * inserts vertices while keeping both arrays in step. Width and colour come from that length as a
 * fraction of the total. The triangles gather in one ViewTriangles and are drawn together at the
 * end.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/ViewTriangles.h"

namespace engine {

LD_ENUM(LineTextureMode, {{"Stretch", LineTextureMode::Stretch},
                          {"Tile", LineTextureMode::Tile},
                          {"DistributePerSegment", LineTextureMode::DistributePerSegment},
                          {"RepeatPerSegment", LineTextureMode::RepeatPerSegment}});
LD_ENUM(LineAlignment, {{"View", LineAlignment::View}, {"TransformZ", LineAlignment::TransformZ}});

LD_COMPONENT(LineRenderer) {
    t.Base<Renderer>();
    t.Field("positions", &LineRenderer::positions);
    t.Field("useWorldSpace", &LineRenderer::useWorldSpace);
    t.Field("loop", &LineRenderer::loop);
    t.Field("startWidth", &LineRenderer::startWidth);
    t.Field("endWidth", &LineRenderer::endWidth);
    t.Field("widthMultiplier", &LineRenderer::widthMultiplier);
    t.Field("colorGradient", &LineRenderer::colorGradient);
    t.Field("numCapVertices", &LineRenderer::numCapVertices);
    t.Field("numCornerVertices", &LineRenderer::numCornerVertices);
    t.Field("textureMode", &LineRenderer::textureMode);
    t.Field("alignment", &LineRenderer::alignment);
    t.Field("generateLightingData", &LineRenderer::generateLightingData);
    // Both names below fill the same member, so data may use either.
    t.Field("sharedMaterial", &LineRenderer::sharedMaterial);
    t.Field("material", &LineRenderer::sharedMaterial);
}

void LineRenderer::SetPositionCount(int count) {
    count = std::max(0, count);
    const Vector3 fill = positions.empty() ? Vector3(0) : positions.back();
    positions.resize(static_cast<size_t>(count), fill);
}

void LineRenderer::SetPosition(int index, const Vector3& position) {
    if (index < 0 || index >= positionCount()) {
        Debug::LogError("LineRenderer.SetPosition: index " + std::to_string(index) + " is out of bounds (" +
                        std::to_string(positionCount()) + " positions)");
        return;
    }
    positions[static_cast<size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) {
        Debug::LogError("LineRenderer.GetPosition: index " + std::to_string(index) + " is out of bounds (" +
                        std::to_string(positionCount()) + " positions)");
        return Vector3(0);
    }
    return positions[static_cast<size_t>(index)];
}

void LineRenderer::SetPositions(std::vector<Vector3> points) { positions = std::move(points); }

void LineRenderer::SetColors(const Color& start, const Color& end) {
    colorGradient.SetKeys({{start, 0.0f}, {end, 1.0f}}, {{start.a, 0.0f}, {end.a, 1.0f}});
}

std::vector<Vector3> LineRenderer::WorldPositions() const {
    if (useWorldSpace) return positions;
    std::vector<Vector3> out;
    out.reserve(positions.size());
    const Matrix4x4 m = transform().localToWorldMatrix();
    for (const auto& p : positions) out.emplace_back(m * Vector4(p, 1.0f));
    return out;
}

Color LineRenderer::ColorAtFraction(float fraction) const {
    Color c = colorGradient.Evaluate(fraction);
    if (const Material* mat = sharedMaterial.get()) {
        const Color& m = mat->color;
        // With vertex colours off the whole gradient is dropped, its alpha included, and the
        // material's colour stands alone.
        if (!mat->vertexColors) c = Color::White();
        c = {c.r * m.r, c.g * m.g, c.b * m.b, c.a * m.a};
    }
    return c;
}

Bounds LineRenderer::bounds() const {
    const auto pts = WorldPositions();
    if (pts.empty()) return Renderer::bounds();
    Bounds b;
    b.SetMinMax(pts.front(), pts.front());
    for (const auto& p : pts) b.Encapsulate(p);
    // Width runs linearly between the two ends, so the wider end bounds it: widths 1 and 3 with a
    // multiplier of 1 add 1.5 to the x and y extents.
    const float half = std::max(startWidth, endWidth) * widthMultiplier * 0.5f;
    b.extents += Vector3(half, half, 0);
    return b;
}

namespace {

Vector2 Perp(const Vector2& d) { return {-d.y, d.x}; }

// Triangles fanning from `center` over the arc from angle a0 to a1.
void Fan(ViewTriangles& tris, const Vector3& center, float radius, float a0, float a1, int steps, SDL_Color c) {
    if (steps <= 0 || radius <= 0) return;
    // The centre comes first and the steps + 1 rim points follow it, which the index arithmetic
    // below relies on: two steps give triangles (0, 1, 2) and (0, 2, 3) counted from base.
    const int base = tris.Add(center, c);
    for (int i = 0; i <= steps; ++i) {
        const float a = a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(steps);
        tris.Add(center + Vector3(std::cos(a) * radius, std::sin(a) * radius, 0), c);
    }
    for (int i = 0; i < steps; ++i) tris.Triangle(base, base + 1 + i, base + 2 + i);
}

}  // namespace

// Colours blend linearly between vertices; a vertex at every key of the
// gradient makes the drawn colours follow the gradient exactly.
void LineRenderer::SplitAtGradientKeys(std::vector<Vector3>& v, std::vector<float>& along, float total) const {
    // Keys at the ends already have their vertices.
    std::vector<float> keys;
    for (const auto& k : colorGradient.colorKeys)
        if (k.time > 1e-5f && k.time < 1 - 1e-5f) keys.push_back(k.time);
    for (const auto& k : colorGradient.alphaKeys)
        if (k.time > 1e-5f && k.time < 1 - 1e-5f) keys.push_back(k.time);
    if (keys.empty()) return;
    // Colour and alpha keys were gathered one list after the other; the inner loop below needs
    // them ascending so that the lengths in outA never run backwards.
    std::sort(keys.begin(), keys.end());
    std::vector<Vector3> outV{v.front()};
    std::vector<float> outA{along.front()};
    for (size_t i = 1; i < v.size(); ++i) {
        const float t0 = along[i - 1] / total, t1 = along[i] / total;
        for (float k : keys) {
            if (k <= t0 + 1e-5f || k >= t1 - 1e-5f) continue;
            // Where the key falls within this segment. With lengths 0, 2, 10 and a key at 0.5, the
            // second segment spans 0.2 to 1, so u is 0.375 and the new vertex sits at length 5.
            const float u = (k - t0) / (t1 - t0);
            outV.push_back(v[i - 1] + (v[i] - v[i - 1]) * u);
            outA.push_back(k * total);
        }
        outV.push_back(v[i]);
        outA.push_back(along[i]);
    }
    v = std::move(outV);
    along = std::move(outA);
}

void LineRenderer::Render(const RenderContext& ctx) const {
    std::vector<Vector3> pts = WorldPositions();
    if (pts.size() < 2) return;
    // Wind moves the points before the loop repeats the first one, so the closing point is an
    // exact copy of the moved start and the ends meet.
    if (const Material* mat = sharedMaterial.get()) mat->wind.ApplyAlong(pts, colorGradient, Time::time());
    if (loop) pts.push_back(pts.front());
    for (auto& p : pts) p = ctx.view.WorldToView(p);

    // Consecutive duplicates have no direction; drop them (keep the count of
    // lengths for the gradient unchanged by measuring after).
    std::vector<Vector3> v;
    v.reserve(pts.size());
    // The distance is taken in view x and y from the last point kept, so points that differ only
    // in depth collapse into one as well.
    for (const auto& p : pts)
        if (v.empty() || glm::length(Vector2(p) - Vector2(v.back())) > 1e-6f) v.push_back(p);
    if (v.size() < 2) return;

    std::vector<float> along(v.size(), 0.0f);
    for (size_t i = 1; i < v.size(); ++i) along[i] = along[i - 1] + glm::length(Vector2(v[i]) - Vector2(v[i - 1]));
    const float total = along.back() > 0 ? along.back() : 1.0f;
    SplitAtGradientKeys(v, along, total);
    const size_t n = v.size();

    // The depth of the middle vertex decides for the whole line; it is either drawn entirely or
    // skipped here.
    const float z = v[n / 2].z;
    if (!ctx.view.InClipRange(z)) return;

    std::vector<float> halfW(n);
    std::vector<SDL_Color> col(n);
    for (size_t i = 0; i < n; ++i) {
        const float t = along[i] / total;
        halfW[i] = std::max(0.0f, Mathf::LerpUnclamped(startWidth, endWidth, t) * widthMultiplier * 0.5f);
        col[i] = RenderDevice::ToSdl(ColorAtFraction(t));
    }

    // Depth-tested like meshes where the camera draws any (a border around
    // a voxel object hides behind it); in order, like sprites, elsewhere.
    ViewTriangles tris(ctx.view);
    tris.Reserve(n * 4, n * 2);

    std::vector<Vector2> dir(n - 1);
    for (size_t i = 0; i + 1 < n; ++i) dir[i] = glm::normalize(Vector2(v[i + 1]) - Vector2(v[i]));

    // One strip with mitred joins; a turn sharper than about 20 degrees ends
    // the strip and, with corner vertices, gets a round fan on its outer
    // side. Gentle turns look the same mitred and cost half the triangles.
    const float sharpTurn = numCornerVertices > 0 ? 0.35f : 10.0f;
    int prevPair = -1;
    // Adds the two edge vertices at p, the +offset side first. The quad to the previous pair
    // depends on that order, as swapped sides would twist the strip. With connect false the pair
    // starts a new strip.
    auto pair = [&](const Vector3& p, const Vector2& offset, SDL_Color c, bool connect) {
        const int base = tris.Add(p + Vector3(offset, 0), c);
        tris.Add(p - Vector3(offset, 0), c);
        if (connect && prevPair >= 0) {
            tris.Triangle(prevPair, prevPair + 1, base + 1);
            tris.Triangle(prevPair, base + 1, base);
        }
        prevPair = base;
    };
    pair(v[0], Perp(dir[0]) * halfW[0], col[0], false);
    for (size_t i = 1; i + 1 < n; ++i) {
        const Vector2 a = Perp(dir[i - 1]), b = Perp(dir[i]);
        const float cross = dir[i - 1].x * dir[i].y - dir[i - 1].y * dir[i].x;
        const float turn = std::atan2(cross, glm::dot(dir[i - 1], dir[i]));
        if (std::fabs(turn) > sharpTurn) {
            // A sharp turn puts two pairs at the same point: this one ends the strip square to the
            // incoming segment, and the unconnected one after the fan starts the next strip square
            // to the outgoing segment.
            pair(v[i], a * halfW[i], col[i], true);
            if (numCornerVertices > 0) {
                // The outer side is opposite the turn.
                const Vector2 from = cross > 0 ? -a : a;
                // The arc starts at the incoming segment's outer edge and sweeps by the turn to
                // the outgoing one's. Going right and then up, it runs from -90 to 0 degrees,
                // filling the lower right gap.
                const float a0 = std::atan2(from.y, from.x);
                Fan(tris, v[i], halfW[i], a0, a0 + turn, numCornerVertices, col[i]);
            }
            pair(v[i], b * halfW[i], col[i], false);
            continue;
        }
        Vector2 nrm = a + b;
        const float len = glm::length(nrm);
        // When the line doubles back on itself the two perpendiculars cancel and leave no
        // direction to normalise, so the incoming one is used.
        nrm = len > 1e-4f ? nrm / len : a;
        const float d = glm::dot(nrm, b);
        // Lengthening the offset by 1 / d keeps both segments at full width through the join: a 90
        // degree turn has d = 0.707 and scale 1.414. The cap stops near reversals from shooting
        // out long spikes.
        const float scale = d > 0.25f ? 1.0f / d : 4.0f;  // mitre limit
        pair(v[i], nrm * halfW[i] * scale, col[i], true);
    }
    pair(v[n - 1], Perp(dir[n - 2]) * halfW[n - 1], col[n - 1], true);
    if (numCapVertices > 0) {
        // Each cap is a half circle swept counter-clockwise through the outward side. For a line
        // going right, the start runs from 90 to 270 degrees and the end from -90 to 90.
        const Vector2 s = Perp(dir[0]);
        const float as = std::atan2(s.y, s.x);
        Fan(tris, v[0], halfW[0], as, as + Mathf::PI, numCapVertices, col[0]);
        const Vector2 e = -Perp(dir[n - 2]);
        const float ae = std::atan2(e.y, e.x);
        Fan(tris, v[n - 1], halfW[n - 1], ae, ae + Mathf::PI, numCapVertices, col[n - 1]);
    }
    tris.Draw(ctx.device, SDL_BLENDMODE_BLEND, ctx.depth);
}

}  // namespace engine
