// The kit controller driven by pointer input: a drawing becomes a result
// that is placed, parented, corrected, removed, saved and loaded.

#include "engine/core/Application.h"
#include "engine/core/Instantiate.h"
#include "engine/input/InputEvent.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/physics3d/MeshCollider.h"
#include "engine/physics3d/Rigidbody.h"
#include "engine/render/MeshFilter.h"
#include "src/meshkit/collider/CubeVoxelColliderCreator.h"
#include "src/meshkit/common/MeshDataSaveController.h"
#include "src/meshkit/common/VoxquillController.h"
#include "src/meshkit/renderers/CubeVoxelRenderer.h"
#include "tests/game/meshkit/CanvasFixture.h"
#include "tests/support/TempDir.h"

namespace meshkit_test {
namespace {

using engine::InputEvent;
using Voxquill::VoxquillController;

// Drives a complete drawing rig with injected pointer input. Rig wires the parts together, Stroke
// plays one drawing from press to release, and reported collects the objects the controller
// announces.
class ControllerTest : public CanvasFixture {
protected:
    ControllerTest() {
        engine::Application::SetPersistentDataPath(dir.Path());
        resultTemplate = engine::GameObject::CreateTemplate("Result");
        resultTemplate->AddComponent<engine::MeshFilter>();
        boxTemplate = engine::GameObject::CreateTemplate("Box");
        boxTemplate->AddComponent<engine::BoxCollider>();
        // The collider creator sits on the result template and needs a box template of its own to
        // spawn from. The fixture owns both templates for the whole test.
        resultTemplate->AddComponent<Voxquill::CubeVoxelColliderCreator>()->_singleColliderCubePrefab = boxTemplate.get();
    }
    // The rig with a 4x3 canvas of 1-unit pixels at the world origin.
    VoxquillController* Rig(bool multi, std::vector<engine::Ref<engine::GameObject>> parents = {}) {
        engine::GameObject* rig = engine::GameObject::Create("Rig");
        // The rig stays inactive until every component is added and wired, so that nothing starts
        // with some of its references missing.
        rig->SetActive(false);
        auto* listener = rig->AddComponent<Voxquill::InputListener>();
        // Releasing the button ends the drawing, which the PointerUp at the end of Stroke relies
        // on.
        listener->_isMouseUpFinishDrawMode = true;
        listener->_removeAllMeshesKeyCode = engine::KeyCode::R;
        auto* canvas = rig->AddComponent<Voxquill::SpritePixelDrawer>();
        canvas->_pointPrefab = pixelTemplate.get();
        engine::GameObject* cursorObject = engine::GameObject::Create("Cursor");
        auto* cursor = cursorObject->AddComponent<Voxquill::MouseCursorDisplayer>();
        cursor->_inputListener = listener;
        cursor->_cursorStartScale = 0;
        auto* c = rig->AddComponent<VoxquillController>();
        c->_inputListener = listener;
        c->_pixelDrawer = canvas;
        c->_mouseCursorDisplayer = cursor;
        c->_voxelRenderer = rig->AddComponent<Voxquill::CubeVoxelRenderer>();
        c->_borderDisplayer = rig->AddComponent<Voxquill::BorderDisplayer>();
        c->_drawHistoryRegister = rig->AddComponent<Voxquill::DrawHistoryRegister>();
        c->_pixelsInRowAmount = 4;
        c->_columnsAmount = 3;
        c->_depth = 0.5f;
        c->_isMultipleDrawMode = multi;
        c->_renderCamera = camera;
        c->_resultMeshPrefab = resultTemplate.get();
        c->_parentTransform = std::move(parents);
        c->_colliderType = Voxquill::ColliderType::DynamicCollider;
        // This comes after the collider type is set, because the request for a rigid body is kept
        // only with dynamic colliders.
        c->IsAddRigidbody(true);
        c->OnFinalObjectSpawned.Add(this, "t", [this](engine::GameObject* r) { reported.emplace_back(r); });
        rig->SetActive(true);
        return c;
    }
    // A stroke over the centres of the given cells (row, column), released.
    void Stroke(const std::vector<std::pair<int, int>>& cells) {
        // Cells are (row, column) pairs, so the second number gives x and the first gives y. Cells
        // are one unit wide, which puts a centre at index + 0.5.
        MoveTo(cells[0].second + 0.5f, cells[0].first + 0.5f);
        Frame();
        // The press is given in screen coordinates, which lie 100 above the world ones here: cell
        // (0, 0) has its centre at world (0.5, 0.5) and is pressed at (100.5, 100.5).
        input().Inject(InputEvent::PointerDown(0, cells[0].second + 100.5f, cells[0].first + 100.5f));
        Frame();
        for (auto [r, c] : cells) {
            MoveTo(c + 0.5f, r + 0.5f);
            // A frame after each move lets every cell be seen by an update of its own, so that
            // none is jumped over.
            Frame();
        }
        input().Inject(InputEvent::PointerUp(0));
        Frame();
    }
    engine::test::TempDir dir;
    std::unique_ptr<engine::GameObject> resultTemplate, boxTemplate;
    // These are Refs and not plain pointers, so a destroyed result tests as false instead of
    // dangling. The remove-all test depends on that.
    std::vector<engine::Ref<engine::GameObject>> reported;
};

TEST_F(ControllerTest, ADrawingBecomesAResultUnderTheFirstParentWithCopiesUnderTheOthers) {
    engine::GameObject* p[3] = {engine::GameObject::Create("P0"), engine::GameObject::Create("P1"),
                                engine::GameObject::Create("P2")};
    // The parents stand at x = 10, 20 and 30, so a result that kept its world position on
    // parenting would show a local position other than zero.
    for (int i = 0; i < 3; ++i) p[i]->transform().SetPosition({10.0f * (i + 1), 0, 0});
    VoxquillController* c = Rig(false, {p[0], p[1], p[2]});
    c->SetResultScale({2, 2, 2});
    Stroke({{0, 0}, {0, 1}, {0, 2}});

    ASSERT_EQ(reported.size(), 1u);
    engine::GameObject* r = reported[0].get();
    EXPECT_EQ(r->transform().parent(), &p[0]->transform());
    EXPECT_EQ(r->transform().localPosition(), (Vector3{0, 0, 0}));
    EXPECT_EQ(r->transform().localScale(), (Vector3{2, 2, 2})) << "the scale correction applies after parenting";
    // The loop starts at 1 because the first parent holds the reported result. The copies under
    // the others are not reported, which is why reported has one entry for three parents.
    for (int i = 1; i < 3; ++i) {
        ASSERT_EQ(p[i]->transform().childCount(), 1);
        EXPECT_EQ(p[i]->transform().GetChild(0)->localScale(), (Vector3{2, 2, 2}));
    }
    EXPECT_EQ(*c->lastDrawData(), Grid({"....", "....", "###."}));
    // Three cells in a row have 3 front, 3 back and 8 outer side faces, with none between
    // neighbours. That is 14 faces of 4 vertices each, 56 in all.
    EXPECT_EQ(r->GetComponent<engine::MeshFilter>()->mesh()->vertexCount(), 4 * 14);
    ASSERT_EQ(r->transform().childCount(), 1) << "one box for the one run";
    EXPECT_TRUE(r->GetComponent<engine::Rigidbody>());
    EXPECT_FALSE(c->isInitialized()) << "single-drawing mode stops after one result";
    // Drawing counts as stopped if the object is inactive, the component is disabled or detection
    // is off, so the check does not depend on which of these the controller used.
    EXPECT_FALSE(c->_pixelDrawer->gameObject().activeSelf() && c->_pixelDrawer->enabled() &&
                 static_cast<Voxquill::SpritePixelDrawer*>(c->_pixelDrawer.get())->isDetectingNow());
}

TEST_F(ControllerTest, PlacesTheResultOverTheCanvasAndOnItsPivot) {
    using Voxquill::PivotPosition;
    struct Case {
        PivotPosition mode;
        // The expected world position of the reported object. The stroke starts in cell (1, 1) and
        // ends in cell (2, 2), so the start pivot is 1 + 0.5 = 1.5 and the finish pivot 2 + 0.5 =
        // 2.5 on both axes.
        Vector3 pivot;
    };
    // The drawing covers cells (1, 1), (1, 2) and (2, 2): grid points x 1..3,
    // y 1..3; the result's origin sits over the centre of pixel (0, 0).
    for (const Case& c : {Case{PivotPosition::Default, {0.5f, 0.5f, 0}}, Case{PivotPosition::LowerLeft, {1, 1, 0}},
                          Case{PivotPosition::UpperRight, {3, 3, 0}},
                          Case{PivotPosition::StartDrawPoint, {1.5f, 1.5f, 0}},
                          Case{PivotPosition::FinishDrawPoint, {2.5f, 2.5f, 0}}}) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        // Rigs of earlier cases stay in the scene, but single-drawing mode has stopped them, so
        // only the new rig answers the stroke and one result is reported.
        VoxquillController* rig = Rig(false);
        rig->_adjustToCanvasSize = true;
        rig->SetPivotPosition(c.mode);
        rig->SetResultRotation({0, 0, 90});
        reported.clear();
        Stroke({{1, 1}, {1, 2}, {2, 2}});
        ASSERT_EQ(reported.size(), 1u);
        engine::GameObject& r = *reported[0];
        const Vector3 at = r.transform().position();
        // The 90 degree correction must turn the object in place, so its position still has to
        // match the pivot after the rotation.
        EXPECT_NEAR(at.x, c.pivot.x, 1e-5);
        EXPECT_NEAR(at.y, c.pivot.y, 1e-5);
        EXPECT_NEAR(at.z, c.pivot.z, 1e-5);
        EXPECT_NEAR(r.transform().localEulerAngles().z, 90, 1e-3) << "the rotation correction turns the placed object";
        // With a chosen pivot the mesh hangs under a separate object placed at that pivot, and
        // this parent is what gets reported. spawnedMeshes holds the mesh itself in both cases.
        engine::GameObject& result = *rig->spawnedMeshes().at(0);
        if (c.mode == PivotPosition::Default) {
            EXPECT_EQ(&r, &result);
        } else {
            EXPECT_EQ(r.name, "Created Mesh");
            EXPECT_EQ(result.transform().parent(), &r.transform());
        }
    }
}

TEST_F(ControllerTest, GivesTheResultTheChosenColliders) {
    using Voxquill::ColliderType;
    struct Case {
        ColliderType type;
        bool meshCollider;
        int boxes;
        bool rigidbody;
    };
    for (const Case& c : {Case{ColliderType::None, false, 0, false}, Case{ColliderType::StaticCollider, true, 0, false},
                          Case{ColliderType::DynamicCollider, false, 2, true}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        VoxquillController* rig = Rig(false);
        // Rig has already switched this on with dynamic colliders, so it is reset to let the call
        // below show whether the new type accepts it.
        rig->_addRigidBody = false;
        rig->SetColliderType(c.type);
        rig->IsAddRigidbody(true);
        EXPECT_EQ(rig->_addRigidBody, c.rigidbody) << "a rigid body only with dynamic colliders";
        reported.clear();
        // Row 0 holds one run of two cells and row 1 a run of one, so the three cells need two
        // boxes.
        Stroke({{0, 0}, {0, 1}, {1, 1}});
        ASSERT_EQ(reported.size(), 1u);
        engine::GameObject& r = *reported[0];
        EXPECT_EQ(r.GetComponent<engine::MeshCollider>() != nullptr, c.meshCollider);
        EXPECT_EQ(r.transform().childCount(), c.boxes) << "one box per run and row";
        EXPECT_EQ(r.GetComponent<engine::Rigidbody>() != nullptr, c.rigidbody);
    }
}

TEST_F(ControllerTest, MultidrawKeepsDrawingAndRemoveAllDestroysTheResults) {
    VoxquillController* c = Rig(true);
    Stroke({{1, 1}});
    Stroke({{2, 3}});
    ASSERT_EQ(reported.size(), 2u);
    EXPECT_EQ(c->spawnedMeshes().size(), 2u);
    EXPECT_EQ(*c->lastDrawData(), Grid({"...#", "....", "...."})) << "the canvas was cleared between drawings";

    // Rig bound R to removing all meshes. Two frames pass so that the key is handled and the
    // objects are gone before the Refs are read.
    input().Inject(InputEvent::KeyDown(engine::KeyCode::R));
    Frame();
    Frame();
    for (const auto& r : reported) EXPECT_FALSE(r) << "removed";
    EXPECT_TRUE(c->spawnedMeshes().empty());

    Stroke({{0, 0}});  // a press at the start of a stroke, nothing else: still one result
    EXPECT_EQ(reported.size(), 3u);
}

TEST_F(ControllerTest, SaveAndLoadRebuildTheSameMesh) {
    // Multiple drawing keeps the controller initialised after the stroke. In single mode the
    // loaded mesh would be built but not placed.
    VoxquillController* c = Rig(true);
    c->SaveMeshData("Early");
    EXPECT_TRUE(log.Contains("Last draw data is null , please draw mesh before saving"));
    Stroke({{0, 0}, {1, 0}, {1, 1}});
    // The vertices are copied, so the comparison does not depend on what later happens to the
    // first mesh.
    const std::vector<Vector3> before = reported[0]->GetComponent<engine::MeshFilter>()->mesh()->vertices;
    c->SaveMeshData("Shape");
    c->LoadMeshData("Shape");
    ASSERT_EQ(reported.size(), 2u);
    EXPECT_EQ(reported[1]->GetComponent<engine::MeshFilter>()->mesh()->vertices, before);

    log.Clear();
    // This load finds no data, so the controller logs the text and reports no further result.
    c->LoadLastCreatedMeshData();
    EXPECT_TRUE(log.Contains("VoxquillController : can't create mesh. loaded data is null"));
    EXPECT_EQ(reported.size(), 2u);
}

TEST_F(ControllerTest, AfterItStopsLoadingBuildsAMeshButPlacesNothing) {
    VoxquillController* c = Rig(false);
    Stroke({{0, 0}, {0, 1}});
    ASSERT_FALSE(c->isInitialized());
    // A drawing of another size than the canvas.
    const ByteGrid other = Grid({"#", "#", "#", "#", "#"});
    // Saved directly into the folder LoadMeshData reads from, because a canvas of three rows
    // cannot produce a grid of five.
    Voxquill::MeshDataSaveController::SaveData(&other, "MeshDatas", "Tall");
    auto* builder = static_cast<Voxquill::CubeVoxelRenderer*>(c->_voxelRenderer.get());
    c->LoadMeshData("Tall");
    EXPECT_EQ(*c->lastDrawData(), other);
    ASSERT_TRUE(builder->lastMesh());
    // Five stacked cells have 5 front, 5 back and 12 outer side faces, 22 in all, which gives 88
    // vertices.
    EXPECT_EQ(builder->lastMesh()->vertexCount(), 4 * 22) << "a mesh was built from the loaded grid";
    EXPECT_EQ(reported.size(), 1u) << "but no result placed: the handler is gone";
    EXPECT_EQ(c->spawnedMeshes().size(), 1u);
}

}  // namespace
}  // namespace meshkit_test
