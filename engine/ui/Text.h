#pragma once
// A text label of the user interface in DejaVu Sans, placed inside its
// rectangle by `alignment`; fontSize is in canvas units, so it scales with
// the canvas. Long lines wrap at the rectangle's width unless
// horizontalOverflow is Overflow.

#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
enum class HorizontalWrapMode { Wrap, Overflow };

class Text final : public Graphic {
public:
    Text() { color = {0.196f, 0.196f, 0.196f, 1.0f}; }

    std::string text;
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    float lineSpacing = 1.0f;  // stored

    void SetText(std::string value) { text = std::move(value); }

    void Draw(RenderDevice& device, int targetHeight) const override;
};

}  // namespace engine
