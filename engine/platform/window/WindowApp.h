#pragma once
// The desktop app loop: a resizable SDL window (540 x 960 by default)
// showing the software back end's frame through SDL_Renderer with vsync (so
// it shows what headless screenshots show; WindowBackend::Sdl draws through
// SDL_Renderer itself instead), input from the window's mouse, touch and
// keyboard fed to the input system, variable frame time with the runtime's
// fixed physics step. Frames are paced to the target frame rate (or the
// display's refresh rate): a frame that presents early sleeps the rest of
// its interval, since a renderer may claim vsync without waiting for it.
// F11 switches full screen. Losing focus sends the application pause and
// focus events (and regaining it their ends) and, as a phone does with an app
// in the background, holds game time and sound until the focus comes back.
// Closing the window, or the X server taking it away, sends the quit event
// and ends the loop.

#include <filesystem>
#include <memory>
#include <string>

struct SDL_Window;
struct SDL_Renderer;

namespace engine {

class FramePresenter;
class RenderDevice;
class Runtime;
class SoftwareBackend;

enum class WindowBackend {
    Software,  // the frame headless screenshots draw, uploaded once a frame
    Sdl,       // SDL_Renderer's own drawing: a GPU's where there is one, no depth buffer
};

struct WindowOptions {
    std::string title = "linedrive";
    int width = 540;
    int height = 960;
    bool vsync = true;
    WindowBackend backend = WindowBackend::Software;
    // Frames to run (0: until the window closes or the game quits).
    int frames = 0;
    // Written after the last frame of `frames` (or the first when 0).
    std::filesystem::path screenshot;
};

class WindowApp {
public:
    explicit WindowApp(WindowOptions options);
    ~WindowApp();
    WindowApp(const WindowApp&) = delete;
    WindowApp& operator=(const WindowApp&) = delete;

    // Opens the window and sets the Screen size to its drawable size; false
    // with *error set when there is no display. Open it before loading the
    // first scene so the scene sees the window's size.
    bool Open(std::string* error);
    // Runs the runtime until the window closes, the game quits or the frames
    // are done. Returns 0, or 1 when the screenshot could not be written.
    int Run(Runtime& runtime);

    void SetFullScreen(bool fullScreen);
    bool fullScreen() const { return fullScreen_; }

    // While suspended (the window unfocused) the loop neither steps the game
    // nor plays sound.
    bool suspended() const { return !focused_; }

private:
    void HandleWindowEvent(const void* sdlEvent);
    void SetFocused(bool focused);
    // Sleeps what is left of the frame begun at `frameStart` (performance
    // counter ticks).
    void PaceFrame(unsigned long long frameStart) const;
    double FrameInterval() const;
    void RefreshSizes();
    bool SaveScreenshot(std::string* error) const;
    void Present();

    Runtime* runtime_ = nullptr;
    WindowOptions options_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<RenderDevice> device_;
    SoftwareBackend* software_ = nullptr;  // the device's, with WindowBackend::Software
    std::unique_ptr<FramePresenter> presenter_;
    bool videoStarted_ = false;
    bool fullScreen_ = false;
    bool focused_ = true;
    bool quit_ = false;
    bool presentFailed_ = false;
};

}  // namespace engine
