// One offscreen 1080 x 1920 frame of a busy scene: 300 sprites, 20 polylines
// of 150 points and 20 text labels, drawn by the software renderer on one
// core. Target: under 8 ms per frame. Sprites at 100 pixels per unit are
// drawn 1:1, as the scenes' cameras show them; one in ten is turned, as in
// levels. The same frame with every sprite turned, with the turned sprites
// spinning (so nothing about them can be kept from the frame before), and
// each part of it alone, show where the time goes.

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/OffscreenTarget.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

using namespace engine;

struct Parts {
    bool uprightSprites = true;
    bool turnedSprites = true;
    int turnedEvery = 10;  // 1: every sprite turned
    bool lines = true;
    bool labels = true;
    bool spin = false;  // turned sprites turn a degree more every frame
};

std::vector<GameObject*> BuildScene(Runtime& rt, const Parts& parts) {
    std::vector<GameObject*> turnedSprites;
    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->tag = "MainCamera";
    camGo->transform().SetPosition({0, 0, -10});
    camGo->AddComponent<Camera>()->orthographicSize = 9.6f;

    const char* sprites[] = {"sprites/car.svg", "sprites/star.svg", "sprites/crate.svg", "sprites/flag.svg"};
    for (int i = 0; i < 300; ++i) {
        const bool turned = i % parts.turnedEvery == 0;
        if (turned ? !parts.turnedSprites : !parts.uprightSprites) continue;
        GameObject* go = GameObject::Create("Sprite " + std::to_string(i));
        const float x = std::fmod(static_cast<float>(i) * 1.37f, 10.0f) - 5.0f;
        const float y = std::fmod(static_cast<float>(i) * 2.71f, 18.0f) - 9.0f;
        go->transform().SetPosition({x, y, 0});
        if (turned) {
            go->transform().SetEulerAngles({0, 0, static_cast<float>(i * 7 % 360)});
            turnedSprites.push_back(go);
        }
        auto* r = go->AddComponent<SpriteRenderer>();
        r->sprite = Ref<Sprite>(rt.assets().Load<Sprite>(sprites[i % 4]));
        r->sortingOrder = i % 3;
    }
    for (int l = 0; l < (parts.lines ? 20 : 0); ++l) {
        auto* line = GameObject::Create("Line " + std::to_string(l))->AddComponent<LineRenderer>();
        std::vector<Vector3> pts;
        for (int p = 0; p < 150; ++p) {
            const float t = static_cast<float>(p) / 149.0f;
            pts.push_back({-5 + 10 * t, -9 + static_cast<float>(l) * 0.9f + 0.4f * std::sin(t * 12.0f + l), 0});
        }
        line->SetPositions(std::move(pts));
        line->startWidth = 0.25f;
        line->endWidth = 0.1f;
        line->numCapVertices = 4;
        line->numCornerVertices = 2;
        line->SetColors(Color::Red(), Color::Blue());
    }
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<RectTransform>();
    canvas->AddComponent<CanvasScaler>();
    canvas->AddComponent<Canvas>();
    for (int i = 0; i < (parts.labels ? 20 : 0); ++i) {
        GameObject* go = GameObject::Create("Label " + std::to_string(i));
        go->transform().SetParent(&canvas->transform(), false);
        auto* rect = go->AddComponent<RectTransform>();
        rect->sizeDelta = {500, 80};
        rect->SetAnchoredPosition({static_cast<float>(i % 2) * 400 - 200, static_cast<float>(i / 2) * 180 - 850});
        auto* text = go->AddComponent<Text>();
        text->text = "Label number " + std::to_string(i);
        text->fontSize = 48;
        text->color = Color::White();
        text->alignment = TextAnchor::MiddleCenter;
    }
    return turnedSprites;
}

void RenderFrames(benchmark::State& state, const Parts& parts) {
    RuntimeOptions options;
    options.seed = 1;
    Runtime rt(options);
    const std::vector<GameObject*> turned = BuildScene(rt, parts);
    rt.Step(1.0f / 60.0f);
    OffscreenTarget target(1080, 1920);
    target.Render(rt);  // textures made once, as on every later frame
    for (auto _ : state) {
        if (parts.spin)
            for (GameObject* go : turned) go->transform().SetEulerAngles(go->transform().eulerAngles() + Vector3(0, 0, 1));
        target.Render(rt);
        benchmark::ClobberMemory();
    }
}

void BM_RenderFrame1080x1920(benchmark::State& state) { RenderFrames(state, {}); }
void BM_RenderFrame1080x1920AllTurned(benchmark::State& state) { RenderFrames(state, {.turnedEvery = 1}); }
void BM_RenderFrame1080x1920Spinning(benchmark::State& state) { RenderFrames(state, {.spin = true}); }
void BM_RenderFrame1080x1920AllSpinning(benchmark::State& state) {
    RenderFrames(state, {.turnedEvery = 1, .spin = true});
}
void BM_RenderPartClear(benchmark::State& state) {
    RenderFrames(state, {.uprightSprites = false, .turnedSprites = false, .lines = false, .labels = false});
}
void BM_RenderPartUprightSprites(benchmark::State& state) {
    RenderFrames(state, {.turnedSprites = false, .lines = false, .labels = false});
}
void BM_RenderPartTurnedSprites(benchmark::State& state) {
    RenderFrames(state, {.uprightSprites = false, .lines = false, .labels = false});
}
void BM_RenderPartLines(benchmark::State& state) {
    RenderFrames(state, {.uprightSprites = false, .turnedSprites = false, .labels = false});
}
void BM_RenderPartLabels(benchmark::State& state) {
    RenderFrames(state, {.uprightSprites = false, .turnedSprites = false, .lines = false});
}

}  // namespace

BENCHMARK(BM_RenderFrame1080x1920)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_RenderFrame1080x1920AllTurned)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_RenderFrame1080x1920Spinning)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_RenderFrame1080x1920AllSpinning)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
// Each part includes the clear.
BENCHMARK(BM_RenderPartClear)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderPartUprightSprites)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderPartTurnedSprites)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderPartLines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderPartLabels)->Unit(benchmark::kMillisecond);
