#pragma once
// How a drawn result gets physics: none, one mesh collider shaped by the
// generated mesh (static use), or box colliders over the painted runs (for
// a moving body).

namespace Voxquill {

enum class ColliderType : int { None = 0, StaticCollider = 1, DynamicCollider = 2 };

}  // namespace Voxquill
