// 3D drawing hides by distance across objects, not by drawing order: two
// meshes that pass through each other each show where they are nearer, a
// line behind a mesh is hidden by it and one in front is not, under both
// kinds of camera; geometry reaching behind a perspective camera still
// draws the part in front of it.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OffscreenTarget.h"
#include "tests/support/RenderTestUtil.h"

using namespace engine;
using render_test::Near;

namespace {

constexpr int kSize = 40;

// Orthographic: 2.5 units tall from z = -10; perspective: 60 degrees from
// z = -3. Both look along +z at the origin, on a black background.
Camera* MakeCamera(bool orthographic) {
    GameObject* go = GameObject::Create("Camera");
    go->transform().SetPosition({0, 0, orthographic ? -10.0f : -3.0f});
    auto* cam = go->AddComponent<Camera>();
    cam->orthographic = orthographic;
    cam->orthographicSize = 1.25f;
    cam->fieldOfView = 60;
    cam->backgroundColor = Color::Black();
    return cam;
}

// A quad of one unlit colour over the four corners.
MeshRenderer* MakeQuad(Runtime& rt, const std::string& name, std::vector<Vector3> corners, Color color) {
    Mesh* mesh = rt.assets().Create<Mesh>(name);
    mesh->SetVertices(std::move(corners));
    EXPECT_TRUE(mesh->SetTriangles({0, 1, 2, 0, 2, 3}));
    Material* flat = rt.assets().Create<Material>(name + " material");
    flat->lit = false;
    flat->color = color;
    GameObject* go = GameObject::Create(name);
    go->AddComponent<MeshFilter>()->SetMesh(mesh);
    auto* renderer = go->AddComponent<MeshRenderer>();
    renderer->sharedMaterial = Ref<Material>(flat);
    return renderer;
}

// Where a world point lands on the target.
SDL_Point PixelOf(const Camera& cam, const Vector3& world) {
    const CameraView view = cam.ViewFor(kSize, kSize);
    const Vector2 p = view.ViewToDevice(view.WorldToView(world));
    return {static_cast<int>(p.x), static_cast<int>(p.y)};
}

}  // namespace

TEST(Depth, InterpenetratingMeshesEachShowWhereTheyAreNearer) {
    // Red leans away to the right (z = x), green to the left (z = -x): they
    // cross at x = 0, red nearer on the left, green on the right.
    struct Case {
        bool orthographic;
        bool redFirst;
    } cases[] = {{true, true}, {true, false}, {false, true}, {false, false}};
    for (const auto& c : cases) {
        const std::string name = std::string(c.orthographic ? "orthographic" : "perspective") +
                                 (c.redFirst ? ", red drawn first" : ", green drawn first");
        Runtime rt(render_test::Options());
        const Camera* cam = MakeCamera(c.orthographic);
        auto red = [&] { MakeQuad(rt, "Red", {{-1, -1, -1}, {1, -1, 1}, {1, 1, 1}, {-1, 1, -1}}, Color::Red()); };
        auto green = [&] { MakeQuad(rt, "Green", {{-1, -1, 1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, 1}}, Color::Green()); };
        if (c.redFirst) {
            red();
            green();
        } else {
            green();
            red();
        }
        OffscreenTarget target(kSize, kSize);
        target.Render(rt);
        for (float x : {-0.8f, -0.3f}) {
            const SDL_Point p = PixelOf(*cam, {x, 0.2f, x});
            EXPECT_TRUE(Near(target.PixelAt(p.x, p.y), "#FF0000")) << name << ": left, x = " << x;
        }
        for (float x : {0.3f, 0.8f}) {
            const SDL_Point p = PixelOf(*cam, {x, 0.2f, -x});
            EXPECT_TRUE(Near(target.PixelAt(p.x, p.y), "#00FF00")) << name << ": right, x = " << x;
        }
    }
}

TEST(Depth, LinesHideBehindMeshesAndShowInFront) {
    // A white line across a blue square at z = 0, behind or in front of it,
    // drawn before or after it.
    struct Case {
        const char* name;
        float lineZ;
        int lineOrder;  // sorting order: -1 before the square, 1 after
        const char* overSquare;
    } cases[] = {
        {"behind, drawn after", 0.5f, 1, "#0000FF"},
        {"in front, drawn before", -0.5f, -1, "#FFFFFF"},
        {"in front, drawn after", -0.5f, 1, "#FFFFFF"},
    };
    for (bool orthographic : {true, false})
        for (const auto& c : cases) {
            const std::string name = std::string(orthographic ? "orthographic, " : "perspective, ") + c.name;
            Runtime rt(render_test::Options());
            const Camera* cam = MakeCamera(orthographic);
            MakeQuad(rt, "Square", {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}},
                     Color::Blue());
            auto* line = GameObject::Create("Line")->AddComponent<LineRenderer>();
            line->SetPositions({{-1.1f, 0, c.lineZ}, {1.1f, 0, c.lineZ}});
            line->startWidth = line->endWidth = 0.3f;
            line->sortingOrder = c.lineOrder;
            OffscreenTarget target(kSize, kSize);
            target.Render(rt);
            const SDL_Point centre = PixelOf(*cam, {0, 0, c.lineZ});
            const SDL_Point outside = PixelOf(*cam, {-0.9f, 0, c.lineZ});
            EXPECT_TRUE(Near(target.PixelAt(centre.x, centre.y), c.overSquare)) << name << ": over the square";
            EXPECT_TRUE(Near(target.PixelAt(outside.x, outside.y), "#FFFFFF")) << name << ": beside the square";
        }
}

TEST(Depth, AFloorReachingBehindAPerspectiveCameraDrawsWhatIsInFront) {
    // One quad under the camera from far behind it to far ahead: its corners
    // behind the camera must be cut at the near plane, not projected.
    Runtime rt(render_test::Options());
    MakeCamera(false);
    MakeQuad(rt, "Floor", {{-50, -1, -60}, {50, -1, -60}, {50, -1, 60}, {-50, -1, 60}}, Color::Green());
    OffscreenTarget target(kSize, kSize);
    target.Render(rt);
    EXPECT_TRUE(Near(target.PixelAt(20, 38), "#00FF00")) << "the floor below the horizon";
    EXPECT_TRUE(Near(target.PixelAt(3, 30), "#00FF00")) << "the floor to the side";
    EXPECT_TRUE(Near(target.PixelAt(20, 5), "#000000")) << "nothing above the horizon";
}
