// A curve given by keys (time, value and the slopes on either side), smoothly interpolated
// between them: the shape an artist draws for a bounce or a pulse. A tween can follow one as its
// value (Tween::Keyed) or use one as its ease (SetEase).
#pragma once

#include <vector>

namespace brindle {

struct CurveKey {
    float time = 0.f;
    float value = 0.f;
    float inSlope = 0.f;    // slope arriving at the key
    float outSlope = 0.f;   // slope leaving the key
};

class Curve {
public:
    Curve() = default;
    // Keys in any order; they are kept sorted by time (stable for equal times).
    explicit Curve(std::vector<CurveKey> keys);
    // A straight line from (0, from) to (1, to).
    static Curve Line(float from, float to);

    void AddKey(CurveKey key);
    const std::vector<CurveKey>& Keys() const { return m_keys; }
    bool Empty() const { return m_keys.empty(); }
    float StartTime() const { return m_keys.empty() ? 0.f : m_keys.front().time; }
    float EndTime() const { return m_keys.empty() ? 0.f : m_keys.back().time; }

    // Value at a time; before the first key and after the last the end values hold. An empty
    // curve is 0 everywhere.
    float Evaluate(float time) const;

private:
    std::vector<CurveKey> m_keys;
};

} // namespace brindle
