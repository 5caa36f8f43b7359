// A race place and an inbox award are credited as their claim dialogs credit them: outside the
// piggy bank and the coin counts. With the shipped piggy bank filling, a daily coin task and the
// red carpet's coin round running, their owes pay the items alone, whether the claim's flight
// settles them or the next start after a kill before the tap.
#include "MatchEventFixture.h"

#include "game/competitions/inbox/CorePlayerCenter.h"
#include "game/playerdata/Grants.h"
#include "game/store/piggy/PiggyBankActivity.h"
#include "game/tables/StaticDataManager.h"
#include "game/tables/rows/DRItemIAP.h"
#include "game/tables/rows/DRMatchActivity.h"

#include <functional>

namespace brindle::test {

class ClaimCredit : public MatchEventTest {
protected:
    void SetUp() override {
        MatchEventTest::SetUp();
        DataTables::Main().DestroyDataTable("ActivityInfo");
        LoadRows("ActivityInfo", ReadWhole(SourceFile("content/tables/competitions/ActivityInfo.txt")) +
                                     ReadWhole(SourceFile("content/tables/store-pass/ActivityInfo.txt")) +
                                     ActivityRow(32, 11, -1, 0, "act/daily_task"));
        DataTables::Main().DestroyDataTable("GameTask");
        LoadRows("GameTask", std::string(kTasks) + "r|6|1|22|100000|Collect coins|0|3,20|20\n");
        LoadRows("ItemIAP", ReadWhole(SourceFile("content/tables/store-pass/ItemIAP.txt")));
        StaticDataManager::Instance().AllItemIAP = DataTables::Main().GetDataTable<DRItemIAP>()->GetAllDataRows();
        m_config["PiggyBankFullGems"] = "300,600,1200";
        StartEvent(76);
        ASSERT_TRUE(match().GoNextRound(true));
        ASSERT_EQ(model()->activity()->GoalType(), static_cast<int>(MatchActivity::TaskType::CollectCoins));
        ASSERT_NE(ActivityManager::PiggyBank(), nullptr);
        ASSERT_TRUE(ActivityManager::PiggyBank()->IsEnabled());
    }
    void TearDown() override {
        StaticDataManager::Instance().AllItemIAP.clear();
        MatchEventTest::TearDown();
    }
    struct Counts {
        int gems, coins, bank, coinTask, gemTask, race;
    };
    static Counts Snapshot() {
        return {user().ItemCount(2), user().ItemCount(3), user().ItemCount(PiggyBankActivity::kBankItem),
                Progress(true, 6), Progress(true, 4), match().CurrentMultPorcess()};
    }
    // Owes by `owe`, then settles as the claim's flight does, or kills the game before the tap and
    // settles at the next start; the owe must credit `gems` and `coins` and nothing else.
    void ExpectItemsAlone(const std::function<GrantId()>& owe, int gems, int coins) {
        // Earned gems and coins do count, so the counts below are really watched.
        user().AddItem(2, 10, true, "test", 0, false);
        user().AddItem(3, 10, true, "test", 0, false);
        const Counts before = Snapshot();
        ASSERT_EQ(before.bank, 10);
        ASSERT_EQ(before.coinTask, 10);
        ASSERT_EQ(before.race, 10);
        for (const bool killed : {false, true}) {
            SCOPED_TRACE(killed ? "settled at the next start after a kill" : "settled by the flight");
            const Counts start = Snapshot();
            if (killed) {
                KillAfter([&] { owe(); });
                ASSERT_EQ(Grants::Owed().size(), 1u);
                EXPECT_EQ(Grants::SettleAll(), 1);
            } else {
                const GrantId grant = owe();
                ASSERT_NE(grant, Grants::kNone);
                EXPECT_TRUE(Grants::Settle(grant));
            }
            const Counts after = Snapshot();
            EXPECT_EQ(after.gems, start.gems + gems);
            EXPECT_EQ(after.coins, start.coins + coins);
            EXPECT_EQ(after.bank, before.bank) << "the piggy bank is left out";
            EXPECT_EQ(after.coinTask, before.coinTask) << "the coin task is left out";
            EXPECT_EQ(after.gemTask, before.gemTask) << "the gem task is left out";
            EXPECT_EQ(after.race, before.race) << "the coin race is left out";
            EXPECT_TRUE(Grants::Owed().empty());
        }
    }
};

TEST_F(ClaimCredit, ARacePlaceIsPaidOutsideThePiggyBankAndTheCoinCounts) {
    // Round II's first place: 80 gems and 600 coins; once settled, the race's next place owes nothing.
    ExpectItemsAlone(
        [] {
            model()->Tussle->Settled = false;   // each run places anew
            return match().OweTusslePlace(1).value_or(Grants::kNone);
        },
        80, 600);
    EXPECT_FALSE(match().OweTusslePlace(1).has_value());
}

TEST_F(ClaimCredit, AnInboxAwardIsPaidOutsideThePiggyBankAndTheCoinCountsAndOnlyOnce) {
    int n = 0;
    ExpectItemsAlone(
        [&n] {
            CorePlayerMsgData award;
            award.id = "award-" + std::to_string(++n);
            award.type = CorePlayerMsg::TYPE_AWARD;
            award.award = "2,50;3,400";
            return CorePlayerAward::OweAward(award);
        },
        50, 400);
    // The claimed id landed with the owe, also across the kill: neither award is owed again.
    for (const char* id : {"award-1", "award-2"}) {
        CorePlayerMsgData award;
        award.id = id;
        award.type = CorePlayerMsg::TYPE_AWARD;
        award.award = "2,50";
        EXPECT_TRUE(ProxyManager::common()->HasClaimedInboxId(id)) << id;
        EXPECT_EQ(CorePlayerAward::OweAward(award), Grants::kNone) << id;
    }
}

} // namespace brindle::test
