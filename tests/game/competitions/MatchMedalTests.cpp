// Match medals on the shipped thresholds (stage 10/20/40/60, knockout 2/3/5/8, endless
// 300/500/1000/2000, co-op 2/3/5/8, flip 3/10/25/50): offered at the threshold, recorded at load
// only past it, the load walk stopping a row at a done medal.
#include "../playerdata/PlayerDataFixture.h"

#include "game/competitions/MatchMedalManager.h"
#include "game/match3/controller/MatchProxy.h"

namespace brindle::test {

class MatchMedals : public PlayerDataTest {
protected:
    void SetUp() override {
        PlayerDataTest::SetUp();
        Http::SetOffline(true);
        DataTables::Main().DestroyDataTable("Item");
        LoadRows("Item", ReadWhole(SourceFile("content/tables/playerdata/Item.txt")) +
                             ReadWhole(SourceFile("content/tables/competitions/Item.txt")));
        ProxyManager::Instance().InitProxy();
        medals().Init();
    }
    void TearDown() override {
        Http::SetOffline(false);
        PlayerDataTest::TearDown();
    }
    static MatchMedalManager& medals() { return MatchMedalManager::Instance(); }
    static std::vector<int> Ids(const std::vector<MatchMedalGroup>& groups, bool last = false) {
        std::vector<int> ids;
        for (const auto& g : groups) ids.push_back(last ? (g.last ? g.last->itemId : 0) : g.cur.itemId);
        return ids;
    }
};

TEST_F(MatchMedals, AThresholdReachedOffersTheMedalsInAscendingOrderWithThePreviousTier) {
    struct Case {
        MatchMedalType type;
        int target;
        std::vector<int> offered, last;
    };
    const Case cases[] = {
        {MatchMedalType::Stage, 9, {}, {}},
        {MatchMedalType::Stage, 10, {301}, {0}},
        {MatchMedalType::Knockout, 5, {311, 312, 313}, {0, 311, 312}},
        {MatchMedalType::Endless, 2000, {321, 322, 323, 324}, {0, 321, 322, 323}},
        {MatchMedalType::Shopaholic, 3, {341}, {0}},
        {MatchMedalType::None, 100, {}, {}},
        {static_cast<MatchMedalType>(6), 100, {}, {}},
    };
    for (const Case& c : cases) {
        const auto groups = medals().GetUnlockMatchMedal(c.type, c.target);
        EXPECT_EQ(Ids(groups), c.offered) << static_cast<int>(c.type) << " at " << c.target;
        EXPECT_EQ(Ids(groups, true), c.last) << static_cast<int>(c.type) << " at " << c.target;
        EXPECT_EQ(medals().HasUnlockMatchMedal(c.type, c.target), !c.offered.empty());
    }
    // A claimed medal is never offered again, and still stands as the next one's previous tier.
    MatchProxy& match = *ProxyManager::matchProxy();
    match.AddDoneMedal(331);
    match.AddDoneMedal(331);
    EXPECT_EQ(std::count(match.Model().DoneMedal.begin(), match.Model().DoneMedal.end(), 331), 1);
    const auto coop = medals().GetUnlockMatchMedal(MatchMedalType::Coop, 3);
    EXPECT_EQ(Ids(coop), (std::vector<int>{332}));
    EXPECT_EQ(Ids(coop, true), (std::vector<int>{331}));
    EXPECT_EQ(MatchMedalManager::GetMatchMedalType(305), MatchMedalType::None);
}

TEST_F(MatchMedals, TheLoadTimeRecordNeedsTheCounterPastTheThresholdAndStopsARowAtADoneMedal) {
    ReqActive record;
    record.matchStage = 20;       // past 10, level with 20
    record.pvpWins = 9;           // past all four
    record.endlessHighest = 0;
    record.coopLevel = 3;         // past 2, level with 3
    record.shopaholicWins = 51;   // past all four
    struct Case {
        std::vector<int> doneBefore;
        std::vector<int> doneAfter;
    };
    const Case cases[] = {
        // Nothing done: every medal below its counter, from the highest index down.
        {{}, {314, 344, 313, 343, 312, 342, 301, 311, 331, 341}},
        // Stage medals 301 and 302 done: at indexes 1 and 0 the walk stops after them.
        {{301, 302}, {301, 302, 314, 344, 313, 343}},
    };
    for (const Case& c : cases) {
        MatchProxy::MatchModel model;
        model.DoneMedal = c.doneBefore;
        medals().activationData.reset();
        medals().InitMatchMedalOnce(model);
        EXPECT_EQ(model.DoneMedal, c.doneBefore);   // no record: nothing happens
        medals().activationData = record;
        medals().InitMatchMedalOnce(model);
        EXPECT_EQ(model.DoneMedal, c.doneAfter);
    }
}

} // namespace brindle::test
