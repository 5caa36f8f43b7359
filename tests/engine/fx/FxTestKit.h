// Small helpers for the effect tests: a root node per test that goes away with it, and frames
// driven the way the running game drives them.
#pragma once

#include "engine/fx/ParticleSystem.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/time/Clock.h"

namespace brindle::test {

inline void RunFrames(int frames, float step = 1.f / 60.f) {
    for (int i = 0; i < frames; ++i) {
        Clock::Instance().Advance(step);
        World::Instance().UpdatePhase();
        World::Instance().LateUpdatePhase();
        World::Instance().EndFrame();
    }
}

struct FxRoot {
    Node* node;
    FxRoot() : node(&World::Instance().Launcher().CreateRoot("FxTest")) { node->SetRect(false); }
    ~FxRoot() {
        node->Destroy();
        RunFrames(1);
    }
};

// A system that does not play by itself, emitting from a point with no spread of values.
inline ParticleSystem& AddSystem(Node& parent, const char* name = "Particles") {
    Node& node = parent.AddChild(name);
    node.SetRect(false);
    ParticleSystem& ps = node.AddComponent<ParticleSystem>();
    ps.playOnAwake = false;
    ps.Stop(true);
    ps.startSpeed = Vec2(0.f);
    ps.startLifetime = Vec2(10.f);
    ps.startSize = Vec2(10.f);
    return ps;
}

// The centre of a particle's quad in world space, from the mesh as the renderer reads it.
inline Vec3 QuadCentreInWorld(ParticleSystem& ps, size_t particle) {
    const MeshBuffer& mesh = ps.Mesh();
    Vec3 sum(0.f);
    for (size_t i = 0; i < 4; ++i) sum += mesh.vertices.at(particle * 4 + i).position;
    return ps.GetNode().TransformPoint(sum * 0.25f);
}

inline float QuadWidthInWorld(ParticleSystem& ps, size_t particle) {
    const MeshBuffer& mesh = ps.Mesh();
    const Vec3 a = ps.GetNode().TransformPoint(mesh.vertices.at(particle * 4 + 0).position);
    const Vec3 b = ps.GetNode().TransformPoint(mesh.vertices.at(particle * 4 + 3).position);
    return glm::length(b - a);
}

} // namespace brindle::test
