// A canvas is the root of a tree of UI graphics. An overlay canvas covers the screen and is
// drawn after every camera; a camera canvas fills a camera's view at a set distance; a world
// canvas stands in the scene like any other node. A canvas nested in another draws as part of
// it unless it overrides sorting, in which case it takes a place of its own in the one sort
// order shared by canvases, sprites and particles (sorting layer, then order).
#pragma once

#include "engine/object/Ref.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"

namespace brindle {

enum class CanvasMode { Overlay, Camera, World };

class Canvas : public Component {
public:
    CanvasMode mode = CanvasMode::Overlay;
    Ref<Camera> worldCamera;          // camera mode: the camera it fills (none: drawn as overlay)
    float planeDistance = 100.f;      // camera mode: distance in front of the camera
    bool overrideSorting = false;     // nested canvases only
    int sortingLayer = 0;
    int sortingOrder = 0;

    // Canvas units to screen pixels; the canvas scaler sets it.
    float ScaleFactor() const { return m_scaleFactor; }
    void SetScaleFactor(float scale) { m_scaleFactor = scale > 0.f ? scale : 1.f; }

    // The nearest enabled canvas above this one, and the outermost.
    Canvas* ParentCanvas() const;
    Canvas* RootCanvas();
    bool IsRootCanvas() const { return ParentCanvas() == nullptr; }
    // Whether this canvas takes its own place in the sort order.
    bool IsSortingRoot() const { return IsRootCanvas() || overrideSorting; }
    // The camera that draws it, or null for one drawn in screen pixels after all cameras.
    Camera* DrawingCamera() const;

    // Fits an overlay or camera canvas to the screen or its camera's view; the renderer calls
    // it every frame before walking the canvas, drawing on or off.
    void UpdatePlacement();

    // Converts a screen point (pixels, y up) to a point in a rect node's own space, through
    // the camera that draws it (null for overlay); false when the ray misses its plane.
    static bool ScreenPointToLocalPoint(const Node& rect, Vec2 screen, const Camera* camera, Vec2& local);
    // The reverse: a world point of a canvas graphic to screen pixels.
    static Vec2 WorldToScreenPoint(const Camera* camera, Vec3 world);

protected:
    void OnCreate() override;
    void OnEnable() override { UpdatePlacement(); }

private:
    float m_scaleFactor = 1.f;
};

} // namespace brindle
