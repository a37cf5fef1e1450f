/*
 * Gathers view-space corners and index triples, clips them at the near plane and hands them to the
 * device as one batch. Add appends a corner and returns its index, Triangle turns three such
 * indices into zero, one or two triangles, and Draw projects the corners, submits them and empties
 * both lists. An index is therefore valid only until the next Draw, and a corner must be added
 * before a triangle names it.
 */
#include "engine/render/ViewTriangles.h"

#include <algorithm>

#include "engine/render/CameraView.h"
#include "engine/render/RenderDevice.h"

namespace engine {

// The view is held by reference and must outlive this object; near_ is computed once here and does
// not follow a later change to nearClip.
ViewTriangles::ViewTriangles(const CameraView& view)
    : view_(view), near_(view.orthographic ? view.nearClip : std::max(view.nearClip, 1e-4f)) {}

void ViewTriangles::Reserve(size_t corners, size_t triangles) {
    corners_.reserve(corners);
    indices_.reserve(triangles * 3);
}

int ViewTriangles::Add(const Vector3& viewPoint, SDL_Color color) {
    corners_.push_back({viewPoint, color});
    return static_cast<int>(corners_.size()) - 1;
}

int ViewTriangles::Cut(int a, int b) {
    const Corner ca = corners_[static_cast<size_t>(a)], cb = corners_[static_cast<size_t>(b)];
    // Fraction of the way from a to b: with near_ at 1, a at z 0 and b at z 4, t is 0.25. Triangle
    // asks for a cut only when one end is in front and the other is not, so the depths differ and
    // the divisor is not zero.
    const float t = (near_ - ca.view.z) / (cb.view.z - ca.view.z);
    auto mix = [t](Uint8 x, Uint8 y) {
        return static_cast<Uint8>(static_cast<float>(x) + (static_cast<float>(y) - static_cast<float>(x)) * t + 0.5f);
    };
    Vector3 p = ca.view + (cb.view - ca.view) * t;
    p.z = near_;  // exactly on the plane, whatever the rounding
    return Add(p, {mix(ca.color.r, cb.color.r), mix(ca.color.g, cb.color.g), mix(ca.color.b, cb.color.b),
                   mix(ca.color.a, cb.color.a)});
}

void ViewTriangles::Triangle(int a, int b, int c) {
    const int in[3] = {a, b, c};
    bool front[3];
    int inFront = 0, beyond = 0;
    for (int i = 0; i < 3; ++i) {
        const float z = corners_[static_cast<size_t>(in[i])].view.z;
        front[i] = z >= near_;
        inFront += front[i];
        beyond += z > view_.farClip;
    }
    // A triangle that merely straddles the far plane is kept whole; there is no cut on that side.
    if (inFront == 0 || beyond == 3) return;
    if (inFront == 3) {
        indices_.insert(indices_.end(), {a, b, c});
        return;
    }
    // Walk the corners in order, keeping those in front and adding a corner
    // where an edge crosses the plane: a triangle or a quad, same winding.
    int kept[4], n = 0;
    // With only a in front this yields a, the cut on ab and the cut on ca; with a and b in front
    // it yields a, b, the cut on bc and the cut on ca. Four is the most there can be, which is the
    // size of kept.
    for (int i = 0; i < 3; ++i) {
        const int j = (i + 1) % 3;
        if (front[i]) kept[n++] = in[i];
        if (front[i] != front[j]) kept[n++] = Cut(in[i], in[j]);
    }
    indices_.insert(indices_.end(), {kept[0], kept[1], kept[2]});
    if (n == 4) indices_.insert(indices_.end(), {kept[0], kept[2], kept[3]});
}

void ViewTriangles::Draw(RenderDevice& device, SDL_BlendMode blend, bool depth) {
    if (!indices_.empty()) {
        // Corners that no triangle uses are projected too, so the positions in projected_ match
        // the indices handed out by Add.
        projected_.resize(corners_.size());
        for (size_t i = 0; i < corners_.size(); ++i) {
            const Corner& c = corners_[i];
            // Corners behind the near plane are never indexed.
            const float z = c.view.z >= near_ ? c.view.z : near_;
            const Vector2 p = view_.ViewToDevice({c.view.x, c.view.y, z});
            projected_[i] = {{p.x, p.y}, view_.DepthKey(z), c.color};
        }
        if (depth) {
            device.AddDepthTriangles(projected_.data(), static_cast<int>(projected_.size()), indices_.data(),
                                     static_cast<int>(indices_.size()), blend);
        } else {
            flat_.resize(projected_.size());
            for (size_t i = 0; i < projected_.size(); ++i)
                flat_[i] = SDL_Vertex{projected_[i].position, projected_[i].color, {0, 0}};
            device.AddTriangles(nullptr, blend, flat_.data(), static_cast<int>(flat_.size()), indices_.data(),
                                static_cast<int>(indices_.size()));
        }
    }
    // Runs even when nothing was drawn, so corners left by rejected triangles do not shift the
    // indices of the next batch.
    corners_.clear();
    indices_.clear();
}

}  // namespace engine
