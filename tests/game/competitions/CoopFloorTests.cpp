// The co-op floor list's rules: how many floors it shows, and the claim of a won floor, which
// advances the saved floor and owes its rewards together so a kill in the flight pays once.
#include "../match3/controller/MatchDataFixture.h"

#include "game/competitions/coop/CoOpMatchListForm.h"
#include "game/playerdata/Grants.h"
#include "game/tables/ItemData.h"

namespace brindle::test {

class CoopFloors : public MatchDataTest {
protected:
    void SetUp() override {
        MatchDataTest::SetUp();
        LoadRows("DiscoverMatch", "f1|2001|1|2|101,102|0|2|60|15|-1|3,180;2,5||\n"
                                  "f2|2002|2|2|103,104|0|2|60|15|-1|3,210;2,5;14,1||\n");
        match().OnReloadTable();
    }
};

TEST_F(CoopFloors, TheListShowsFivePastTheCurrentFloorAndNeverMoreThanTheTable) {
    const struct {
        int floors, current, cards;
    } kCases[] = {{8, 1, 6}, {8, 3, 8}, {8, 8, 8}, {20, 4, 9}, {0, 1, 0}};
    for (const auto& c : kCases) EXPECT_EQ(CoOpMatchListForm::CardCount(c.floors, c.current), c.cards) << c.floors << " " << c.current;
}

TEST_F(CoopFloors, AWonFloorAdvancesAndOwesItsRewardsInOneGo) {
    match().SetCurrentCoOpLevel(2);
    int claimed = 0;
    const GrantId grant = CoOpMatchListForm::OweFloor(2, [&] {
        ++claimed;
        match().SetCurrentCoOpLevel(3);
    });
    EXPECT_EQ(claimed, 1);
    EXPECT_EQ(match().Model().CurrentCoOpLevel, 3);
    const auto owed = Grants::Find(grant);
    ASSERT_TRUE(owed);
    ASSERT_EQ(owed->items.size(), 3u);
    EXPECT_EQ(owed->items[0].id, 3);
    EXPECT_EQ(owed->items[0].num, 210);
    EXPECT_EQ(owed->tag, CoOpMatchListForm::kOweTag);
    // Settled once, nothing stays owed.
    EXPECT_TRUE(Grants::Settle(grant));
    EXPECT_TRUE(Grants::OwedWithTag(CoOpMatchListForm::kOweTag).empty());
}

} // namespace brindle::test
