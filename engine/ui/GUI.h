#pragma once
// The immediate-mode interface of OnGUI: a label drawn on the frame it is
// called for. Rectangles are screen pixels from the top-left corner, y down
// (as immediate-mode GUIs measure them).

#include <string>

#include "engine/core/Color.h"
#include "engine/render/Rect.h"

namespace engine {

class GUI {
public:
    static void Label(const Rect& rect, const std::string& text);
    static void Label(const Rect& rect, const std::string& text, int fontSize);
    // Colour of the labels that follow (white by default, per runtime frame).
    static thread_local Color color;
};

}  // namespace engine
