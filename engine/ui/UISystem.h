#pragma once
// The user interface of one runtime. Each frame, before Update:
//   1. every root Canvas covers the screen again and every RectTransform is
//      brought into step with its Transform (see RectTransform);
//   2. the pointer's press and release (button 0) go to the topmost
//      raycast-target graphic under it, and from there to the nearest
//      control (Button, Toggle) on it or above it. A click needs the press
//      and the release on the same control, interactable at both; a graphic
//      without a control above it (a full-screen blocker) swallows it.
// Raw pointer input stays available to game code. Drawing happens after the
// cameras, canvases by sorting order, then the immediate-mode GUI labels of
// the frame.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/core/Subsystem.h"
#include "engine/core/SubsystemOrder.h"
#include "engine/render/Rect.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/TextMetrics.h"

namespace engine {

class Canvas;
class RenderDevice;

struct GuiLabel {
    Rect rect;  // screen pixels from the top-left corner, y down
    std::string text;
    int fontSize = 14;
    Color color = Color::White();
};

class UISystem final : public Subsystem {
public:
    explicit UISystem(Runtime& runtime);

    // After input, before behaviours look at it.
    int Order() const override { return static_cast<int>(SubsystemOrder::UserInterface); }
    void PreUpdate() override;
    void PostUpdate() override;

    // The topmost raycast-target graphic under a screen point (y up), or null.
    Graphic* Raycast(const Vector2& screenPoint) const;
    // The control a press at the point would reach, or null.
    Selectable* ControlAt(const Vector2& screenPoint) const;
    // Whether the pointer is over a raycast-target graphic of the interface.
    bool IsPointerOverUI() const { return pointerOverUI_; }
    Selectable* pressed() const { return pressed_.get(); }

    // Lays out canvases now (PreUpdate does this every frame).
    void Layout();
    void Draw(RenderDevice& device) const;

    void AddGuiLabel(GuiLabel label) { gui_.push_back(std::move(label)); }
    const std::vector<GuiLabel>& guiLabels() const { return gui_; }

    // Text widths for layout without a renderer; fonts open on first use.
    TextMetrics& textMetrics();

private:
    std::vector<Canvas*> RootCanvases() const;
    // Active, enabled graphics in drawing order.
    std::vector<Graphic*> DrawOrder() const;
    static std::vector<Graphic*> DrawOrder(const std::vector<Canvas*>& roots);
    static void Layout(const std::vector<Canvas*>& roots);
    static Graphic* Topmost(const std::vector<Graphic*>& order, const Vector2& screenPoint);
    static Selectable* ControlOver(Graphic* graphic);

    Runtime& runtime_;
    Ref<Selectable> pressed_;
    bool pointerOverUI_ = false;
    std::vector<GuiLabel> gui_;
    std::unique_ptr<TextMetrics> metrics_;
};

}  // namespace engine
