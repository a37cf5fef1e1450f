/*
 * Fills the running runtime with a scene computed from loop counters alone, with no random
 * numbers, so the same Parts give the same layout each time. The camera comes first, then sprites,
 * lines and a canvas with its labels. Switching a part off leaves the positions of the others as
 * they were.
 */
#include "bench/BusyScene.h"

#include <cmath>
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace bench {

using namespace engine;

std::vector<GameObject*> BuildBusyScene(Runtime& rt, const Parts& parts) {
    std::vector<GameObject*> turnedSprites;
    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->tag = "MainCamera";
    camGo->transform().SetPosition({0, 0, -10});
    // Half the view's height: 2 * 9.6 = 19.2 units, or 1920 pixels at 100 per unit.
    camGo->AddComponent<Camera>()->orthographicSize = 9.6f;

    const char* sprites[] = {"sprites/car.svg", "sprites/star.svg", "sprites/crate.svg", "sprites/flag.svg"};
    for (int i = 0; i < 300; ++i) {
        // turnedEvery must not be 0, as it divides here. At 10, sprites 0, 10, 20 and so on are
        // turned: 30 of the 300.
        const bool turned = i % parts.turnedEvery == 0;
        if (turned ? !parts.turnedSprites : !parts.uprightSprites) continue;
        GameObject* go = GameObject::Create("Sprite " + std::to_string(i));
        // The remainders scatter the sprites over x from -5 to 5 and y from -9 to 9. Sprite 10
        // gets 13.7 mod 10 - 5 = -1.3 and 27.1 mod 18 - 9 = 0.1.
        const float x = std::fmod(static_cast<float>(i) * 1.37f, 10.0f) - 5.0f;
        const float y = std::fmod(static_cast<float>(i) * 2.71f, 18.0f) - 9.0f;
        go->transform().SetPosition({x, y, 0});
        if (turned) {
            // Sprite 10 is turned by 70 degrees; sprite 0 gets 0 degrees but is still returned
            // among the turned ones.
            go->transform().SetEulerAngles({0, 0, static_cast<float>(i * 7 % 360)});
            turnedSprites.push_back(go);
        }
        auto* r = go->AddComponent<SpriteRenderer>();
        r->sprite = Ref<Sprite>(rt.assets().Load<Sprite>(sprites[i % 4]));
        // Images repeat every 4 sprites and orders every 3, so without skips all twelve pairings
        // occur.
        r->sortingOrder = i % 3;
    }
    for (int l = 0; l < (parts.lines ? 20 : 0); ++l) {
        auto* line = GameObject::Create("Line " + std::to_string(l))->AddComponent<LineRenderer>();
        std::vector<Vector3> pts;
        for (int p = 0; p < 150; ++p) {
            // Dividing by 149, not 150, makes the last point land on t = 1, so a line spans x from
            // -5 to 5 exactly.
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
        // Two columns at x -200 and 200; i / 2 is a whole-number row, so label 19 sits in row 9 at
        // y = 1620 - 850 = 770.
        rect->SetAnchoredPosition({static_cast<float>(i % 2) * 400 - 200, static_cast<float>(i / 2) * 180 - 850});
        auto* text = go->AddComponent<Text>();
        text->text = "Label number " + std::to_string(i);
        text->fontSize = 48;
        text->color = Color::White();
        text->alignment = TextAnchor::MiddleCenter;
    }
    return turnedSprites;
}

}  // namespace bench
