// The size of the drawing surface in pixels (the window's drawable area). The application sets
// it when the window opens or changes size; cameras and canvases read it.
#pragma once

#include "engine/math/Math.h"

namespace brindle {

class Screen {
public:
    static int Width() { return s_width; }
    static int Height() { return s_height; }
    static Vec2 Size() { return {float(s_width), float(s_height)}; }
    static void SetSize(int width, int height) {
        s_width = width > 0 ? width : 1;
        s_height = height > 0 ? height : 1;
    }
    // Pixels per inch of the display; 0 when the display reports none.
    static float Density() { return s_density; }
    static void SetDensity(float dotsPerInch) { s_density = dotsPerInch > 0.f ? dotsPerInch : 0.f; }

private:
    static inline float s_density = 0.f;
    static inline int s_width = 375;
    static inline int s_height = 812;
};

} // namespace brindle
