/*
 * Turns a screen size in pixels into a scale factor, either fixed or derived from the ratio of
 * screen to reference resolution on each axis.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/TypeBuilder.h"

namespace engine {

LD_ENUM(ScaleMode,
        {{"ConstantPixelSize", ScaleMode::ConstantPixelSize}, {"ScaleWithScreenSize", ScaleMode::ScaleWithScreenSize}});
LD_ENUM(ScreenMatchMode, {{"MatchWidthOrHeight", ScreenMatchMode::MatchWidthOrHeight},
                          {"Expand", ScreenMatchMode::Expand},
                          {"Shrink", ScreenMatchMode::Shrink}});

LD_COMPONENT(CanvasScaler) {
    t.Field("uiScaleMode", &CanvasScaler::uiScaleMode);
    t.Field("referenceResolution", &CanvasScaler::referenceResolution);
    t.Field("screenMatchMode", &CanvasScaler::screenMatchMode);
    t.Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
    t.Field("scaleFactor", &CanvasScaler::scaleFactor);
}

float CanvasScaler::ScaleFactorFor(int screenWidth, int screenHeight) const {
    // Canvas::size divides by this result, so a zero or negative factor is replaced by 1.
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1.0f;
    const float refW = std::max(1.0f, referenceResolution.x), refH = std::max(1.0f, referenceResolution.y);
    // Both sizes are held to at least 1, so the ratios are positive and log2 below is defined.
    const float sx = static_cast<float>(std::max(1, screenWidth)) / refW;
    const float sy = static_cast<float>(std::max(1, screenHeight)) / refH;
    switch (screenMatchMode) {
        case ScreenMatchMode::Expand: return std::min(sx, sy);
        case ScreenMatchMode::Shrink: return std::max(sx, sy);
        case ScreenMatchMode::MatchWidthOrHeight: break;
    }
    const float match = Mathf::Clamp01(matchWidthOrHeight);
    // Blending logarithms treats doubling and halving evenly: ratios 2 and 0.5 at match 0.5 give
    // exp2(0) = 1, where a plain average would give 1.25.
    return std::exp2(Mathf::LerpUnclamped(std::log2(sx), std::log2(sy), match));
}

}  // namespace engine
