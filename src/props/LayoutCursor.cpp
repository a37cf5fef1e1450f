/*
 * Lays the listed sprites out as a grid of new objects around the origin, filling one column
 * before starting the next.
 */
#include "src/props/LayoutCursor.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/SpriteRenderer.h"

LD_COMPONENT(LayoutCursor) { t.Field("sprites", &LayoutCursor::sprites); }

void LayoutCursor::Start() {
    size_t i = 0;
    for (int j = -kColumns / 2; j < kColumns / 2; ++j) {
        for (int k = -kRows / 2; k < kRows / 2; ++k) {
            engine::Debug::Log(std::to_string(i), this);
            // Once the sprites run out, i stays put and the remaining cells get no object.
            if (i >= sprites.size()) continue;
            const engine::Ref<engine::Sprite>& sprite = sprites[i];
            // An empty entry still takes its cell, so later sprites keep their places.
            engine::GameObject* cell = engine::GameObject::Create(sprite ? sprite->name : "missing sprite");
            cell->AddComponent<engine::SpriteRenderer>()->sprite = sprite;
            cell->transform().SetPosition(engine::Vector3(j * kColumnStep, k * kRowStep, 0.0f));
            ++i;
        }
    }
}
