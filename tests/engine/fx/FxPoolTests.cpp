// The effect pool reuses copies, takes finished ones back by itself and re-reads a reloaded
// file; trails and lines shape their ribbons by age, width and gradient.
#include "FxTestKit.h"

#include "engine/data/TempFolder.h"
#include "engine/core/Log.h"
#include "engine/fx/FxPool.h"
#include "engine/fx/LineRenderer.h"
#include "engine/fx/TrailRenderer.h"
#include "engine/io/FileIo.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace brindle;
using brindle::test::FxRoot;
using brindle::test::RunFrames;

namespace {

void WritePuff(const test::TempFolder& folder, int count) {
    std::filesystem::create_directories(folder.File("fx"));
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
    RunFrames(20);
    EXPECT_EQ(pool.SpawnedCount(), 1u) << "particles still alive";
    RunFrames(30);
    EXPECT_EQ(pool.SpawnedCount(), 0u) << "came back by itself once its last particle died";
    EXPECT_EQ(pool.IdleCount("puff"), 1u);

    // A reload reads the file again: the next copy has the new count, the old idle one is freed.
    WritePuff(folder, 9);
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
    for (int i = 0; i < 10; ++i) {
        head.SetLocalPosition({10.f * i, 0.f, 0.f});
        RunFrames(1);
    }
    EXPECT_EQ(trail.PointCount(), 5u) << "one point every 20 units over 90";
    const MeshBuffer& mesh = trail.Mesh();
    ASSERT_EQ(mesh.vertices.size(), 12u) << "the head and five points, two vertices each";
    EXPECT_NEAR(mesh.vertices[0].color.a, 1.f, 1e-5f) << "opaque at the head";
    EXPECT_NEAR(mesh.vertices.back().color.a, 0.f, 1e-5f) << "clear at the tail";
    EXPECT_NEAR(glm::length(mesh.vertices[1].position - mesh.vertices[0].position), 10.f, 1e-3f) << "full width at the head";
    EXPECT_NEAR(glm::length(mesh.vertices[11].position - mesh.vertices[10].position), 0.f, 1e-3f) << "none at the tail";

    RunFrames(40);   // standing still: the old points fade away, one stays under the head
    EXPECT_EQ(trail.PointCount(), 1u);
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
    EXPECT_NEAR(local.vertices[2].position.y, -2.f, 1e-3f);

    line.useWorldSpace = true;
    line.SetDirty();
    EXPECT_NEAR(line.Mesh().vertices[0].position.x, -50.f, 1e-4f) << "world points seen from the node";
}
