/*
 * Switches between a list of view objects by activating the chosen one and deactivating the rest,
 * and prints its camera's figures on screen. Awake and the number keys both go through Show, which
 * records the choice in shown_; OnGUI reads that index on each pass to find the camera to
 * describe.
 */
#include "src/camera/CameraFitDemo.h"

#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/SubsystemOrder.h"
#include "engine/core/TypeBuilder.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/GUI.h"

LD_COMPONENT(CameraFitDemo) {
    t.Field("views", &CameraFitDemo::views);
    t.Field("startView", &CameraFitDemo::startView);
    t.Field("labelFontSize", &CameraFitDemo::labelFontSize);
    t.Method("Show", &CameraFitDemo::Show);
    t.ExecutionOrder(engine::SubsystemOrder::CameraFitDemo);
}

void CameraFitDemo::Awake() { Show(startView); }

void CameraFitDemo::Show(int index) {
    // An index outside the list changes nothing, so a bad startView leaves the objects as the
    // scene set them.
    if (index < 0 || index >= static_cast<int>(views.size())) return;
    // Deactivate first, so two views' cameras never draw in the same frame.
    for (int i = 0; i < static_cast<int>(views.size()); ++i)
        if (i != index && views[static_cast<size_t>(i)]) views[static_cast<size_t>(i)]->SetActive(false);
    if (views[static_cast<size_t>(index)]) views[static_cast<size_t>(index)]->SetActive(true);
    // Recorded even when the entry is null; the other views are then off and OnGUI draws only the
    // key line.
    shown_ = index;
}

void CameraFitDemo::Update() {
    constexpr int kKeys = 9;
    // Relies on the digit key codes being consecutive: i = 2 tests the key for 3 and shows
    // views[2]. If several go down in one frame, the lowest digit wins.
    for (int i = 0; i < kKeys && i < static_cast<int>(views.size()); ++i)
        if (engine::Input::GetKeyDown(static_cast<engine::KeyCode>(static_cast<int>(engine::KeyCode::Alpha1) + i))) {
            Show(i);
            return;
        }
}

void CameraFitDemo::OnGUI() {
    // Short lines: the labels do not wrap into each other on narrow screens.
    std::vector<std::string> lines{"keys 1-" + std::to_string(views.size()) + ": switch view"};
    const engine::GameObject* view =
        shown_ >= 0 && shown_ < static_cast<int>(views.size()) ? views[static_cast<size_t>(shown_)].get() : nullptr;
    if (const engine::Camera* cam = view ? view->GetComponentInChildren<engine::Camera>() : nullptr) {
        char text[128];
        lines.push_back(std::to_string(shown_ + 1) + " " + view->name);
        std::snprintf(text, sizeof text, "screen %d x %d   size %.3f", engine::Screen::width(),
                      engine::Screen::height(), cam->orthographicSize);
        // The vector stores its own copy of the text, so the buffer can be reused for the next
        // line.
        lines.emplace_back(text);
        std::snprintf(text, sizeof text, "rect %.3f %.3f %.3f %.3f   camera y %.3f", cam->rect.x, cam->rect.y,
                      cam->rect.width, cam->rect.height, cam->transform().position().y);
        lines.emplace_back(text);
    }
    // A font size of 20 gives rows 28 pixels high, so the second label starts at y = 12 + 28 = 40;
    // the width below leaves 16 pixels free on each side.
    const float lineHeight = static_cast<float>(labelFontSize) * 1.4f;
    const float width = static_cast<float>(engine::Screen::width()) - 32.0f;
    for (size_t i = 0; i < lines.size(); ++i)
        engine::GUI::Label({16, 12 + lineHeight * static_cast<float>(i), width, lineHeight}, lines[i], labelFontSize);
}
