// Mesh kit benchmarks: a fully painted 256x256 grid to a voxel mesh; a
// headless 1080x1920 frame of a fully painted 64x64 result, lit and depth
// tested under a tilted perspective camera; one
// frame of the kit controller painting with a brush of radius 3 pixels on
// 128x128 and 512x512 canvases (the frame's refresh included; the cost
// should not grow with the canvas); and saving and loading a 256x256 grid
// against plain file I/O of the same bytes (temporary file, flush to disk
// and rename in both).

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/input/InputEvent.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "src/meshkit/common/DpdFormat.h"
#include "src/meshkit/common/MeshDataSaveController.h"
#include "src/meshkit/common/VoxquillController.h"
#include "src/meshkit/drawers/SpritePixelDrawer.h"
#include "src/meshkit/renderers/CubeVoxelRenderer.h"

namespace {

using Voxquill::ByteGrid;

engine::RuntimeOptions Options() {
    engine::Debug::SetStderrEnabled(false);
    engine::RuntimeOptions o;
    o.loadProjectFile = false;
    o.seed = 1;
    return o;
}

void BM_VoxelMesh256Full(benchmark::State& state) {
    engine::Runtime runtime(Options());
    auto* builder = engine::GameObject::Create("Builder")->AddComponent<Voxquill::CubeVoxelRenderer>();
    builder->Initialize(0.1f, 0.5f);
    ByteGrid grid(256, 256);
    std::fill(grid.cells.begin(), grid.cells.end(), uint8_t{1});
    engine::Mesh* mesh = runtime.assets().Create<engine::Mesh>();
    for (auto _ : state) {
        builder->GenerateVoxelMesh(grid, *mesh);
        benchmark::DoNotOptimize(mesh->vertices.data());
    }
    state.counters["vertices"] = static_cast<double>(mesh->vertexCount());
}
BENCHMARK(BM_VoxelMesh256Full)->Unit(benchmark::kMillisecond);

// A 64x64 result of 0.1-unit cells (6.4 units square, 0.7 thick) lying
// nearly flat, turned a little and seen from above at an angle, filling the
// frame's width: 8,448 faces, 16,896 triangles, every one drawn and depth
// tested (the top hides the bottom).
void BM_RenderVoxelMesh1080x1920(benchmark::State& state) {
    engine::Runtime runtime(Options());
    engine::GameObject* camGo = engine::GameObject::Create("Main Camera");
    camGo->tag = "MainCamera";
    camGo->transform().SetPosition({3.2f, 9.9f, -6.2f});
    camGo->transform().SetEulerAngles({46, 0, 0});
    auto* camera = camGo->AddComponent<engine::Camera>();
    camera->orthographic = false;
    camera->fieldOfView = 60;

    engine::GameObject* go = engine::GameObject::Create("Result");
    auto* builder = go->AddComponent<Voxquill::CubeVoxelRenderer>();
    builder->Initialize(0.1f, 0.35f);
    ByteGrid grid(64, 64);
    std::fill(grid.cells.begin(), grid.cells.end(), uint8_t{1});
    engine::Mesh* mesh = runtime.assets().Create<engine::Mesh>();
    builder->GenerateVoxelMesh(grid, *mesh);
    go->transform().SetPosition({0, 0, 0});
    go->transform().SetEulerAngles({80, 0, 8});
    go->AddComponent<engine::MeshFilter>()->SetMesh(mesh);
    auto* material = runtime.assets().Create<engine::Material>("orange");
    material->color = {0.9f, 0.5f, 0.2f, 1};
    go->AddComponent<engine::MeshRenderer>()->sharedMaterial = engine::Ref<engine::Material>(material);

    runtime.Step(1.0f / 60);
    engine::OffscreenTarget target(1080, 1920);
    target.Render(runtime);
    const uint64_t before = target.device()->trianglesDrawn();
    for (auto _ : state) {
        target.Render(runtime);
        benchmark::ClobberMemory();
    }
    state.counters["triangles"] = static_cast<double>(target.device()->trianglesDrawn() - before) /
                                  static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
}
BENCHMARK(BM_RenderVoxelMesh1080x1920)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// A rig with an n x n canvas of unit pixels under an orthographic camera
// that maps one screen pixel to one world unit; the brush circles the
// canvas centre while the primary button is held.
void CanvasBrush(benchmark::State& state, int n) {
    engine::Runtime runtime(Options());
    engine::Screen::SetSize(1024, 1024);
    engine::GameObject* cam = engine::GameObject::Create("Camera");
    cam->transform().SetPosition({512, 512, -10});
    auto* camera = cam->AddComponent<engine::Camera>();
    camera->orthographicSize = 512;

    auto colours = runtime.assets().Create<Voxquill::SpritePixelData>("colours");
    auto pixel = engine::GameObject::CreateTemplate("Pixel");
    pixel->AddComponent<engine::SpriteRenderer>();
    pixel->AddComponent<Voxquill::SpritePixel>()->_pixelData = colours;

    engine::GameObject* rig = engine::GameObject::Create("Rig");
    rig->SetActive(false);
    auto* listener = rig->AddComponent<Voxquill::InputListener>();
    auto* canvas = rig->AddComponent<Voxquill::SpritePixelDrawer>();
    canvas->_pointPrefab = pixel.get();
    auto* cursor = engine::GameObject::Create("Cursor")->AddComponent<Voxquill::MouseCursorDisplayer>();
    cursor->_inputListener = listener;
    cursor->_cursorStartScale = 3;
    auto* c = rig->AddComponent<Voxquill::VoxquillController>();
    c->_inputListener = listener;
    c->_pixelDrawer = canvas;
    c->_mouseCursorDisplayer = cursor;
    c->_voxelRenderer = rig->AddComponent<Voxquill::CubeVoxelRenderer>();
    c->_pixelsInRowAmount = n;
    c->_columnsAmount = n;
    c->_isMultipleDrawMode = true;
    c->_renderCamera = camera;
    rig->SetActive(true);

    auto& input = runtime.GetSubsystem<engine::InputSystem>();
    const float mid = static_cast<float>(n) / 2;
    input.Inject(engine::InputEvent::PointerDown(0, mid, mid));
    runtime.Step(1.0f / 60);
    int step = 0;
    for (auto _ : state) {
        const float a = static_cast<float>(step++) * 0.05f;
        input.Inject(engine::InputEvent::PointerMove(mid + mid / 2 * std::cos(a), mid + mid / 2 * std::sin(a)));
        input.PreFrame();
        c->Update();
        canvas->Update();
    }
}
void BM_CanvasBrush128(benchmark::State& state) { CanvasBrush(state, 128); }
void BM_CanvasBrush512(benchmark::State& state) { CanvasBrush(state, 512); }
BENCHMARK(BM_CanvasBrush128)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CanvasBrush512)->Unit(benchmark::kMicrosecond);

ByteGrid Grid256() {
    ByteGrid g(256, 256);
    for (size_t i = 0; i < g.cells.size(); ++i) g.cells[i] = static_cast<uint8_t>(i % 3 == 0);
    return g;
}

std::filesystem::path BenchFolder() {
    const auto dir = std::filesystem::temp_directory_path() / ("linedrive-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "MeshDatas");
    return dir;
}

void BM_DpdSave256(benchmark::State& state) {
    engine::Runtime runtime(Options());
    const auto dir = BenchFolder();
    engine::Application::SetPersistentDataPath(dir);
    const ByteGrid g = Grid256();
    for (auto _ : state) Voxquill::MeshDataSaveController::SaveData(&g, "MeshDatas", "Bench");
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_DpdSave256)->Unit(benchmark::kMicrosecond);

void BM_DpdLoad256(benchmark::State& state) {
    engine::Runtime runtime(Options());
    const auto dir = BenchFolder();
    engine::Application::SetPersistentDataPath(dir);
    const ByteGrid g = Grid256();
    Voxquill::MeshDataSaveController::SaveData(&g, "MeshDatas", "Bench");
    for (auto _ : state) benchmark::DoNotOptimize(Voxquill::MeshDataSaveController::LoadData("MeshDatas", "Bench"));
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_DpdLoad256)->Unit(benchmark::kMicrosecond);

// The same bytes with plain stdio: temporary file, flush to disk, rename.
void BM_RawWrite256(benchmark::State& state) {
    const auto dir = BenchFolder();
    const std::vector<uint8_t> bytes = Voxquill::DpdFormat::Encode(Grid256());
    const auto file = dir / "MeshDatas" / "Bench.dpd";
    auto temp = file;
    temp += ".tmp";
    for (auto _ : state) {
        std::FILE* f = std::fopen(temp.c_str(), "wb");
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fflush(f);
        ::fsync(fileno(f));
        std::fclose(f);
        std::filesystem::rename(temp, file);
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_RawWrite256)->Unit(benchmark::kMicrosecond);

void BM_RawRead256(benchmark::State& state) {
    const auto dir = BenchFolder();
    const auto file = dir / "MeshDatas" / "Bench.dpd";
    const std::vector<uint8_t> bytes = Voxquill::DpdFormat::Encode(Grid256());
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
    for (auto _ : state) {
        std::ifstream in(file, std::ios::binary);
        std::vector<uint8_t> read((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        benchmark::DoNotOptimize(read.data());
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_RawRead256)->Unit(benchmark::kMicrosecond);

}  // namespace
