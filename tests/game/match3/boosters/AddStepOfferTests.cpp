// The extra-moves offer's configuration as authored: the price ladder and the rewards of each try
// (past their ends the last entry), its two rescue packs, the level it opens at, and a pack
// credited once when bought.
#include "../../liveops/LiveopsFixture.h"

#include "game/liveops/LaterActivities.h"
#include "game/match3/board/BoardTypes.h"
#include "game/match3/controller/MatchProxy.h"
#include "game/tables/StaticDataManager.h"
#include "game/tables/rows/DRItemIAP.h"

namespace brindle::test {
namespace {

// Tests the offer against the authored content files and not against made-up rows, so a change to
// those files can fail these tests.
class AddStepOffer : public LiveopsTest {
protected:
    // The base fixture comes first, then the configuration and the tables. registry().Initial()
    // stays last, so that the activities start up with these rows in place.
    void SetUp() override {
        LiveopsTest::SetUp();
        GameFramework::Instance().Config().ParseData(ReadWhole(SourceFile("content/match3boosters/GlobalConfig.txt")));
        // The table the base fixture may have set up is dropped first, so the authored rows
        // replace it and do not mix with it. The Item table below is handled the same way.
        DataTables::Main().DestroyDataTable("ActivityInfo");
        LoadRows("ActivityInfo", ReadWhole(SourceFile("content/tables/match3boosters/ActivityInfo.txt")));
        LoadRows("ItemIAP", ReadWhole(SourceFile("content/tables/match3boosters/ItemIAP.txt")));
        // This list is filled by hand from the table just loaded; loading the rows is not relied
        // on to do it.
        StaticDataManager::Instance().AllItemIAP = DataTables::Main().GetDataTable<DRItemIAP>()->GetAllDataRows();
        DataTables::Main().DestroyDataTable("Item");
        LoadRows("Item", ReadWhole(SourceFile("content/tables/playerdata/Item.txt")) +
                             ReadWhole(SourceFile("content/tables/match3boosters/Item.txt")));
        registry().Initial();
    }
    // The shared list outlives a test, so it is emptied before the base fixture takes down the
    // rest.
    void TearDown() override {
        StaticDataManager::Instance().AllItemIAP.clear();
        LiveopsTest::TearDown();
    }
    static AddStepActivity& offer() { return *ActivityManager::AddStep(); }
};

TEST_F(AddStepOffer, PricesAndRewardsFollowTheTriesAndStayAtTheirLastEntry) {
    using T = PuzzleBoosterType;
    // Tries are held within the ladder 12, 24, 36: -1 reads the first entry, while 3 and 10 read
    // the last.
    const std::pair<int, int> prices[] = {{-1, 12}, {0, 12}, {1, 24}, {2, 36}, {3, 36}, {10, 36}};
    for (auto [tries, price] : prices) EXPECT_EQ(offer().GetGemsCost(tries), price) << tries;
    EXPECT_EQ(offer().GetRewards(0), (std::vector<T>{T::Step5, T::Hammer}));
    EXPECT_EQ(offer().GetRewards(1), (std::vector<T>{T::Step5, T::HorRocket}));
    EXPECT_EQ(offer().GetRewards(7), (std::vector<T>{T::Step5, T::Hammer, T::HorRocket}));
    // Both packs must exist before their ids are read, since the lines below dereference them.
    ASSERT_TRUE(offer().PurchaseIAP() && offer().PurchaseIAP1_99());
    EXPECT_EQ(offer().PurchaseIAP()->Id(), 1052);
    EXPECT_EQ(offer().PurchaseIAP1_99()->Id(), 1053);
}

TEST_F(AddStepOffer, OpensAtItsLevelAndCreditsABoughtPackOnce) {
    MatchProxy& match = *ProxyManager::matchProxy();
    // Levels 5 and 6 lie on either side of the opening level, so a limit that is off by one fails
    // here.
    match.SetCurrentLevel(5, true);
    EXPECT_FALSE(offer().IsEnabled());
    match.SetCurrentLevel(6, true);
    EXPECT_TRUE(offer().IsEnabled());

    UserProxy& user = *ProxyManager::userProxy();
    // The balance is read first, so the checks measure what the purchase adds and do not depend on
    // the starting number.
    const int tickets = user.Tickets();
    offer().OnNotifyPurchase("brindle.addstep.1");
    EXPECT_EQ(user.Tickets(), tickets + 3);
    EXPECT_GT(user.GetTimelimitItem(106), 0) << "half an hour of five extra moves";
    // Nothing may remain owed once the pack is credited, or it could be paid out again later.
    EXPECT_TRUE(Grants::Owed().empty());
    offer().OnNotifyPurchase("brindle.gems.1");
    EXPECT_EQ(user.Tickets(), tickets + 3) << "another product credits nothing here";
}

} // namespace
} // namespace brindle::test
