// The part of an orthographic world camera that a point query needs: where it looks, how much of
// the world its height shows, and which pixels of the screen it draws to. The render cameras
// give the same conversion; world queries take this until they can take a camera.
#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Layers.h"

namespace brindle {

struct OrthoView {
    Vec2 centre{0.f};              // world point at the middle of the view
    float halfHeight = 5.f;        // world units from the middle to the top edge
    Vec2 screenSize{750.f, 1624.f};
    Rect viewport{0.f, 0.f, 1.f, 1.f};   // fraction of the screen, y up
    unsigned cullingMask = Layer::Everything;

    Vec2 ScreenToWorld(Vec2 screen) const {
        const Vec2 origin{viewport.x * screenSize.x, viewport.y * screenSize.y};
        const Vec2 pixels{viewport.width * screenSize.x, viewport.height * screenSize.y};
        if (pixels.x <= 0.f || pixels.y <= 0.f) return centre;
        const Vec2 ndc = (screen - origin) / pixels * 2.f - Vec2(1.f);
        const float aspect = pixels.x / pixels.y;
        return centre + ndc * Vec2(halfHeight * aspect, halfHeight);
    }
    Vec2 WorldToScreen(Vec2 world) const {
        const Vec2 origin{viewport.x * screenSize.x, viewport.y * screenSize.y};
        const Vec2 pixels{viewport.width * screenSize.x, viewport.height * screenSize.y};
        const float aspect = pixels.y > 0.f ? pixels.x / pixels.y : 1.f;
        const Vec2 ndc = (world - centre) / Vec2(halfHeight * aspect, halfHeight);
        return origin + (ndc + Vec2(1.f)) * 0.5f * pixels;
    }
};

} // namespace brindle
