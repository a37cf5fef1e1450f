#include "engine/platform/window/X11ErrorGuard.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <string>

#include "engine/core/Debug.h"

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xlib.h>
#endif

namespace engine {

namespace {
bool lost = false;
bool disconnected = false;

#if defined(SDL_VIDEO_DRIVER_X11)
int OnXError(Display*, XErrorEvent* event) {
    X11ErrorGuard::OnProtocolError(event->error_code);
    return 0;
}
int OnXIOError(Display*) {
    X11ErrorGuard::OnConnectionLost();
    return 0;
}
// Returning from here leaves the display marked dead instead of exiting.
void OnXIOErrorExit(Display*, void*) {}
#endif
}  // namespace

void X11ErrorGuard::Install([[maybe_unused]] SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    XSetErrorHandler(&OnXError);
    XSetIOErrorHandler(&OnXIOError);
    XSetIOErrorExitHandler(info.info.x11.display, &OnXIOErrorExit, nullptr);
#endif
}

bool X11ErrorGuard::windowLost() { return lost; }

bool X11ErrorGuard::connectionLost() { return disconnected; }

void X11ErrorGuard::OnProtocolError(unsigned char errorCode) {
    // BadWindow (3) and BadDrawable (9): the window is no more. Anything else
    // is a fault of one request, not of the window; the game goes on.
    const bool gone = errorCode == 3 || errorCode == 9;
    Debug::LogWarning("X error " + std::to_string(errorCode) +
                      (gone ? ": the window was destroyed from outside; closing" : "; carrying on"));
    if (gone) lost = true;
}

void X11ErrorGuard::OnConnectionLost() {
    if (!lost) Debug::LogWarning("The connection to the X server was lost; closing");
    lost = true;
    disconnected = true;
}

void X11ErrorGuard::Reset() { lost = disconnected = false; }

}  // namespace engine
