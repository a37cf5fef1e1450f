/*
 * Forwards immediate-mode labels, with the calling thread's current colour, to the current
 * runtime's UISystem.
 */
#include "engine/ui/GUI.h"

#include "engine/core/Runtime.h"
#include "engine/ui/UISystem.h"

namespace engine {

thread_local Color GUI::color = Color::White();

void GUI::Label(const Rect& rect, const std::string& text) { Label(rect, text, 14); }

void GUI::Label(const Rect& rect, const std::string& text, int fontSize) {
    // With no current runtime the label is dropped.
    if (!Runtime::HasCurrent()) return;
    Runtime::Current().GetSubsystem<UISystem>().AddGuiLabel({rect, text, fontSize, color});
}

}  // namespace engine
