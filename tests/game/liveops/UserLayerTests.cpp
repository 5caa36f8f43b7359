#include "LiveopsFixture.h"

#include "game/liveops/LaterActivities.h"
#include "game/liveops/UserLayerActivity.h"
#include "game/playerdata/ProgressModels.h"
#include "game/tables/rows/DRActivityInfo.h"

#include "engine/core/Log.h"

namespace brindle::test {

// A ladder of four rows in layer 1 (the fourth the treasure fest, row 34), two in layer 2 and two
// in layer 3, a day each, each selling its own goods.
class UserLayerTest : public LiveopsTest {
protected:
    void SetUp() override {
        LiveopsTest::SetUp();
        DataTables::Main().DestroyDataTable("ActivityInfo");
        std::string rows;
        for (int id : {212, 213, 214, 34, 215, 216, 217, 218}) rows += ActivityRow(id, 4, 0, kDay, "act/pack");
        LoadRows("ActivityInfo", rows);
        m_config["IAPLayer1"] = "212,213,214,34";
        m_config["IAPLayer2"] = "215,216";
        m_config["IAPLayer3"] = "217,218";
        LoadRows("TreasureFest", kTreasure);
        activity().OnReloadTable();
    }
    static UserLayerActivity& ladder() { return *ActivityManager::UserLayer(); }
    static RecommendPackModel& pack() { return *ladder().PackModel(); }
    // A player whose newbie gift is over, bought or not.
    void NewbieOver(bool bought) {
        auto newbie = std::make_shared<NewbieModel>();
        newbie->ActiveTime = 1;
        newbie->Purchase = bought;
        activity().SetNewbieModel(newbie);
    }
    void Place(int layer, int index) {
        pack().Purchaselayer = layer;
        pack().GiftIndex = index;
        pack().ActiveTime = static_cast<int>(Clock::Instance().UtcSeconds());
    }
    std::pair<int, int> Where() { return {pack().Purchaselayer, pack().GiftIndex}; }
    static constexpr int kDay = 86400;
    static constexpr const char* kTreasure =
        "r|1|0|0|3,10\nr|2|1|1|3,20\nr|3|1|2|3,30\nr|4|0|0|3,40\nr|5|1|3|3,50\n"
        "r|6|1|4|3,60\nr|7|0|0|3,70\nr|8|1|5|3,80\nr|9|1|6|3,90\nr|10|0|0|3,99\n";
};

TEST_F(UserLayerTest, TheLadderStartsOnTheLayerTheNewbieGiftLeft) {
    for (const auto& [bought, where] : {std::pair{true, std::pair{1, 0}}, std::pair{false, std::pair{0, 1}}}) {
        SCOPED_TRACE(bought);
        user().SetPackModel(std::nullopt);
        NewbieOver(bought);
        registry().Initial();
        ASSERT_TRUE(ladder().IsEnabled());
        EXPECT_EQ(Where(), where);
        EXPECT_EQ(ladder().Activated()->Id(), bought ? 215 : 213);
    }
}

TEST_F(UserLayerTest, AnOfferRunningOutMovesAlongItsLayer) {
    NewbieOver(false);
    registry().Initial();
    struct Case {
        std::pair<int, int> from, to;
    };
    // The last row of layer 1 starts again; the end of layer 2 leads to layer 3, of layer 3 to the fest.
    const Case cases[] = {{{0, 1}, {0, 2}}, {{0, 3}, {0, 3}}, {{1, 0}, {1, 1}}, {{1, 1}, {2, 0}}, {{2, 1}, {0, 3}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from.first << "," << c.from.second);
        Place(c.from.first, c.from.second);
        SetNow(pack().ActiveTime + kDay - 1);
        ladder().Update();
        EXPECT_EQ(Where(), c.from) << "not yet";
        SetNow(pack().ActiveTime + kDay);
        ladder().Update();
        EXPECT_EQ(Where(), c.to);
        EXPECT_EQ(pack().ActiveTime, static_cast<int>(Clock::Instance().UtcSeconds()));
    }
}

TEST_F(UserLayerTest, APurchaseJumpsALayerAndIsCountedUnderItsRow) {
    NewbieOver(false);
    registry().Initial();
    struct Case {
        std::pair<int, int> from, to;
    };
    const Case cases[] = {{{0, 1}, {1, 0}}, {{1, 1}, {2, 0}}, {{2, 0}, {0, 3}}};
    for (const Case& c : cases) {
        Place(c.from.first, c.from.second);
        ladder().OnNotifyPurchase("brindle.nothing");
        EXPECT_EQ(Where(), c.to);
    }
    EXPECT_EQ(*pack().purchaseHistory.Find("212"), 3) << "an unknown product counts under layer 1's first row";
    EXPECT_FALSE(ladder().HasPurchaseInLayer2_3());
}

// Two tiers bought on one day keep the fest with two taken; a start on that day keeps it, the
// first start on a later day moves on to layer 2.
TEST_F(UserLayerTest, TheTreasureFestGivesWayOnALaterDay) {
    NewbieOver(false);
    registry().Initial();
    Place(0, 3);
    ladder().OnNotifyPurchase("brindle.nothing");
    ladder().OnNotifyPurchase("brindle.nothing");
    EXPECT_EQ(Where(), (std::pair{0, 3}));
    EXPECT_EQ(pack().TreasurePackIndex, 2);
    registry().Initial();
    EXPECT_EQ(Where(), (std::pair{0, 3}));
    SetNow(LocalSeconds(2027, 3, 25, 8));
    registry().Initial();
    EXPECT_EQ(Where(), (std::pair{1, 0}));
    EXPECT_EQ(pack().TreasurePackIndex, 0);
}

TEST_F(UserLayerTest, TheTreasureWindowStaysFullNearTheEnd) {
    NewbieOver(false);
    registry().Initial();
    pack().TreasurePackIndex = 8;
    EXPECT_EQ(ladder().GetTreasures(), (std::vector<int>{5, 6, 7, 8, 9, 10}));
    pack().TreasurePackIndex = 2;
    EXPECT_EQ(ladder().GetTreasures(), (std::vector<int>{3, 4, 5, 6, 7, 8}));
}

// Repairs of an index past its layer's end are made in memory and saved with the next change.
TEST_F(UserLayerTest, AnIndexPastItsLayerIsRepairedInMemory) {
    NewbieOver(false);
    registry().Initial();
    Place(1, 9);
    EXPECT_EQ(ladder().Activated()->Id(), 215);
    EXPECT_EQ(Where(), (std::pair{1, 0}));
    Place(7, 0);
    EXPECT_EQ(ladder().Activated()->Id(), 34);
}

TEST_F(UserLayerTest, ALayerOneOfThreeRowsTurnsTheLadderOff) {
    m_config["IAPLayer1"] = "212,213,214";
    NewbieOver(false);
    Log::ExpectErrors(1);
    registry().Initial();
    EXPECT_FALSE(ladder().IsEnabled());
    EXPECT_FALSE(user().Model().PackModel.has_value());
}

} // namespace brindle::test
