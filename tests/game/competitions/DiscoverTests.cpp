// The discover hub's rules: which ticket a mode takes, when a mode's card opens, which button a
// ticket bundle offers, and the hub list built from the activity-show rows.
#include "../home/HomeFixture.h"

#include "game/competitions/discover/BuyDiscoverTicketDialog.h"
#include "game/competitions/discover/DiscoverUtils.h"
#include "game/competitions/pvp/PvpRewards.h"
#include "game/playerdata/Grants.h"
#include "game/match3/controller/MatchProxy.h"
#include "game/tables/StaticDataManager.h"
#include "game/tables/rows/DRActivityInfo.h"

namespace brindle::test {
namespace {

// Runs the discover rules on the shipped tables, with a fake in place of the home links so that a
// test can put the story at any section. The fixture loads the rows, starts the proxies and
// installs the fake; the tests then call the rule functions directly and compare the answers with
// fixed numbers. Tables, proxies and grants are reached through process-wide objects, so the steps
// of a test build on each other: a level raised or a grant owed early in a test is what its later
// lines read.
std::shared_ptr<const DRActivityInfo> Row(int id) { return DataTables::Main().GetDataRow<DRActivityInfo>(id); }

class Discover : public PlayerDataTest {
protected:
    void SetUp() override {
        PlayerDataTest::SetUp();
        Http::SetOffline(true);
        LoadRows("ActivityInfo", ReadWhole(SourceFile("content/tables/discover/ActivityInfo.txt")));
        LoadRows("ActivityShow", ReadWhole(SourceFile("content/tables/discover/ActivityShow.txt")));
        LoadRows("DiscoverMatch", ReadWhole(SourceFile("content/tables/discover/DiscoverMatch.txt")));
        ProxyManager::Instance().InitProxy();
        auto links = std::make_unique<FakeHomeLinks>();
        // Taken before the move, because std::move leaves links empty; the fixture steers the fake
        // through this pointer without owning it.
        m_links = links.get();
        HomeLinks::Install(std::move(links));
    }
    void TearDown() override {
        // Undone in the reverse order of SetUp, the base fixture last. m_links must not be used
        // from here on.
        HomeLinks::Install(nullptr);
        Http::SetOffline(false);
        PlayerDataTest::TearDown();
    }
    FakeHomeLinks* m_links = nullptr;
};

TEST_F(Discover, EachModeTakesItsOwnTicket) {
    // Activities 30, 1 and 6 expect 0, which is how a mode without a ticket is reported.
    const std::pair<int, int> kCases[] = {{2, 533}, {3, 532}, {4, 534}, {5, 531}, {30, 0}, {1, 0}, {6, 0}};
    for (auto [activity, ticket] : kCases) EXPECT_EQ(DiscoverUtils::TicketOf(activity), ticket) << "activity " << activity;
}

TEST_F(Discover, StoryUnlockNeedsTheSectionStrictlyPastTheSecondUnlock) {
    // The knockout reads "Episode 1" and opens past section 2; co-op reads "Episode 2", past 5.
    ASSERT_EQ(Row(5)->UnlockByChange(), 1);
    ASSERT_EQ(Row(2)->UnlockByChange(), 2);
    // The cases sit on both sides of each limit: activity 5 is shut at section 2 and open at 3,
    // activity 2 shut at 5 and open at 6. Activity 30 has no story condition to meet, so even
    // section 0 leaves it open.
    const struct {
        int section, activity;
        bool open;
    } kCases[] = {{2, 5, false}, {3, 5, true}, {5, 2, false}, {6, 2, true}, {0, 30, true}};
    for (const auto& c : kCases) {
        m_links->section = c.section;
        EXPECT_EQ(DiscoverUtils::IsActivityUnlcok(Row(c.activity).get()), c.open) << "section " << c.section << ", activity " << c.activity;
    }
    // A missing row counts as locked, so a caller may pass on a failed lookup.
    EXPECT_FALSE(DiscoverUtils::IsActivityUnlcok(nullptr));
    // A mode already played is open whatever the story says.
    m_links->section = 0;
    // Level 2 means stage 1 is behind the player. That alone opens activity 5 here, since section
    // 0 is short of the 3 it would need.
    ProxyManager::matchProxy()->SetCurrentPVPLevel(2);
    EXPECT_TRUE(DiscoverUtils::IsActivityUnlcok(Row(5).get()));
}

TEST_F(Discover, ABundleWithoutProductIsFreeForAnAdvertOnlyWhereAdvertsPay) {
    using Pay = DiscoverTicketCell::Pay;
    // All four combinations: a product decides for a purchase in either country, and the country
    // matters just where there is no product.
    const struct {
        bool product, adCountry;
        Pay pay;
    } kCases[] = {{false, false, Pay::Gems}, {false, true, Pay::Free}, {true, false, Pay::Purchase}, {true, true, Pay::Purchase}};
    for (const auto& c : kCases) EXPECT_EQ(DiscoverTicketCell::PayOf(c.product, c.adCountry), c.pay);
}

TEST_F(Discover, BoughtTicketsAreOwedAsAPurchaseOnlyForAProductWhetherTheShopIsOpenOrNot) {
    using Pay = DiscoverTicketCell::Pay;
    const struct {
        Pay pay;
        bool purchase;
    } kCases[] = {{Pay::Purchase, true}, {Pay::Gems, false}, {Pay::Free, false}};
    for (const auto& c : kCases) {
        // The call takes a ticket id, a count and the way of paying but no shop state, so the
        // purchase flag can depend on the way of paying alone.
        const GrantId grant = BuyDiscoverTicketDialog::OweTickets(531, 3, c.pay);
        const auto owed = Grants::Find(grant);
        ASSERT_TRUE(owed);
        EXPECT_EQ(owed->purchase, c.purchase) << static_cast<int>(c.pay);
        EXPECT_EQ(owed->tag, BuyDiscoverTicketDialog::kOweTag);
        ASSERT_EQ(owed->items.size(), 1u);
        EXPECT_EQ(owed->items[0].id, 531);
        EXPECT_EQ(owed->items[0].num, 3);
        // Settled within the loop, so no case leaves its tickets owed for the next.
        EXPECT_TRUE(Grants::Settle(grant));
    }
}

TEST_F(Discover, TheHubListsTheShownRowsInOrderWithTheirLayouts) {
    StaticDataManager::Instance().Init(DataTables::Main(), 150, "org.brindle.game");
    std::vector<std::pair<int, int>> shown;
    // Reduced to id and layout group, so one comparison covers order, layout and any missing or
    // extra row. Activity 5 comes before 2, so the order is not that of the ids.
    for (const DiscoverData& data : StaticDataManager::Instance().DiscoverList) shown.emplace_back(data.actInfo->Id(), data.Group);
    const std::vector<std::pair<int, int>> expected = {{30, 1}, {5, 2}, {2, 2}, {3, 3}, {4, 3}};
    EXPECT_EQ(shown, expected);
}

TEST_F(Discover, PlacesThreeAndFourShareTheThirdListAndOnlyTheTopPlacesPay) {
    MatchProxy* match = ProxyManager::matchProxy();
    const auto stage = match->GetPVPMatch(1);
    ASSERT_TRUE(stage);
    // An empty prize list becomes -1, which no coin prize here equals. Places 0 and 5 lie just
    // outside the paid range of 1 to 4.
    auto coinsOf = [&](int place) {
        const auto items = PvpRewards::PlaceList(*stage, place);
        return items.empty() ? -1 : items.front().num;
    };
    EXPECT_EQ(coinsOf(1), 200);
    EXPECT_EQ(coinsOf(2), 120);
    EXPECT_EQ(coinsOf(3), 60);
    EXPECT_EQ(coinsOf(4), 60);
    EXPECT_EQ(coinsOf(5), -1);
    EXPECT_EQ(coinsOf(0), -1);
}

TEST_F(Discover, ARewardedMatchEndRaisesTheStageAndOwesThePlaceOnce) {
    MatchProxy* match = ProxyManager::matchProxy();
    ASSERT_EQ(match->Model().CurrentPVPLevel, 1);
    // Read before the stage ends, because the check below is on the gain of 250 and not on a
    // total.
    const int exp = ProxyManager::userProxy()->Model().Exp;
    const GrantId owe = PvpRewards::FinishStage(2, 1, 250);
    ASSERT_NE(owe, Grants::kNone);
    EXPECT_EQ(match->Model().CurrentPVPLevel, 2);
    EXPECT_EQ(ProxyManager::userProxy()->Model().Exp, exp + 250) << "the match's experience comes with the stage, not the claim";
    EXPECT_EQ(Grants::OwedWithTag(PvpRewards::kOweTag), std::vector<GrantId>{owe});
    // Counted after the stage has ended, so the 120 coins of second place can come from settling
    // the grant and from nothing before it.
    const int coins = ProxyManager::userProxy()->ItemCount(3);
    EXPECT_TRUE(Grants::Settle(owe));
    EXPECT_FALSE(Grants::Settle(owe)) << "paid once";
    EXPECT_EQ(ProxyManager::userProxy()->ItemCount(3), coins + 120);
    EXPECT_EQ(PvpRewards::FinishStage(5, 2, 250), Grants::kNone) << "a place past the rewarded ones owes nothing";
    EXPECT_EQ(match->Model().CurrentPVPLevel, 2) << "and moves no stage on";
}

} // namespace
} // namespace brindle::test
