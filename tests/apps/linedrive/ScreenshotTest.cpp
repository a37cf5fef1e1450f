// The headless screenshot of the showcase scene, taken by the executable as
// a player's build would: sprites, the gradient line, the mesh, the text and
// the button are where the scene puts them. The scene's camera shows 100 px
// per world unit on 1080 x 1920 with the origin at the centre.

#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <string>

#include "engine/core/Color.h"
#include "tests/support/AppRun.h"
#include "tests/support/RenderTestUtil.h"
#include "tests/support/TempDir.h"

using render_test::Near;

namespace {

struct Image {
    SDL_Surface* s = nullptr;
    ~Image() {
        if (s) SDL_FreeSurface(s);
    }
    engine::Color32 At(int x, int y) const {
        const auto* row = static_cast<const Uint8*>(s->pixels) + static_cast<size_t>(y) * s->pitch;
        const Uint32 px = reinterpret_cast<const Uint32*>(row)[x];
        engine::Color32 c;
        SDL_GetRGBA(px, s->format, &c.r, &c.g, &c.b, &c.a);
        return c;
    }
    // Pixels of the box that are nearly white.
    int WhitePixels(int x0, int y0, int x1, int y1) const {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const auto c = At(x, y);
                if (c.r > 235 && c.g > 235 && c.b > 235) ++n;
            }
        return n;
    }
};

// Image pixel of a world point.
int Px(float x) { return static_cast<int>(540 + x * 100); }
int Py(float y) { return static_cast<int>(960 - y * 100); }

}  // namespace

TEST(Screenshot, ShowcaseSceneDrawsEverythingWhereTheSceneSaysHeadless) {
    const engine::test::TempDir dir;
    const auto png = dir.Path() / "showcase.png";
    const auto run =
        engine::test::RunApp({"--headless", "--scene", "scenes/showcase.json", "--frames", "5", "--size", "1080x1920",
                              "--screenshot", png.string(), "--data-dir", (dir.Path() / "data").string()});
    ASSERT_EQ(run.status, 0) << run.command << "\n" << run.errors;

    Image img;
    SDL_Surface* loaded = IMG_Load(png.string().c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    img.s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(img.s, nullptr);
    ASSERT_EQ(img.s->w, 1080);
    ASSERT_EQ(img.s->h, 1920);

    EXPECT_TRUE(Near(img.At(20, 1000), "#8ECAE6")) << "sky: the camera's background";
    EXPECT_TRUE(Near(img.At(20, 1880), "#6A994E")) << "ground sprite, scaled square";
    EXPECT_TRUE(Near(img.At(Px(-2.5f), Py(-5.6f)), "#E63946")) << "car body";
    EXPECT_TRUE(Near(img.At(Px(2.5f), Py(-6.1f)), "#C8883A")) << "crate";
    EXPECT_TRUE(Near(img.At(Px(-4), Py(-2)), "#FF0000", 16)) << "line start: first gradient key";
    EXPECT_TRUE(Near(img.At(Px(0), Py(-2)), "#FFFF00", 16)) << "line middle: middle key";
    EXPECT_TRUE(Near(img.At(Px(4), Py(-2)), "#0000FF", 16)) << "line end: last key";

    // The cube: orange faces, shaded, over the sky.
    const auto cube = img.At(Px(2.8f), Py(4.4f));
    EXPECT_GT(cube.r, cube.g);
    EXPECT_GT(cube.g, cube.b);
    EXPECT_LT(cube.b, 40);

    EXPECT_GT(img.WhitePixels(240, 60, 840, 260), 2000) << "title text";
    EXPECT_EQ(img.WhitePixels(0, 60, 200, 260), 0) << "nothing white left of the title";
    EXPECT_TRUE(Near(img.At(330, 1740), "#2E86DE")) << "button image";
    EXPECT_GT(img.WhitePixels(440, 1690, 640, 1790), 500) << "button label";
    EXPECT_TRUE(Near(img.At(200, 1740), "#6A994E")) << "outside the button";
}
