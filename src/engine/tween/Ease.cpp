/*
 * Turns a tween's progress into eased progress, with one formula for each Ease value. EaseValue
 * clamps t, returns the two ends directly and otherwise feeds a small "in" curve to Out or InOut,
 * which derive the other two forms by mirroring it. Bounce runs the other way round: its base
 * curve is the out form. Nothing is stored between calls, so the result depends on the arguments
 * alone.
 */
#include "engine/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace brindle {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kElasticPeriod = 0.3f;

float OutBounce(float t) {
    // Four parabolic bounces of shrinking height, the last landing at 1.
    constexpr float n = 7.5625f, d = 2.75f;
    // n is d squared (2.75 * 2.75 = 7.5625), so the first arc reaches 1 at t = 1 / d. The added
    // heights keep the later joins at 1 too: the second arc ends 0.5 / d from its centre, giving
    // 0.25 + 0.75.
    if (t < 1.f / d) return n * t * t;
    if (t < 2.f / d) { t -= 1.5f / d; return n * t * t + 0.75f; }
    if (t < 2.5f / d) { t -= 2.25f / d; return n * t * t + 0.9375f; }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float InElastic(float t) {
    // The formula gives about -0.0005 at 0, so the ends are returned directly; InOut asks for
    // in(1) at its midpoint.
    if (t <= 0.f || t >= 1.f) return t <= 0.f ? 0.f : 1.f;
    // A shift of a quarter period puts the sine at -1 when u is 0, so the curve arrives at 1.
    constexpr float s = kElasticPeriod / 4.f;
    const float u = t - 1.f;
    return -std::pow(2.f, 10.f * u) * std::sin((u - s) * (2.f * kPi) / kElasticPeriod);
}

// In, out and in-out forms built from one "in" curve.
template <class In> float Out(In in, float t) { return 1.f - in(1.f - t); }
// With quad, t = 0.25 gives 0.125 and t = 0.75 gives 0.875; both halves meet at 0.5.
template <class In> float InOut(In in, float t) {
    return t < 0.5f ? in(2.f * t) * 0.5f : 1.f - in(2.f - 2.f * t) * 0.5f;
}

float Flash(float t, float count) {
    // A triangle wave with 2n-1 half waves: 0 -> 1 -> 0 -> ... -> 1.
    const float n = count < 1.f ? 1.f : std::floor(count);
    // An odd number of half waves ends on a peak: a count of 3 gives 5, with peaks at t = 0.2, 0.6
    // and 1.
    const float x = t * (2.f * n - 1.f);
    const float phase = std::fmod(x, 2.f);
    return phase <= 1.f ? phase : 2.f - phase;
}

} // namespace

float EaseValue(Ease ease, float t, float parameter) {
    if (!(t > 0.f)) t = 0.f;   // NaN too
    if (t > 1.f) t = 1.f;
    // Zero is kept as no overshoot, which reduces back to x cubed.
    const float s = parameter < 0.f ? kDefaultBackOvershoot : parameter;
    auto quad = [](float x) { return x * x; };
    auto cubic = [](float x) { return x * x * x; };
    auto quart = [](float x) { return x * x * x * x; };
    auto quint = [](float x) { return x * x * x * x * x; };
    auto sine = [](float x) { return 1.f - std::cos(x * kPi * 0.5f); };
    auto expo = [](float x) { return x <= 0.f ? 0.f : std::pow(2.f, 10.f * (x - 1.f)); };
    auto circ = [](float x) { return 1.f - std::sqrt(std::fmax(0.f, 1.f - x * x)); };
    auto back = [s](float x) { return x * x * ((s + 1.f) * x - s); };
    auto bounce = [](float x) { return 1.f - OutBounce(1.f - x); };
    auto elastic = [](float x) { return InElastic(x); };
    // The ends are exact whatever the float arithmetic of the curve (expo never reaches 0 or 1).
    if (t == 0.f) return 0.f;
    if (t == 1.f) return 1.f;
    switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return quad(t);
    case Ease::OutQuad: return Out(quad, t);
    case Ease::InOutQuad: return InOut(quad, t);
    case Ease::InCubic: return cubic(t);
    case Ease::OutCubic: return Out(cubic, t);
    case Ease::InOutCubic: return InOut(cubic, t);
    case Ease::InQuart: return quart(t);
    case Ease::OutQuart: return Out(quart, t);
    case Ease::InOutQuart: return InOut(quart, t);
    case Ease::InQuint: return quint(t);
    case Ease::OutQuint: return Out(quint, t);
    case Ease::InOutQuint: return InOut(quint, t);
    case Ease::InSine: return sine(t);
    case Ease::OutSine: return Out(sine, t);
    case Ease::InOutSine: return InOut(sine, t);
    case Ease::InExpo: return expo(t);
    case Ease::OutExpo: return Out(expo, t);
    case Ease::InOutExpo: return InOut(expo, t);
    case Ease::InCirc: return circ(t);
    case Ease::OutCirc: return Out(circ, t);
    case Ease::InOutCirc: return InOut(circ, t);
    case Ease::InBack: return back(t);
    case Ease::OutBack: return Out(back, t);
    case Ease::InOutBack: return InOut(back, t);
    case Ease::InBounce: return bounce(t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce: return InOut(bounce, t);
    case Ease::InElastic: return elastic(t);
    case Ease::OutElastic: return Out(elastic, t);
    case Ease::InOutElastic: return InOut(elastic, t);
    case Ease::Flash: return Flash(t, parameter < 0.f ? kDefaultFlashCount : parameter);
    }
    // Reached by a value that matches no case, which then eases linearly.
    return t;
}

} // namespace brindle
