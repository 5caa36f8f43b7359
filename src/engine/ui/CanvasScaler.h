// Fits the 750 x 1624 design canvas to the screen. The scale factor blends between matching the
// screen's width and its height (match 0 = width, 1 = height, blended in log space so that
// halfway between is fair to both), and the canvas on the same node is sized to the screen
// divided by that factor, so anchored templates hold from 9:16 to 9:21: a node anchored to the
// top stays at the top whatever the height. The factor is the canvas's: canvas units times it
// are screen pixels, which is also how the event system measures its drag threshold.
#pragma once

#include "engine/math/Math.h"
#include "engine/object/Fields.h"
#include "engine/scene/Component.h"

namespace brindle {

class Canvas;

class CanvasScaler : public Component {
public:
    static constexpr Vec2 kDesignSize{750.f, 1624.f};

    Vec2 ReferenceSize() const { return m_reference; }
    void SetReferenceSize(Vec2 size);
    float Match() const { return m_match; }
    void SetMatch(float match);   // clamped to 0 .. 1

    float ScaleFactor() const { return m_scale; }
    // The canvas size in canvas units after fitting.
    Vec2 CanvasSize() const { return m_canvasSize; }

    // Fits the canvas to the current screen (or its camera's view); runs on enable and whenever
    // that size changed, and may be called to fit at once.
    void Apply();

    static float ComputeScale(Vec2 screen, Vec2 reference, float match);

    std::string_view TypeName() const override { return "CanvasScaler"; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void Update() override;

private:
    Vec2 SurfaceSize() const;

    Vec2 m_reference = kDesignSize;
    float m_match = 0.f;
    float m_scale = 1.f;
    Vec2 m_canvasSize = kDesignSize;
    Vec2 m_appliedSurface{0.f};
    BRINDLE_FIELDS(CanvasScaler);
};

} // namespace brindle
