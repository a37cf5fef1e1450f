// What the renderer puts on the target: a line's colours follow its gradient
// by length, sorting order and distance decide what is on top, mesh
// triangles are drawn far to near, sprites mirror. The offscreen target's
// own fillers: turned sprites sampled smoothly with soft edges, scaled
// sprites resampled with solid edges, blended strips without seams,
// textured triangles tinted by their vertices.

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/support/RenderTestUtil.h"

using namespace engine;
using render_test::Near;

namespace {

// A camera 2 units tall over the target, at z = -10.
Camera* MakeCamera(float orthographicSize) {
    GameObject* go = GameObject::Create("Camera");
    go->transform().SetPosition({0, 0, -10});
    auto* cam = go->AddComponent<Camera>();
    cam->orthographicSize = orthographicSize;
    cam->backgroundColor = Color::Black();
    return cam;
}

SpriteRenderer* MakeSquare(const char* name, Vector3 position, Color color, int order) {
    GameObject* go = GameObject::Create(name);
    go->transform().SetPosition(position);
    auto* r = go->AddComponent<SpriteRenderer>();
    r->sprite = Ref<Sprite>(Sprite::WhiteSquare());
    r->color = color;
    r->sortingOrder = order;
    return r;
}

Color Of(Color32 c) { return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f}; }

// Left half red, right half blue; 20 x 20 pixels at 10 per unit.
std::unique_ptr<Sprite> HalfRedHalfBlue() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 20, 20, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Rect left{0, 0, 10, 20}, right{10, 0, 10, 20};
    SDL_FillRect(s, &left, SDL_MapRGBA(s->format, 255, 0, 0, 255));
    SDL_FillRect(s, &right, SDL_MapRGBA(s->format, 0, 0, 255, 255));
    return Sprite::FromSurface(s, 10.0f);
}

}  // namespace

TEST(Drawing, LineColoursFollowTheGradientAlongTheLength) {
    Runtime rt(render_test::Options());
    MakeCamera(1);  // 200 x 20 px: 10 px per unit, x from -10 to 10
    auto* line = GameObject::Create("Line")->AddComponent<LineRenderer>();
    // Uneven points: the middle of the length (x = 0) is not a point and
    // not the middle index.
    line->SetPositions({{-8, 0, 0}, {-6, 0, 0}, {8, 0, 0}});
    line->startWidth = line->endWidth = 1;
    line->colorGradient.SetKeys({{Color::Red(), 0}, {Color::Green(), 0.5f}, {Color::Blue(), 1}}, {{1, 0}, {1, 1}});
    OffscreenTarget target(200, 20);
    target.Render(rt);
    struct Probe {
        float fraction;
        Color expected;
    } probes[] = {
        {0.125f, {0.75f, 0.25f, 0}},  // x = -6
        {0.5f, {0, 1, 0}},            // x = 0
        {0.75f, {0, 0.5f, 0.5f}},     // x = 4
    };
    for (const auto& p : probes) {
        const float x = -8 + 16 * p.fraction;
        const int column = static_cast<int>((x + 10) * 10);
        EXPECT_TRUE(Near(target.PixelAt(column, 10), p.expected, 12)) << "at " << p.fraction << " of the length";
        EXPECT_TRUE(Near(target.PixelAt(column, 2), "#000000")) << "outside the width";
    }
}

TEST(Drawing, LineInLocalSpaceFollowsItsObject) {
    Runtime rt(render_test::Options());
    MakeCamera(1);
    GameObject* go = GameObject::Create("Line");
    go->transform().SetPosition({5, 0, 0});
    auto* line = go->AddComponent<LineRenderer>();
    line->useWorldSpace = false;
    line->SetPositions({{-1, 0, 0}, {1, 0, 0}});
    line->startWidth = line->endWidth = 1;
    OffscreenTarget target(200, 20);
    target.Render(rt);
    EXPECT_TRUE(Near(target.PixelAt(150, 10), "#FFFFFF")) << "drawn around x = 5";
    EXPECT_TRUE(Near(target.PixelAt(100, 10), "#000000"));
    EXPECT_EQ(line->WorldPositions()[1], Vector3(6, 0, 0));
}

TEST(Drawing, SortingOrderThenDistanceDecideWhatIsOnTop) {
    struct Case {
        const char* name;
        int farOrder, nearOrder;
        const char* expected;
    } cases[] = {
        {"higher order wins over distance", 1, 0, "#FF0000"},
        {"same order: the nearer one", 0, 0, "#00FF00"},
    };
    for (const auto& c : cases) {
        Runtime rt(render_test::Options());
        MakeCamera(1);
        MakeSquare("Far", {0, 0, 5}, Color::Red(), c.farOrder);
        MakeSquare("Near", {0, 0, -5}, Color::Green(), c.nearOrder);
        OffscreenTarget target(20, 20);
        target.Render(rt);
        EXPECT_TRUE(Near(target.PixelAt(10, 10), c.expected)) << c.name;
    }
}

TEST(Drawing, MeshTrianglesDrawFarToNear) {
    Runtime rt(render_test::Options());
    MakeCamera(1);
    Mesh* mesh = rt.assets().Create<Mesh>("overlap");
    // Two overlapping triangles; the near one (green, z -1) comes first.
    mesh->SetVertices({{-1, -1, -1}, {1, -1, -1}, {0, 1, -1}, {-1, -1, 1}, {1, -1, 1}, {0, 1, 1}});
    ASSERT_TRUE(mesh->SetTriangles({0, 1, 2, 3, 4, 5}));
    mesh->SetColors({Color::Green(), Color::Green(), Color::Green(), Color::Red(), Color::Red(), Color::Red()});
    Material* unlit = rt.assets().Create<Material>("unlit");
    unlit->lit = false;
    GameObject* go = GameObject::Create("Mesh");
    go->AddComponent<MeshFilter>()->SetMesh(mesh);
    auto* renderer = go->AddComponent<MeshRenderer>();
    renderer->sharedMaterial = Ref<Material>(unlit);

    OffscreenTarget target(20, 20);
    target.Render(rt);
    EXPECT_TRUE(Near(target.PixelAt(10, 12), "#00FF00")) << "the near triangle covers the far one";

    // Lit, with the mesh's colours ignored: the material's colour, shaded.
    unlit->lit = true;
    unlit->vertexColors = false;
    unlit->color = Color::White();
    target.Render(rt);
    const Color32 shaded = target.PixelAt(10, 12);
    EXPECT_EQ(shaded.r, shaded.g);
    EXPECT_EQ(shaded.g, shaded.b);
    EXPECT_GT(shaded.r, 80);
    EXPECT_LT(shaded.r, 255) << "a face turned from the light is darker than its colour";
}

TEST(Drawing, SpritesMirrorWithFlip) {
    Runtime rt(render_test::Options());
    MakeCamera(1);
    // Left half red, right half blue.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 20, 20, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Rect left{0, 0, 10, 20}, right{10, 0, 10, 20};
    SDL_FillRect(s, &left, SDL_MapRGBA(s->format, 255, 0, 0, 255));
    SDL_FillRect(s, &right, SDL_MapRGBA(s->format, 0, 0, 255, 255));
    auto owned = Sprite::FromSurface(s, 10.0f);  // 2 x 2 units
    GameObject* go = GameObject::Create("Sprite");
    auto* r = go->AddComponent<SpriteRenderer>();
    r->sprite = Ref<Sprite>(owned.get());
    OffscreenTarget target(20, 20);
    target.Render(rt);
    EXPECT_TRUE(Near(target.PixelAt(3, 10), "#FF0000"));
    EXPECT_TRUE(Near(target.PixelAt(16, 10), "#0000FF"));
    r->flipX = true;
    target.Render(rt);
    EXPECT_TRUE(Near(target.PixelAt(3, 10), "#0000FF"));
    EXPECT_TRUE(Near(target.PixelAt(16, 10), "#FF0000"));
}

TEST(Drawing, TurnedSpritesAreSampledWithSoftEdges) {
    auto owned = HalfRedHalfBlue();
    struct Case {
        float angle;
        struct {
            int x, y;
            const char* colour;
        } probes[2];
    } cases[] = {
        {90, {{20, 26, "#FF0000"}, {20, 13, "#0000FF"}}},   // the left half turns to the bottom
        {180, {{26, 20, "#FF0000"}, {13, 20, "#0000FF"}}},  // upside down: left and right swap
        {45, {{20, 32, "#FF0000"}, {20, 8, "#0000FF"}}},    // a diamond: blue at the top corner
    };
    for (const auto& c : cases) {
        Runtime rt(render_test::Options());
        MakeCamera(2);  // 40 x 40 px: 10 per unit, the sprite 20 px wide in the middle
        GameObject* go = GameObject::Create("Sprite");
        go->transform().SetEulerAngles({0, 0, c.angle});
        go->AddComponent<SpriteRenderer>()->sprite = Ref<Sprite>(owned.get());
        OffscreenTarget target(40, 40);
        target.Render(rt);
        for (const auto& p : c.probes)
            EXPECT_TRUE(Near(target.PixelAt(p.x, p.y), p.colour)) << c.angle << " degrees at " << p.x << ", " << p.y;
        EXPECT_TRUE(Near(target.PixelAt(2, 2), "#000000")) << c.angle << " degrees: outside the sprite";
        if (c.angle == 45) {
            // The upper-left edge runs along x + y = 25.86: pixel (12, 12)
            // lies outside it, (13, 12) a little over half inside.
            EXPECT_TRUE(Near(target.PixelAt(12, 12), "#000000"));
            const Color32 rim = target.PixelAt(13, 12);
            EXPECT_GT(rim.b, 40) << "the edge is smoothed, not cut";
            EXPECT_LT(rim.b, 215) << "the edge is smoothed, not cut";
            EXPECT_LT(rim.r, 20);
        }
    }
}

TEST(Drawing, ScaledSpritesKeepSolidEdgesAndShrinkByAveraging) {
    Runtime rt(render_test::Options());
    MakeCamera(1);  // 20 x 20 px, 10 per unit
    // The white square is 4 px: grown three times, its edge pixels stay whole.
    SpriteRenderer* square = MakeSquare("Grown", {0, 0, 0}, Color::Red(), 0);
    square->transform().SetLocalScale({1.2f, 1.2f, 1});  // 12 px, columns 4 to 15
    OffscreenTarget target(20, 20);
    target.Render(rt);
    for (int x : {4, 10, 15}) EXPECT_TRUE(Near(target.PixelAt(x, 10), "#FF0000", 2)) << "column " << x;
    for (int x : {3, 16}) EXPECT_TRUE(Near(target.PixelAt(x, 10), "#000000", 2)) << "column " << x;

    // A checkerboard of single pixels at a third of its size: every pixel
    // the mean of nine (4 or 5 white), never a stray black or white one.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 30, 30, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x) {
            const SDL_Rect px{x, y, 1, 1};
            const Uint8 v = (x + y) % 2 ? 255 : 0;
            SDL_FillRect(s, &px, SDL_MapRGBA(s->format, v, v, v, 255));
        }
    auto checker = Sprite::FromSurface(s, 10.0f);
    square->sprite = Ref<Sprite>(checker.get());
    square->color = Color::White();
    square->transform().SetLocalScale({1.0f / 3, 1.0f / 3, 1});  // 10 px, columns 5 to 14
    target.Render(rt);
    for (int y = 5; y < 15; ++y)
        for (int x = 5; x < 15; ++x) {
            const int grey = target.PixelAt(x, y).g;
            ASSERT_TRUE(grey > 105 && grey < 150) << x << ", " << y << ": " << grey;
        }
}

TEST(Drawing, BlendedLinesCoverEachPixelOnce) {
    // Half-transparent colour over black gives half its level once, three
    // quarters where two triangles of the strip both draw a pixel.
    struct Case {
        const char* name;
        int points;
        float wave;
        Color from, to;
    } cases[] = {
        // Corners on pixel corners: each quad's diagonal runs through pixel
        // centres. Steep colour steps, so the strip is filled triangle by
        // triangle.
        {"straight, red to blue", 9, 0, {1, 0, 0, 0.5f}, {0, 0, 1, 0.5f}},
        // Edges at every slope; one colour, so filled quad by quad.
        {"gentle curve, one colour", 40, 0.6f, {1, 0, 0, 0.5f}, {1, 0, 0, 0.5f}},
    };
    for (const auto& c : cases) {
        Runtime rt(render_test::Options());
        MakeCamera(5);  // 100 x 100 px, 10 per unit
        auto* line = GameObject::Create("Line")->AddComponent<LineRenderer>();
        std::vector<Vector3> points;
        for (int i = 0; i < c.points; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(c.points - 1);
            points.push_back({-4 + 8 * t, c.wave * std::sin(t * 6), 0});
        }
        line->SetPositions(points);
        line->startWidth = line->endWidth = 1;
        line->SetColors(c.from, c.to);
        OffscreenTarget target(100, 100);
        target.Render(rt);
        int covered = 0, brightest = 0;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x) {
                const Color32 p = target.PixelAt(x, y);
                const int level = p.r + p.b;  // 255 / 2 all along either line
                if (level > 0) ++covered;
                brightest = std::max(brightest, level);
            }
        EXPECT_GT(covered, 700) << c.name;
        EXPECT_LE(brightest, 130) << c.name << ": a pixel drawn twice";
    }
}

TEST(Drawing, TexturedTrianglesTakeTheirVertexColours) {
    Runtime rt(render_test::Options());
    MakeCamera(1);
    OffscreenTarget target(20, 20);
    target.Render(rt);  // black
    RenderDevice& device = *target.device();
    const Texture* white = device.TextureFor(*Sprite::WhiteSquare());
    ASSERT_NE(white, nullptr);
    // Left corners red, right corners blue; not a rectangle of one colour,
    // so it is drawn as two textured triangles.
    const SDL_Color red{255, 0, 0, 255}, blue{0, 0, 255, 255};
    const SDL_Vertex quad[4] = {
        {{0, 20}, red, {0, 1}}, {{20, 20}, blue, {1, 1}}, {{20, 0}, blue, {1, 0}}, {{0, 0}, red, {0, 0}}};
    device.DrawTexturedQuad(white, SDL_BLENDMODE_BLEND, quad);
    device.Flush();
    // Pixel centres at x + 0.5 of 20.
    EXPECT_TRUE(Near(target.PixelAt(1, 10), Color(0.925f, 0, 0.075f), 3));
    EXPECT_TRUE(Near(target.PixelAt(10, 10), Color(0.475f, 0, 0.525f), 3));
    EXPECT_TRUE(Near(target.PixelAt(18, 3), Color(0.075f, 0, 0.925f), 3));
}

TEST(Drawing, TurnedSpritesStandingStillLookTheSameAndChangeAtOnce) {
    // A turned sprite that keeps its place is drawn from its pixels of the
    // frame before; moved or tinted, it must show that in the same frame.
    auto owned = HalfRedHalfBlue();
    Runtime rt(render_test::Options());
    MakeCamera(2);
    GameObject* go = GameObject::Create("Sprite");
    go->transform().SetEulerAngles({0, 0, 30});
    auto* r = go->AddComponent<SpriteRenderer>();
    r->sprite = Ref<Sprite>(owned.get());
    auto expectSameAsAFreshTarget = [&](OffscreenTarget& kept, const char* what) {
        OffscreenTarget fresh(40, 40);
        fresh.Render(rt);
        int off = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x)
                if (!Near(kept.PixelAt(x, y), Of(fresh.PixelAt(x, y)), 3)) ++off;
        EXPECT_EQ(off, 0) << what;
    };
    OffscreenTarget target(40, 40);
    for (int frame = 0; frame < 3; ++frame) target.Render(rt);
    expectSameAsAFreshTarget(target, "standing still");
    go->transform().SetPosition({0.537f, -0.21f, 0});
    target.Render(rt);
    expectSameAsAFreshTarget(target, "moved");
    r->color = {1, 1, 1, 0.5f};
    target.Render(rt);
    expectSameAsAFreshTarget(target, "half transparent");
}
