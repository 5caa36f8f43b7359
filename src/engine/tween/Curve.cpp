/*
 * Evaluates a value over time from keys with slopes. Both the constructor and AddKey keep the keys
 * sorted by time, which Evaluate's search depends on.
 */
#include "engine/tween/Curve.h"

#include "engine/core/StableSort.h"

namespace brindle {

Curve::Curve(std::vector<CurveKey> keys) : m_keys(std::move(keys)) {
    StableSort(m_keys, [](const CurveKey& a, const CurveKey& b) { return a.time < b.time; });
}

Curve Curve::Line(float from, float to) {
    // The span is 1, so equal slopes make the cubic a straight line: from 2 to 6, time 0.25 gives
    // 3.
    const float slope = to - from;
    return Curve({{0.f, from, slope, slope}, {1.f, to, slope, slope}});
}

void Curve::AddKey(CurveKey key) {
    // A key with an equal time goes after those already there.
    auto at = m_keys.begin();
    while (at != m_keys.end() && at->time <= key.time) ++at;
    m_keys.insert(at, key);
}

float Curve::Evaluate(float time) const {
    if (m_keys.empty()) return 0.f;
    // Outside the keys the end values hold; these two tests also guarantee that the search below
    // stops.
    if (time <= m_keys.front().time) return m_keys.front().value;
    if (time >= m_keys.back().time) return m_keys.back().value;
    size_t i = 1;
    while (m_keys[i].time < time) ++i;
    const CurveKey& a = m_keys[i - 1];
    const CurveKey& b = m_keys[i];
    const float span = b.time - a.time;
    if (span <= 0.f) return b.value;
    // Cubic Hermite between the two keys, slopes scaled to the span.
    const float t = (time - a.time) / span;
    const float t2 = t * t, t3 = t2 * t;
    const float h00 = 2.f * t3 - 3.f * t2 + 1.f;
    const float h10 = t3 - 2.f * t2 + t;
    const float h01 = -2.f * t3 + 3.f * t2;
    const float h11 = t3 - t2;
    return h00 * a.value + h10 * span * a.outSlope + h01 * b.value + h11 * span * b.inSlope;
}

} // namespace brindle
