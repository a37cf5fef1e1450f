/*
 * Open builds the window, renderer and render device, and Run then drives the game until something
 * asks it to quit. Each pass drains SDL's events into the input system, steps the runtime,
 * renders, saves a screenshot if one is due, presents and sleeps off the rest of the frame. The
 * software backend draws into a surface that the presenter uploads; the other backend draws
 * through the SDL renderer itself. Focus changes pause and resume the runtime and its audio. Open
 * has to succeed before Run.
 */
#include "engine/platform/window/WindowApp.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/platform/window/FramePresenter.h"
#include "engine/platform/window/SdlInputBridge.h"
#include "engine/platform/window/X11ErrorGuard.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Screen.h"
#include "engine/render/SdlBackend.h"
#include "engine/render/SoftwareBackend.h"

namespace engine {

namespace {
// One bridge serves the whole process: RefreshSizes feeds it sizes and Run translates through it,
// so both must use this instance.
SdlInputBridge& Bridge() {
    static SdlInputBridge bridge;
    return bridge;
}
}  // namespace

WindowApp::WindowApp(WindowOptions options) : options_(std::move(options)) {}

WindowApp::~WindowApp() {
    if (X11ErrorGuard::connectionLost()) {
        // Destroying the window waits for the X server's answer, which can
        // no longer come: the window, its renderer and what they hold are
        // left to the ending process, kept where the leak check sees them.
        struct Abandoned {
            std::unique_ptr<FramePresenter> presenter;
            std::unique_ptr<RenderDevice> device;
        };
        static auto* abandoned = new std::vector<Abandoned>;
        abandoned->push_back({std::move(presenter_), std::move(device_)});
        return;
    }
    // The presenter's texture belongs to the renderer and the SDL backend was given it, so both go
    // first, then the renderer, then its window.
    presenter_.reset();
    device_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool WindowApp::Open(std::string* error) {
    // Touch screens: the bridge reads fingers itself.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        if (error) *error = std::string("no display: ") + SDL_GetError();
        return false;
    }
    // Set at once, so the destructor shuts video down even when a later step of Open fails.
    videoStarted_ = true;
    window_ = SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               std::max(1, options_.width), std::max(1, options_.height),
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        if (error) *error = std::string("window: ") + SDL_GetError();
        return false;
    }
    const Uint32 flags = options_.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | flags);
    // The fallback is asked for without vsync; PaceFrame still limits the frame rate.
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
        if (error) *error = std::string("renderer: ") + SDL_GetError();
        return false;
    }
    if (options_.backend == WindowBackend::Software) {
        int w = 1, h = 1;
        // Output size is in pixels, which on a high-DPI display can exceed the window size asked
        // for.
        SDL_GetRendererOutputSize(renderer_, &w, &h);
        auto software = std::make_unique<SoftwareBackend>(w, h);
        if (!software->ok()) {
            if (error) *error = software->error();
            return false;
        }
        // Taken before the move hands ownership to device_, and valid only as long as it. It stays
        // null with the SDL backend, which SaveScreenshot relies on.
        software_ = software.get();
        device_ = std::make_unique<RenderDevice>(std::move(software));
        presenter_ = std::make_unique<FramePresenter>(renderer_);
    } else {
        device_ = std::make_unique<RenderDevice>(std::make_unique<SdlBackend>(renderer_));
    }
    X11ErrorGuard::Install(window_);
    // Needs device_, so it comes after the backend is made; it gives Screen and the bridge their
    // first sizes.
    RefreshSizes();
    SDL_StartTextInput();
    return true;
}

void WindowApp::RefreshSizes() {
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    int w = 1, h = 1;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    device_->Resize(w, h);
    // The size is read back from the device, so Screen and the pointer positions agree with what
    // is rendered.
    Screen::SetSize(device_->width(), device_->height());
    Bridge().SetSizes(ww, wh, device_->width(), device_->height());
}

void WindowApp::SetFullScreen(bool fullScreen) {
    if (!window_) return;
    if (SDL_SetWindowFullscreen(window_, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Debug::LogWarning(std::string("Full screen could not be switched: ") + SDL_GetError());
        return;
    }
    // Recorded only once SDL has accepted the switch, so after a failure F11 tries the same change
    // again.
    fullScreen_ = fullScreen;
    Screen::SetFullScreenFlag(fullScreen);
    RefreshSizes();
}

void WindowApp::HandleWindowEvent(const void* sdlEvent) {
    const auto& e = *static_cast<const SDL_Event*>(sdlEvent);
    // runtime_ is set only during Run, and SetFocused below dereferences it.
    if (!runtime_) return;
    switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST: SetFocused(false); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: SetFocused(true); break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED: RefreshSizes(); break;
        case SDL_WINDOWEVENT_CLOSE: quit_ = true; break;
        default: break;
    }
}

void WindowApp::SetFocused(bool focused) {
    // Repeated focus events stop here, so pause and resume messages stay paired.
    if (focused == focused_) return;
    focused_ = focused;
    AudioSystem& audio = runtime_->GetSubsystem<AudioSystem>();
    if (!focused) {
        runtime_->SendApplicationFocus(false);
        runtime_->SendApplicationPause(true);
        audio.SetSuspended(true);
    } else {
        // The reverse of losing focus: audio resumes first, so it is already running when the game
        // hears of the resume.
        audio.SetSuspended(false);
        runtime_->SendApplicationPause(false);
        runtime_->SendApplicationFocus(true);
    }
}

double WindowApp::FrameInterval() const {
    // A target of 50 gives 0.02 seconds and overrides the display's rate.
    if (Application::targetFrameRate() > 0) return 1.0 / Application::targetFrameRate();
    SDL_DisplayMode mode{};
    const int display = window_ ? SDL_GetWindowDisplayIndex(window_) : 0;
    // A failed display lookup is negative and falls back to display 0; an unknown refresh rate is
    // 0 and falls through to 60.
    if (SDL_GetCurrentDisplayMode(std::max(display, 0), &mode) == 0 && mode.refresh_rate > 0)
        return 1.0 / mode.refresh_rate;
    return 1.0 / 60.0;
}

void WindowApp::PaceFrame(unsigned long long frameStart) const {
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    const double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / freq;
    // A suspended window only answers events and redraws now and then.
    const double interval = suspended() ? 0.1 : FrameInterval();
    const double wait = interval - spent;
    // At 60 Hz with 5 ms spent, 11.67 ms remain and the delay is cut to 11. Time blocked in a
    // vsync present counts as spent, so little or no delay is added.
    if (wait > 0.001) SDL_Delay(static_cast<Uint32>(wait * 1000.0));
}

bool WindowApp::SaveScreenshot(std::string* error) const {
    if (software_) return OffscreenTarget::SaveSurfacePNG(software_->frame(), options_.screenshot, error);
    const int w = device_->width(), h = device_->height();
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) {
        if (error) *error = SDL_GetError();
        return false;
    }
    // Reads what the renderer has drawn but not yet shown. Run saves before Present because the
    // back buffer's content is not dependable afterwards.
    bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) == 0;
    if (ok) {
        // The code is not examined: if the folder could not be made, writing the PNG fails and
        // reports it.
        std::error_code ec;
        if (options_.screenshot.has_parent_path())
            std::filesystem::create_directories(options_.screenshot.parent_path(), ec);
        ok = IMG_SavePNG(s, options_.screenshot.string().c_str()) == 0;
    }
    if (!ok && error) *error = IMG_GetError();
    SDL_FreeSurface(s);
    return ok;
}

void WindowApp::Present() {
    // Without a presenter the scene is already in the renderer and only has to be shown.
    if (!presenter_) {
        SDL_RenderPresent(renderer_);
        return;
    }
    std::string error;
    if (!presenter_->Present(software_->frame(), &error) && !presentFailed_) {
        presentFailed_ = true;  // once: the next frames would say the same
        Debug::LogError("The window could not show the frame: " + error);
    }
}

int WindowApp::Run(Runtime& runtime) {
    if (!device_) return 1;
    runtime_ = &runtime;
    InputSystem& input = runtime_->GetSubsystem<InputSystem>();
    std::vector<InputEvent> events;
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    bool cursorShown = true;
    int status = 0;
    for (int frame = 1; !quit_; ++frame) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT) quit_ = true;
            else if (e.type == SDL_WINDOWEVENT) HandleWindowEvent(&e);
            else if (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_F11 && !e.key.repeat)
                SetFullScreen(!fullScreen_);
            // Window events and F11 pass through here too; the bridge turns down the former, while
            // F11 can still reach the game as a key.
            events.clear();
            if (Bridge().Translate(e, events))
                for (auto& ev : events) input.Inject(std::move(ev));
        }
        if (X11ErrorGuard::windowLost()) quit_ = true;
        // Leaves before another step or render, but the quit message after the loop is still sent.
        if (quit_) break;

        const Uint64 now = SDL_GetPerformanceCounter();
        const float dt = static_cast<float>(static_cast<double>(now - last) / freq);
        // Moved on even while suspended, so the first step after a return covers one frame and not
        // the whole absence.
        last = now;
        // Game time stands still in the background: the time away is no frame.
        if (!suspended()) runtime_->Step(std::max(dt, 0.0f));

        if (input.cursorVisible() != cursorShown) {
            cursorShown = input.cursorVisible();
            SDL_ShowCursor(cursorShown ? SDL_ENABLE : SDL_DISABLE);
        }
        SceneRenderer::Render(runtime, *device_);
        // Frames count from 1, so a limit of 3 renders three and stops. With 0 there is no limit,
        // but a requested screenshot is taken on the first frame and ends the run.
        const bool lastFrame = options_.frames > 0 && frame >= options_.frames;
        if (!options_.screenshot.empty() && (lastFrame || options_.frames == 0)) {
            std::string error;
            if (!SaveScreenshot(&error)) {
                Debug::LogError("Screenshot \"" + options_.screenshot.string() + "\" could not be written: " + error);
                status = 1;
            }
            quit_ = true;
        }
        Present();
        if (lastFrame || Application::quitRequested() || X11ErrorGuard::windowLost()) quit_ = true;
        PaceFrame(now);
    }
    runtime.SendApplicationQuit();
    // Cleared after the quit message, so window events handled later are ignored.
    runtime_ = nullptr;
    return status;
}

}  // namespace engine
