// What the renderer puts on the target: a line's colours follow its gradient
// by length, sorting order and distance decide what is on top, mesh
// triangles are drawn far to near, sprites mirror.

#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/render/RenderTestUtil.h"

using namespace engine;
using render_test::Near;

namespace {

// A camera 2 units tall over the target, at z = -10.
Camera* MakeCamera(float orthographicSize) {
    GameObject* go = GameObject::Create("Camera");
    // The view looks along +z, so a smaller z is nearer: from here an object at z = -5 is 5 units
    // away and one at z = 5 is 15 away.
    go->transform().SetPosition({0, 0, -10});
    auto* cam = go->AddComponent<Camera>();
    // This is half the visible height. A value of 1 shows 2 units, which on a 20 px tall target
    // makes 10 px per unit.
    cam->orthographicSize = orthographicSize;
    // Black makes an unpainted pixel read as #000000, which the tests use to show that nothing was
    // drawn there.
    cam->backgroundColor = Color::Black();
    return cam;
}

SpriteRenderer* MakeSquare(const char* name, Vector3 position, Color color, int order) {
    GameObject* go = GameObject::Create(name);
    go->transform().SetPosition(position);
    auto* r = go->AddComponent<SpriteRenderer>();
    // The sprite is white, so the tint set below comes out as exactly that colour.
    r->sprite = Ref<Sprite>(Sprite::WhiteSquare());
    r->color = color;
    r->sortingOrder = order;
    return r;
}

}  // namespace

TEST(Drawing, LineColoursFollowTheGradientAlongTheLength) {
    Runtime rt(render_test::Options());
    MakeCamera(1);  // 200 x 20 px: 10 px per unit, x from -10 to 10
    auto* line = GameObject::Create("Line")->AddComponent<LineRenderer>();
    // Uneven points: the middle of the length (x = 0) is not a point and
    // not the middle index.
    line->SetPositions({{-8, 0, 0}, {-6, 0, 0}, {8, 0, 0}});
    // One unit is 10 px, so the line covers about rows 5 to 15. Row 10 lies inside it and row 2
    // outside.
    line->startWidth = line->endWidth = 1;
    // Colour keys and alpha keys are separate lists, each entry with its position from 0 to 1.
    // Alpha stays at 1 throughout, so the black background does not mix into the colours.
    line->colorGradient.SetKeys({{Color::Red(), 0}, {Color::Green(), 0.5f}, {Color::Blue(), 1}}, {{1, 0}, {1, 1}});
    OffscreenTarget target(200, 20);
    target.Render(rt);
    // The expected colours are blends between neighbouring keys. 0.125 is a quarter of the way
    // from red (0) to green (0.5), giving 0.75 red and 0.25 green. It is also the middle point of
    // the line, so colouring by point index would show pure green there.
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
        // The left edge of the picture is x = -10, so x = -6, 0 and 4 fall on columns 40, 100 and
        // 140.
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
    // With the object at x = 5 these points land on x = 4 and 6, columns 140 to 160. Column 100 is
    // x = 0, where the line would appear if the object's position were ignored.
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
        // A new Runtime for each case keeps the squares of the previous case out of the picture.
        Runtime rt(render_test::Options());
        MakeCamera(1);
        MakeSquare("Far", {0, 0, 5}, Color::Red(), c.farOrder);
        MakeSquare("Near", {0, 0, -5}, Color::Green(), c.nearOrder);
        // Both squares are centred on the view, so the middle pixel is covered by both and shows
        // whichever was drawn last.
        OffscreenTarget target(20, 20);
        target.Render(rt);
        EXPECT_TRUE(Near(target.PixelAt(10, 10), c.expected)) << c.name;
    }
}

// The near triangle comes first in the index list, so plain index order would paint red over
// green. Green on top shows that the renderer sorts by distance.
TEST(Drawing, MeshTrianglesDrawFarToNear) {
    Runtime rt(render_test::Options());
    MakeCamera(1);
    Mesh* mesh = rt.assets().Create<Mesh>("overlap");
    // Two overlapping triangles; the near one (green, z -1) comes first.
    mesh->SetVertices({{-1, -1, -1}, {1, -1, -1}, {0, 1, -1}, {-1, -1, 1}, {1, -1, 1}, {0, 1, 1}});
    // The indices refer to the six vertices set above. A rejected list ends the test here, since
    // the pixel checks need both triangles.
    ASSERT_TRUE(mesh->SetTriangles({0, 1, 2, 3, 4, 5}));
    mesh->SetColors({Color::Green(), Color::Green(), Color::Green(), Color::Red(), Color::Red(), Color::Red()});
    Material* unlit = rt.assets().Create<Material>("unlit");
    // Lighting is off so that the vertex colours reach the target unchanged and can be compared
    // exactly.
    unlit->lit = false;
    GameObject* go = GameObject::Create("Mesh");
    go->AddComponent<MeshFilter>()->SetMesh(mesh);
    auto* renderer = go->AddComponent<MeshRenderer>();
    renderer->sharedMaterial = Ref<Material>(unlit);

    OffscreenTarget target(20, 20);
    target.Render(rt);
    // Row 12 is 0.2 units from the centre, where each triangle is at least 0.8 units wide, so
    // column 10 is well inside both.
    EXPECT_TRUE(Near(target.PixelAt(10, 12), "#00FF00")) << "the near triangle covers the far one";

    // Lit, with the mesh's colours ignored: the material's colour, shaded.
    unlit->lit = true;
    unlit->vertexColors = false;
    unlit->color = Color::White();
    target.Render(rt);
    const Color32 shaded = target.PixelAt(10, 12);
    // Equal channels mean that the green and red vertex colours no longer take part. The bounds
    // below then ask for a grey that is neither black nor full white.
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
    // At 10 px per unit the 20 px image fills the whole target. The Ref is given a raw pointer, so
    // this owner has to live until both renders are done.
    auto owned = Sprite::FromSurface(s, 10.0f);  // 2 x 2 units
    GameObject* go = GameObject::Create("Sprite");
    auto* r = go->AddComponent<SpriteRenderer>();
    r->sprite = Ref<Sprite>(owned.get());
    OffscreenTarget target(20, 20);
    target.Render(rt);
    // Columns 3 and 16 mirror each other in a 20 px wide picture (19 - 3 = 16), so a flip must
    // swap exactly these two colours.
    EXPECT_TRUE(Near(target.PixelAt(3, 10), "#FF0000"));
    EXPECT_TRUE(Near(target.PixelAt(16, 10), "#0000FF"));
    // Setting the flag is enough. The next Render picks it up without the sprite being assigned
    // again.
    r->flipX = true;
    target.Render(rt);
    EXPECT_TRUE(Near(target.PixelAt(3, 10), "#0000FF"));
    EXPECT_TRUE(Near(target.PixelAt(16, 10), "#FF0000"));
}
