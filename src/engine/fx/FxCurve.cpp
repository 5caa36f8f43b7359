/*
 * Both Evaluate overloads settle an empty list and positions up to the first key themselves, then
 * let Segment find the pair of keys to mix between.
 */
#include "engine/fx/FxCurve.h"

namespace brindle {

namespace {

// The index of the last key at or before t, and how far t lies towards the next one.
template <class Key> size_t Segment(const std::vector<Key>& keys, float t, float& f) {
    // With keys at 0, 0.5 and 1, t = 0.75 gives index 1 and f = 0.5. Past the first key, the later
    // of two keys at one position wins, which makes a sudden step.
    size_t i = 0;
    while (i + 1 < keys.size() && keys[i + 1].t <= t) ++i;
    if (i + 1 >= keys.size() || t <= keys[i].t) {
        f = 0.f;
        return i;
    }
    const float span = keys[i + 1].t - keys[i].t;
    f = span > 0.f ? (t - keys[i].t) / span : 0.f;
    return i;
}

} // namespace

float FxCurve::Evaluate(const std::vector<FloatKey>& keys, float t, float neutral) {
    if (keys.empty()) return neutral;
    if (t <= keys.front().t) return keys.front().value;
    float f = 0.f;
    const size_t i = Segment(keys, t, f);
    // f is 0 at and beyond the last key, so this return also keeps keys[i + 1] from being read
    // past the end.
    if (f == 0.f) return keys[i].value;
    return FxCurve::Mix(keys[i].value, keys[i + 1].value, f);
}

Color FxCurve::Evaluate(const std::vector<ColorKey>& keys, float t) {
    if (keys.empty()) return Color::White();
    if (t <= keys.front().t) return keys.front().color;
    float f = 0.f;
    const size_t i = Segment(keys, t, f);
    if (f == 0.f) return keys[i].color;
    const Color& a = keys[i].color;
    const Color& b = keys[i + 1].color;
    // Alpha is mixed in the same straight line as the colour channels.
    return {FxCurve::Mix(a.r, b.r, f), FxCurve::Mix(a.g, b.g, f), FxCurve::Mix(a.b, b.b, f), FxCurve::Mix(a.a, b.a, f)};
}

void FloatKey::Describe(FieldList<FloatKey>& f) { f.Add("t", &FloatKey::t).Add("value", &FloatKey::value); }
void ColorKey::Describe(FieldList<ColorKey>& f) { f.Add("t", &ColorKey::t).Add("color", &ColorKey::color); }
BRINDLE_REGISTER_RECORD(FloatKey, "FloatKey");
BRINDLE_REGISTER_RECORD(ColorKey, "ColorKey");

} // namespace brindle
