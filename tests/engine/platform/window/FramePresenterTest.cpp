// The window shows the software frame pixel for pixel, so what a headless
// screenshot holds is what the player sees; a frame of a new size (the
// window resized) is shown whole too.

#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "engine/platform/window/FramePresenter.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/SoftwareBackend.h"

using namespace engine;

namespace {

// A window on SDL's dummy video driver, drawn by SDL's software renderer, so
// its pixels can be read back without a display.
class HeadlessWindow : public ::testing::Test {
protected:
    void SetUp() override {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no dummy video driver: " << SDL_GetError();
        window_ = SDL_CreateWindow("test", 0, 0, 64, 48, 0);
        ASSERT_NE(window_, nullptr) << SDL_GetError();
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        ASSERT_NE(renderer_, nullptr) << SDL_GetError();
    }
    void TearDown() override {
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (window_) SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    // What the window shows, as 32-bit ARGB rows.
    std::vector<uint32_t> Shown(int w, int h) const {
        std::vector<uint32_t> px(static_cast<size_t>(w) * static_cast<size_t>(h));
        EXPECT_EQ(SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, px.data(), w * 4), 0)
            << SDL_GetError();
        return px;
    }
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

std::vector<uint32_t> Pixels(SDL_Surface* s) {
    std::vector<uint32_t> px;
    for (int y = 0; y < s->h; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
        px.insert(px.end(), row, row + s->w);
    }
    return px;
}

}  // namespace

TEST_F(HeadlessWindow, ShowsTheSoftwareFramePixelForPixel) {
    auto owned = std::make_unique<SoftwareBackend>(64, 48);
    SoftwareBackend* software = owned.get();
    RenderDevice device(std::move(owned));
    FramePresenter presenter(renderer_);
    // Colours in every channel and a half-transparent blend: nothing of the
    // frame may be lost or turned on the way to the window.
    device.Clear(nullptr, {10, 20, 30, 255});
    device.FillRect({5, 7, 20, 11}, Color(1, 0.5f, 0.25f, 1));
    device.FillRect({15, 12, 40, 30}, Color(0, 0.8f, 1, 0.5f));
    device.EndFrame();
    std::string error;
    ASSERT_TRUE(presenter.Present(software->frame(), &error)) << error;
    EXPECT_EQ(Shown(64, 48), Pixels(software->frame()));

    // Resized: the window's new size, drawn again.
    SDL_SetWindowSize(window_, 32, 40);
    SDL_DestroyRenderer(renderer_);
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    ASSERT_NE(renderer_, nullptr) << SDL_GetError();
    FramePresenter resized(renderer_);
    device.Resize(32, 40);
    device.Clear(nullptr, {200, 100, 0, 255});
    device.FillRect({3, 4, 10, 30}, Color(0.1f, 0.2f, 0.9f, 1));
    device.EndFrame();
    ASSERT_TRUE(resized.Present(software->frame(), &error)) << error;
    EXPECT_EQ(Shown(32, 40), Pixels(software->frame()));
}

TEST_F(HeadlessWindow, AFrameOfAnotherFormatIsRefusedWithAReason) {
    SDL_Surface* rgb = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 24, SDL_PIXELFORMAT_RGB24);
    FramePresenter presenter(renderer_);
    std::string error;
    EXPECT_FALSE(presenter.Present(rgb, &error));
    EXPECT_NE(error.find("ARGB"), std::string::npos) << error;
    EXPECT_FALSE(presenter.Present(nullptr, &error));
    SDL_FreeSurface(rgb);
}
