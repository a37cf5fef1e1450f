#pragma once
// What an X11 window does when the X server takes it away: by default Xlib
// answers a protocol error (a request on a window another client destroyed)
// or a lost connection (the client killed from outside, the server gone) by
// exiting the process on the spot. The guard replaces both answers: the
// error is logged, the window counts as lost, and the app loop treats that
// as a close, so the game quits the way it does when the player closes it.
// Installed once the window exists, and only on the X11 video driver.

struct SDL_Window;

namespace engine {

class X11ErrorGuard {
public:
    // Takes over the X error handlers of the window's display; does nothing
    // on other video drivers.
    static void Install(SDL_Window* window);
    // Whether the X server has taken the window or the connection away.
    static bool windowLost();
    // Whether the connection itself is gone: then no call on the window can
    // be answered any more, not even destroying it.
    static bool connectionLost();

    // The handlers' decisions, for the handlers and tests: a protocol error
    // with this X error code, and the connection's loss.
    static void OnProtocolError(unsigned char errorCode);
    static void OnConnectionLost();
    static void Reset();
};

}  // namespace engine
