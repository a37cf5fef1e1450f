/*
 * Plays one game session in a window and turns how it went into an exit status; the window opens
 * first, so a failed open returns 4 before any session is built.
 */
#include "apps/linedrive/WindowRunner.h"

#include "apps/linedrive/AppSession.h"
#include "engine/core/Debug.h"
#include "engine/platform/window/WindowApp.h"

namespace linedrive {

int RunWindow(const AppOptions& options, const std::function<void(engine::Runtime&)>& setUp) {
    return RunGuarded([&] {
        engine::WindowOptions wo;
        wo.frames = options.frames;
        wo.screenshot = options.screenshot;
        engine::WindowApp app(wo);
        std::string error;
        if (!app.Open(&error)) {
            engine::Debug::LogError("linedrive: the window could not be opened (" + error +
                                    "); use --headless to run without a display");
            return 4;
        }
        AppSession session(options);
        if (setUp) setUp(session.runtime());
        const int status = app.Run(session.runtime());
        // A nonzero status from app.Run wins; after a 0, one or more scene load errors still make
        // the result 1.
        return status != 0 ? status : (session.runtime().sceneLoadErrors() > 0 ? 1 : 0);
    });
}

}  // namespace linedrive
