/*
 * Turns input events into per-frame state. PreFrame snapshots the held flags and pointer, clears
 * edges, wheel and text, then passes injected events and the source's events through Apply, which
 * changes keys by way of Press and Release. Mouse buttons are stored as key codes in the same
 * table, so key, any-key and named-button queries share it.
 */
#include "engine/input/InputSystem.h"

#include <algorithm>
#include <iterator>

#include "engine/core/Debug.h"

namespace engine {

struct InputSystem::NamedButton {
    std::string_view name;
    KeyCode keys[2];  // unused places hold None, which is never pressed
};

namespace {

constexpr std::string_view kScrollWheelAxis = "Mouse ScrollWheel";

}  // namespace

InputSystem::InputSystem(Runtime& /*runtime*/) {}

InputSystem::~InputSystem() = default;

void InputSystem::SetSource(std::unique_ptr<InputSource> source) {
    source_ = std::move(source);
    // Source frames are counted from here: installed when frame_ is 10, the source is polled with
    // 10 - 10 = 0, then 11 - 10 = 1.
    sourceStart_ = frame_;
    sourcePolled_ = false;
}

bool InputSystem::SourceFinished() const {
    // PreFrame has already advanced frame_, so the last polled frame is one back: 11 - 1 - 10 = 0
    // after the first poll. Before that poll the unsigned subtraction would wrap below zero, which
    // the sourcePolled_ test prevents.
    return source_ && sourcePolled_ && source_->Finished(frame_ - 1 - sourceStart_);
}

void InputSystem::Inject(InputEvent event) { injected_.push_back(std::move(event)); }

void InputSystem::PreFrame() {
    for (KeyState& k : keys_) {
        // Must be saved before events are applied; ButtonEdge needs to know which keys were down
        // before this frame's presses.
        k.heldAtFrameStart = k.held;
        k.down = k.up = false;
    }
    pointerAtFrameStart_ = pointer_;
    wheel_ = 0;
    text_.clear();

    // Events applied may inject more (a handler reacting synchronously); those
    // belong to the next frame, so take the queue before walking it.
    std::vector<InputEvent> events;
    events.swap(injected_);
    for (const InputEvent& e : events) Apply(e);

    if (source_) {
        // Poll appends, so last frame's events must be dropped or they would be applied again.
        polled_.clear();
        source_->Poll(frame_ - sourceStart_, polled_);
        sourcePolled_ = true;
        for (const InputEvent& e : polled_) Apply(e);
    }
    ++frame_;
}

void InputSystem::Apply(const InputEvent& e) {
    switch (e.type) {
        case InputEventType::PointerDown:
        case InputEventType::PointerUp:
        case InputEventType::PointerMove:
            // The position is taken before the button is handled; a release without one leaves the
            // pointer where it was.
            if (e.hasPosition) pointer_ = {e.x, e.y};
            if (e.type == InputEventType::PointerMove) break;
            if (auto key = MouseButtonKey(e.button))
                e.type == InputEventType::PointerDown ? Press(*key) : Release(*key);
            break;
        case InputEventType::KeyDown: Press(e.key); break;
        case InputEventType::KeyUp: Release(e.key); break;
        case InputEventType::Wheel: wheel_ += e.wheel; break;
        case InputEventType::Text: text_ += e.text; break;
    }
}

void InputSystem::Press(KeyCode key) {
    const auto i = static_cast<size_t>(key);
    // The range check keeps a key code beyond the table from indexing past its end.
    if (key == KeyCode::None || i >= keys_.size() || keys_[i].held) return;
    keys_[i].held = true;
    keys_[i].down = true;
}

void InputSystem::Release(KeyCode key) {
    const auto i = static_cast<size_t>(key);
    if (key == KeyCode::None || i >= keys_.size() || !keys_[i].held) return;
    // The down flag is left alone, so a press earlier in this frame stays visible beside the
    // release.
    keys_[i].held = false;
    keys_[i].up = true;
}

const InputSystem::KeyState& InputSystem::State(KeyCode key) const {
    // Static because a reference to it is returned and must outlive the call.
    static const KeyState none{};
    const auto i = static_cast<size_t>(key);
    return i < keys_.size() ? keys_[i] : none;
}

bool InputSystem::GetKey(KeyCode key) const { return State(key).held; }
bool InputSystem::GetKeyDown(KeyCode key) const { return State(key).down; }
bool InputSystem::GetKeyUp(KeyCode key) const { return State(key).up; }

bool InputSystem::anyKey() const {
    return std::any_of(keys_.begin(), keys_.end(), [](const KeyState& k) { return k.held; });
}

bool InputSystem::anyKeyDown() const {
    return std::any_of(keys_.begin(), keys_.end(), [](const KeyState& k) { return k.down; });
}

const InputSystem::NamedButton* InputSystem::FindButton(std::string_view name) {
    static const NamedButton kButtons[] = {
        {"Fire1", {KeyCode::Mouse0, KeyCode::LeftControl}},
        {"Jump", {KeyCode::Space, KeyCode::None}},
        {"Submit", {KeyCode::Return, KeyCode::KeypadEnter}},
        {"Cancel", {KeyCode::Escape, KeyCode::None}},
    };
    for (const NamedButton& b : kButtons)
        if (b.name == name) return &b;
    ReportUnknown("button", name);
    return nullptr;
}

bool InputSystem::GetButton(std::string_view name) {
    const NamedButton* b = FindButton(name);
    return b && std::any_of(std::begin(b->keys), std::end(b->keys), [&](KeyCode k) { return State(k).held; });
}

// Down: no bound key was held when the frame began and one went down.
// Up: no bound key is held now and one went up.
bool InputSystem::ButtonEdge(std::string_view name, bool KeyState::*blocker, bool KeyState::*edge) {
    const NamedButton* b = FindButton(name);
    if (!b) return false;
    bool any = false;
    for (KeyCode k : b->keys) {
        // One blocking key vetoes the edge for the whole button. If Mouse0 was held from an
        // earlier frame and LeftControl goes down, Fire1 gives no second Down; if Mouse0 then
        // comes up while LeftControl is held, it gives no Up.
        if (State(k).*blocker) return false;
        any = any || State(k).*edge;
    }
    return any;
}

bool InputSystem::GetButtonDown(std::string_view name) {
    // The blocker is the state at frame start, since a key pressed this frame is already held by
    // now and would block its own edge.
    return ButtonEdge(name, &KeyState::heldAtFrameStart, &KeyState::down);
}

bool InputSystem::GetButtonUp(std::string_view name) { return ButtonEdge(name, &KeyState::held, &KeyState::up); }

float InputSystem::GetAxis(std::string_view name) {
    if (name == kScrollWheelAxis) return wheel_;
    ReportUnknown("axis", name);
    return 0;
}

void InputSystem::ReportUnknown(std::string_view kind, std::string_view name) {
    // The kind is part of the key, so an unknown axis and an unknown button of the same name are
    // each reported once.
    std::string key = std::string(kind) + ":" + std::string(name);
    if (!reportedNames_.insert(key).second) return;
    Debug::LogError("Input " + std::string(kind) + " \"" + std::string(name) + "\" is not set up");
}

}  // namespace engine
