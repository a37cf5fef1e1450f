#pragma once
// Base of what a Canvas draws (Image, Text): a colour, and whether pointer
// clicks stop at it (raycastTarget). Its rectangle is the RectTransform of
// its object. The tint is set by the control using it as its target
// graphic (pressed, disabled) and multiplies the colour when drawn.

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"

namespace engine {

class RenderDevice;
class RectTransform;
class Texture;

class Graphic : public Behaviour {
public:
    Color color = Color::White();
    bool raycastTarget = true;

    RectTransform* rectTransform() const;
    // Colour with tint and the toggle's fade applied.
    Color drawColor() const;
    void SetTint(const Color& tint) { tint_ = tint; }
    const Color& tint() const { return tint_; }
    // Shown (1) or hidden (0) by a Toggle whose mark this is.
    void SetToggleAlpha(float alpha) { toggleAlpha_ = alpha; }

    // Draws into target pixels (y down) of a target `targetHeight` high.
    virtual void Draw(RenderDevice& device, int targetHeight) const = 0;

protected:
    Graphic() = default;
    // The rectangle's corners in target pixels, bottom-left first, counter-
    // clockwise on screen; false without a RectTransform.
    bool DeviceCorners(int targetHeight, float xy[4][2]) const;
    // The whole texture (null: plain colour) over those corners, tinted.
    static void DrawQuad(RenderDevice& device, const float xy[4][2], const Texture* texture, const Color& color);

private:
    Color tint_ = Color::White();
    float toggleAlpha_ = 1.0f;
};

}  // namespace engine
