// Easing curves: how a tween's progress (0 at its start, 1 at its end) is bent over time. Every
// ease starts at 0 and ends at 1; Back and Elastic overshoot on the way, Bounce and Flash do not
// move monotonically. OutQuad is the default of every tween.
#pragma once

namespace brindle {

enum class Ease {
    Linear,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InSine, OutSine, InOutSine,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
    InElastic, OutElastic, InOutElastic,
    // Blinks between start and end: the parameter is the number of times it reaches the end
    // (3 by default); the last one is at t = 1.
    Flash,
};

constexpr Ease kDefaultEase = Ease::OutQuad;
// How far Back overshoots, the classic 10 % overshoot.
constexpr float kDefaultBackOvershoot = 1.70158f;
constexpr float kDefaultFlashCount = 3.f;

// The eased progress at t (clamped to [0, 1]). `parameter` is Back's overshoot or Flash's count;
// a negative value means the default.
float EaseValue(Ease ease, float t, float parameter = -1.f);

} // namespace brindle
