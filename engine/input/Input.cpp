/*
 * Forwards static input queries to the current runtime's InputSystem and supplies neutral results
 * when there is no runtime. Mouse queries are turned into key queries, and touches are derived
 * from the Mouse0 key and the pointer, so mouse, keys and touch read the same per-frame state.
 */
#include "engine/input/Input.h"

#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"

namespace engine {
namespace {

// Looked up on each call rather than cached, so a query follows whichever runtime is current;
// callers must handle null.
InputSystem* System() { return Runtime::HasCurrent() ? &Runtime::Current().GetSubsystem<InputSystem>() : nullptr; }

// A button without a key code becomes None, which is never pressed, so its queries read false.
KeyCode MouseKey(int button) { return MouseButtonKey(button).value_or(KeyCode::None); }

}  // namespace

bool Input::GetMouseButtonDown(int button) { return GetKeyDown(MouseKey(button)); }
bool Input::GetMouseButton(int button) { return GetKey(MouseKey(button)); }
bool Input::GetMouseButtonUp(int button) { return GetKeyUp(MouseKey(button)); }

Vector3 Input::mousePosition() {
    InputSystem* s = System();
    return s ? ToVector3(s->pointerPosition()) : Vector3(0.0f);
}

bool Input::GetKey(KeyCode key) {
    InputSystem* s = System();
    return s && s->GetKey(key);
}

bool Input::GetKeyDown(KeyCode key) {
    InputSystem* s = System();
    return s && s->GetKeyDown(key);
}

bool Input::GetKeyUp(KeyCode key) {
    InputSystem* s = System();
    return s && s->GetKeyUp(key);
}

bool Input::anyKey() {
    InputSystem* s = System();
    return s && s->anyKey();
}

bool Input::anyKeyDown() {
    InputSystem* s = System();
    return s && s->anyKeyDown();
}

float Input::GetAxis(std::string_view name) {
    InputSystem* s = System();
    return s ? s->GetAxis(name) : 0.0f;
}

bool Input::GetButton(std::string_view name) {
    InputSystem* s = System();
    return s && s->GetButton(name);
}

bool Input::GetButtonDown(std::string_view name) {
    InputSystem* s = System();
    return s && s->GetButtonDown(name);
}

bool Input::GetButtonUp(std::string_view name) {
    InputSystem* s = System();
    return s && s->GetButtonUp(name);
}

std::string Input::inputString() {
    InputSystem* s = System();
    return s ? s->text() : std::string();
}

int Input::touchCount() {
    InputSystem* s = System();
    // The release frame still counts as one touch, otherwise GetTouch could not deliver the Ended
    // phase.
    return s && (s->GetKey(KeyCode::Mouse0) || s->GetKeyUp(KeyCode::Mouse0)) ? 1 : 0;
}

Touch Input::GetTouch(int index) {
    Touch t;
    InputSystem* s = System();
    if (index != 0 || !s || touchCount() == 0) {
        Debug::LogError("Input.GetTouch(" + std::to_string(index) + "): index out of range (touchCount is " +
                        std::to_string(touchCount()) + ")");
        return t;
    }
    t.position = s->pointerPosition();
    t.deltaPosition = s->pointerDelta();
    const bool held = s->GetKey(KeyCode::Mouse0);
    // Held is tested along with the down edge: a tap inside one frame has down set but held false,
    // so it reports Ended. Movement is looked at last, so a press that also moved the pointer is
    // Began.
    if (s->GetKeyDown(KeyCode::Mouse0) && held) t.phase = TouchPhase::Began;
    else if (!held) t.phase = TouchPhase::Ended;
    else t.phase = t.deltaPosition != Vector2(0.0f) ? TouchPhase::Moved : TouchPhase::Stationary;
    return t;
}

}  // namespace engine
