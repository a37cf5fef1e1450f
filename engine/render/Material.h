#pragma once
// How a mesh or a line is coloured: a flat colour, multiplied by the
// geometry's own colours (vertex colours, a line's gradient) unless
// vertexColors is off. Materials are data assets ({"type": "Material",
// "fields": {"color": "#FF8800"}}) or made at run time.

#include "engine/core/Asset.h"
#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/render/WindSway.h"

namespace engine {

class Material final : public Asset {
public:
    Color color = Color::White();
    // Multiply by the geometry's colours. Off for meshes whose colours carry
    // other data (a wire's wind values).
    bool vertexColors = true;
    // Lambert shading of meshes by a fixed light; off draws flat colour.
    bool lit = true;
    Ref<Sprite> mainTexture;  // stored; lines and meshes draw untextured
    // Moves vertices by the wind their colours carry (off by default).
    WindSway wind;

    // A run-time copy owned by the running runtime's asset cache.
    Material* Clone() const;
};

}  // namespace engine
