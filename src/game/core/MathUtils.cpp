/*
 * Computes easing curves, a signed angle and curve points from the arguments alone, with no state
 * kept between calls. The easings divide by d, which must not be zero, and do not clamp t. For a
 * path, GetPathPoints takes its step count from GetNnumber and calls GetPoint once per step.
 */
#include "game/core/MathUtils.h"

#include <algorithm>
#include <cmath>

namespace brindle {

namespace {
constexpr float kHalfPi = 1.5707964f;
constexpr float kPi = 3.1415927f;
} // namespace

float MathUtils::linearTween(float t, float b, float c, float d) { return c * t / d + b; }
float MathUtils::easeInQuad(float t, float b, float c, float d) { t /= d; return c * t * t + b; }
float MathUtils::easeOutQuad(float t, float b, float c, float d) { t /= d; return -c * t * (t - 2) + b; }
// Halving d makes t run from 0 to 2, each half covering half of c. With b 0, c 10, d 1 and t 0.75,
// t becomes 1.5, then 0.5, giving -5 * (0.5 * -1.5 - 1) = 8.75.
float MathUtils::easeInOutQuad(float t, float b, float c, float d) {
    t /= d / 2;
    if (t < 1) return c / 2 * t * t + b;
    t -= 1;
    return -c / 2 * (t * (t - 2) - 1) + b;
}
float MathUtils::easeInCubic(float t, float b, float c, float d) { t /= d; return c * t * t * t + b; }
float MathUtils::easeOutCubic(float t, float b, float c, float d) { t = t / d - 1; return c * (t * t * t + 1) + b; }
float MathUtils::easeInOutCubic(float t, float b, float c, float d) {
    t /= d / 2;
    if (t < 1) return c / 2 * t * t * t + b;
    t -= 2;
    return c / 2 * (t * t * t + 2) + b;
}
float MathUtils::easeInQuart(float t, float b, float c, float d) { t /= d; return c * t * t * t * t + b; }
float MathUtils::easeOutQuart(float t, float b, float c, float d) { t = t / d - 1; return -c * (t * t * t * t - 1) + b; }
float MathUtils::easeInOutQuart(float t, float b, float c, float d) {
    t /= d / 2;
    if (t < 1) return c / 2 * t * t * t * t + b;
    // From here t runs from -1 to 0. An even power drops that sign, so this half negates c, unlike
    // the cubic and quintic ones.
    t -= 2;
    return -c / 2 * (t * t * t * t - 2) + b;
}
float MathUtils::easeInQuint(float t, float b, float c, float d) { t /= d; return c * t * t * t * t * t + b; }
float MathUtils::easeOutQuint(float t, float b, float c, float d) { t = t / d - 1; return c * (t * t * t * t * t + 1) + b; }
float MathUtils::easeInOutQuint(float t, float b, float c, float d) {
    t /= d / 2;
    if (t < 1) return c / 2 * t * t * t * t * t + b;
    t -= 2;
    return c / 2 * (t * t * t * t * t + 2) + b;
}
float MathUtils::easeInSine(float t, float b, float c, float d) { return -c * std::cos(t / d * kHalfPi) + c + b; }
float MathUtils::easeOutSine(float t, float b, float c, float d) { return c * std::sin(t / d * kHalfPi) + b; }
float MathUtils::easeInOutSine(float t, float b, float c, float d) { return -c / 2 * (std::cos(kPi * t / d) - 1) + b; }
float MathUtils::easeInExpo(float t, float b, float c, float d) { return c * std::pow(2.f, 10 * (t / d - 1)) + b; }
float MathUtils::easeOutExpo(float t, float b, float c, float d) { return c * (-std::pow(2.f, -10 * t / d) + 1) + b; }
float MathUtils::easeInOutExpo(float t, float b, float c, float d) {
    t /= d / 2;
    if (t < 1) return c / 2 * std::pow(2.f, 10 * (t - 1)) + b;
    t -= 1;
    return c / 2 * (-std::pow(2.f, -10 * t) + 2) + b;
}
// Past t = d the root's argument is negative and the result is NaN.
float MathUtils::easeInCirc(float t, float b, float c, float d) { t /= d; return -c * (std::sqrt(1 - t * t) - 1) + b; }
float MathUtils::easeOutCirc(float t, float b, float c, float d) { t = t / d - 1; return c * std::sqrt(1 - t * t) + b; }
float MathUtils::easeInOutCirc(float t, float b, float c, float d) {
    t /= d / 2;
    if (t < 1) return -c / 2 * (std::sqrt(1 - t * t) - 1) + b;
    t -= 2;
    return c / 2 * (std::sqrt(1 - t * t) + 1) + b;
}

float MathUtils::AngleSigned(Vec3 from, Vec3 to, Vec3 axis) {
    // The lengths of from and to cancel out, but the axis scales only the sine term, so it must be
    // a unit vector. From x to y is 90 about z and -90 about -z.
    return std::atan2(glm::dot(axis, glm::cross(from, to)), glm::dot(from, to)) * 57.29578f;
}

int PathHelper::GetNnumber(const std::vector<Vec3>& points) {
    float length = 0.f;
    for (size_t i = 1; i < points.size(); ++i) length += glm::distance(points[i - 1], points[i]);
    // Three points spanning 12.5 units give 12 steps; spanning only 2.4, they give 4. No points or
    // a single one give 0.
    return static_cast<int>(length > static_cast<float>(points.size()) ? length : 2.f * length);
}

Vec3 PathHelper::GetPoint(const std::vector<Vec3>& points, int pointNumber, int Index) {
    if (points.empty()) return Vec3(0.f);
    // Avoids dividing by zero when GetNnumber returned 0.
    if (Index == 0) return points.front();
    const float t = std::clamp(static_cast<float>(pointNumber) / static_cast<float>(Index), 0.f, 1.f);
    std::vector<Vec3> level = points;
    while (level.size() > 1) {
        // Each pass blends neighbours in place, reading level[i + 1] before it is overwritten. At
        // t = 0.5, values 0, 10, 10 become 5, 10 and then 7.5.
        for (size_t i = 0; i + 1 < level.size(); ++i) level[i] = level[i] + (level[i + 1] - level[i]) * t;
        level.pop_back();
    }
    return level.front();
}

std::vector<Vec3> PathHelper::GetPathPoints(const std::vector<Vec3>& points) {
    const int n = GetNnumber(points);
    std::vector<Vec3> out;
    // The inclusive bound brings in the curve's end. An empty input still yields one point, the
    // zero vector.
    for (int k = 0; k <= n; ++k) out.push_back(GetPoint(points, k, n));
    return out;
}

} // namespace brindle
