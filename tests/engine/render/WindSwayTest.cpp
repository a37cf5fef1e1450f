// Wind sway: vertices move by the wind their colours carry, at draw time,
// for meshes (vertex colours) and lines (the gradient along the length).

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/WindSway.h"
#include "tests/support/RenderTestUtil.h"

using namespace engine;
using render_test::Near;

namespace {

// One swing every 4 s: a quarter of the way in (t = 1) the swing is at its
// widest; red + green of 0.5 or 0.25 make the phase offset whole turns.
WindSway Wind() {
    // The defaults are overridden one by one, so a test that needs a still wind copies this value
    // and clears enabled.
    WindSway w;
    w.enabled = true;
    w.direction = {1, 0, 0};
    w.strength = 1.0f;
    w.frequency = 0.25f;
    return w;
}

}  // namespace

// Red sets how far a vertex swings along the direction, green lifts it along y, and alpha scales
// the result. Red plus green is 0.5 in every row, so the phase stays at whole turns; a new row
// with another sum may start its swing elsewhere.
TEST(WindSway, VerticesSwingByRedLiftByGreenAndHoldStillWhereAlphaIsZero) {
    const WindSway wind = Wind();
    struct Case {
        Color color;
        float time;
        Vector3 expected;
        const char* what;
    };
    // Fourth row: at t = 1 the swing factor is 1, so 0.5 red times 0.5 alpha gives 0.25 along x.
    // Last row: at t = 3 the swing is at -1, giving x = -0.25, while the lift stays at +0.25.
    const Case cases[] = {
        {{0.5f, 0, 0, 1}, 1.0f, {0.5f, 0, 0}, "widest swing"},
        {{0.5f, 0, 0, 1}, 3.0f, {-0.5f, 0, 0}, "the other way"},
        {{0.5f, 0, 0, 1}, 0.0f, {0, 0, 0}, "at rest"},
        {{0.5f, 0, 0, 0.5f}, 1.0f, {0.25f, 0, 0}, "the envelope scales it"},
        {{0.5f, 0, 0, 0}, 1.0f, {0, 0, 0}, "a fixed end"},
        {{0.25f, 0.25f, 0, 1}, 3.0f, {-0.25f, 0.25f, 0}, "lifts on either side"},
    };
    for (const Case& c : cases) {
        const Vector3 p = wind.Displace({0, 0, 0}, c.color, c.time);
        EXPECT_NEAR(p.x, c.expected.x, 1e-5f) << c.what;
        EXPECT_NEAR(p.y, c.expected.y, 1e-5f) << c.what;
        EXPECT_NEAR(p.z, c.expected.z, 1e-5f) << c.what;
    }
    WindSway off = wind;
    off.enabled = false;
    std::vector<Vector3> points{{0, 0, 0}};
    // The colour and time are those of the first row, which moves by 0.5, so a disabled wind that
    // still displaced the point would show.
    off.Apply(points, {{0.5f, 0, 0, 1}}, 1.0f);
    EXPECT_EQ(points[0], Vector3(0, 0, 0)) << "off by default";
}

TEST(WindSway, MeshesAndLinesDrawWhereTheWindHasMovedThem) {
    Runtime rt(render_test::Options());
    GameObject* cam = GameObject::Create("Camera");
    cam->transform().SetPosition({0, 0, -10});
    auto* camera = cam->AddComponent<Camera>();
    // Half the view height; with a square target the view then spans -1 to 1 on both axes.
    camera->orthographicSize = 1;
    camera->backgroundColor = Color::Black();
    Material* material = rt.assets().Create<Material>("wind");
    // The colours carry wind data only. Drawn as a tint they would darken the shapes, and the
    // white pixel checks would fail.
    material->vertexColors = false;
    material->lit = false;
    material->wind = Wind();
    const Color wind{0.5f, 0, 0, 1};

    Mesh* mesh = rt.assets().Create<Mesh>("square");
    // Rows 4 and 15 have their centres 0.55 from the middle, one above and one below, so one row
    // crosses this square and the other the line.
    mesh->SetVertices({{-0.2f, 0.2f, 0}, {0.2f, 0.2f, 0}, {0.2f, 0.6f, 0}, {-0.2f, 0.6f, 0}});
    ASSERT_TRUE(mesh->SetTriangles({0, 1, 2, 0, 2, 3}));
    mesh->SetColors({wind, wind, wind, wind});
    GameObject* square = GameObject::Create("Square");
    square->AddComponent<MeshFilter>()->SetMesh(mesh);
    square->AddComponent<MeshRenderer>()->sharedMaterial = Ref<Material>(material);

    GameObject* pole = GameObject::Create("Line");
    auto* line = pole->AddComponent<LineRenderer>();
    line->SetPositions({{0, -0.6f, 0}, {0, -0.2f, 0}});
    line->startWidth = line->endWidth = 0.3f;
    line->SetColors(wind, wind);
    line->sharedMaterial = Ref<Material>(material);

    // 20 x 20 pixels over [-1, 1]: x = 0 is column 10, x = 0.5 column 15.
    OffscreenTarget target(20, 20);
    target.Render(rt);
    for (int row : {4, 15}) {
        EXPECT_TRUE(Near(target.PixelAt(10, row), "#FFFFFF")) << "at rest, row " << row;
        EXPECT_TRUE(Near(target.PixelAt(15, row), "#000000")) << "row " << row;
    }
    // 50 frames of 0.02 s reach t = 1, the widest swing. The shapes then lie around x = 0.5 and
    // have left column 10, whose centre is x = 0.05.
    rt.Run(50, 0.02f);
    ASSERT_NEAR(Time::time(), 1.0f, 1e-4f);
    target.Render(rt);
    for (int row : {4, 15}) {
        EXPECT_TRUE(Near(target.PixelAt(15, row), "#FFFFFF")) << "swung to x = 0.5, row " << row;
        EXPECT_TRUE(Near(target.PixelAt(10, row), "#000000")) << "row " << row;
    }
    EXPECT_EQ(mesh->vertices[0], Vector3(-0.2f, 0.2f, 0)) << "the mesh itself is not changed";
}
