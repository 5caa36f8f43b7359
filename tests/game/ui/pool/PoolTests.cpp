// Pools hand copies out last-in first-out, fill resident pools at start-up only when they hold
// more than one copy, give idle pools back one per frame, and order effect pieces around a canvas.
#include "engine/core/Log.h"
#include "engine/fx/TrailRenderer.h"
#include "engine/io/TemplateLibrary.h"
#include "engine/render/Canvas.h"
#include "engine/render/Graphic.h"
#include "engine/scene/World.h"
#include "engine/time/Clock.h"
#include "engine/io/FileIo.h"
#include "game/tables/io/DataTables.h"
#include "game/ui/pool/AutoDestroy.h"
#include "game/ui/pool/EffectPool.h"
#include "game/ui/pool/PoolManager.h"
#include "game/ui/pool/UIEffectDepth.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace brindle;

namespace {

// The length can be set per call, which lets the idle-pool test cover 45 s in nine frames of 5 s.
void Frame(float seconds = 1.f / 60.f) {
    Clock::Instance().Advance(seconds);
    World::Instance().UpdatePhase();
    World::Instance().LateUpdatePhase();
    World::Instance().EndFrame();
}

// Fills no mesh, because the depth test reads only the sorting order of its pieces.
class Piece : public Graphic {
protected:
    void PopulateMesh(MeshBuffer&) override {}
};

class PoolFixture : public ::testing::Test {
protected:
    void SetUp() override {
        m_errors = Log::UnexpectedErrorCount();
        // A bare manager: no template of the package configures these tests' pools.
        m_templateRoot = TemplateLibrary::Instance().Root();
        // The root has to change before PoolManager::Check runs below. It is a process-wide
        // setting, so the old value is kept and TearDown puts it back.
        TemplateLibrary::Instance().SetRoot("/nonexistent");
        // Builds each effect in memory: a root named after the id, a trail on a child and an
        // EffectPool carrying the id. Id 999 stands for a template that fails to load. The lambda
        // captures the fixture, so TearDown must replace it before the fixture goes.
        PoolManager::SetTemplateLoader([this](int id) -> std::unique_ptr<Node> {
            ++m_loads;
            if (id == 999) return nullptr;
            auto node = std::make_unique<Node>("Effect" + std::to_string(id));
            node->AddChild("Trail").AddComponent<TrailRenderer>();
            node->AddComponent<EffectPool>().AssetId = id;
            return node;
        });
        m_ppm = PoolManager::Check();
    }
    void TearDown() override {
        // The manager goes first and a frame follows while the test loader is still set; only then
        // are the loader and the root put back.
        m_ppm->GetNode().Destroy();
        Frame();
        PoolManager::SetTemplateLoader({});
        TemplateLibrary::Instance().SetRoot(m_templateRoot);
        EXPECT_EQ(Log::UnexpectedErrorCount(), m_errors) << Log::LastError();
    }
    PoolManager* m_ppm = nullptr;
    std::string m_templateRoot;
    int m_loads = 0;
    int m_errors = 0;
};

TEST_F(PoolFixture, PoolSpawnDespawnSpawnReturnsTheSameCopyAndASecondReturnIsIgnored) {
    m_ppm->Configure(31004, 2, false, "trail");
    EffectPool* first = m_ppm->Spawn<EffectPool>(31004);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->GetNode().ActiveSelf());
    // A scale other than 1 makes the reset visible when the same copy is spawned again.
    first->GetNode().SetLocalScale(Vec3(3.f));
    m_ppm->Despawn(first);
    m_ppm->Despawn(first);
    EXPECT_FALSE(first->GetNode().ActiveSelf());
    // The pool holds two copies. The spawn left one free and the first return makes it two; a
    // second return that counted would make it three.
    EXPECT_EQ((*m_ppm->Pools.Find(31004))->FreeCount(), 2) << "returned once, not twice";
    EXPECT_EQ(m_ppm->Spawn<EffectPool>(31004), first);
    EXPECT_EQ(first->GetNode().LocalScale(), Vec3(1.f)) << "a respawned effect is reset";
    EXPECT_EQ(first->GetNode().WorldPosition(), Vec3(0.f));
    // One of the two copies is out again, so the text reads total 2, used 1, free 1.
    EXPECT_EQ((*m_ppm->Pools.Find(31004))->ToString(), "Effect31004 T2-U1:F1");
    EXPECT_EQ(m_ppm->Spawn(4242), nullptr) << "neither live nor configured";
    EXPECT_EQ(m_ppm->Spawn(999), nullptr);
    m_ppm->Configure(999, 2, false, "missing");
    EXPECT_EQ(m_ppm->Spawn(999), nullptr);
    EXPECT_FALSE(m_ppm->IsInPool(999)) << "a template that does not load leaves the pool not live";
}

// The pool has a single copy, so the second spawn must return the same object and the trail
// pointer stays good for the last check.
TEST_F(PoolFixture, PoolRespawnedEffectHasEmptyTrails) {
    m_ppm->Configure(31004, 1, false, "trail");
    EffectPool* fx = m_ppm->Spawn<EffectPool>(31004);
    ASSERT_NE(fx, nullptr);
    auto* trail = fx->GetNode().GetComponentInChildren<TrailRenderer>();
    ASSERT_NE(trail, nullptr);
    // Moves the effect 20 units a frame, from 0 to 180, so the trail has points to lose. Without
    // them the final zero would prove nothing.
    for (int i = 0; i < 10; ++i) {
        fx->GetNode().SetWorldPosition({float(i) * 20.f, 0.f, 0.f});
        Frame();
    }
    ASSERT_GT(trail->PointCount(), 0u) << "the flight left a streak";
    m_ppm->Despawn(fx);
    ASSERT_EQ(m_ppm->Spawn<EffectPool>(31004), fx);
    EXPECT_EQ(trail->PointCount(), 0u) << "no streak from where the last use ended";
}

TEST_F(PoolFixture, PoolInitFillsOnlyResidentPoolsOfMoreThanOneCopy) {
    // The three pools differ in copy count and resident flag: 31005 is resident with one copy,
    // 31006 resident with three, 31013 not resident with three. Only 31006 meets both conditions,
    // so the total after Init is its 3 copies.
    m_ppm->Configure(31005, 1, true, "icon");
    m_ppm->Configure(31006, 3, true, "burst");
    m_ppm->Configure(31013, 3, false, "sparkle");
    m_ppm->Init();
    EXPECT_FALSE(m_ppm->IsInPool(31005));
    EXPECT_TRUE(m_ppm->IsInPool(31006));
    EXPECT_FALSE(m_ppm->IsInPool(31013));
    EXPECT_EQ(m_ppm->GetTotalCount(), 3);
    EXPECT_EQ(m_ppm->GetResidentKeys(), std::vector<int>{31006});
    ASSERT_NE(m_ppm->Spawn(31005), nullptr) << "made at its first spawn";
}

TEST_F(PoolFixture, PoolIdlePoolsGoAtTheFirstCheckPastFortySecondsOnePerFrame) {
    m_ppm->Configure(1, 2, false, "a");
    m_ppm->Configure(2, 2, false, "b");
    m_ppm->Configure(3, 2, true, "resident");
    m_ppm->Configure(4, 2, false, "busy");
    // A spawn followed by a return makes each pool live and leaves it idle, with no time passed on
    // the clock yet.
    for (int id : {1, 2, 3}) m_ppm->Despawn(m_ppm->Spawn(id));
    m_ppm->Spawn(4);   // kept out: one copy is handed out
    // Checks fall every 5 s; the one at 40 s finds the pools idle exactly 40 s and keeps them.
    for (int i = 0; i < 8; ++i) Frame(5.f);
    EXPECT_EQ(m_ppm->Pools.Size(), 4u);
    Frame(5.f);   // 45 s: the first check past 40 s
    EXPECT_FALSE(m_ppm->IsInPool(1));
    EXPECT_TRUE(m_ppm->IsInPool(2)) << "one pool per frame";
    // This frame adds just 1/60 s, far short of another 5 s check, yet pool 2 goes. The pools
    // found idle at 45 s are worked off on the following frames.
    Frame();
    EXPECT_FALSE(m_ppm->IsInPool(2));
    Frame();
    // Pool 3 has been idle as long as the dropped ones and stays because it is resident; pool 4
    // stays because its copy was never returned.
    EXPECT_TRUE(m_ppm->IsInPool(3));
    EXPECT_TRUE(m_ppm->IsInPool(4));
    EXPECT_NE(m_ppm->Spawn(1), nullptr) << "a dropped pool is rebuilt at its next spawn";
}

TEST_F(PoolFixture, PoolAutoDestroyReturnsAfterOneSecondAndAnAddedOneGoesOnReturn) {
    m_ppm->Configure(31007, 1, false, "count");
    EffectPool* fx = m_ppm->Spawn<EffectPool>(31007);
    ASSERT_NE(fx, nullptr);
    fx->AttachAutoDestory(1.f);
    // 58 frames are about 0.97 s, just short of the delay, and three more reach about 1.02 s. The
    // two loops close in on the 1 s mark from both sides.
    for (int i = 0; i < 58; ++i) Frame();
    EXPECT_TRUE(fx->IsSpawned());
    for (int i = 0; i < 3; ++i) Frame();
    EXPECT_FALSE(fx->IsSpawned()) << "back in its pool after 1 s";
    Frame();
    EXPECT_EQ(fx->GetNode().GetComponent<AutoDestroy>(), nullptr) << "an added AutoDestroy is removed on return";
}

TEST_F(PoolFixture, PoolEffectMotionsRunApartAndAStaleFinishNeverRuns) {
    m_ppm->Configure(31004, 1, false, "trail");
    EffectPool* fx = m_ppm->Spawn<EffectPool>(31004);
    ASSERT_NE(fx, nullptr);
    int first = 0, second = 0, scaled = 0;
    // The second fly replaces this one, so its callback must never run. The scale is a different
    // kind of motion and has to leave the running fly alone.
    fx->AttachFly(Vec3(0.f), Vec3(10.f, 0.f, 0.f), 0.5f, [&] { ++first; });
    fx->AttachFly(Vec3(0.f), Vec3(20.f, 0.f, 0.f), 0.5f, [&] { ++second; });
    fx->AttachScale(1.f, 2.f, 0.2f, [&] { ++scaled; });
    // 40 frames are about 0.67 s, longer than the 0.5 s fly and the 0.2 s scale.
    for (int i = 0; i < 40; ++i) Frame();
    EXPECT_EQ(first, 0) << "the killed fly never finishes";
    EXPECT_EQ(second, 1) << "the scale did not stop the fly";
    EXPECT_EQ(scaled, 1);
    int stale = 0;
    fx->AttachScale(1.f, 2.f, 0.5f, [&] { ++stale; });
    // Returned with the whole 0.5 s scale still to run. As the pool has one copy, the next spawn
    // is the same object, where a finish left over from before would show up.
    m_ppm->Despawn(fx);
    ASSERT_EQ(m_ppm->Spawn<EffectPool>(31004), fx);
    for (int i = 0; i < 40; ++i) Frame();
    EXPECT_EQ(stale, 0) << "the finish of the earlier use stays off the next";
}

TEST(PoolShippedEffects, TheManagerTemplateConfiguresAndFillsTheKitPools) {
    namespace fs = std::filesystem;
    const char* source = std::getenv("BRINDLE_SOURCE_DIR");
    // Without the variable the root is found from the running program: the first parent_path drops
    // the file name and the other three climb three directories. Moving the test binary to another
    // depth breaks this.
    const fs::path root = source ? fs::path(source) : fs::read_symlink("/proc/self/exe").parent_path().parent_path().parent_path().parent_path();
    const fs::path templates = root / "build/content/templates";
    // The skip returns before any shared table or root has been changed, so there is nothing to
    // restore.
    if (!fs::exists(templates / "ui/effects/PoolManager.xml")) GTEST_SKIP() << "the kit is not compiled: run contentc";
    // The pools are the merged "UIPool" rows of every feature.
    const auto rows = FileIo::Read((root / "build/content/DataTables/UIPool.bytes").string());
    ASSERT_TRUE(rows);
    ASSERT_TRUE(DataTables::Main().LoadDataTable(
        "UIPool", "DataTables/UIPool.bytes", {reinterpret_cast<const std::uint8_t*>(rows->data()), rows->size()}));
    const std::string old = TemplateLibrary::Instance().Root();
    // The table and the template root are both in place before Check, since the resident keys are
    // read straight after it, ahead of Init.
    TemplateLibrary::Instance().SetRoot(templates.string());
    PoolManager* ppm = PoolManager::Check();
    ASSERT_NE(ppm, nullptr);
    EXPECT_EQ(ppm->GetResidentKeys(), (std::vector<int>{31004, 31005, 31006}));
    ppm->Init();
    EXPECT_EQ(ppm->GetTotalCount(), 26);
    auto* burst = ppm->Spawn<EffectPool>(31006);
    ASSERT_NE(burst, nullptr);
    EXPECT_TRUE(burst->HasAutoDestroyOnTemplate());
    // 40 frames are about 0.67 s, past the 0.6 s delay. The test attaches no AutoDestroy itself,
    // so the return comes from the one on the template.
    for (int i = 0; i < 40; ++i) Frame();
    EXPECT_FALSE(burst->IsSpawned()) << "the burst returns itself after 0.6 s";
    EXPECT_NE(ppm->Spawn(31007), nullptr) << "made at its first use";
    // There is no fixture here, so the test undoes its own changes: the manager goes first, then
    // the root and the table it was set up with.
    ppm->GetNode().Destroy();
    Frame();
    TemplateLibrary::Instance().SetRoot(old);
    DataTables::Main().DestroyDataTable("UIPool");
}

// Around a canvas at 100, negative orders become 99, 98 and so on downwards, and zero or more
// becomes 101 upwards. Equal orders share a number and gaps close: -2, -1, 0, 0, 3 gives 98, 99,
// 101, 101, 102. No piece lands on 100 itself.
TEST(PoolEffectDepth, OrdersAroundTheCanvasWithoutGaps) {
    struct Case { std::vector<int> authored; std::vector<int> expected; };
    const Case cases[] = {
        {{-2, -1, 0, 0, 3}, {98, 99, 101, 101, 102}},
        {{0, 0}, {101, 101}},
        {{3, -5, 3}, {101, 99, 101}},
    };
    for (const Case& c : cases) {
        Node& canvasNode = World::Instance().Launcher().CreateRoot("Canvas");
        canvasNode.SetRect(true);
        canvasNode.AddComponent<Canvas>().sortingOrder = 100;
        Node& fx = canvasNode.AddChild("Fx");
        std::vector<Piece*> pieces;
        for (int order : c.authored) {
            Piece& p = fx.AddChild("p").AddComponent<Piece>();
            p.sortingOrder = order;
            pieces.push_back(&p);
        }
        // Added after the pieces have their authored orders, because the result is written to the
        // same field that held them.
        fx.AddComponent<UIEffectDepth>();
        Frame();
        for (size_t i = 0; i < pieces.size(); ++i) EXPECT_EQ(pieces[i]->sortingOrder, c.expected[i]) << i;
        canvasNode.Destroy();
        Frame();
    }
}

} // namespace
