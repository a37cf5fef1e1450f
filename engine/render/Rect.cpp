/*
 * Registers the rectangle's position and size as four named record fields.
 */
#include "engine/render/Rect.h"

#include "engine/core/TypeBuilder.h"

namespace engine {

LD_RECORD(Rect) {
    r.Field("x", &Rect::x);
    r.Field("y", &Rect::y);
    r.Field("width", &Rect::width);
    r.Field("height", &Rect::height);
}

}  // namespace engine
