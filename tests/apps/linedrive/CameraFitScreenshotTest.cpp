// Headless screenshots of the camera-fit scene from the executable at two
// screen sizes have the letterbox bars where the LetterBoxer's rectangle
// puts them.

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Color.h"
#include "engine/render/Sprite.h"
#include "tests/support/AppRun.h"
#include "tests/support/TempDir.h"

namespace {

const std::string kSceneFile = "scenes/camera-fit.json";  // under assets/

// The pixel at (x, y), y down, of a screenshot read back as a sprite.
engine::Color32 PixelAt(const engine::Sprite& png, int x, int y) {
    const SDL_Surface* s = png.surface();
    const auto* row = static_cast<const Uint8*>(s->pixels) + static_cast<size_t>(y) * static_cast<size_t>(s->pitch);
    engine::Color32 c;
    SDL_GetRGBA(reinterpret_cast<const Uint32*>(row)[x], s->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

bool Is(engine::Color32 c, int r, int g, int b) {
    return std::abs(c.r - r) <= 3 && std::abs(c.g - g) <= 3 && std::abs(c.b - b) <= 3;
}
// The scene's matteColor.
bool IsMatte(engine::Color32 c) { return Is(c, 0x3A, 0x0C, 0xA3); }
// What the letter-boxed camera shows near the bars: its sky background or the ground.
bool IsView(engine::Color32 c) { return Is(c, 0x8E, 0xCA, 0xE6) || Is(c, 0x6A, 0x99, 0x4E); }

std::string Describe(engine::Color32 c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

// Runs the executable headless at w x h and reads back its screenshot.
std::unique_ptr<engine::Sprite> Screenshot(int w, int h) {
    const engine::test::TempDir dir;
    const auto file = dir.Path() / ("camera-fit-" + std::to_string(w) + "x" + std::to_string(h) + ".png");
    const auto run = engine::test::RunApp({"--headless", "--scene", kSceneFile, "--frames", "3", "--size",
                                           std::to_string(w) + "x" + std::to_string(h), "--screenshot", file.string(),
                                           "--data-dir", (dir.Path() / "data").string()});
    EXPECT_EQ(run.status, 0) << run.command << "\n" << run.errors;
    std::string error;
    auto png = engine::Sprite::FromFile(file, 100.0f, &error);
    EXPECT_TRUE(png) << error;
    if (png) {
        EXPECT_EQ(png->pixelWidth(), w);
        EXPECT_EQ(png->pixelHeight(), h);
    }
    if (png && (png->pixelWidth() != w || png->pixelHeight() != h)) png.reset();
    return png;
}

}  // namespace

TEST(CameraFitScene, PortraitScreenshotHasBarsAboveAndBelowTheSixteenByNineView) {
    const auto png = Screenshot(1080, 1920);
    ASSERT_TRUE(png);
    // 16:9 across 1080 px is 607.5 px tall; the bars share the rest.
    const int bar = static_cast<int>((1920 - 1080 * 9.0 / 16) / 2);  // 656
    for (int x : {40, 540, 1040}) {
        EXPECT_TRUE(IsMatte(PixelAt(*png, x, 300))) << "top bar at x " << x << ": " << Describe(PixelAt(*png, x, 300));
        EXPECT_TRUE(IsMatte(PixelAt(*png, x, bar - 3))) << "top bar's lower edge at x " << x;
        EXPECT_TRUE(IsView(PixelAt(*png, x, bar + 30))) << "inside the view at x " << x;
        EXPECT_TRUE(IsView(PixelAt(*png, x, 1920 - bar - 30))) << "inside the view at x " << x;
        EXPECT_TRUE(IsMatte(PixelAt(*png, x, 1920 - bar + 3))) << "bottom bar's upper edge at x " << x;
        EXPECT_TRUE(IsMatte(PixelAt(*png, x, 1900))) << "bottom bar at x " << x;
    }
}

TEST(CameraFitScene, LandscapeScreenshotHasBarsLeftAndRightOfTheSixteenByNineView) {
    const auto png = Screenshot(2400, 1080);
    ASSERT_TRUE(png);
    // s = 1.25: the view is 0.8 of the width, from x 240 to 2160.
    for (int y : {300, 540, 1000}) {
        EXPECT_TRUE(IsMatte(PixelAt(*png, 100, y))) << "left bar at y " << y << ": " << Describe(PixelAt(*png, 100, y));
        EXPECT_TRUE(IsMatte(PixelAt(*png, 237, y))) << "left bar's right edge at y " << y;
        EXPECT_TRUE(IsView(PixelAt(*png, 270, y))) << "inside the view at y " << y;
        EXPECT_TRUE(IsView(PixelAt(*png, 2130, y))) << "inside the view at y " << y;
        EXPECT_TRUE(IsMatte(PixelAt(*png, 2163, y))) << "right bar's left edge at y " << y;
        EXPECT_TRUE(IsMatte(PixelAt(*png, 2390, y))) << "right bar at y " << y;
    }
}
