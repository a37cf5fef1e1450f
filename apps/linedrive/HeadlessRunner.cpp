#include "apps/linedrive/HeadlessRunner.h"

#include "apps/linedrive/AppSession.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/Screen.h"

namespace linedrive {

int RunHeadless(const AppOptions& options) {
    return RunGuarded([&] {
        // Game code sizing itself from the screen sees the same size with or
        // without a screenshot.
        engine::Screen::SetSize(options.width, options.height);
        AppSession session(options);
        engine::Runtime& runtime = session.runtime();

        const int frames = options.frames == 0 && !options.screenshot.empty() ? 1 : options.frames;
        for (int i = 0; frames == 0 || i < frames; ++i) {
            runtime.Step(options.dt);
            if (engine::Application::quitRequested()) break;
        }

        int status = runtime.sceneLoadErrors() > 0 ? 1 : 0;
        if (!options.screenshot.empty()) {
            engine::OffscreenTarget target(options.width, options.height);
            std::string error = target.error();
            if (target.ok()) target.Render(runtime);
            if (!target.ok() || !target.SavePNG(options.screenshot, &error)) {
                engine::Debug::LogError("linedrive: the screenshot was not written: " + error);
                status = 1;
            }
        }
        runtime.SendApplicationQuit();
        return status;
    });
}

}  // namespace linedrive
