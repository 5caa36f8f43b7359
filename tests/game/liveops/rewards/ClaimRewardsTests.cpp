// The claim dialog pays what it shows exactly once, whichever way it ends: by the tap and its
// flight, by a close before the tap when an opener owed it, or after a kill mid-flight.
#include "RewardsFixture.h"

#include "game/competitions/SkillManager.h"
#include "game/liveops/rewards/ClaimRewardsDialog.h"
#include "game/liveops/rewards/RewardItemOne.h"
#include "game/store/StoreUtils.h"
#include "game/ui/RouterManger.h"

#include "device/analytics/AnalyticsSink.h"

#include "framework/GameFramework.h"
#include "framework/LocalizationComponent.h"

#include <fmt/format.h>

#include "engine/render/Image.h"
#include "engine/text/Label.h"

namespace brindle::test {
namespace {

class ClaimRewards : public RewardsTest {
protected:
    static GuiParamsRef Bag(const std::string& rewards, std::function<void()> onClose = {}) {
        GuiParamsRef bag = onClose ? GuiParams::Create(std::move(onClose)) : GuiParams::Create();
        bag->AddValue("Rewards", StoreUtils::GetItems(rewards));
        return bag;
    }
    void ExpectPaid(int gems, int coins) {
        EXPECT_EQ(user().ItemCount(ItemType::diamond), m_gems + gems);
        EXPECT_EQ(user().ItemCount(ItemType::coin), m_coins + coins);
    }
};

TEST_F(ClaimRewards, TheTapPaysOnceAndTheDialogClosesAfterTheCoinIcons) {
    int claimed = 0;
    GuiParamsRef bag = Bag("2,100;3,150");
    bag->AddDelegage("ClaimCB", [&](const std::vector<std::any>&) { ++claimed; });
    auto* dialog = Open<ClaimRewardsDialog>(10613, bag);
    ASSERT_NE(dialog, nullptr);
    RunFor(1.0);
    ExpectPaid(0, 0);                                   // nothing before the tap

    // 150 coins fly as 150 / 15 + 2 = 12 icons; the close waits a tenth of a second for each.
    ASSERT_EQ(dialog->RewardGos().size(), 2u);
    EXPECT_EQ(dialog->RewardGos()[1].count, 12);
    EXPECT_FLOAT_EQ(ClaimRewardsDialog::CloseDelayOf(dialog->RewardGos()), 1.2f);

    TapMask(*dialog);
    EXPECT_EQ(Grants::Owed().size(), 1u);               // owed before anything flies
    TapMask(*dialog);
    EXPECT_EQ(Grants::Owed().size(), 1u);
    ASSERT_TRUE(RunUntil([&] { return user().ItemCount(ItemType::coin) != m_coins; }, 300));
    ExpectPaid(100, 150);
    EXPECT_EQ(claimed, 1);
    EXPECT_TRUE(Grants::Owed().empty());
    ASSERT_TRUE(RunUntil([] { return !IsOpen(10613); }, 300));
    ExpectPaid(100, 150);
}

// One tap is all it takes: the prompt goes with it, and the close delay counts from the tap, so a
// big swarm's flight uses it up instead of being followed by it on an empty panel.
TEST_F(ClaimRewards, ThePromptGoesWithTheTapAndTheCloseDelayCountsFromIt) {
    struct Case { const char* rewards; double delay; };
    // 12 icons for 150 coins, 102 for 1500: a tenth of a second each.
    for (const Case c : {Case{"3,150", 1.2}, Case{"3,1500", 10.2}}) {
        const int coins = user().ItemCount(ItemType::coin);
        auto* dialog = Open<ClaimRewardsDialog>(10613, Bag(c.rewards));
        ASSERT_NE(dialog, nullptr) << c.rewards;
        RunFor(1.0);
        Node* prompt = dialog->GetRef("Text");
        ASSERT_NE(prompt, nullptr);
        EXPECT_TRUE(prompt->ActiveInHierarchy()) << c.rewards;
        const double tapped = Clock::Instance().Time();
        TapMask(*dialog);
        EXPECT_FALSE(prompt->ActiveInHierarchy()) << c.rewards << ": no prompt left to tap";
        ASSERT_TRUE(RunUntil([&] { return user().ItemCount(ItemType::coin) != coins; }, 900)) << c.rewards;
        const double credited = Clock::Instance().Time() - tapped;
        ASSERT_TRUE(RunUntil([&] { return !IsOpen(10613); }, 900)) << c.rewards;
        const double closed = Clock::Instance().Time() - tapped;
        // Closed when the delay from the tap is over, or with the credit when the flight took longer.
        EXPECT_NEAR(closed, std::max(c.delay, credited), 0.05) << c.rewards;
    }
}

// The owe made at the tap carries the opener's analytics source and number to the credit, also
// when the credit comes from the saved owe at the next start.
TEST_F(ClaimRewards, TheCreditReportsTheOpenersSourceAndNumber) {
    struct Case { const char* name; bool restartMidFlight; };
    for (const Case c : {Case{"flight", false}, Case{"settled by a quit before it lands", true}}) {
        AnalyticsSink::Instance().Clear();
        GuiParamsRef bag = Bag("2,40");
        bag->AddValue("source", std::string("iap_gems"));
        bag->AddValue("source_num", 5);
        auto* dialog = Open<ClaimRewardsDialog>(10613, bag);
        ASSERT_NE(dialog, nullptr) << c.name;
        RunFor(1.0);
        TapMask(*dialog);
        if (c.restartMidFlight) {
            ASSERT_EQ(Grants::Owed().size(), 1u) << c.name;
            Grants::SettleAll();
        } else {
            ASSERT_TRUE(RunUntil([&] { return Grants::Owed().empty(); }, 300)) << c.name;
        }
        std::vector<std::string> reported;
        for (const auto& e : AnalyticsSink::Instance().Recent())
            if (e.service == AnalyticsSink::Service::Mobile && e.name == "user_gems_state")
                for (const char* key : {"gems_source", "get_source_num"})
                    if (const AnalyticsValue* v = e.params.Find(key)) reported.push_back(AnalyticsText::Of(*v));
        EXPECT_EQ(reported, (std::vector<std::string>{"iap_gems", "5"})) << c.name;
        RunFor(3.0);
    }
}

// Closed before the tap: a list nobody owed is not paid; owes named by "Grant" are, once.
TEST_F(ClaimRewards, ACloseBeforeTheTapPaysOnlyWhatAnOpenerOwed) {
    auto* plain = Open<ClaimRewardsDialog>(10613, Bag("3,150"));
    ASSERT_NE(plain, nullptr);
    UIComponentExtend::CloseUIForm(UI(), 10613);
    RunFor(0.5);
    ExpectPaid(0, 0);
    EXPECT_TRUE(Grants::Owed().empty());

    const GrantId first = Grants::Owe({ItemData(3, 40)}, "task");
    const GrantId second = Grants::Owe({ItemData(2, 5)}, "task");
    // Opened by the route, whose builder names the owes.
    const std::string route = RouterManger::GetDlgClaimRewardsURL("3,999", ClaimRewardType::Reward, false, SceneType::OTHER, false,
                                                                  0, "task", 0, fmt::format("{},{}", first, second));
    EXPECT_TRUE(route.ends_with(fmt::format("&source=task&source_num=0&Grant={},{}", first, second))) << route;
    RouterManger::Instance().Goto(route);
    for (int i = 0; i < 5; ++i) Frame();
    auto* adopting = dynamic_cast<ClaimRewardsDialog*>(UIComponentExtend::GetUIForm(UI(), 10613));
    ASSERT_NE(adopting, nullptr);
    // It shows what the owes pay, not the bag's list.
    ASSERT_EQ(adopting->Rewards().size(), 2u);
    EXPECT_EQ(adopting->Rewards()[0].num, 40);
    UIComponentExtend::CloseUIForm(UI(), 10613);   // a scene change closing it
    RunFor(0.5);
    ExpectPaid(5, 40);
    EXPECT_EQ(Grants::SettleAll(), 0);             // a quit or a restart finds nothing left
    ExpectPaid(5, 40);
}

// Tapped with an adopted owe, or with one the tap made: the flight settles it, and a settle that
// ran first (a quit, the next start after a kill) leaves the flight nothing to pay.
TEST_F(ClaimRewards, AFlightAfterItsOweWasSettledPaysNothingMore) {
    const GrantId grant = Grants::Owe({ItemData(3, 60)}, "task");
    GuiParamsRef bag = Bag("3,60");
    bag->AddValue("Grant", grant);
    auto* dialog = Open<ClaimRewardsDialog>(10613, bag);
    ASSERT_NE(dialog, nullptr);
    TapMask(*dialog);
    EXPECT_EQ(Grants::SettleAll(), 1);             // as a quit mid-flight would
    RunFor(2.0);
    ExpectPaid(0, 60);

    // An owe named but paid already (by a restart) is shown and never paid again.
    GuiParamsRef again = Bag("3,60");
    again->AddValue("Grant", grant);
    auto* reopened = Open<ClaimRewardsDialog>(10613, again);
    ASSERT_NE(reopened, nullptr);
    TapMask(*reopened);
    RunFor(2.0);
    ExpectPaid(0, 60);
}

// Opened again, the dialog comes back in the tree its last claim left, yet as it first opened: the
// claim not made, the prompt shown, and the cells of the same shape kept and filled again, back as
// their template stands (the duplicate turn had grown the icon). Built in another language, the
// tree is not kept: its template texts are in the old one.
TEST_F(ClaimRewards, OpenedAgainItKeepsItsTreeAndCellsYetStartsAsNew) {
    LoadRows("SkinInfo", "|1501|6001|2|False|Hair||s0|||False|sp|an|ad|False|-1|||0|0||||||||||||27,30|-1\n");
    user().AddPendingExSkin(1501);
    auto* dialog = Open<ClaimRewardsDialog>(10613, Bag("1501,1;3,15"));
    ASSERT_NE(dialog, nullptr);
    const Ref<Node> tree(dialog->GetNode());
    Ref<Node> cell = dialog->RewardGos()[0].obj;
    ASSERT_TRUE(cell.TryGet());
    Node& icon = cell->GetComponent<RewardItemOne>()->img->GetNode();
    const Vec2 iconSize = icon.SizeDelta();
    RunFor(2.0);
    ASSERT_NE(icon.SizeDelta(), iconSize) << "the worth's picture is larger";
    TapMask(*dialog);
    ASSERT_TRUE(RunUntil([] { return !IsOpen(10613); }, 600));
    ExpectPaid(0, 15);
    EXPECT_EQ(UI().KeptFormCount(), 1u);

    auto* again = Open<ClaimRewardsDialog>(10613, Bag("2,5;3,15"));
    ASSERT_EQ(again, dialog) << "the kept tree opened again";
    EXPECT_FALSE(again->IsClaimed());
    EXPECT_TRUE(again->GetRef("Text")->ActiveInHierarchy());
    ASSERT_EQ(again->RewardGos().size(), 2u);
    EXPECT_EQ(again->RewardGos()[0].obj.TryGet(), cell.TryGet()) << "the same cell, filled again";
    EXPECT_EQ(again->Rewards()[0].id, 2);
    EXPECT_EQ(icon.SizeDelta(), iconSize);
    EXPECT_TRUE(Grants::Owed().empty());
    TapMask(*again);
    ASSERT_TRUE(RunUntil([] { return !IsOpen(10613); }, 600));
    ExpectPaid(5, 30);

    // Twenty rewards take the small cells: the large ones go, and so does their row.
    auto* twenty = Open<ClaimRewardsDialog>(10613, Bag("2,1;2,1;2,1;2,1;2,1;2,1;2,1;2,1;2,1;2,1;2,1;2,1;2,1;2,1;2,1;2,1;2,1;2,1;2,1;2,1"));
    ASSERT_EQ(twenty, dialog);
    EXPECT_FALSE(cell.TryGet());
    ASSERT_EQ(twenty->RewardGos().size(), 20u);
    EXPECT_FALSE(twenty->GetNode().Find("List/Root200/Row")->ActiveSelf());
    UIComponentExtend::CloseUIForm(UI(), 10613);
    ExpectPaid(5, 30);

    GameFramework::Instance().Localization().SetLanguage(Language::Spanish);
    auto* spanish = Open<ClaimRewardsDialog>(10613, Bag("3,15"));
    ASSERT_NE(spanish, nullptr);
    EXPECT_FALSE(tree.TryGet());
    EXPECT_EQ(UI().KeptFormCount(), 0u);
}

TEST_F(ClaimRewards, AnOwnedOutfitShowsDuplicateAndPaysItsWorth) {
    // SkinInfo: 32 columns; Worth is the second to last.
    LoadRows("SkinInfo", "|1501|6001|2|False|Hair||s0|||False|sp|an|ad|False|-1|||0|0||||||||||||27,30|-1\n");
    user().AddPendingExSkin(1501);
    auto* dialog = Open<ClaimRewardsDialog>(10613, Bag("1501,1;3,15"));
    ASSERT_NE(dialog, nullptr);
    Node* cell = dialog->RewardGos()[0].obj.TryGet();
    ASSERT_NE(cell, nullptr);
    auto* one = cell->GetComponent<RewardItemOne>();
    ASSERT_NE(one, nullptr);
    RunFor(0.7);
    EXPECT_NE(one->num->Text(), RewardItemOne::kDuplicateText);
    RunFor(0.2);
    EXPECT_EQ(one->num->Text(), RewardItemOne::kDuplicateText);
    RunFor(1.0);
    EXPECT_EQ(one->num->Text(), "+30");            // the worth's own count text
    TapMask(*dialog);
    RunFor(2.0);
    EXPECT_EQ(user().ItemCount(27), 30);
    ExpectPaid(0, 15);
}

// An album reward of 10 gems with the level-2 album medal: the medal flies in, taps wait for it,
// the cell counts up to 12 and 12 are paid; an adopted owe is rewritten to pay the bonus too.
TEST_F(ClaimRewards, TheMedalBonusIsShownThenPaidAndReachesTheAdoptedOwe) {
    LoadRows("SkillInfo", ReadWhole(SourceFile("content/tables/rewards/SkillInfo.txt")));
    DataTables::Main().DestroyDataTable("Item");
    LoadRows("Item", ReadWhole(SourceFile("content/tables/playerdata/Item.txt")) +
                         ReadWhole(SourceFile("content/tables/rewards/Item.txt")));
    SkillManager::Instance().Init();
    user().AddItem(218, 1);
    ASSERT_EQ(SkillManager::Instance().GetMedalLevel(208), 2);
    std::vector<ItemData> callers = {ItemData(2, 10)};
    const GrantId grant = Grants::Owe(callers, "album");
    GuiParamsRef bag = GuiParams::Create();
    bag->AddValue("Rewards", callers);
    bag->AddValue("SceneType", SceneType::ALBUM);   // the enum itself, as direct openers give it
    bag->AddValue("Grant", grant);
    auto* dialog = Open<ClaimRewardsDialog>(10613, bag);
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(dialog->ShowFinished());
    TapMask(*dialog);                               // ignored while the medal flies
    EXPECT_FALSE(dialog->IsClaimed());
    RunFor(2.5);
    ASSERT_TRUE(dialog->ShowFinished());
    EXPECT_EQ(dialog->Rewards()[0].num, 12);
    const auto owed = Grants::Find(grant);
    ASSERT_TRUE(owed);
    EXPECT_EQ(owed->items[0].num, 12);
    EXPECT_EQ(callers[0].num, 10);                  // the caller's list is left alone
    TapMask(*dialog);
    RunFor(2.0);
    ExpectPaid(12, 0);
}

} // namespace
} // namespace brindle::test
