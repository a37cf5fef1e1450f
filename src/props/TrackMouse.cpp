/*
 * Each frame hides the cursor, moves the object to the pointer's world point and, on "Fire1",
 * calls Shoot. Shoot tests the object's own position against hitLayeMask, so Update has to move it
 * before firing. Start fills the mask.
 */
#include "src/props/TrackMouse.h"

#include "engine/core/Instantiate.h"
#include "engine/core/TypeBuilder.h"
#include "engine/input/Cursor.h"
#include "engine/input/Input.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "src/game/SceneRefs.h"

LD_COMPONENT(TrackMouse) {
    t.Field("bulletHole", &TrackMouse::bulletHole);
    t.Field("hitLayeMask", &TrackMouse::hitLayeMask);
}

void TrackMouse::Start() {
    engine::Cursor::SetVisible(false);
    hitLayeMask = engine::LayerMask::GetMask({"Target", "Decoy", "Background"});
}

void TrackMouse::Update() {
    engine::Cursor::SetVisible(false);
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    engine::Vector3 pointer = engine::Input::mousePosition();
    pointer.z = 1.0f;  // just in front of the camera
    transform().SetPosition(camera->ScreenToWorldPoint(pointer));
    if (engine::Input::GetButtonDown("Fire1")) Shoot();
}

void TrackMouse::Shoot() {
    const engine::Vector3 at = transform().position();
    engine::Collider2D* hit = engine::Physics2D::OverlapPoint(engine::Vector2(at.x, at.y), hitLayeMask);
    // A miss returns before bulletHole is looked at, so an unset prefab is reported only on a hit.
    if (!hit) return;
    const engine::GameObject* hole = Required(LD_FIELD(*this, bulletHole));
    if (!hole) return;
    engine::GameObject& target = hit->gameObject();
    engine::GameObject* copy = engine::Instantiate(*hole, at, transform().rotation());
    copy->transform().SetParent(&target.transform(), true);
    auto* mark = copy->GetComponent<engine::SpriteRenderer>();
    const auto* under = target.GetComponent<engine::SpriteRenderer>();
    // Over a sprite with sorting order 4 the mark gets 5. If either side lacks a SpriteRenderer,
    // the mark keeps the order it was copied with.
    if (mark && under) mark->sortingOrder = under->sortingOrder + 1;
    engine::Destroy(copy, kHoleLifetime);
}
