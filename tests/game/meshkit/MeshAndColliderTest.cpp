// The voxel mesh builder's faces and the box runs of the collider builder.

#include <cstring>
#include <memory>

#include "engine/physics3d/BoxCollider.h"
#include "src/meshkit/collider/CubeVoxelColliderCreator.h"
#include "src/meshkit/renderers/CubeMeshData.h"
#include "src/meshkit/renderers/CubeVoxelRenderer.h"
#include "tests/game/meshkit/MeshkitTest.h"

namespace meshkit_test {
namespace {

using Voxquill::CubeVoxelRenderer;

// Collects the meshes announced through MeshCreated. The builder uses cells 2 units wide and a
// depth of 0.5, which is measured from the middle to each side, so the slab is 1 unit thick.
class MeshTest : public MeshkitTest {
protected:
    MeshTest() {
        builder = engine::GameObject::Create("Builder")->AddComponent<CubeVoxelRenderer>();
        builder->Initialize(2.0f, 0.5f);
        builder->MeshCreated.Add(this, "t", [this](engine::Mesh* m) { meshes.push_back(m); });
    }
    // Relies on MeshCreated being raised before CreateMeshFromData returns, since the newest entry
    // in the list is taken as the result.
    engine::Mesh& Build(const ByteGrid& g) {
        builder->CreateMeshFromData(g);
        return *meshes.back();
    }
    CubeVoxelRenderer* builder = nullptr;
    std::vector<engine::Mesh*> meshes;
};

// Each cell has six faces, and every pair of side neighbours hides two of them. The full 2x2 block
// has four such pairs: 4 * 6 - 4 * 2 = 16.
TEST_F(MeshTest, EmitsOnlyFacesWithoutAPaintedNeighbour) {
    struct Case {
        const char* name;
        ByteGrid grid;
        int faces;
    };
    // Bytes other than 1 must count as painted, both for the cell itself and when it hides a
    // neighbour's face.
    ByteGrid odd(1, 2);
    odd.at(0, 0) = 7;
    odd.at(0, 1) = 255;
    const std::vector<Case> cases = {
        {"one cell", Grid({"#"}), 6},
        {"two neighbours in a row", Grid({"##"}), 10},
        {"two neighbours in a column", Grid({"#", "#"}), 10},
        {"a full 2x2 block", Grid({"##", "##"}), 16},
        {"diagonal cells do not touch", Grid({"#.", ".#"}), 12},
        {"any non-zero byte is painted", odd, 10},
        {"an empty grid", Grid({"..", ".."}), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const engine::Mesh& m = Build(c.grid);
        // Faces do not share vertices, so each one brings four vertices and two triangles of three
        // indices.
        EXPECT_EQ(m.vertexCount(), 4 * c.faces);
        EXPECT_EQ(m.triangles.size(), static_cast<size_t>(6 * c.faces));
    }
    // The list grows over the whole loop, one entry per case.
    EXPECT_EQ(meshes.size(), cases.size()) << "every build raises MeshCreated, the empty one too";
}

TEST_F(MeshTest, PlacesCellsByColumnAlongXAndRowAlongY) {
    ByteGrid g(3, 4);
    // Row and column differ, so swapping the axes would move the cell and fail the checks below.
    g.at(2, 3) = 1;  // row 2, column 3
    const engine::Mesh& m = Build(g);
    ASSERT_EQ(m.vertexCount(), 24);
    // The bounds start inside out, so the first vertex replaces both.
    Vector3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
    for (const Vector3& v : m.vertices) {
        lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
        hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
    }
    EXPECT_EQ(lo.x, 5);  // centre s*3 = 6, half a pixel either side
    EXPECT_EQ(hi.x, 7);
    EXPECT_EQ(lo.y, 3);  // centre s*2 = 4
    EXPECT_EQ(hi.y, 5);
    EXPECT_EQ(lo.z, -0.5f);
    EXPECT_EQ(hi.z, 0.5f);
    // The first face is North, which faces +x after the rotation.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(m.vertices[static_cast<size_t>(i)].x, 7);
    const std::vector<int> first(m.triangles.begin(), m.triangles.begin() + 6);
    EXPECT_EQ(first, (std::vector<int>{0, 1, 2, 0, 2, 3}));
    // The texture coordinates are the vertex's x and y in world units, not scaled to 0..1; here
    // they reach 7.
    EXPECT_EQ(m.uv[0].x, m.vertices[0].x);
    EXPECT_EQ(m.uv[0].y, m.vertices[0].y);
}

// The build step by step as the builder is described: faces pushed one by
// one, every vertex turned, then the mesh's own normals and bounds.
const engine::Mesh& StepByStep(const ByteGrid& g, float s, float depth) {
    const Voxquill::VoxelData data(g);
    // The cell is first built lying flat, with its thickness along y, and is turned upright after
    // all faces are in place.
    const Vector3 half{s / 2, depth, s / 2};
    std::vector<Vector3> vertices;
    std::vector<int> triangles;
    for (int i = 0; i < data.Depth(); ++i)
        for (int j = 0; j < data.Width(); ++j) {
            if (data.GetCell(j, i) == 0) continue;
            // The turn below moves z to x and x to y, so i ends up as the column along x and j as
            // the row along y.
            const Vector3 position{s * static_cast<float>(j), 0, s * static_cast<float>(i)};
            for (int d = 0; d < 6; ++d) {
                const auto dir = static_cast<Voxquill::Direction>(d);
                // Past the edge of the grid a neighbour reads as 0, so border faces are kept.
                if (data.GetNeighbor(j, i, dir) != 0) continue;
                for (const Vector3& v : Voxquill::CubeMeshData::FaceVertices(dir, half, position)) vertices.push_back(v);
                const int n = static_cast<int>(vertices.size());
                // The indices count back from the end of the list. After the first face n is 4,
                // which gives 0, 1, 2 and 0, 2, 3.
                triangles.insert(triangles.end(), {n - 4, n - 3, n - 2, n - 4, n - 2, n - 1});
            }
        }
    // The runtime's asset store owns the mesh, so the returned reference stays valid after this
    // function ends.
    engine::Mesh& m = *engine::Runtime::Current().assets().Create<engine::Mesh>();
    for (Vector3& v : vertices) {
        // The whole vector is assigned at once, so each component is read before it is
        // overwritten. The texture coordinates are taken after the turn.
        v = {v.z, v.x, v.y};
        m.uv.push_back({v.x, v.y});
    }
    m.SetVertices(vertices);
    m.SetTriangles(triangles);
    m.RecalculateNormals();
    m.RecalculateBounds();
    return m;
}

// Compares bytes, so even 0.0 and -0.0 count as different. The size check comes first and keeps
// memcmp inside both buffers.
template <class T>
bool SameBits(const std::vector<T>& a, const std::vector<T>& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0;
}

// Demands bit equality, so reordering the builder's float arithmetic can fail this test even when
// the shape looks the same.
TEST_F(MeshTest, GivesExactlyTheStepByStepBuildAndReusesAMesh) {
    ByteGrid g(23, 37);
    // A fixed pattern of values 0 to 3 with gaps. For k = 3, 23757 % 5 is 2, so the cell gets 3 %
    // 4 = 3; for k = 1 the remainder is 4 and the cell stays empty.
    for (size_t k = 0; k < g.cells.size(); ++k) g.cells[k] = static_cast<uint8_t>((k * 7919) % 5 < 3 ? k % 4 : 0);
    engine::Mesh& reused = *runtime.assets().Create<engine::Mesh>();
    for (auto [s, depth] : {std::pair{0.1f, 0.35f}, {2.0f, 0.5f}, {0.013f, 3.7f}}) {
        SCOPED_TRACE(s);
        builder->Initialize(s, depth);
        const engine::Mesh& expected = StepByStep(g, s, depth);
        // The small build leaves old data behind, which the second build must replace completely.
        builder->GenerateVoxelMesh(Grid({"#"}), reused);  // the mesh held another build before
        builder->GenerateVoxelMesh(g, reused);
        EXPECT_TRUE(SameBits(reused.vertices, expected.vertices));
        EXPECT_TRUE(SameBits(reused.triangles, expected.triangles));
        EXPECT_TRUE(SameBits(reused.uv, expected.uv));
        EXPECT_TRUE(SameBits(reused.normals, expected.normals));
        EXPECT_EQ(reused.bounds.min(), expected.bounds.min());
        EXPECT_EQ(reused.bounds.max(), expected.bounds.max());
        EXPECT_TRUE(reused.colors.empty() && reused.tangents.empty());
    }
}

// The creator sits on the holder object and places its boxes as children there, copied from a
// template the fixture owns.
class ColliderTest : public MeshkitTest {
protected:
    ColliderTest() {
        boxTemplate = engine::GameObject::CreateTemplate("Box");
        boxTemplate->AddComponent<engine::BoxCollider>();
        holder = engine::GameObject::Create("Result");
        creator = holder->AddComponent<Voxquill::CubeVoxelColliderCreator>();
        creator->_singleColliderCubePrefab = boxTemplate.get();
    }
    // Boxes as (x of the box's left edge, y, width), in world units.
    std::vector<std::array<float, 3>> Runs(const ByteGrid& g, float s) {
        called = 0;
        creator->CreateCollider(Voxquill::VoxelData(g), 3.0f, s, nullptr, [this](engine::GameObject& go) {
            ++called;
            EXPECT_EQ(&go, holder);
        });
        std::vector<std::array<float, 3>> out;
        for (engine::Transform* child : holder->transform().children()) {
            auto* box = child->gameObject().GetComponent<engine::BoxCollider>();
            const Vector3 p = child->position();
            EXPECT_EQ(box->size.y, s);
            EXPECT_EQ(box->size.z, 3.0f);
            // The left edge is the child's position plus the box centre minus half the width. This
            // holds because the boxes are neither turned nor scaled.
            out.push_back({p.x + box->center.x - box->size.x / 2, p.y, box->size.x});
        }
        return out;
    }
    std::unique_ptr<engine::GameObject> boxTemplate;
    engine::GameObject* holder = nullptr;
    Voxquill::CubeVoxelColliderCreator* creator = nullptr;
    int called = 0;
};

TEST_F(ColliderTest, CoversEachRowWithOneBoxPerRun) {
    using Boxes = std::vector<std::array<float, 3>>;
    // Pattern painted, empty, painted, painted: a box of s at column 0 and
    // one of 2s from column 2; pixel edges at (column - 1/2) * s.
    EXPECT_EQ(Runs(Grid({"#.##"}), 2), (Boxes{{-1, 0, 2}, {3, 0, 4}}));
    // The handler runs once for the whole grid, not once per box.
    EXPECT_EQ(called, 1);
}

TEST_F(ColliderTest, NeverMergesRowsAndSpawnsNothingForAnEmptyGrid) {
    using Boxes = std::vector<std::array<float, 3>>;
    EXPECT_EQ(Runs(Grid({"#", "#"}), 1), (Boxes{{-0.5f, 0, 1}, {-0.5f, 1, 1}}));
    // Works on a copy of the child list, so the loop does not depend on the original staying
    // unchanged.
    for (engine::Transform* child : std::vector(holder->transform().children())) child->gameObject().SetActive(false);
    // This creator has no box template assigned, and an empty grid must finish without one.
    auto* other = engine::GameObject::Create("Other")->AddComponent<Voxquill::CubeVoxelColliderCreator>();
    int done = 0;
    other->CreateCollider(Voxquill::VoxelData(Grid({"...", "..."})), 1, 1, nullptr, [&](engine::GameObject&) { ++done; });
    EXPECT_EQ(other->transform().childCount(), 0);
    EXPECT_EQ(done, 1) << "the completion handler runs for an empty grid too";
}

TEST_F(ColliderTest, AFullRowIsOneBoxCentredOverIt) {
    // The text starts with the top row, so the full row is row 0.
    Runs(Grid({"....", "####"}), 1);
    ASSERT_EQ(holder->transform().childCount(), 1);
    auto* box = holder->transform().GetChild(0)->gameObject().GetComponent<engine::BoxCollider>();
    EXPECT_EQ(box->size.x, 4);
    // Halfway between the centres of columns 0 and 3, which is (0 + 3) / 2. The row's height is
    // carried by the child's position, so the centre's y stays 0.
    EXPECT_EQ(box->center.x, 1.5f);
    EXPECT_EQ(box->center.y, 0);
}

}  // namespace
}  // namespace meshkit_test
