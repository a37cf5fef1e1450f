/*
 * Keeps no state of its own: the flag lives in the current runtime's InputSystem, so another
 * runtime has its own.
 */
#include "engine/input/Cursor.h"

#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"

namespace engine {

bool Cursor::visible() {
    return !Runtime::HasCurrent() || Runtime::Current().GetSubsystem<InputSystem>().cursorVisible();
}

void Cursor::SetVisible(bool visible) {
    if (Runtime::HasCurrent()) Runtime::Current().GetSubsystem<InputSystem>().SetCursorVisible(visible);
}

}  // namespace engine
