// A tween of one value between a start read at its beginning (or given) and an end, written
// through a setter every step. Internal to the tween library.
#pragma once

#include "engine/core/Rounding.h"
#include "engine/math/Math.h"
#include "engine/tween/TweenCore.h"

#include <functional>

namespace brindle {

// The ends are exact: a tween lands on its target, not a rounding error away from it.
template <class T>
T LerpValue(const T& a, const T& b, float t) {
    if (t == 0.f) return a;
    if (t == 1.f) return b;
    return a + (b - a) * t;
}
template <>
inline Color LerpValue(const Color& a, const Color& b, float t) {
    if (t == 0.f) return a;
    if (t == 1.f) return b;
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
template <>
inline int LerpValue(const int& a, const int& b, float t) {
    if (t == 1.f) return b;
    return RoundHalfEven(static_cast<float>(a) + static_cast<float>(b - a) * t);
}

template <class T>
class ValueTween : public TweenCore {
public:
    std::function<T()> get;          // empty when the start is given
    std::function<void(T)> set;
    T from{};
    T to{};

protected:
    void OnBegin() override {
        if (get) from = get();
    }
    void Apply(float eased) override {
        if (set) set(LerpValue(from, to, eased));
    }
};

} // namespace brindle
