#include "../playerdata/PlayerDataFixture.h"

#include "game/core/AssetUtility.h"
#include "game/merge/MergeProxy.h"
#include "game/playerdata/UserProxy.h"
#include "game/tables/io/DataTables.h"
#include "game/tables/rows/DRMergeCell.h"

#include "engine/asset/Assets.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <filesystem>

namespace brindle::test {

namespace {

// Id Group CreateBy Icon Level TaskValue SellValue GemsValue BubbleRate BubbleRate_R CanDel InfoTitle
// BBuildIds BBuildRates ViceBBuildIds FinalBuildGroups BProductNum BColddown BGostGems OpeningTime
// UseEnergy MainProduct MainPtLimit VicePtLimit ChangeItem ChangeValue Name MergeVfx
std::string Cell(int id, int group, int level, std::string_view builds = "-1", int cooldown = 0) {
    return fmt::format("|{}|{}|0|icon|{}|5|1|0|0|0|True|t|{}|-1|-1|-1|1|{}|0|0|True|False|-1|-1|-1|0|n|0\n", id, group,
                       level, builds, cooldown);
}

class FakeTile : public MergeTileView {
public:
    FakeTile(std::shared_ptr<MergeCellData> data, int layer) : m_data(std::move(data)), m_layer(layer) {}
    std::shared_ptr<MergeCellData> CellData() const override { return m_data; }
    int MaskLayer() const override { return m_layer; }
    void SetMaskLayer(int layer) override { m_layer = layer; }
    void RefreshTile() override { ++refreshed; }
    int refreshed = 0;

private:
    std::shared_ptr<MergeCellData> m_data;
    int m_layer;
};

} // namespace

class MergeSave : public PlayerDataTest {
protected:
    void SetUp() override {
        PlayerDataTest::SetUp();
        Http::SetOffline(true);
        m_root = Assets::Instance().PackageRoot();
        Assets::Instance().SetPackageRoot(m_folder.File("content"));
        LoadRows("MergeCell", Cell(600001, 1, 1) + Cell(600002, 1, 2) + Cell(600003, 1, 3) +
                                  Cell(600101, 101, 1, "600001", 60) + Cell(600102, 101, 2, "600001"));
    }
    void TearDown() override {
        Assets::Instance().SetPackageRoot(m_root);
        Http::SetOffline(false);
        PlayerDataTest::TearDown();
    }
    // A board of four cells: a generator, a plain item, a covered item and one under full fog.
    void WriteTemplate() {
        const std::string file = Assets::Instance().Resolve(AssetUtility::GetAsset("MergeMap/Merge1.json"));
        std::filesystem::create_directories(std::filesystem::path(file).parent_path());
        std::ofstream(file) << R"({"Width":2,"height":2,"Element":[600101,600001,600002,600003],"Layer":[0,0,1,2],"LayerIcon":[0,0,0,1]})";
    }
    static MergeProxy& merge() { return *ProxyManager::Merge(); }
    static nlohmann::json Stored() { return nlohmann::json::parse(KeyValueStore::Instance().GetText("MergeProxy", "{}")); }
    void Reopen() {
        Restart();
        ProxyManager::Instance().InitProxy();
    }
    std::string m_root;
};

TEST_F(MergeSave, WithoutABoardTemplateTheBoardIsEmptyAndNothingIsSaved) {
    ProxyManager::Instance().InitProxy();
    RunFor(1.0);
    EXPECT_EQ(merge().BoardSize(), 0);
    EXPECT_FALSE(merge().GetMergeData(0));
    EXPECT_FALSE(KeyValueStore::Instance().Has("MergeProxy"));
}

TEST(MergeTemplate, ASizeTheBoardCannotHoldIsRefused) {
    struct Case { const char* text; bool reads; };
    const Case kCases[] = {
        {R"({"Width":7,"height":9,"Element":[]})", true},
        {R"({"Width":0,"height":9})", false},
        {R"({"Width":-7,"height":-9})", false},
        {R"({"Width":100000,"height":100000})", false},
        {R"({"Width":"7","height":9})", false},
    };
    for (const Case& c : kCases) {
        std::string why;
        EXPECT_EQ(MergeProxy::ReadTemplate(c.text, why).has_value(), c.reads) << c.text << ": " << why;
    }
}

TEST_F(MergeSave, AFreshBoardIsBuiltFromTheTemplateAndWrittenWithNullSlots) {
    WriteTemplate();
    ProxyManager::Instance().InitProxy();
    RunFor(BaseProxy::SAVE_WAIT_TIME + 0.05);
    const auto saved = Stored();
    EXPECT_EQ(saved["version"], 1);
    EXPECT_EQ(saved["MapLayer"], nlohmann::json({0, 0, 1, 2}));
    EXPECT_EQ(saved["MapData"][0], nlohmann::json::parse(R"({"Id":600101,"Mask":0,"PdNum":0,"Time":0,"LstPTime":-1})"));
    EXPECT_EQ(saved["Bags"], nlohmann::json::parse("[null,null,null,null,null]"));
    EXPECT_FALSE(saved.contains("storeData"));
    EXPECT_EQ(merge().GetMaxLv(1), 3);
    EXPECT_EQ(merge().GetNextLevelMergeId(600002, 2), 600003);
    EXPECT_EQ(merge().GetNextLevelMergeId(600003, 3), 600003);
    EXPECT_EQ(merge().GetMaxLevelByGroup(1), 0);
}

// The board's tiles hold the save's own items: an edit made after the write-back still reaches
// the delayed write, fog only lifts, and an emptied cell is uncovered.
TEST_F(MergeSave, TheWriteBackKeepsTheTilesItemsAndOnlyLiftsFog) {
    WriteTemplate();
    ProxyManager::Instance().InitProxy();
    auto generator = merge().GetMergeData(0);
    FakeTile first(generator, 0), merged(std::make_shared<MergeCellData>(600002), 0), covered(merge().GetMergeData(2), 2),
        fogged(merge().GetMergeData(3), 1);
    merge().SyncMergeData({&first, &merged, &covered, &fogged});
    generator->PdNum = 4;
    EXPECT_EQ(merge().GetMergeData(0).get(), generator.get());
    EXPECT_EQ(covered.MaskLayer(), 1);
    EXPECT_EQ(covered.refreshed, 1);
    RunFor(BaseProxy::SAVE_WAIT_TIME + 0.05);
    auto saved = Stored();
    EXPECT_EQ(saved["MapData"][0]["PdNum"], 4);
    EXPECT_EQ(saved["MapLayer"], nlohmann::json({0, 0, 1, 1}));
    EXPECT_EQ(saved["CurMaxLvMap"], nlohmann::json::parse(R"({"101":1,"1":2})"));
    EXPECT_EQ(merge().current_generator_kind_num(), 1);
    EXPECT_EQ(merge().GetMergeCellNumByGroup(1), 1);

    merge().SyncMergeData({&first, nullptr, &covered, &fogged});
    RunFor(BaseProxy::SAVE_WAIT_TIME + 0.05);
    saved = Stored();
    EXPECT_TRUE(saved["MapData"][1].is_null());
    EXPECT_EQ(saved["MapLayer"][1], 0);
}

TEST_F(MergeSave, ALoadRestoresCoveredCellsRechargesGeneratorsAndDropsItemsWithoutARow) {
    WriteTemplate();
    ProxyManager::Instance().InitProxy();
    RunFor(BaseProxy::SAVE_WAIT_TIME + 0.05);
    auto saved = Stored();
    const int now = PlayerDataLinks::GameTimeSeconds();
    saved["MapData"][0]["PdNum"] = 3;
    saved["MapData"][0]["LstPTime"] = now - 61;   // past its 60 s recharge
    saved["MapData"][1]["Id"] = 699999;           // no row any more
    saved["MapData"][2]["Id"] = 600003;           // covered: the template's item comes back
    saved["Bags"] = nlohmann::json::parse(R"([{"Id":600101,"Mask":0,"PdNum":2,"Time":0,"LstPTime":)" + std::to_string(now - 45) + "}]");
    KeyValueStore::Instance().SetText("MergeProxy", saved.dump());
    KeyValueStore::Instance().Flush();
    Reopen();
    EXPECT_EQ(merge().GetMergeData(0)->PdNum, 0);
    EXPECT_EQ(merge().GetMergeData(0)->LstPTime, -1);
    EXPECT_FALSE(merge().GetMergeData(1));
    EXPECT_EQ(merge().GetMergeData(2)->Id, 600002);
    ASSERT_EQ(merge().Model().Bags.size(), 5u);
    // Still inside its recharge time (a margin, since the clock may tick during the reload).
    EXPECT_EQ(merge().Model().Bags[0]->PdNum, 2);
}

} // namespace brindle::test

namespace brindle::test {

// How many items an order asks for follows the roll: 1 up to 19, 2 up to 59, 3 above.
TEST(MergeOrderDraw, TheItemCountFollowsTheRoll) {
    const struct {
        int roll, count;
    } kCases[] = {{0, 1}, {19, 1}, {20, 2}, {59, 2}, {60, 3}, {99, 3}};
    for (const auto& c : kCases) EXPECT_EQ(MergeProxy::OrderItemCount(c.roll), c.count) << "roll " << c.roll;
}

// The level draw of random orders: the weights move from the middle of the range to its top as
// the story advances (1, 4, 9, 4, 1 at the start; 1, 4, 9, 16, 25 at the end, for levels 2 to 6).
TEST(MergeOrderDraw, LevelWeightsFollowTheStorysProgress) {
    struct Case {
        float progress, roll;
        int level;
    };
    const Case cases[] = {
        {0.f, 0.f, 2}, {0.f, 0.99f / 19, 2}, {0.f, 1.01f / 19, 3}, {0.f, 4.99f / 19, 3}, {0.f, 5.01f / 19, 4},
        {0.f, 13.99f / 19, 4}, {0.f, 14.01f / 19, 5}, {0.f, 18.01f / 19, 6},
        {1.f, 0.99f / 55, 2}, {1.f, 13.99f / 55, 4}, {1.f, 14.01f / 55, 5}, {1.f, 29.99f / 55, 5}, {1.f, 30.01f / 55, 6},
    };
    for (const Case& c : cases) {
        bool top = false, addOne = false;
        EXPECT_EQ(MergeProxy::GetRandomLevel(6, false, top, addOne, 2, c.progress, c.roll), c.level)
            << "p " << c.progress << " roll " << c.roll;
        EXPECT_EQ(top, c.level == 6);
        EXPECT_FALSE(addOne);
    }
    bool top = false, addOne = false;
    EXPECT_EQ(MergeProxy::GetRandomLevel(6, true, top, addOne, 2, 1.f, 0.99f), 6);
    EXPECT_TRUE(addOne) << "the stretched top level marks the order";
    EXPECT_EQ(MergeProxy::GetRandomLevel(3, false, top, addOne, 4, 0.f, 0.5f), 4) << "a floor above the cap wins";
}

} // namespace brindle::test

#include "game/merge/board/Tiles.h"
#include "game/tables/io/DataTables.h"
#include "game/tables/rows/DRMergeCell.h"

namespace brindle::test {

// A maker's output: a weighted draw of its main outputs, its side output after ten mains.
TEST_F(MergeSave, MakersDrawTheirOutputsByWeightAndASideOutputAfterTenMains) {
    auto maker = [](int id, std::string_view builds, std::string_view rates, std::string_view side) {
        return fmt::format("|{}|102|0|icon|4|0|0|0|0|0|False|t|{}|{}|{}|-1|10|60|0|0|True|True|-1|-1|-1|0|n|0\n", id, builds,
                           rates, side);
    };
    DataTables::Main().DestroyDataTable("MergeCell");
    LoadRows("MergeCell", Cell(600001, 1, 1) + Cell(600002, 1, 2) + Cell(600003, 1, 3) + Cell(600101, 2, 1) +
                              maker(610104, "600001,600002,600003", "30,30,40", "-1") +
                              maker(610105, "600001,600002", "50,40", "-1") + maker(610204, "600001", "100", "600101"));
    auto row = [](int id) { return DataTables::Main().GetDataRow<DRMergeCell>(id); };
    TileMovable::builderCountMap.clear();
    EXPECT_EQ(TileMovable::BuildTileId(*row(610104), 0, 0), 600001);
    EXPECT_EQ(TileMovable::BuildTileId(*row(610104), 60, 0), 600002);
    EXPECT_EQ(TileMovable::BuildTileId(*row(610104), 61, 0), 600003);
    EXPECT_EQ(TileMovable::BuildTileId(*row(610105), 95, 0), 600001) << "weights short of 100 fall back to the first";

    TileMovable::builderCountMap.clear();
    for (int i = 0; i < 10; ++i) EXPECT_EQ(TileMovable::BuildTileId(*row(610204), 50, 0), 600001);
    EXPECT_EQ(TileMovable::BuildTileId(*row(610204), 50, 0), 600101) << "the eleventh product is the side output";
    EXPECT_EQ(TileMovable::BuildTileId(*row(610204), 50, 0), 600001) << "and the count starts again";
}

// An order that wants one item twice needs two of them; two orders may count the same item.
TEST_F(MergeSave, AnOrderCountsEachBoardOrBagItemOnceAndFogAndBubblesNotAtAll) {
    WriteTemplate();
    ProxyManager::Instance().InitProxy();
    MergeProxy& m = merge();
    m.Model().MapData[0] = std::make_shared<MergeCellData>(600001);
    m.Model().MapData[1] = std::make_shared<MergeCellData>(600001);
    m.Model().MapData[1]->SetBubble(true);
    m.Model().MapLayer[2] = 1;
    m.Model().MapData[2] = std::make_shared<MergeCellData>(600001);
    EXPECT_TRUE(m.CheckHasOrderItem(600001));
    EXPECT_FALSE(m.CheckHasOrderItem(600001)) << "the bubble and the fogged copy do not count";
    m.Model().Bags[3] = std::make_shared<MergeCellData>(600001);
    EXPECT_TRUE(m.CheckHasOrderItem(600001)) << "a bag item counts";
    m.ClearCheckOrderItemTargetedMap();
    EXPECT_TRUE(m.CheckHasOrderItem(600001)) << "the next card counts afresh";

    int slot = -1;
    EXPECT_TRUE(m.TryGetItemFromBag(600001, slot, {}));
    EXPECT_EQ(slot, 3);
    EXPECT_FALSE(m.TryGetItemFromBag(600001, slot, {3})) << "a taken slot is not offered twice";
    m.Model().Bags[1] = std::make_shared<MergeCellData>(600002);
    m.DeleteItemFromBag(1);
    ASSERT_TRUE(m.Model().Bags[0]);
    EXPECT_EQ(m.Model().Bags[0]->Id, 600001) << "the bag closes its gap, keeping the order";
    EXPECT_FALSE(m.Model().Bags[1]);
}

} // namespace brindle::test

namespace brindle::test {

// Taking bag places back: an item in a removed place moves to a free base slot, else it waits for
// the board; the bag never shrinks below three places, nor grows past the table.
TEST_F(MergeSave, BagPlacesComeAndGoWithoutLosingAnItem) {
    WriteTemplate();
    std::string places;
    for (int id = 1; id <= 10; ++id) places += fmt::format("|{}|2|{}\n", id, id * 10);
    LoadRows("BagPlace", places);
    ProxyManager::Instance().InitProxy();
    MergeProxy& m = merge();
    for (int i = 0; i < 6; ++i) m.AddBagPlace();
    ASSERT_EQ(m.Model().Bags.size(), 10u) << "the table's ten rows are the largest bag";
    auto item = [](int id) { return std::make_shared<MergeCellData>(id); };
    m.Model().Bags[0] = item(600001);
    m.Model().Bags[5] = item(600002);
    m.Model().Bags[9] = item(600003);
    m.Model().Bags[7] = item(600101);
    m.RemoveBagPlace(5);
    ASSERT_EQ(m.Model().Bags.size(), 5u);
    ASSERT_TRUE(m.Model().Bags[1] && m.Model().Bags[2]);
    EXPECT_EQ(m.Model().Bags[1]->Id, 600003) << "the last place empties first";
    EXPECT_EQ(m.Model().Bags[2]->Id, 600101);
    EXPECT_EQ(m.GetPendingItems(), std::vector<int>{600002}) << "with the base slots full the item waits for the board";

    struct Case {
        int slots, remove, left;
    };
    for (const Case c : {Case{3, 5, 3}, Case{4, 5, 3}, Case{6, 1, 5}}) {
        m.Model().Bags.assign(static_cast<size_t>(c.slots), nullptr);
        m.RemoveBagPlace(c.remove);
        EXPECT_EQ(m.Model().Bags.size(), static_cast<size_t>(c.left)) << c.slots << " places less " << c.remove;
    }
    EXPECT_FALSE(m.GetItemFromBag(7)) << "an index outside the bag reads empty";
    m.DeletePendingItem(3);
    EXPECT_EQ(m.GetPendingItems().size(), 1u) << "an index outside the waiting list changes nothing";
    RunFor(BaseProxy::SAVE_WAIT_TIME + 0.05);
    EXPECT_EQ(Stored()["pendingItems"], nlohmann::json({600002}));
}

// A merge item granted from outside the board waits for it, once per unit.
TEST_F(MergeSave, AGrantedMergeItemWaitsForTheBoard) {
    WriteTemplate();
    ProxyManager::Instance().InitProxy();
    ProxyManager::userProxy()->AddItem(600002, 2, true, "test", 0, false);
    EXPECT_EQ(merge().GetPendingItems(), (std::vector<int>{600002, 600002}));
}

// The info dialog's lists: the chain blanks what is not reached (never the item looked at), the
// makers on the board come first, and the next level shows only what it adds.
TEST_F(MergeSave, TheItemInfoListsFollowWhatThePlayerHasReached) {
    std::string rows;
    for (int level = 1; level <= 9; ++level) rows += Cell(600000 + level, 1, level);
    rows += Cell(600201, 2, 1);
    rows += Cell(610001, 101, 1, "600001");
    rows += Cell(610002, 101, 2, "600001,600002");
    rows += Cell(610003, 101, 3, "600002,600003,600201");
    DataTables::Main().DestroyDataTable("MergeCell");
    LoadRows("MergeCell", rows);
    WriteTemplate();
    ProxyManager::Instance().InitProxy();
    MergeProxy& m = merge();
    m.Model().CurMaxLvMap.Set("1", 4);
    m.Model().CurMaxLvMap.Set("101", 2);
    auto row = [](int id) { return DataTables::Main().GetDataRow<DRMergeCell>(id); };
    auto ids = [](const std::vector<std::shared_ptr<const DRMergeCell>>& list) {
        std::vector<int> out;
        for (const auto& r : list) out.push_back(r ? r->Id() : 0);
        return out;
    };
    std::shared_ptr<const DRMergeCell> first;
    EXPECT_EQ(ids(m.GetMergeItemLessLevel(*row(600002), first)), (std::vector<int>{600001, 600002, 600003, 600004, 0, 0, 0, 0, 0}));
    EXPECT_EQ(first->Id(), 600001);
    EXPECT_EQ(ids(m.GetMergeItemLessLevel(*row(600008), first))[7], 600008) << "the item looked at is never blanked";
    // Level 3 of the maker is not reached: it is not shown; neither maker is on the board, so the
    // reached ones stand in, highest first.
    EXPECT_EQ(ids(m.GetMergeGenerateBy(*row(600002))), (std::vector<int>{610002, 610001}));
    EXPECT_EQ(ids(m.GetMergeGenerates(*row(610002))), (std::vector<int>{600001, 600002}));
    EXPECT_EQ(ids(m.GetMergeNextLvGenerates(*row(610002))), (std::vector<int>{600003, 600201}));
    EXPECT_TRUE(m.GetMergeNextLvGenerates(*row(610003)).empty()) << "the last level adds nothing";
    EXPECT_TRUE(m.GetMergeNextLvGenerates(*row(600002)).empty()) << "an item that makes nothing adds nothing";
}


// The starting wardrobe and shoe box weigh their chains by fixed figures, whatever their rates and
// times (15 for chains 2 and 4, 2 for chains 1 and 3); any other maker by its time per product
// over its weighted output levels.
TEST_F(MergeSave, TheStartingMakersHaveFixedOrderFiguresAndOthersAreMeasured) {
    auto maker = [](int id, int group, std::string_view builds, int products, int cooldown) {
        return fmt::format("|{}|{}|0|icon|4|0|0|0|0|0|False|t|{}|50,50|-1|-1|{}|{}|0|0|True|True|-1|-1|-1|0|n|0\n", id, group,
                           builds, products, cooldown);
    };
    DataTables::Main().DestroyDataTable("MergeCell");
    LoadRows("MergeCell", Cell(600001, 1, 1) + Cell(600101, 2, 1) + Cell(600201, 3, 1) + Cell(600301, 4, 1) + Cell(600401, 5, 1) +
                              Cell(600402, 5, 2) + maker(610004, 101, "600001,600101", 10, 60) +
                              maker(610104, 102, "600201,600301", 2, 3600) + maker(610204, 103, "600401,600402", 10, 100));
    const std::string file = Assets::Instance().Resolve(AssetUtility::GetAsset("MergeMap/Merge1.json"));
    std::filesystem::create_directories(std::filesystem::path(file).parent_path());
    std::ofstream(file) << R"({"Width":2,"height":2,"Element":[610004,610104,610204,600001],"Layer":[0,0,0,0],"LayerIcon":[0,0,0,0]})";
    ProxyManager::Instance().InitProxy();
    const auto& figures = merge().elementDifficulty;
    const struct {
        int chain;
        float figure;
    } kCases[] = {{1, 2.f}, {2, 15.f}, {3, 2.f}, {4, 15.f},
                  // 10 s a product over levels 1 and 2 at 50 each: 100 x 10 / 150.
                  {5, 1000.f / 150.f}};
    ASSERT_EQ(static_cast<size_t>(figures.Size()), std::size(kCases));
    for (const auto& c : kCases) {
        const float* figure = figures.Find(c.chain);
        ASSERT_NE(figure, nullptr) << "chain " << c.chain;
        EXPECT_FLOAT_EQ(*figure, c.figure) << "chain " << c.chain;
    }
}

} // namespace brindle::test
