// The effect pool reuses copies, takes finished ones back by itself and re-reads a reloaded
// file; trails and lines shape their ribbons by age, width and gradient.
#include "FxTestKit.h"

#include "engine/data/TempFolder.h"
#include "engine/core/Log.h"
#include "engine/fx/FxPool.h"
#include "engine/fx/LineRenderer.h"
#include "engine/fx/TrailRenderer.h"
#include "engine/io/FileIo.h"
#include "engine/io/Template.h"
#include "engine/io/TemplateLibrary.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace brindle;
using brindle::test::FxRoot;
using brindle::test::RunFrames;

namespace {

void WritePuff(const test::TempFolder& folder, int count) {
    // The stream below cannot create folders itself. A second call, which finds them in place,
    // does no harm, and opening the file again replaces its old text.
    std::filesystem::create_directories(folder.File("fx"));
    // The stream is a temporary that closes at the end of this statement, so the file is written
    // out before a caller loads or reloads the effect.
    std::ofstream(folder.File("fx/puff.xml")) << R"(<Node name="Puff" rect="false">
  <ParticleSystem duration="0.25" startLifetime="0.5,0.5" startSpeed="40,80" startSize="12,12">
    <bursts><Burst time="0" count=")" << count << R"("/></bursts>
    <colorOverLife><Key t="0" color="#FFFFFFFF"/><Key t="1" color="#FFFFFF00"/></colorOverLife>
  </ParticleSystem>
</Node>
)";
}

size_t Count(Node& effect) { return effect.GetComponent<ParticleSystem>()->ParticleCount(); }

} // namespace

TEST(FxPool, SpawnsReusesAndTakesFinishedEffectsBack) {
    test::TempFolder folder;
    WritePuff(folder, 6);
    FxPool& pool = FxPool::Instance();
    pool.SetRoot(folder.Path());
    FxRoot root;

    // With false the copy is put away by hand below; the later spawn leaves the argument out and
    // is expected to return without help.
    Node* first = pool.Spawn("puff", root.node, false);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->Parent(), root.node);
    RunFrames(1);
    EXPECT_EQ(Count(*first), 6u) << "played when spawned";
    ASSERT_TRUE(pool.Despawn(*first));
    EXPECT_EQ(pool.IdleCount("puff"), 1u);
    EXPECT_EQ(Count(*first), 0u) << "cleared when put away";
    EXPECT_FALSE(first->ActiveInHierarchy());

    Node* again = pool.Spawn("puff", root.node);
    EXPECT_EQ(again, first) << "the idle copy is reused";
    EXPECT_EQ(pool.IdleCount("puff"), 0u);
    // A puff emits for 0.25 seconds and its particles live 0.5. Twenty frames, about 0.33 seconds,
    // fall between the two; fifty, about 0.83, are past both. Returning at the end of emission
    // would cut off visible particles.
    RunFrames(20);
    EXPECT_EQ(pool.SpawnedCount(), 1u) << "particles still alive";
    RunFrames(30);
    EXPECT_EQ(pool.SpawnedCount(), 0u) << "came back by itself once its last particle died";
    EXPECT_EQ(pool.IdleCount("puff"), 1u);

    // A reload reads the file again: the next copy has the new count, the old idle one is freed.
    WritePuff(folder, 9);
    // Reload frees the idle copy, so first and again must not be used after this point.
    pool.Reload("puff");
    EXPECT_EQ(pool.IdleCount("puff"), 0u);
    Node* fresh = pool.Spawn("puff", root.node, false);
    ASSERT_NE(fresh, nullptr);
    RunFrames(1);
    EXPECT_EQ(Count(*fresh), 9u);
    pool.Despawn(*fresh);
    pool.Clear();
    EXPECT_EQ(pool.IdleCount("puff"), 0u);

    Log::ExpectErrors(2);   // the missing file, and the spawn that asked for it
    EXPECT_EQ(pool.Spawn("nothing-by-that-name", root.node), nullptr);
    Node stranger("Stranger");
    EXPECT_FALSE(pool.Despawn(stranger));
}

TEST(FxTrail, FollowsItsNodeAndFadesOldPoints) {
    FxRoot root;
    Node& head = root.node->AddChild("Head");
    head.SetRect(false);
    TrailRenderer& trail = head.AddComponent<TrailRenderer>();
    trail.time = 0.5f;
    trail.width = 10.f;
    trail.minVertexDistance = 20.f;
    trail.widthOverLength = {{0.f, 1.f}, {1.f, 0.f}};
    trail.colorOverLength = {{0.f, Color(1, 1, 1, 1)}, {1.f, Color(1, 1, 1, 0)}};
    // The head goes from 0 to 90 in steps of 10, leaving points at 0, 20, 40, 60 and 80. The ten
    // frames take about 0.17 seconds, less than the trail time of 0.5, so none has faded yet.
    for (int i = 0; i < 10; ++i) {
        head.SetLocalPosition({10.f * i, 0.f, 0.f});
        RunFrames(1);
    }
    EXPECT_EQ(trail.PointCount(), 5u) << "one point every 20 units over 90";
    const MeshBuffer& mesh = trail.Mesh();
    // Vertices come in pairs from the head back to the oldest point, so 0 and 1 are at the head
    // and 10 and 11 at the tail: (1 + 5) x 2 = 12.
    ASSERT_EQ(mesh.vertices.size(), 12u) << "the head and five points, two vertices each";
    EXPECT_NEAR(mesh.vertices[0].color.a, 1.f, 1e-5f) << "opaque at the head";
    EXPECT_NEAR(mesh.vertices.back().color.a, 0.f, 1e-5f) << "clear at the tail";
    EXPECT_NEAR(glm::length(mesh.vertices[1].position - mesh.vertices[0].position), 10.f, 1e-3f) << "full width at the head";
    EXPECT_NEAR(glm::length(mesh.vertices[11].position - mesh.vertices[10].position), 0.f, 1e-3f) << "none at the tail";

    RunFrames(40);   // standing still: the old points fade away, one stays under the head
    EXPECT_EQ(trail.PointCount(), 1u);
    // No frame runs between the two calls or before the count, so the switch itself has to drop
    // the points, without an update.
    head.SetActive(false);
    head.SetActive(true);
    EXPECT_EQ(trail.PointCount(), 0u) << "a re-enabled trail starts afresh";
}

TEST(FxLine, DrawsItsPointsWithWidthAndGradient) {
    FxRoot root;
    Node& node = root.node->AddChild("Line");
    node.SetRect(false);
    node.SetLocalPosition({50.f, 0.f, 0.f});
    LineRenderer& line = node.AddComponent<LineRenderer>();
    line.width = 4.f;
    line.colorOverLength = {{0.f, Color::FromRgb(0xF25C93)}, {1.f, Color::FromRgb(0x52B6F2, 0.f)}};
    // The path is 200 long and bends at 100, so the middle pair of vertices sits at half the
    // length, where alpha is halfway between 1 and 0. Three points give 3 x 2 = 6 vertices, and
    // two quads of two triangles give 12 indices.
    line.SetPoints({{0.f, 0.f}, {100.f, 0.f}, {100.f, 100.f}});
    const MeshBuffer& local = line.Mesh();
    ASSERT_EQ(local.vertices.size(), 6u);
    EXPECT_EQ(local.indices.size(), 12u);
    EXPECT_EQ(local.vertices[0].color, Color::FromRgb(0xF25C93));
    EXPECT_NEAR(local.vertices[2].color.a, 0.5f, 1e-5f) << "half way along the length";
    EXPECT_EQ(local.vertices[5].color.a, 0.f);
    EXPECT_NEAR(local.vertices[1].position.y - local.vertices[0].position.y, 4.f, 1e-4f) << "its width across";
    // At the bend the mitre reaches the outer corner of the two strokes.
    EXPECT_NEAR(local.vertices[2].position.x, 102.f, 1e-3f);
    // The lower side of the first stroke runs at y = -2 and the right side of the second at x =
    // 102, half the width of 4 from each centre line. They meet at (102, -2).
    EXPECT_NEAR(local.vertices[2].position.y, -2.f, 1e-3f);

    line.useWorldSpace = true;
    // The setting above is a plain field, so the line is told that its mesh is out of date. The
    // first point is at world x 0 and the node at 50, which gives 0 - 50 = -50.
    line.SetDirty();
    EXPECT_NEAR(line.Mesh().vertices[0].position.x, -50.f, 1e-4f) << "world points seen from the node";
}

TEST(FxTemplate, ReadsEveryKindOfSetting) {
    TemplateLibrary& library = TemplateLibrary::Instance();
    // The template is registered as text under a name, so the test needs no file.
    library.AddSource("fxtest/every", R"(<Node name="Every" rect="false">
  <ParticleSystem duration="2.5" loop="true" playOnAwake="false" startDelay="0.1,0.2" maxParticles="7" seed="9"
                  startLifetime="1,2" startSpeed="3,4" startSize="5,6" startRotation="7,8" rotationSpeed="9,10"
                  startColor="#F25C93FF" startColor2="#52B6F280" gravity="11" rateOverTime="12" shape="Rect"
                  radius="13" arc="90" angle="14" size="15,16" emitFromEdge="true" simulationSpace="World"
                  scalingMode="Local" velocityOverLife="17,18" sprite="Art/fx/star" sheetColumns="4" sheetRows="2"
                  sheetCycles="3" sheetRandomFrame="true" sortingOrder="5">
    <bursts><Burst time="0.5" count="20" cycles="2" interval="0.25"/></bursts>
    <sizeOverLife><Key t="0" value="0.5"/><Key t="1" value="2"/></sizeOverLife>
    <speedOverLife><Key t="0.5" value="0.25"/></speedOverLife>
    <colorOverLife><Key t="1" color="#FFFFFF00"/></colorOverLife>
  </ParticleSystem>
  <Node name="Tail"><TrailRenderer time="0.75" width="6" minVertexDistance="2" emitting="false"/></Node>
  <Node name="Link"><LineRenderer width="3" loop="true"><points><Point position="1,2"/><Point position="3,4"/></points></LineRenderer></Node>
</Node>)");
    auto source = library.Load("fxtest/every");
    ASSERT_NE(source, nullptr);
    FxRoot root;
    // Checking the instantiated copy covers both the reading of the attributes and their transfer
    // to a new node.
    Node& copy = source->Instantiate(root.node);
    const ParticleSystem& ps = *copy.GetComponent<ParticleSystem>();
    EXPECT_EQ(ps.duration, 2.5f);
    EXPECT_TRUE(ps.loop);
    EXPECT_FALSE(ps.playOnAwake);
    EXPECT_EQ(ps.startDelay, Vec2(0.1f, 0.2f));
    EXPECT_EQ(ps.maxParticles, 7);
    EXPECT_EQ(ps.seed, 9);
    EXPECT_EQ(ps.startLifetime, Vec2(1.f, 2.f));
    EXPECT_EQ(ps.rotationSpeed, Vec2(9.f, 10.f));
    ASSERT_TRUE(ps.startColor2.has_value());
    EXPECT_EQ(ps.startColor2->ToHex(), "#52B6F280");
    EXPECT_EQ(ps.shape, EmitShape::Rect);
    EXPECT_EQ(ps.simulationSpace, SimulationSpace::World);
    EXPECT_EQ(ps.scalingMode, ScalingMode::Local);
    EXPECT_EQ(ps.size, Vec2(15.f, 16.f));
    EXPECT_EQ(ps.velocityOverLife, Vec2(17.f, 18.f));
    EXPECT_EQ(ps.sprite.path, "Art/fx/star");
    EXPECT_EQ(ps.sheetColumns * ps.sheetRows, 8);
    EXPECT_TRUE(ps.sheetRandomFrame);
    EXPECT_EQ(ps.sortingOrder, 5);
    ASSERT_EQ(ps.bursts.size(), 1u);
    EXPECT_EQ(ps.bursts[0].count, 20);
    EXPECT_EQ(ps.bursts[0].cycles, 2);
    EXPECT_EQ(ps.bursts[0].interval, 0.25f);
    // Halfway between the keys 0.5 and 2 the value is 0.5 + 0.5 x 1.5 = 1.25.
    EXPECT_EQ(FxCurve::Evaluate(ps.sizeOverLife, 0.5f), 1.25f);
    EXPECT_EQ(FxCurve::Evaluate(ps.speedOverLife, 0.f), 0.25f) << "held before the first key";
    // The single key sits at the end of life, with alpha 0, and its value holds back to the start
    // as well.
    EXPECT_EQ(FxCurve::Evaluate(ps.colorOverLife, 0.f).a, 0.f);
    const TrailRenderer& trail = *copy.Find("Tail")->GetComponent<TrailRenderer>();
    EXPECT_EQ(trail.time, 0.75f);
    EXPECT_FALSE(trail.emitting);
    const LineRenderer& line = *copy.Find("Link")->GetComponent<LineRenderer>();
    ASSERT_EQ(line.Points().size(), 2u);
    EXPECT_EQ(line.Points()[1].position, Vec2(3.f, 4.f));
    EXPECT_TRUE(line.loop);
}
