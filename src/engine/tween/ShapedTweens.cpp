#include "engine/tween/ShapedTweens.h"

#include "engine/random/Random.h"
#include "engine/scene/Node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace brindle {

Vec3 ReadChannel(const Node& node, TweenChannel channel) {
    switch (channel) {
    case TweenChannel::Position: return node.LocalPosition();
    case TweenChannel::Rotation: return node.LocalEuler();
    case TweenChannel::Scale: return node.LocalScale();
    }
    return Vec3(0.f);
}

void WriteChannel(Node& node, TweenChannel channel, Vec3 value) {
    switch (channel) {
    case TweenChannel::Position: node.SetLocalPosition(value); break;
    case TweenChannel::Rotation: node.SetLocalEuler(value); break;
    case TweenChannel::Scale: node.SetLocalScale(value); break;
    }
}

// ---- Jump ------------------------------------------------------------------------------------

JumpTween::JumpTween(Ref<Node> node, Vec3 to, float height, int jumps, float seconds)
    : m_node(std::move(node)), m_to(to), m_height(height), m_jumps(jumps < 1 ? 1 : jumps) {
    duration = seconds;
}

void JumpTween::OnBegin() {
    if (Node* n = m_node.TryGet()) m_from = n->LocalPosition();
}

void JumpTween::ShowLoop(int, double local, bool backward) {
    Node* n = m_node.TryGet();
    if (!n) return;
    float fraction = duration > 0.0 ? static_cast<float>(local / duration) : 1.f;
    if (backward) fraction = 1.f - fraction;
    // The ease shapes the travel; each hop is a parabola in plain time, as thrown things fly.
    const float travel = Eased(fraction);
    const float hop = fraction * static_cast<float>(m_jumps);
    const float phase = fraction >= 1.f ? 0.f : hop - std::floor(hop);
    Vec3 p = m_from + (m_to - m_from) * travel;
    p.y += m_height * 4.f * phase * (1.f - phase);
    n->SetLocalPosition(p);
}

// ---- Shake -----------------------------------------------------------------------------------

ShakeTween::ShakeTween(Ref<Node> node, float seconds, Vec3 strength, int vibrato, bool fadeOut, TweenChannel channel)
    : m_node(std::move(node)), m_channel(channel) {
    duration = seconds;
    ease = Ease::Linear;
    const int corners = std::max(2, static_cast<int>(std::ceil(static_cast<float>(std::max(vibrato, 1)) * seconds)));
    // Drawn now, from the effects stream, so a seeded run shakes the same way every time.
    RandomStream& random = Random::Effects();
    m_offsets.reserve(static_cast<size_t>(corners) + 1);
    for (int i = 0; i < corners; ++i) {
        const float fade = fadeOut ? 1.f - static_cast<float>(i) / static_cast<float>(corners) : 1.f;
        m_offsets.push_back(Vec3(random.Range(-1.f, 1.f), random.Range(-1.f, 1.f), random.Range(-1.f, 1.f)) * strength * fade);
    }
    m_offsets.push_back(Vec3(0.f));
}

void ShakeTween::OnBegin() {
    if (Node* n = m_node.TryGet()) m_start = ReadChannel(*n, m_channel);
}

void ShakeTween::Apply(float eased) {
    Node* n = m_node.TryGet();
    if (!n) return;
    // From the start to the first corner, then corner to corner, the last back at the start.
    const float at = std::clamp(eased, 0.f, 1.f) * static_cast<float>(m_offsets.size());
    const size_t i = std::min(static_cast<size_t>(at), m_offsets.size() - 1);
    const Vec3 a = i == 0 ? Vec3(0.f) : m_offsets[i - 1];
    const Vec3 b = m_offsets[i];
    const float t = std::clamp(at - static_cast<float>(i), 0.f, 1.f);
    WriteChannel(*n, m_channel, m_start + a + (b - a) * t);
}

// ---- Punch -----------------------------------------------------------------------------------

PunchTween::PunchTween(Ref<Node> node, Vec3 punch, float seconds, int vibrato, float elasticity, TweenChannel channel)
    : m_node(std::move(node)), m_channel(channel), m_punch(punch),
      m_swings(static_cast<float>(std::max(vibrato, 1))), m_elasticity(std::clamp(elasticity, 0.f, 1.f)) {
    duration = seconds;
    ease = Ease::Linear;
}

void PunchTween::OnBegin() {
    if (Node* n = m_node.TryGet()) m_start = ReadChannel(*n, m_channel);
}

void PunchTween::Apply(float eased) {
    Node* n = m_node.TryGet();
    if (!n) return;
    const float t = std::clamp(eased, 0.f, 1.f);
    // A damped swing: out towards the punch first, back past the start by the elasticity.
    float swing = std::sin(t * std::numbers::pi_v<float> * m_swings);
    if (swing < 0.f) swing *= m_elasticity;
    WriteChannel(*n, m_channel, m_start + m_punch * (swing * (1.f - t)));
}

// ---- Path ------------------------------------------------------------------------------------

PathTween::PathTween(Ref<Node> node, std::vector<Vec3> points, float seconds) : m_node(std::move(node)) {
    duration = seconds;
    m_points.push_back(Vec3(0.f));   // the start, read when the tween begins
    m_points.insert(m_points.end(), points.begin(), points.end());
}

Vec3 PathTween::PointOnSegment(size_t segment, float t) const {
    // Catmull-Rom through p1 and p2; the ends repeat their point as the missing neighbour.
    const size_t last = m_points.size() - 1;
    const Vec3& p0 = m_points[segment == 0 ? 0 : segment - 1];
    const Vec3& p1 = m_points[segment];
    const Vec3& p2 = m_points[std::min(segment + 1, last)];
    const Vec3& p3 = m_points[std::min(segment + 2, last)];
    const float t2 = t * t, t3 = t2 * t;
    return 0.5f * ((2.f * p1) + (-p0 + p2) * t + (2.f * p0 - 5.f * p1 + 4.f * p2 - p3) * t2 + (-p0 + 3.f * p1 - 3.f * p2 + p3) * t3);
}

void PathTween::OnBegin() {
    if (Node* n = m_node.TryGet()) m_points[0] = n->LocalPosition();
    // Lengths along the curve, so the node moves at an even speed whatever the point spacing.
    m_lengths.assign(1, 0.f);
    const size_t segments = m_points.size() - 1;
    Vec3 previous = m_points[0];
    for (size_t s = 0; s < segments; ++s) {
        for (int i = 1; i <= kSamplesPerSegment; ++i) {
            const Vec3 p = PointOnSegment(s, static_cast<float>(i) / kSamplesPerSegment);
            m_lengths.push_back(m_lengths.back() + glm::length(p - previous));
            previous = p;
        }
    }
}

void PathTween::Apply(float eased) {
    Node* n = m_node.TryGet();
    if (!n || m_points.size() < 2) return;
    if (eased >= 1.f) {
        n->SetLocalPosition(m_points.back());   // lands exactly on the last point
        return;
    }
    const float total = m_lengths.back();
    const size_t samples = m_lengths.size() - 1;
    size_t sample = samples;   // past the end: the last point
    float within = 1.f;
    if (total > 0.f && eased < 1.f) {
        // An ease that overshoots is held at the ends of the path.
        const float distance = eased * total;
        auto it = std::upper_bound(m_lengths.begin(), m_lengths.end(), std::clamp(distance, 0.f, total));
        sample = std::clamp<size_t>(static_cast<size_t>(it - m_lengths.begin()), 1, samples);
        const float a = m_lengths[sample - 1], b = m_lengths[sample];
        within = b > a ? (std::clamp(distance, 0.f, total) - a) / (b - a) : 1.f;
    }
    const size_t segment = (sample - 1) / kSamplesPerSegment;
    const float t = (static_cast<float>((sample - 1) % kSamplesPerSegment) + within) / kSamplesPerSegment;
    n->SetLocalPosition(PointOnSegment(std::min(segment, m_points.size() - 2), t));
}

} // namespace brindle
