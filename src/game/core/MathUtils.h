// The standard easing equations in their plain form (time t, start b, change c, duration d), a
// signed angle about an axis, and points along a Bezier curve through control points.
#pragma once

#include "engine/math/Math.h"

#include <vector>

namespace brindle {

class MathUtils {
public:
    static float linearTween(float t, float b, float c, float d);
    static float easeInQuad(float t, float b, float c, float d);
    static float easeOutQuad(float t, float b, float c, float d);
    static float easeInOutQuad(float t, float b, float c, float d);
    static float easeInCubic(float t, float b, float c, float d);
    static float easeOutCubic(float t, float b, float c, float d);
    static float easeInOutCubic(float t, float b, float c, float d);
    static float easeInQuart(float t, float b, float c, float d);
    static float easeOutQuart(float t, float b, float c, float d);
    static float easeInOutQuart(float t, float b, float c, float d);
    static float easeInQuint(float t, float b, float c, float d);
    static float easeOutQuint(float t, float b, float c, float d);
    static float easeInOutQuint(float t, float b, float c, float d);
    static float easeInSine(float t, float b, float c, float d);
    static float easeOutSine(float t, float b, float c, float d);
    static float easeInOutSine(float t, float b, float c, float d);
    static float easeInExpo(float t, float b, float c, float d);
    static float easeOutExpo(float t, float b, float c, float d);
    static float easeInOutExpo(float t, float b, float c, float d);
    static float easeInCirc(float t, float b, float c, float d);
    static float easeOutCirc(float t, float b, float c, float d);
    static float easeInOutCirc(float t, float b, float c, float d);
    // Degrees from `from` to `to` about `axis`.
    static float AngleSigned(Vec3 from, Vec3 to, Vec3 axis);
};

class PathHelper {
public:
    // n + 1 points of the curve, n from the control polygon's length.
    static std::vector<Vec3> GetPathPoints(const std::vector<Vec3>& points);
    static int GetNnumber(const std::vector<Vec3>& points);
    // The curve at pointNumber / Index (clamped to 0..1), by repeated interpolation.
    static Vec3 GetPoint(const std::vector<Vec3>& points, int pointNumber, int Index);
};

} // namespace brindle
