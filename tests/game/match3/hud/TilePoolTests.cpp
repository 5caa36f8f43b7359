// The board's tile pools: ids and kinds find their template through the two tables, with the
// board's own exceptions; a pool hands out its last returned copy, takes a copy back once, grows
// when empty, and gives idle copies back only when it is not resident and nobody used it for
// five minutes.
#include "game/match3/hud/TilePoolManager.h"
#include "game/tables/io/DataTables.h"
#include "engine/io/TemplateLibrary.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/time/Clock.h"

#include <gtest/gtest.h>

namespace brindle::test {
namespace {

// The span only points into the given text and copies nothing, so the text must outlive it. The
// string literals passed below do. The length leaves out the closing zero byte.
std::span<const std::uint8_t> Bytes(std::string_view text) { return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}; }

// Templates, tables and the pool manager are reached through process-wide instances, so the
// fixture puts its own rows in before a test and takes them out after it.
class TilePools : public ::testing::Test {
protected:
    void SetUp() override {
        TemplateLibrary::Instance().AddSource("match3/pieces/TestBox", R"(<Node name="Box"/>)");
        TemplateLibrary::Instance().AddSource("match3/pieces/TestRing", R"(<Node name="Ring"/>)");
        DataTables& tables = DataTables::Main();
        // Tables left under these names by earlier code go first, so the two loads below start
        // from nothing.
        tables.DestroyDataTable("PuzzlePoolInfo");
        tables.DestroyDataTable("PuzzlePoolGroup");
        // Each row ties an id to a template name, and lookups add the "match3/pieces/" prefix.
        // Only TestBox and TestRing were registered above, so id 16 has a row but no template.
        ASSERT_TRUE(tables.LoadDataTable("PuzzlePoolInfo", "test/PuzzlePoolInfo.txt",
                                         Bytes("boxes|15|TestBox\npictures|42|None\nrings|70|TestRing\nlost|16|NoSuchPiece\n")));
        // A kind picks its id by its position in the list: Carton takes the first entry, 15,
        // Carton2 the second, 42, and Carton3 falls off the end. No list names 70, so a ring box
        // can reach TestRing only through the board's own exception.
        ASSERT_TRUE(tables.LoadDataTable("PuzzlePoolGroup", "test/PuzzlePoolGroup.txt",
                                         Bytes("blocks|2|1|15,42\nmovables|4|3|42,42,42,42,42,42,42,42,42,42,42,15,15\n")));
        // Must follow both loads, so that the manager works from these rows.
        TilePoolManager::Check().OnReloadTable();
        parent = &World::Instance().Launcher().CreateRoot("TilePoolTest");
    }
    void TearDown() override {
        parent->Destroy();
        DataTables::Main().DestroyDataTable("PuzzlePoolInfo");
        DataTables::Main().DestroyDataTable("PuzzlePoolGroup");
        TilePoolManager::Check().OnReloadTable();
        TilePoolManager::Check().PurgeIdle();
    }
    Node* parent = nullptr;
};

TEST_F(TilePools, KindsFindTheirTemplateAndNoneOrAMissingRowOrTemplateGivesNoPool) {
    TilePoolManager& pools = TilePoolManager::Check();
    // Turns a null pool into a printable word, so a missing pool fails a comparison instead of
    // crashing the test.
    auto prefab = [](BoardObjectPool* pool) { return pool ? pool->Prefab() : std::string("none"); };
    EXPECT_EQ(prefab(pools.GetSpecialBlockPool(SpecialBlockType::Carton)), "match3/pieces/TestBox");
    EXPECT_EQ(prefab(pools.GetSpecialBlockPool(SpecialBlockType::Carton2)), "none") << "\"None\": drawn as a picture";
    EXPECT_EQ(prefab(pools.GetSpecialBlockPool(SpecialBlockType::Carton3)), "none") << "beyond the group's list";
    EXPECT_EQ(prefab(pools.GetMovableBlockPool(MovableBlockType::RingBox2)), "match3/pieces/TestRing") << "ring boxes have their own pool";
    EXPECT_EQ(prefab(pools.GetObjectPoolById(16)), "none") << "a template that does not exist";
    EXPECT_EQ(prefab(pools.GetObjectPoolById(99)), "none") << "no row";
    // Compares the pool pointers, not the template names, so two separate pools of the same
    // template would fail here.
    EXPECT_EQ(pools.GetObjectPoolById(15), pools.GetSpecialBlockPool(SpecialBlockType::Carton)) << "one pool per id";
}

TEST_F(TilePools, APoolReusesItsCopiesTakesEachBackOnceAndPurgesOnlyWhenIdleAndNotResident) {
    BoardObjectPool* pool = TilePoolManager::Check().GetObjectPoolById(15);
    ASSERT_NE(pool, nullptr);
    Node* first = pool->GetObject(*parent);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(pool->IdleCount(), TilePoolManager::kInitialSize - 1) << "the initial copies are made at the first use";
    EXPECT_EQ(first->Parent(), parent);
    EXPECT_TRUE(first->ActiveSelf());
    pool->ReturnObject(first);
    // Returned twice on purpose: a copy listed twice as idle could be handed to two users at once.
    pool->ReturnObject(first);
    EXPECT_EQ(pool->IdleCount(), TilePoolManager::kInitialSize) << "a second return changes nothing";
    EXPECT_FALSE(first->ActiveSelf());
    EXPECT_EQ(pool->GetObject(*parent), first) << "the last returned is the next handed out";
    pool->ReturnObject(first);

    std::vector<Node*> out;
    // One call more than the initial copies, so the last one finds nothing idle and has to make a
    // new copy.
    for (int i = 0; i < TilePoolManager::kInitialSize + 1; ++i) out.push_back(pool->GetObject(*parent));
    EXPECT_EQ(pool->OutCount(), TilePoolManager::kInitialSize + 1) << "an empty pool grows";
    for (Node* copy : out) pool->ReturnObject(copy);
    EXPECT_TRUE(pool->IsPoolFull());

    Clock::Instance().AdvanceRealTime(BoardObjectPool::MAX_CLEAR_POOL_TIME + 1.0);
    EXPECT_FALSE(pool->NeedPurge()) << "resident";
    pool->Resident = false;
    Node* held = pool->GetObject(*parent);
    Clock::Instance().AdvanceRealTime(BoardObjectPool::MAX_CLEAR_POOL_TIME + 1.0);
    EXPECT_FALSE(pool->NeedPurge()) << "a copy is out";
    // The purge is due right after the release, with no time passing in between, so handing a copy
    // back does not restart the five minutes.
    TilePoolManager::Check().Release(held);
    EXPECT_TRUE(pool->NeedPurge());
    TilePoolManager::Check().PurgeIdle();
    EXPECT_EQ(pool->IdleCount(), 0);
    EXPECT_FALSE(pool->isInitial);
    EXPECT_NE(pool->GetObject(*parent), nullptr) << "used again, it starts over";
    EXPECT_EQ(pool->IdleCount(), TilePoolManager::kInitialSize - 1);
    pool->Resident = true;
}

TEST_F(TilePools, ACopyDestroyedWithItsScreenNoLongerCountsAndACopyOfNoPoolIsDestroyed) {
    BoardObjectPool* pool = TilePoolManager::Check().GetObjectPoolById(15);
    ASSERT_NE(pool, nullptr);
    Node* copy = pool->GetObject(*parent);
    ASSERT_NE(copy, nullptr);
    // Destroyed without going back to the pool. Were it still counted as out, the pool could never
    // become due for a purge.
    copy->Destroy();
    EXPECT_EQ(pool->OutCount(), 0);
    Node& stray = parent->AddChild("stray");
    // Taken before the release, because a plain reference could not be asked afterwards whether
    // the node still exists.
    const Ref<Node> strayRef(stray);
    TilePoolManager::Check().Release(&stray);
    EXPECT_FALSE(strayRef.TryGet());
}

} // namespace
} // namespace brindle::test
