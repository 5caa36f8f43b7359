// Fits the 750 x 1624 design canvas to the screen. The scale factor blends between matching the
// screen's width and its height (match 0 = width, 1 = height, blended in log space so that
// halfway between is fair to both), and the canvas root node is sized to the screen divided by
// that factor, so anchored templates hold from 9:16 to 9:21: a node anchored to the top stays at
// the top whatever the height.
//
// The root sits at the screen origin with its pivot at the lower left and its scale set to the
// factor, so its world space is screen pixels: canvas point * factor = screen point. Hit tests
// rely on that. Every enabled scaler is a canvas the event system raycasts, in sort order.
#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace brindle {

class CanvasScaler : public Component {
public:
    static constexpr Vec2 kDesignSize{750.f, 1624.f};

    // The screen every scaler fits, in pixels; the window sets it when it opens or resizes.
    static void SetScreenSize(Vec2 pixels);
    static Vec2 ScreenSize();

    Vec2 ReferenceSize() const { return m_reference; }
    void SetReferenceSize(Vec2 size) { m_reference = size; Apply(); }
    float Match() const { return m_match; }
    void SetMatch(float match);   // clamped to 0 .. 1

    // Order among canvases for hit routing (higher is on top); ties keep the order enabled.
    int sortOrder = 0;

    float ScaleFactor() const { return m_scale; }
    // The canvas size in canvas units after fitting (the root node's size).
    Vec2 CanvasSize() const { return m_canvasSize; }
    Vec2 CanvasToScreen(Vec2 canvasPoint) const { return canvasPoint * m_scale; }
    Vec2 ScreenToCanvas(Vec2 screenPoint) const { return screenPoint / m_scale; }

    // Sizes and scales the root node for the current screen; runs on enable and whenever the
    // screen size changed, and may be called to fit at once.
    void Apply();

    static float ComputeScale(Vec2 screen, Vec2 reference, float match);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    Vec2 m_reference = kDesignSize;
    float m_match = 0.f;
    float m_scale = 1.f;
    Vec2 m_canvasSize = kDesignSize;
    Vec2 m_appliedScreen{0.f};
};

} // namespace brindle
