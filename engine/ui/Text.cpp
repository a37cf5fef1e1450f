/*
 * Draws a label by reducing its rectangle to a box in target pixels and its font size to whole
 * pixels, then leaves wrapping and placement to DrawTextInBox. Empty text, corners that cannot be
 * had or a colour without alpha end the draw early.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/RenderDevice.h"
#include "engine/ui/TextDrawing.h"

namespace engine {

LD_ENUM(TextAnchor, {{"UpperLeft", TextAnchor::UpperLeft},
                     {"UpperCenter", TextAnchor::UpperCenter},
                     {"UpperRight", TextAnchor::UpperRight},
                     {"MiddleLeft", TextAnchor::MiddleLeft},
                     {"MiddleCenter", TextAnchor::MiddleCenter},
                     {"MiddleRight", TextAnchor::MiddleRight},
                     {"LowerLeft", TextAnchor::LowerLeft},
                     {"LowerCenter", TextAnchor::LowerCenter},
                     {"LowerRight", TextAnchor::LowerRight}});
LD_ENUM(HorizontalWrapMode, {{"Wrap", HorizontalWrapMode::Wrap}, {"Overflow", HorizontalWrapMode::Overflow}});

LD_COMPONENT(Text) {
    t.Base<Graphic>();
    t.Field("text", &Text::text);
    t.Field("fontSize", &Text::fontSize);
    t.Field("alignment", &Text::alignment);
    t.Field("horizontalOverflow", &Text::horizontalOverflow);
    t.Field("lineSpacing", &Text::lineSpacing);
    t.Method("SetText", &Text::SetText);
}

void Text::Draw(RenderDevice& device, int targetHeight) const {
    float xy[4][2];
    if (text.empty() || !DeviceCorners(targetHeight, xy)) return;
    const Color c = drawColor();
    if (c.a <= 0) return;
    // The box is the upright bounds of the four corners, so a rotated rectangle can give a larger
    // box while the text itself stays level.
    float x0 = xy[0][0], x1 = xy[0][0], y0 = xy[0][1], y1 = xy[0][1];
    for (auto& p : xy) {
        x0 = std::min(x0, p[0]);
        x1 = std::max(x1, p[0]);
        y0 = std::min(y0, p[1]);
        y1 = std::max(y1, p[1]);
    }
    // Only the vertical scale sizes the font, and fabs keeps the size from turning negative on a
    // mirrored label. Font size 14 at scale 1.5 gives 21 pixels.
    const float scale = std::fabs(transform().lossyScale().y);
    const int px = static_cast<int>(std::lround(static_cast<float>(fontSize) * scale));
    DrawTextInBox(device, text, px, c, alignment, horizontalOverflow == HorizontalWrapMode::Wrap, x0, y0, x1, y1);
}

}  // namespace engine
