#include "apps/linedrive/HeadlessRunner.h"

#include <iostream>
#include <memory>

#include "apps/linedrive/AppSession.h"
#include "apps/linedrive/Autoplay.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Screen.h"

namespace linedrive {

int RunHeadless(const AppOptions& options) {
    return RunGuarded([&] {
        // Game code sizing itself from the screen sees the same size with or
        // without a screenshot.
        engine::Screen::SetSize(options.width, options.height);
        AppSession session(options);
        engine::Runtime& runtime = session.runtime();

        // Autoplay runs until its attempts are done; --frames still cuts it
        // short (a screenshot of a moment of play).
        std::unique_ptr<Autoplay> autoplay;
        if (options.autoplay) autoplay = std::make_unique<Autoplay>(runtime, Autoplay::Options::From(options), std::cout);
        const int frames =
            options.frames == 0 && !options.screenshot.empty() && !autoplay ? 1 : options.frames;
        for (int i = 0; frames == 0 || i < frames; ++i) {
            if (autoplay) {
                autoplay->BeforeFrame();
                if (autoplay->Finished()) break;
            }
            runtime.Step(options.dt);
            // Cameras drawing into images keep them as a window's frames
            // would, so the screenshot shows their last picture.
            if (!options.screenshot.empty()) engine::SceneRenderer::RenderTextures(runtime);
            if (engine::Application::quitRequested()) break;
        }

        int status = runtime.sceneLoadErrors() > 0 ? 1 : 0;
        if (autoplay && status == 0) status = autoplay->ExitStatus();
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
