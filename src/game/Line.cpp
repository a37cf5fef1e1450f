/*
 * Grows one drawn line point by point and gives it a body. Each accepted point goes into the list,
 * gets its own circle collider, extends the renderer and, from the second point on, reshapes the
 * edge collider. pointsCount is the index base for the renderer, so it has to advance together
 * with the list. Width and minimum distance should be set before the first point, because AddPoint
 * reads both.
 */
#include "src/game/Line.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/EdgeCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "src/feedback/AudioManager.h"
#include "src/feedback/Vibration.h"

LD_COMPONENT(Line) {
    t.Field("lineRenderer", &Line::lineRenderer);
    t.Field("edgeCollider", &Line::edgeCollider);
    t.Field("rigidBody", &Line::rigidBody);
    t.Field("points", &Line::points);
    t.Field("pointsCount", &Line::pointsCount);
    t.Field("pointsMinDistance", &Line::pointsMinDistance);
    t.Field("circleColliderRadius", &Line::circleColliderRadius);
    t.Method("UsePhysics", &Line::UsePhysics);
    t.Method("SetPointsMinDistance", &Line::SetPointsMinDistance);
    t.Method("SetLineWidth", &Line::SetLineWidth);
}

void Line::AddPoint(engine::Vector2 newPoint) {
    AudioManager* audio = AudioManager::instance.get();
    // The first point has nothing to be measured against and is accepted. With a minimum of 0.5, a
    // point 0.25 away is refused and one exactly 0.5 away is kept.
    if (pointsCount >= 1 && glm::distance(newPoint, GetLastPoint()) < pointsMinDistance) {
        if (audio) audio->Stop("Draw");
        return;
    }
    points.push_back(newPoint);
    ++pointsCount;

    auto* circle = gameObject().AddComponent<engine::CircleCollider2D>();
    circle->SetOffset(newPoint);
    circle->SetRadius(circleColliderRadius);

    if (audio && !audio->IsPlaying("Draw")) {
        audio->Play("Draw");
        Vibration::CreateOneShot(kDrawVibrationMs);
    }

    if (engine::LineRenderer* renderer = lineRenderer.get()) {
        // The count has to grow first so that the new last index exists: the third point sets the
        // count to 3 and then writes index 2.
        renderer->SetPositionCount(pointsCount);
        renderer->SetPosition(pointsCount - 1, engine::Vector3(newPoint.x, newPoint.y, 0.0f));
    }
    // A single point makes no segment, so the edge collider waits for the second one.
    if (pointsCount >= 2)
        if (engine::EdgeCollider2D* edge = edgeCollider.get()) edge->SetPoints(points);
}

engine::Vector2 Line::GetLastPoint() const {
    const engine::LineRenderer* renderer = lineRenderer.get();
    if (!renderer || pointsCount < 1) return points.empty() ? engine::Vector2(0.0f) : points.back();
    const engine::Vector3 last = renderer->GetPosition(pointsCount - 1);
    return {last.x, last.y};
}

void Line::UsePhysics(bool usePhysics) {
    if (engine::Rigidbody2D* body = rigidBody.get())
        body->SetBodyType(usePhysics ? engine::RigidbodyType2D::Dynamic : engine::RigidbodyType2D::Kinematic);
}

void Line::SetLineColor(const engine::Gradient& colorGradient) {
    if (engine::LineRenderer* renderer = lineRenderer.get()) renderer->colorGradient = colorGradient;
}

void Line::SetPointsMinDistance(float distance) { pointsMinDistance = distance; }

void Line::SetLineWidth(float width) {
    if (engine::LineRenderer* renderer = lineRenderer.get()) {
        renderer->startWidth = width;
        renderer->endWidth = width;
    }
    // Only circles added later use this radius; those already on the object keep theirs.
    circleColliderRadius = width * 0.5f;
    if (engine::EdgeCollider2D* edge = edgeCollider.get()) edge->SetEdgeRadius(width * 0.5f);
}
