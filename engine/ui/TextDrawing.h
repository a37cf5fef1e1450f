#pragma once
// Places a text image inside a box of target pixels (y down) by anchor;
// shared by Text and the immediate-mode GUI labels.

#include <string>

#include "engine/core/Color.h"
#include "engine/ui/Text.h"

namespace engine {

class RenderDevice;

void DrawTextInBox(RenderDevice& device, const std::string& text, int pixelSize, const Color& color, TextAnchor anchor,
                   bool wrap, float x0, float y0, float x1, float y1);

}  // namespace engine
