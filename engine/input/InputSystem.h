#pragma once
// The input state of one runtime: which keys and buttons are held, which went
// down or up this frame, where the pointer is, and the wheel and text of the
// frame. Input, Cursor and named buttons read it; sources and Inject feed it.
//
// At the start of every frame (PreFrame, before any Update) the events queued
// by Inject since the last frame are applied, then those the source reports
// for the frame, in order. Edges are kept per frame:
//   - Down: the key went down during this frame's events.
//   - Up:   the key went up during this frame's events.
//   - held: the key is down after this frame's events.
// A press and release within one frame gives Down and Up that frame and held
// false. A second press of a held key (key repeat) and a release of a key that
// is not held are ignored. Queries made before the first frame see nothing
// pressed, the pointer at (0, 0).

#include <array>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Subsystem.h"
#include "engine/core/SubsystemOrder.h"
#include "engine/input/InputEvent.h"
#include "engine/input/InputSource.h"
#include "engine/input/KeyCode.h"

namespace engine {

class Runtime;

class InputSystem final : public Subsystem {
public:
    explicit InputSystem(Runtime& runtime);
    ~InputSystem() override;

    // Before every other subsystem: the frame's input is settled before
    // physics, user-interface events and behaviours look at it.
    int Order() const override { return static_cast<int>(SubsystemOrder::Input); }
    void PreFrame() override;

    // Replaces the source (null: none). Its frame 0 is the next frame.
    void SetSource(std::unique_ptr<InputSource> source);
    InputSource* source() const { return source_.get(); }
    // The source has delivered everything it will (false without a source or
    // before its first frame).
    bool SourceFinished() const;

    // Queues an event for the next frame, after any already queued.
    void Inject(InputEvent event);

    bool GetKey(KeyCode key) const;
    bool GetKeyDown(KeyCode key) const;
    bool GetKeyUp(KeyCode key) const;
    bool anyKey() const;      // any key or mouse button held
    bool anyKeyDown() const;  // any key or mouse button went down this frame

    // Named buttons ("Fire1": mouse button 0 or left control, "Jump": space,
    // "Submit": return, "Cancel": escape). A button with several keys is held
    // while any of them is; it goes down when the first goes down and up when
    // the last goes up. Unknown names log an error once and read false.
    bool GetButton(std::string_view name);
    bool GetButtonDown(std::string_view name);
    bool GetButtonUp(std::string_view name);
    // "Mouse ScrollWheel": the wheel notches of this frame. Unknown names log
    // an error once and read 0.
    float GetAxis(std::string_view name);

    Vector2 pointerPosition() const { return pointer_; }
    Vector2 pointerDelta() const { return pointer_ - pointerAtFrameStart_; }
    float wheelDelta() const { return wheel_; }
    const std::string& text() const { return text_; }  // typed this frame, UTF-8

    bool cursorVisible() const { return cursorVisible_; }
    void SetCursorVisible(bool visible) { cursorVisible_ = visible; }

private:
    struct KeyState {
        bool held = false;
        bool heldAtFrameStart = false;
        bool down = false;
        bool up = false;
    };
    struct NamedButton;

    void Apply(const InputEvent& event);
    void Press(KeyCode key);
    void Release(KeyCode key);
    const KeyState& State(KeyCode key) const;
    const NamedButton* FindButton(std::string_view name);
    bool ButtonEdge(std::string_view name, bool KeyState::*blocker, bool KeyState::*edge);
    void ReportUnknown(std::string_view kind, std::string_view name);

    std::array<KeyState, kKeyCodeCount> keys_{};
    Vector2 pointer_{0.0f, 0.0f};
    Vector2 pointerAtFrameStart_{0.0f, 0.0f};
    float wheel_ = 0;
    std::string text_;
    bool cursorVisible_ = true;

    std::unique_ptr<InputSource> source_;
    uint64_t frame_ = 0;        // frames run so far
    uint64_t sourceStart_ = 0;  // frame_ when the source was installed
    bool sourcePolled_ = false;
    std::vector<InputEvent> injected_;
    std::vector<InputEvent> polled_;
    std::set<std::string, std::less<>> reportedNames_;
};

}  // namespace engine
