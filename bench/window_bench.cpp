// A frame of the busy scene (BusyScene.h) through the game window: drawn by
// the software back end and shown as one streaming texture
// (BM_WindowFrame/540x960 and /1080x1920: what the window does), or drawn by
// SDL_Renderer itself (/Sdl540x960, /Sdl1080x1920, for comparison), without
// vsync. Needs a display (xvfb-run is enough); skipped without one. The
// label names the SDL renderer the window got.

#include <benchmark/benchmark.h>

#include <SDL.h>

#include <memory>
#include <string>

#include "bench/BusyScene.h"
#include "engine/platform/window/FramePresenter.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Screen.h"
#include "engine/render/SdlBackend.h"
#include "engine/render/SoftwareBackend.h"

namespace {

using namespace engine;

void BM_WindowFrame(benchmark::State& state, int width, int height, bool sdlDrawing) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError("no display");
        return;
    }
    SDL_Window* window =
        SDL_CreateWindow("linedrive-bench", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, 0);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (window && !renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        state.SkipWithError(SDL_GetError());
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    int w = 1, h = 1;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    {
        RuntimeOptions options;
        options.seed = 1;
        Runtime rt(options);
        bench::BuildBusyScene(rt, {});
        rt.Step(1.0f / 60.0f);
        Screen::SetSize(w, h);
        SoftwareBackend* software = nullptr;
        std::unique_ptr<RenderDevice> device;
        if (sdlDrawing) {
            device = std::make_unique<RenderDevice>(std::make_unique<SdlBackend>(renderer));
        } else {
            auto backend = std::make_unique<SoftwareBackend>(w, h);
            software = backend.get();
            device = std::make_unique<RenderDevice>(std::move(backend));
        }
        FramePresenter presenter(renderer);
        auto frame = [&] {
            SDL_PumpEvents();
            SceneRenderer::Render(rt, *device);
            if (software) presenter.Present(software->frame(), nullptr);
            else SDL_RenderPresent(renderer);
        };
        frame();  // textures made once, as on every later frame
        for (auto _ : state) frame();
        state.SetLabel(std::string(info.name) + " " + std::to_string(w) + "x" + std::to_string(h));
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace

BENCHMARK_CAPTURE(BM_WindowFrame, 540x960, 540, 960, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WindowFrame, 1080x1920, 1080, 1920, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WindowFrame, Sdl540x960, 540, 960, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_WindowFrame, Sdl1080x1920, 1080, 1920, true)->Unit(benchmark::kMillisecond);
