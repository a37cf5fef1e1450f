#pragma once
// Who goes first within each phase of a frame, in one list so the whole
// sequence reads at a glance (lower runs earlier; equal values keep the
// order of creation or of the scene). Two kinds of part are ordered:
//   - subsystems, by Subsystem::Order(): input edges, interface events, SDK
//     callbacks, physics and audio bookkeeping within their phases;
//   - component types, by the execution order they register
//     (TypeBuilder::ExecutionOrder): a type without one runs at Default.
// The game's entries name the roles its singletons play, so that the
// screens find the game state and the level catalogue awake before them.

namespace engine {

enum class SubsystemOrder : int {
    // Subsystems.
    Input = -1000,         // InputSystem: the frame's pointer and key edges first
    UserInterface = -500,  // UISystem: clicks and toggles before behaviours update
    SdkCallbacks = -50,    // SdkDispatcher: SDK callbacks delivered on the main thread
    Physics3D = 20,        // Physics3DWorld: after the 2D world (Default)
    Audio = 100,           // AudioSystem: after everything that may play a sound

    // Component types.
    Canvas = -1000,         // canvases scale before the rectangles under them
    CameraFitDemo = -1000,  // the demo picks its view before the camera fitters run
    RectTransform = -900,   // rectangles lay out before the graphics on them
    GameServices = -100,    // AudioManager, Vibration: singletons others use from Awake on
    GameState = -50,        // GameManager
    LevelCatalogue = -40,   // LevelManager
    Screens = -30,          // UIManager

    Default = 0,
};

}  // namespace engine
