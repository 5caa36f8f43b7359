// Particle systems: the same seed gives the same particles, emission counts follow bursts and
// rate, the stop notice comes once when the last particle dies, and space and scaling decide
// whether particles travel and grow with their parent.
#include "FxTestKit.h"

#include "engine/fx/FxSystem.h"
#include "engine/random/Random.h"

#include <gtest/gtest.h>

#include <vector>

using namespace brindle;
using brindle::test::AddSystem;
using brindle::test::FxRoot;
using brindle::test::RunFrames;

namespace {

// A lively system: every random range and every over-life setting in use.
void MakeLively(ParticleSystem& ps) {
    ps.shape = EmitShape::Circle;
    ps.radius = 20.f;
    ps.startSpeed = Vec2(50.f, 150.f);
    ps.startLifetime = Vec2(0.3f, 0.8f);
    ps.startSize = Vec2(8.f, 16.f);
    ps.startRotation = Vec2(0.f, 90.f);
    ps.rotationSpeed = Vec2(-90.f, 90.f);
    ps.startColor2 = Color::FromRgb(0xF25C93);
    ps.gravity = 200.f;
    ps.rateOverTime = 40.f;
    ps.bursts = {{0.f, 12, 2, 0.2f}};
    ps.sizeOverLife = {{0.f, 0.5f}, {1.f, 1.5f}};
    ps.colorOverLife = {{0.f, Color(1, 1, 1, 1)}, {1.f, Color(1, 1, 1, 0)}};
    ps.loop = true;
}

std::vector<std::vector<Particle>> Record(uint64_t gameSeed, int frames) {
    // The seed is set before the system exists, so whatever random numbers it takes at creation or
    // at play start also follow from gameSeed.
    Random::SetSeed(gameSeed);
    FxRoot root;
    ParticleSystem& ps = AddSystem(*root.node);
    MakeLively(ps);
    ps.Play();
    std::vector<std::vector<Particle>> seen;
    for (int i = 0; i < frames; ++i) {
        RunFrames(1);
        seen.push_back(ps.Particles());
    }
    return seen;
}

// The comparison is exact, with no tolerance: equal seeds are expected to repeat the same float
// results, so even a last-bit difference counts as a failure.
bool Same(const Particle& a, const Particle& b) {
    return a.position == b.position && a.velocity == b.velocity && a.age == b.age && a.size == b.size &&
           a.rotation == b.rotation && a.color == b.color;
}

} // namespace

TEST(FxParticle, SameSeedGivesTheSameParticlesFrameByFrame) {
    const auto first = Record(11, 90);
    const auto again = Record(11, 90);
    const auto other = Record(12, 90);
    ASSERT_EQ(first.size(), again.size());
    bool differs = false;
    for (size_t f = 0; f < first.size(); ++f) {
        ASSERT_EQ(first[f].size(), again[f].size()) << "frame " << f;
        // An empty frame would make the particle loop pass without comparing anything. The burst
        // at time 0, then 40 particles a second living at least 0.3 seconds, should keep some
        // alive.
        ASSERT_FALSE(first[f].empty()) << "frame " << f;
        for (size_t i = 0; i < first[f].size(); ++i) ASSERT_TRUE(Same(first[f][i], again[f][i])) << "frame " << f << " particle " << i;
        if (f < other.size() && !other[f].empty()) differs |= !Same(first[f][0], other[f][0]);
    }
    EXPECT_TRUE(differs) << "another seed should give another effect";
}

TEST(FxParticle, EffectsNeverMoveTheRulesStream) {
    // Seeding twice with 5 puts the rules stream back at the same start. The first draw records
    // what it gives when no effect has run.
    Random::SetSeed(5);
    const uint32_t quiet = Random::Rules().NextU32();
    Random::SetSeed(5);
    {
        FxRoot root;
        ParticleSystem& ps = AddSystem(*root.node);
        MakeLively(ps);
        ps.Play();
        RunFrames(30);
    }
    // The block above has closed by now, so the root's teardown and the frame it runs are covered
    // by the check too.
    EXPECT_EQ(Random::Rules().NextU32(), quiet);
}

// Live particles stand in for emitted ones: AddSystem gives them ten seconds to live and the
// longest case lasts two, so none dies before the count.
TEST(FxParticle, BurstsAndRateEmitTheirCounts) {
    struct Case {
        const char* name;
        std::vector<ParticleBurst> bursts;
        float rate;
        float duration;
        bool loop;
        float delay;
        int maxParticles;
        float seconds;      // simulated in steps of a quarter second (exact in binary)
        size_t expected;
    };
    // Three cycles at 0, 0.25 and 0.5 seconds give 3 x 5 = 15. A rate of 10 over a half-second
    // duration gives 5, even after two seconds. A half-second loop run for 1.25 seconds bursts at
    // 0, 0.5 and 1.0, so 3 x 4 = 12. The delay comes before play time starts, so a burst at time 0
    // appears in the step after the half second. With a cap of 20, the burst of 50 is cut and the
    // rate adds nothing.
    const Case cases[] = {
        {"one burst at the start", {{0.f, 10, 1, 0.f}}, 0.f, 1.f, false, 0.f, 100, 0.25f, 10},
        {"a burst repeated by cycles", {{0.f, 5, 3, 0.25f}}, 0.f, 2.f, false, 0.f, 100, 1.f, 15},
        {"a burst not yet due", {{0.75f, 5, 1, 0.f}}, 0.f, 2.f, false, 0.f, 100, 0.5f, 0},
        {"rate over time", {}, 10.f, 5.f, false, 0.f, 100, 1.f, 10},
        {"rate stops at the end", {}, 10.f, 0.5f, false, 0.f, 100, 2.f, 5},
        {"a loop bursts each cycle", {{0.f, 4, 1, 0.f}}, 0.f, 0.5f, true, 0.f, 100, 1.25f, 12},
        {"nothing during the delay", {{0.f, 10, 1, 0.f}}, 0.f, 1.f, false, 0.5f, 100, 0.5f, 0},
        {"the burst after the delay", {{0.f, 10, 1, 0.f}}, 0.f, 1.f, false, 0.5f, 100, 0.75f, 10},
        {"capped by max particles", {{0.f, 50, 1, 0.f}}, 100.f, 1.f, false, 0.f, 20, 1.f, 20},
    };
    FxRoot root;
    for (const Case& c : cases) {
        ParticleSystem& ps = AddSystem(*root.node, c.name);
        ps.bursts = c.bursts;
        ps.rateOverTime = c.rate;
        ps.duration = c.duration;
        ps.loop = c.loop;
        ps.startDelay = Vec2(c.delay);
        ps.maxParticles = c.maxParticles;
        ps.Play();
        // Quarters add up exactly in a float, so 1.25 seconds gives five steps. A step such as 0.1
        // could round to one step more and change the count.
        for (float t = 0.f; t < c.seconds; t += 0.25f) ps.Simulate(0.25f);
        EXPECT_EQ(ps.ParticleCount(), c.expected) << c.name;
        ps.Stop(true);
    }
}

TEST(FxParticle, LifetimeEndsAndTheStopNoticeComesOnce) {
    FxRoot root;
    ParticleSystem& ps = AddSystem(*root.node);
    ps.bursts = {{0.f, 5, 1, 0.f}};
    ps.duration = 0.25f;
    ps.startLifetime = Vec2(0.5f);
    int notices = 0;
    ps.onStopped = [&] { ++notices; };
    ps.Play();
    RunFrames(20);
    EXPECT_EQ(ps.ParticleCount(), 5u) << "alive for half a second";
    EXPECT_FALSE(ps.IsEmitting()) << "a quarter-second play has ended";
    EXPECT_EQ(notices, 0) << "particles are still alive";
    RunFrames(20);
    EXPECT_EQ(ps.ParticleCount(), 0u);
    EXPECT_FALSE(ps.IsAlive());
    EXPECT_EQ(notices, 1);
    RunFrames(30);
    EXPECT_EQ(notices, 1) << "once per play";

    // Stopping a loop waits for the last particle; stopping with clear ends it at the next step.
    ps.loop = true;
    ps.Play();
    // Ten frames are about 0.17 seconds, so the burst is still young when Stop comes. The 30
    // frames further down take it past its half second.
    RunFrames(10);
    ps.Stop();
    RunFrames(2);
    EXPECT_EQ(notices, 1) << "stopped, but particles live on";
    RunFrames(30);
    EXPECT_EQ(notices, 2);
    ps.Play();
    RunFrames(3);
    ps.Stop(true);
    RunFrames(1);
    EXPECT_EQ(notices, 3);

    // A notice that plays the system again gets called again at the end of that play.
    ps.loop = false;
    // With the loop off each play ends by itself after about half a second, so three plays need
    // roughly 90 of the 200 frames. The third notice does not play again, which makes the final
    // count exact.
    int replays = 0;
    ps.onStopped = [&] {
        if (++replays < 3) ps.Play();
    };
    ps.Play();
    RunFrames(200);
    EXPECT_EQ(replays, 3);
}

TEST(FxParticle, PauseHoldsAndRestartBeginsAgain) {
    FxRoot root;
    ParticleSystem& ps = AddSystem(*root.node);
    ps.rateOverTime = 8.f;
    ps.duration = 10.f;
    ps.Play();
    for (int i = 0; i < 4; ++i) ps.Simulate(0.25f);
    ASSERT_EQ(ps.ParticleCount(), 8u);
    ps.Pause();
    for (int i = 0; i < 4; ++i) ps.Simulate(0.25f);
    EXPECT_EQ(ps.ParticleCount(), 8u);
    EXPECT_FLOAT_EQ(ps.PlayTime(), 1.f);
    ps.Play();   // resumes
    // A quarter second at rate 8 adds 2 to the 8 particles held through the pause.
    ps.Simulate(0.25f);
    EXPECT_EQ(ps.ParticleCount(), 10u);
    ps.Restart();
    EXPECT_EQ(ps.ParticleCount(), 0u);
    EXPECT_EQ(ps.PlayTime(), 0.f);
    EXPECT_TRUE(ps.IsEmitting());
}

TEST(FxParticle, SpaceAndScalingDecideWhatFollowsTheParent) {
    struct Case {
        const char* name;
        SimulationSpace space;
        ScalingMode scaling;
        Vec3 centre;     // of the particle born at (50, 20), after the parent moved to (100, 0) and grew to 2
        float width;     // of its quad in the world (start size 10)
    };
    // The two settings act separately: space decides the centre, scaling the width. Local space
    // puts the particle at the parent's new origin, (100, 0); hierarchy scaling gives 10 x 2 = 20,
    // even for a particle left behind in the world.
    const Case cases[] = {
        {"local space travels and grows", SimulationSpace::Local, ScalingMode::Hierarchy, {100.f, 0.f, 0.f}, 20.f},
        {"world space stays behind", SimulationSpace::World, ScalingMode::Hierarchy, {50.f, 20.f, 0.f}, 20.f},
        {"local scaling keeps its size", SimulationSpace::Local, ScalingMode::Local, {100.f, 0.f, 0.f}, 10.f},
        {"left behind at its own size", SimulationSpace::World, ScalingMode::Local, {50.f, 20.f, 0.f}, 10.f},
    };
    for (const Case& c : cases) {
        FxRoot root;
        ParticleSystem& ps = AddSystem(*root.node);
        ps.simulationSpace = c.space;
        ps.scalingMode = c.scaling;
        ps.bursts = {{0.f, 1, 1, 0.f}};
        // The parent must be in place before the first step, as that is where the particle is
        // born. Start speed is 0, so later movement comes from the parent alone.
        root.node->SetLocalPosition({50.f, 20.f, 0.f});
        ps.Play();
        RunFrames(1);
        ASSERT_EQ(ps.ParticleCount(), 1u) << c.name;
        root.node->SetLocalPosition({100.f, 0.f, 0.f});
        root.node->SetLocalScale(Vec3(2.f));
        RunFrames(1);
        const Vec3 centre = test::QuadCentreInWorld(ps, 0);
        EXPECT_NEAR(centre.x, c.centre.x, 1e-3f) << c.name;
        EXPECT_NEAR(centre.y, c.centre.y, 1e-3f) << c.name;
        EXPECT_NEAR(test::QuadWidthInWorld(ps, 0), c.width, 1e-3f) << c.name;
    }
}

TEST(FxParticle, WorldSpaceParticlesKeepTheHeadingTheyWereBornWith) {
    // Born while the parent is turned a quarter left, then the parent turns back: a world-space
    // particle flies on to the left, a local one turns with its parent and flies up.
    struct Case {
        SimulationSpace space;
        Vec2 after;   // world centre after half a second at 100 units a second
    };
    for (const Case& c : {Case{SimulationSpace::Local, {0.f, 50.f}}, Case{SimulationSpace::World, {-50.f, 0.f}}}) {
        FxRoot root;
        ParticleSystem& ps = AddSystem(*root.node);
        ps.simulationSpace = c.space;
        ps.shape = EmitShape::Edge;
        ps.startSpeed = Vec2(100.f);
        ps.bursts = {{0.f, 1, 1, 0.f}};
        root.node->SetLocalEuler({0.f, 0.f, 90.f});
        ps.Play();
        // The tiny step gives birth to the particle while the parent is still turned. With just
        // one long step after the turn back, both cases would be born upright and agree.
        ps.Simulate(1e-6f);
        root.node->SetLocalEuler({0.f, 0.f, 0.f});
        ps.Simulate(0.5f);
        const Vec3 centre = test::QuadCentreInWorld(ps, 0);
        EXPECT_NEAR(centre.x, c.after.x, 1e-3f);
        EXPECT_NEAR(centre.y, c.after.y, 1e-3f);
    }
}

TEST(FxParticle, SheetFramesAndOverLifeValuesReachTheMesh) {
    FxRoot root;
    ParticleSystem& ps = AddSystem(*root.node);
    ps.sheetColumns = 2;
    ps.sheetRows = 2;
    ps.startLifetime = Vec2(1.f);
    ps.bursts = {{0.f, 1, 1, 0.f}};
    ps.sizeOverLife = {{0.f, 1.f}, {1.f, 3.f}};
    ps.colorOverLife = {{0.f, Color(1, 1, 1, 1)}, {1.f, Color(1, 1, 1, 0)}};
    ps.Play();
    ps.Simulate(0.125f);   // the burst, at age 0
    struct Step {
        float age;
        Vec2 uvLo;     // of the frame: left to right, top row first
        float width;
        float alpha;
    };
    // With a lifetime of 1 the age is also the share of life. At 0.25 the size factor is 1 + 0.25
    // x 2 = 1.5, so the width is 15, alpha is 0.75, and frame 0.25 x 4 = 1 is the top right one.
    // The v coordinate grows upwards, so the top row starts at 0.5.
    const Step steps[] = {
        {0.f, {0.f, 0.5f}, 10.f, 1.f},
        {0.25f, {0.5f, 0.5f}, 15.f, 0.75f},
        {0.5f, {0.f, 0.f}, 20.f, 0.5f},
        {0.75f, {0.5f, 0.f}, 25.f, 0.25f},
    };
    for (const Step& s : steps) {
        if (s.age > 0.f) ps.Simulate(0.25f);
        const MeshBuffer& mesh = ps.Mesh();
        ASSERT_EQ(mesh.vertices.size(), 4u);
        EXPECT_EQ(mesh.vertices[0].uv, s.uvLo) << "age " << s.age;
        EXPECT_NEAR(test::QuadWidthInWorld(ps, 0), s.width, 1e-3f) << "age " << s.age;
        EXPECT_NEAR(mesh.vertices[0].color.a, s.alpha, 1e-5f) << "age " << s.age;
    }
}

TEST(FxParticle, ShapesPlaceAndAimTheirParticles) {
    struct Case {
        const char* name;
        EmitShape shape;
        // The bounds in these checks repeat the settings made in the loop below: radius 20, half
        // sizes 30 and 10, and 0.47 just above the tangent of 25 degrees (0.4663).
        bool (*check)(const Particle&);
    };
    const Case cases[] = {
        {"point: at the centre", EmitShape::Point, [](const Particle& p) { return p.position == Vec2(0.f); }},
        {"circle rim: on the radius, outwards", EmitShape::Circle,
         [](const Particle& p) { return std::abs(glm::length(p.position) - 20.f) < 1e-3f && glm::dot(p.position, p.velocity) > 0.f; }},
        {"edge: on the segment, upwards", EmitShape::Edge,
         [](const Particle& p) { return p.position.y == 0.f && std::abs(p.position.x) <= 20.f && p.velocity.x == 0.f && p.velocity.y > 0.f; }},
        {"cone: within the spread", EmitShape::Cone,
         [](const Particle& p) { return p.velocity.y > 0.f && std::abs(p.velocity.x) <= p.velocity.y * 0.47f; }},
        {"box: inside, upwards", EmitShape::Box,
         [](const Particle& p) { return std::abs(p.position.x) <= 30.f && std::abs(p.position.y) <= 10.f && p.velocity.y > 0.f; }},
        {"rect: on the outline, outwards", EmitShape::Rect, [](const Particle& p) {
             const bool onSide = std::abs(std::abs(p.position.x) - 30.f) < 1e-3f || std::abs(std::abs(p.position.y) - 10.f) < 1e-3f;
             // On an outline around the origin an outward velocity has a positive dot product with
             // the position: at (30, 4) with velocity (10, 0) it is 300.
             return onSide && glm::dot(p.position, p.velocity) > 0.f;
         }},
    };
    FxRoot root;
    for (const Case& c : cases) {
        ParticleSystem& ps = AddSystem(*root.node, c.name);
        ps.shape = c.shape;
        ps.radius = 20.f;
        ps.emitFromEdge = true;
        ps.angle = 25.f;
        ps.size = Vec2(60.f, 20.f);
        ps.startSpeed = Vec2(10.f);
        ps.bursts = {{0.f, 64, 1, 0.f}};
        ps.Play();
        ps.Simulate(1e-6f);   // born where the shape puts them: new particles move from the next step
        // Without this count an empty system would pass, as the loop below would check nothing.
        ASSERT_EQ(ps.ParticleCount(), 64u) << c.name;
        for (const Particle& p : ps.Particles())
            EXPECT_TRUE(c.check(p)) << c.name << " at " << p.position.x << "," << p.position.y;
    }
}
