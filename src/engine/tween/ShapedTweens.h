// Tweens of a node whose path is a shape rather than a straight line: jumps, shakes, punches
// and Catmull-Rom paths. Each reads the node's value when it begins and writes it through the
// node's Ref, so a node that dies is never touched. Internal to the tween library.
#pragma once

#include "engine/math/Math.h"
#include "engine/tween/TweenCore.h"

#include <vector>

namespace brindle {

class Node;

// Reads and writes the placement value a shake or punch moves.
Vec3 ReadChannel(const Node& node, TweenChannel channel);
void WriteChannel(Node& node, TweenChannel channel, Vec3 value);

class JumpTween : public TweenCore {
public:
    JumpTween(Ref<Node> node, Vec3 to, float height, int jumps, float seconds);

protected:
    void OnBegin() override;
    void ShowLoop(int loopIndex, double local, bool backward) override;

private:
    Ref<Node> m_node;
    Vec3 m_from{0.f}, m_to{0.f};
    float m_height;
    int m_jumps;
};

class ShakeTween : public TweenCore {
public:
    ShakeTween(Ref<Node> node, float seconds, Vec3 strength, int vibrato, bool fadeOut, TweenChannel channel);

protected:
    void OnBegin() override;
    void Apply(float eased) override;

private:
    Ref<Node> m_node;
    TweenChannel m_channel;
    Vec3 m_start{0.f};
    std::vector<Vec3> m_offsets;   // the shake's corners, the last one back at the start
};

class PunchTween : public TweenCore {
public:
    PunchTween(Ref<Node> node, Vec3 punch, float seconds, int vibrato, float elasticity, TweenChannel channel);

protected:
    void OnBegin() override;
    void Apply(float eased) override;

private:
    Ref<Node> m_node;
    TweenChannel m_channel;
    Vec3 m_start{0.f}, m_punch;
    float m_swings, m_elasticity;
};

class PathTween : public TweenCore {
public:
    PathTween(Ref<Node> node, std::vector<Vec3> points, float seconds);

protected:
    void OnBegin() override;
    void Apply(float eased) override;

private:
    Vec3 PointOnSegment(size_t segment, float t) const;

    Ref<Node> m_node;
    std::vector<Vec3> m_points;     // the node's start, then the given points
    std::vector<float> m_lengths;   // cumulative length at each sample
    static constexpr int kSamplesPerSegment = 16;
};

} // namespace brindle
