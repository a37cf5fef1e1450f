/*
 * Runs one runtime's interface: PreUpdate lays out the canvases, finds what the pointer is over,
 * delivers clicks and sets tints, and Draw later paints the same graphics in the same order. Hit
 * testing walks that drawing order backwards, so what is seen on top is what gets the press. The
 * pressed control is remembered between frames to match a release with its press. GUI labels are
 * gathered separately, drawn last and cleared in PostUpdate.
 */
#include "engine/ui/UISystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/SceneRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextDrawing.h"

namespace engine {

namespace {

// Depth first, parent before children, so children and later siblings draw over what came before.
// An inactive object hides its whole subtree.
void CollectGraphics(const GameObject& go, std::vector<Graphic*>& out) {
    if (!go.activeInHierarchy()) return;
    for (const auto& c : go.components())
        if (auto* g = detail::As<Graphic>(c.get()); g && g->enabled()) out.push_back(g);
    for (Transform* child : go.transform().children()) CollectGraphics(child->gameObject(), out);
}

// Parents are synced before their children because a child's position depends on its parent's
// size.
void SyncTree(const GameObject& go) {
    if (!go.activeInHierarchy()) return;
    if (auto* rt = go.GetComponent<RectTransform>()) rt->Sync();
    for (Transform* child : go.transform().children()) SyncTree(child->gameObject());
}

}  // namespace

UISystem::UISystem(Runtime& runtime) : runtime_(runtime) {
    // The interface draws over every camera of every runtime that has one;
    // the first interface made puts that in place.
    [[maybe_unused]] static const bool overlayRegistered = [] {
        // The callback holds no interface of its own; it looks one up in the runtime being drawn,
        // so a single registration serves them all.
        SceneRenderer::RegisterOverlay(100, [](Runtime& rt, RenderDevice& device) {
            if (const UISystem* ui = rt.FindSubsystem<UISystem>()) ui->Draw(device);
        });
        return true;
    }();
}

TextMetrics& UISystem::textMetrics() {
    if (!metrics_) metrics_ = std::make_unique<TextMetrics>();
    return *metrics_;
}

std::vector<Canvas*> UISystem::RootCanvases() const {
    std::vector<Canvas*> out;
    for (Canvas* c : runtime_.ActiveComponents<Canvas>())
        if (c->isActiveAndEnabled() && c->isRootCanvas()) out.push_back(c);
    // The stable sort keeps canvases with equal sortingOrder in the order they were listed, so
    // they do not swap places between frames.
    std::stable_sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return out;
}

std::vector<Graphic*> UISystem::DrawOrder(const std::vector<Canvas*>& roots) {
    std::vector<Graphic*> out;
    for (Canvas* c : roots) CollectGraphics(c->gameObject(), out);
    return out;
}

std::vector<Graphic*> UISystem::DrawOrder() const { return DrawOrder(RootCanvases()); }

void UISystem::Layout(const std::vector<Canvas*>& roots) {
    for (Canvas* c : roots) {
        // The canvas is placed first, since the rectangles below it are computed from it.
        c->Place();
        SyncTree(c->gameObject());
    }
}

void UISystem::Layout() { Layout(RootCanvases()); }

Graphic* UISystem::Topmost(const std::vector<Graphic*>& order, const Vector2& p) {
    // With a panel, a button and a label that is no raycast target drawn in that order, the label
    // is skipped and the button is returned.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        Graphic* g = *it;
        if (!g->raycastTarget) continue;
        const RectTransform* rt = g->rectTransform();
        if (rt && rt->ContainsWorldPoint(p)) return g;
    }
    return nullptr;
}

// The nearest active and enabled control is returned even if it is not interactable, so a
// greyed-out button does not pass its click to a control above it. A disabled component is skipped
// and the search goes on upwards.
Selectable* UISystem::ControlOver(Graphic* g) {
    if (!g) return nullptr;
    for (const Transform* t = &g->transform(); t; t = t->parent())
        for (Selectable* s : t->gameObject().GetComponents<Selectable>())
            if (s->isActiveAndEnabled()) return s;
    return nullptr;
}

Graphic* UISystem::Raycast(const Vector2& p) const { return Topmost(DrawOrder(), p); }

Selectable* UISystem::ControlAt(const Vector2& p) const { return ControlOver(Raycast(p)); }

void UISystem::PreUpdate() {
    // Laying out moves canvases but changes neither which are roots nor what
    // they hold, so one list of each serves the whole pass.
    const std::vector<Canvas*> roots = RootCanvases();
    Layout(roots);
    InputSystem& input = runtime_.GetSubsystem<InputSystem>();
    const Vector2 p = input.pointerPosition();
    const bool down = input.GetKeyDown(KeyCode::Mouse0);
    const bool up = input.GetKeyUp(KeyCode::Mouse0);
    Graphic* hit = Topmost(DrawOrder(roots), p);
    pointerOverUI_ = hit != nullptr;
    Selectable* under = ControlOver(hit);
    // A press that lands elsewhere clears the old target. Handling the press before the release
    // lets both arrive in one frame and still count as a click.
    if (down) pressed_ = under && under->IsInteractable() ? Ref<Selectable>(under) : Ref<Selectable>();
    if (up) {
        Selectable* target = pressed_.get();
        // Cleared before the click handler runs, so the handler sees no pressed control and the
        // tints below return to normal.
        pressed_.Reset();
        if (target && target == under && target->IsInteractable()) target->OnPointerClick();
    }
    // Tints follow the state after this frame's events.
    for (Selectable* s : runtime_.ActiveComponents<Selectable>()) s->ApplyState(s == pressed_.get() && s == under);
}

void UISystem::PostUpdate() {
    // OnGUI comes after this: the labels of one frame live until the next.
    gui_.clear();
}

void UISystem::Draw(RenderDevice& device) const {
    const int h = device.height();
    // Labels follow the graphics and so cover them. Each wraps at its rectangle's width, but with
    // an upper-left anchor the height neither moves nor cuts the text.
    for (const Graphic* g : DrawOrder()) g->Draw(device, h);
    for (const GuiLabel& l : gui_)
        DrawTextInBox(device, l.text, l.fontSize, l.color, TextAnchor::UpperLeft, true, l.rect.x, l.rect.y,
                      l.rect.x + l.rect.width, l.rect.y + l.rect.height);
}

}  // namespace engine
