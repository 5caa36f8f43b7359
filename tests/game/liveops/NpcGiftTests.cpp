#include "LiveopsFixture.h"

#include "game/competitions/discover/DiscoverUtils.h"
#include "game/competitions/pvp/PvpRewards.h"
#include "game/tables/rows/DRDiscoverMatch.h"
#include "game/home/RedDotManager.h"
#include "game/liveops/ActivityEntrance.h"
#include "game/liveops/NPCGiftActivity.h"
#include "game/makeover/ChangeJsonConfigModel.h"
#include "game/makeover/TaskManager.h"
#include "game/playerdata/CommonProxy.h"
#include "game/playerdata/ProxyManager.h"
#include "game/tables/rows/DRActivityInfo.h"
#include "game/tables/rows/DRMergeCell.h"
#include "game/tables/rows/DRNPCGift.h"

#include "engine/core/Log.h"
#include "engine/io/KeyValueStore.h"
#include "engine/asset/Assets.h"
#include "engine/io/TemplateLibrary.h"
#include "engine/object/Clone.h"
#include "engine/random/Random.h"
#include "engine/render/Sprites.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/text/Label.h"

#include <set>

namespace brindle::test {

// The authored exchange events (Mina's 51 from section 5, Vex's 210 from 34) over the fixture's
// rows, with a three-day rest and a one-day extension.
class NpcGiftTest : public LiveopsTest {
protected:
    void SetUp() override {
        LiveopsTest::SetUp();
        DataTables::Main().DestroyDataTable("ActivityInfo");
        LoadRows("ActivityInfo", ActivityRow(6, 18, 0, 0, "act/giftbox") + ActivityRow(32, 11, -1, 0, "act/daily_task") +
                                     ActivityRow(51, 15, 5, kWeek, "act/npc_gift") + ActivityRow(210, 15, 34, kWeek, "act/npc_gift"));
        // The currencies, the tokens and the chests a chest row pays.
        DataTables::Main().DestroyDataTable("Item");
        LoadRows("Item", ReadWhole(SourceFile("content/tables/playerdata/Item.txt")) +
                             ReadWhole(SourceFile("content/tables/liveops/Item.txt")) + ReadWhole(SourceFile("content/tables/store/Item.txt")));
        for (const char* table : {"Op9Info", "NPCGift", "ChangeNpcGift"})
            LoadRows(table, ReadWhole(SourceFile(std::string("content/tables/liveops/") + table + ".txt")));
        m_config["NpcGiftDelayTime"] = "86400";
        m_config["NpcGiftMinDuraing"] = "259200";
        m_config["PVPGetTokenCoins"] = "12,8,5";
        SetSection(1);
    }
    void TearDown() override {
        TaskManager::Instance().curJsonModel = nullptr;
        LiveopsTest::TearDown();
    }
    static void SetSection(int section) {
        auto file = std::make_shared<ChangeJsonConfigModel>();
        file->sectionId = section;
        TaskManager::Instance().curJsonModel = file;
    }
    static NPCGiftActivity& gift() { return *ActivityManager::NPCGift(); }
    static int RunningId() { return gift().IsEnabled() && gift().ActivityInfo ? gift().ActivityInfo->Id() : 0; }
    static std::shared_ptr<const DRNPCGift> Row(int itemId) {
        for (const auto& row : gift().GetNPCGifts(51))
            if (row->ItemId() == itemId) return row;
        return nullptr;
    }
    static constexpr int kWeek = 604800;
    static constexpr int kMina = 51;
    static constexpr int kVex = 210;
    static constexpr int kWaves = 900101, kBlouse = 900102, kSkirt = 900103, kSandals = 900104;
    static constexpr int kBlueChest = 403;
    static constexpr int kButtons = 511;
    static constexpr int kFirstKnockoutStage = 1001;
};

// Which event a first start offers at each section: 51 is previewed at 5 and starts past its
// gate, is never offered from section 22 on; the next one starts from its own gate.
TEST_F(NpcGiftTest, EachSectionOffersTheEventItsGatesAllow) {
    struct Case {
        int section;
        int running;
        int previewed;
    };
    const Case cases[] = {{4, 0, 0}, {5, 0, kMina}, {8, kMina, 0}, {21, kMina, 0}, {22, 0, 0}, {34, kVex, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.section);
        activity().Model().NPCGift = nullptr;
        SetSection(c.section);
        registry().Initial();
        EXPECT_EQ(RunningId(), c.running);
        EXPECT_EQ(gift().PreviewEnable() && gift().PreviewActivity ? gift().PreviewActivity->Id() : 0, c.previewed);
        if (c.running) EXPECT_EQ(user().ItemCount(gift().CurrencyId()), 30) << "the start tokens";
    }
}

// An event that ran its length lets the next start on the next calendar day; one ended early
// holds the next until the rest has passed since its start, even across midnight.
TEST_F(NpcGiftTest, TheRestAfterAnEventDependsOnHowLongItRan) {
    SetSection(8);
    SetNow(LocalSeconds(2027, 3, 1, 10));
    registry().Initial();
    ASSERT_EQ(RunningId(), kMina);
    SetSection(40);
    SetNow(LocalSeconds(2027, 3, 8, 23, 59));
    gift().LostIt();
    gift().CheckActivity();
    EXPECT_EQ(RunningId(), 0) << "the same day";
    SetNow(LocalSeconds(2027, 3, 9, 0, 0));
    gift().CheckActivity();
    EXPECT_EQ(RunningId(), kVex) << "from midnight";

    // Vex's event ends after one day; with Mina's offered again (a record that lost her), the
    // next start waits the three days of rest from Vex's start.
    SetNow(LocalSeconds(2027, 3, 10, 0, 0));
    gift().LostIt();
    activity().Model().NPCGift->FinishActivity = {kVex};
    SetSection(8);
    SetNow(LocalSeconds(2027, 3, 11, 23, 59));
    gift().CheckActivity();
    EXPECT_EQ(RunningId(), 0);
    SetNow(LocalSeconds(2027, 3, 12, 0, 1));
    gift().CheckActivity();
    EXPECT_EQ(RunningId(), kMina) << "three days after Vex's start";
}

TEST_F(NpcGiftTest, WornPiecesGoLastInReverseOrderAndChestsNeverCount) {
    SetSection(8);
    registry().Initial();
    user().AddItem(kButtons, 200);
    EXPECT_EQ(gift().GetNextNPCGiftCost(), 10) << "the waves, the first open piece";
    EXPECT_TRUE(gift().HasDependencyItemsLock(Row(kSandals)->DependencyItems())) << "the sandals wait for the skirt";
    for (int piece : {kWaves, kBlouse}) ASSERT_TRUE(gift().PayExchange(*Row(piece)).paid);
    ASSERT_TRUE(gift().PayExchange(*Row(kBlueChest)).chest);
    std::vector<int> order;
    for (const auto& row : gift().GetNPCGifts(kMina)) order.push_back(row->ItemId());
    EXPECT_EQ(order, (std::vector<int>{403, 402, kSkirt, kSandals, 900105, 900106, kBlouse, kWaves}));
    EXPECT_FALSE(gift().IsExchange(kBlueChest));
    EXPECT_FALSE(gift().PayExchange(*Row(kWaves)).paid) << "a worn piece is not sold twice";
    for (int piece : {kSkirt, kSandals, 900105}) gift().PayExchange(*Row(piece));
    EXPECT_FALSE(gift().HasExchangedAll(kMina));
    gift().PayExchange(*Row(900106));
    EXPECT_TRUE(gift().HasExchangedAll(kMina));
}

// The tokens leave and the piece is worn (or the chest owed) in one commit: a kill during the
// token's flight keeps both and pays the chest once.
TEST_F(NpcGiftTest, AKilledExchangeKeepsThePieceTheSpendAndTheChest) {
    SetSection(8);
    registry().Initial();
    KillAfter([] {
        gift().PayExchange(*Row(kWaves));
        gift().PayExchange(*Row(kBlueChest));
    });
    EXPECT_EQ(user().ItemCount(kButtons), 30 - 10 - 12);
    EXPECT_TRUE(gift().IsExchange(kWaves));
    ASSERT_EQ(Grants::Owed().size(), 1u);
    EXPECT_TRUE(Grants::Find(Grants::Owed().front())->purchase) << "its claim leaves the piggy bank out";
    Grants::SettleAll();
    EXPECT_EQ(user().ItemCount(kBlueChest), 1);
    EXPECT_EQ(Grants::SettleAll(), 0);
}

TEST_F(NpcGiftTest, AnOutfitBoughtInTheStoreIsNeverOfferedAsAnEvent) {
    user().AddBuyNpcSkin(120);
    SetSection(8);
    registry().Initial();
    EXPECT_EQ(RunningId(), 0);
    EXPECT_TRUE(gift().HasActivitySuit(kMina));
}

TEST_F(NpcGiftTest, TooFewTokensBuyNothing) {
    SetSection(8);
    registry().Initial();
    user().SetItemCount(kButtons, 9);
    EXPECT_FALSE(gift().PayExchange(*Row(kWaves)).paid);
    EXPECT_EQ(user().ItemCount(kButtons), 9);
    EXPECT_FALSE(gift().IsExchange(kWaves));
}

// A milestone is marked and its rewards owed together, once.
TEST_F(NpcGiftTest, AMilestoneIsClaimedOnce) {
    SetSection(8);
    registry().Initial();
    const GrantId grant = gift().ClaimMilestone(2, {ItemData(3, 150)});
    ASSERT_NE(grant, Grants::kNone);
    EXPECT_TRUE(gift().HasActitvityTaskSlotId(2));
    ASSERT_TRUE(Grants::IsOwed(grant));
    EXPECT_TRUE(Grants::Find(grant)->purchase) << "its claim leaves the piggy bank out";
    EXPECT_EQ(gift().ClaimMilestone(2, {ItemData(3, 150)}), Grants::kNone);
}

// A record from before versions runs 12 days; the extension ends exactly its delay after the
// purchase, however late, and no last chance follows it.
TEST_F(NpcGiftTest, OldRecordsRunTwelveDaysAndTheExtensionRunsItsDelay) {
    SetSection(8);
    registry().Initial();
    auto record = activity().Model().NPCGift;
    EXPECT_EQ(gift().GetActivityDuration(), kWeek);
    record->Version = 0;
    EXPECT_EQ(gift().GetActivityDuration(), NPCGiftActivity::kOldRecordSeconds);
    record->Version = 1;
    gift().PayExchange(*Row(kWaves));
    SetNow(Clock::Instance().UtcSeconds() + kWeek + 5000);
    EXPECT_TRUE(gift().IsLaseChance());
    CommonProxy& common = *ProxyManager::common();
    gift().Update();
    ASSERT_TRUE(common.HasNewFunction(PopUpDialogType::NpcGift)) << "the deadline queues the last chance";
    common.FinishNewFunction(PopUpDialogType::NpcGift);
    gift().OnNotifyPurchase("brindle.npcgift.more.1");
    EXPECT_EQ(gift().RemainTime(), 86400);
    EXPECT_FALSE(gift().IsLaseChance());
    gift().Update();
    EXPECT_FALSE(common.HasNewFunction(PopUpDialogType::NpcGift));
    SetNow(Clock::Instance().UtcSeconds() + 86400);
    EXPECT_FALSE(gift().IsLaseChance()) << "bought once, never offered again";
    gift().Update();
    EXPECT_TRUE(common.HasNewFunction(PopUpDialogType::NpcGift)) << "the extension's end is announced in the same run";
}

// Days later, with Mina's gate open, the lost event's record still stands: no event is started
// or previewed over it.
TEST_F(NpcGiftTest, ASavedEventWithoutItsRowReadsAsNoEventAndKeepsItsRecord) {
    SetSection(8);
    auto record = std::make_shared<NPCGiftModel>();
    record->Version = 1;
    record->Enabled = true;
    record->ActivityId = 999;
    record->ActiveTime = static_cast<int>(Clock::Instance().UtcSeconds());
    activity().SetNPCGiftModel(record);
    Log::ExpectErrors(1);
    registry().Initial();
    EXPECT_FALSE(gift().IsEnabled());
    EXPECT_EQ(gift().CurrencyId(), 0);
    SetNow(Clock::Instance().UtcSeconds() + 10 * 86400);
    gift().CheckActivity();
    gift().CheckPreviewActivity();
    EXPECT_EQ(RunningId(), 0);
    EXPECT_FALSE(gift().PreviewEnable());
    EXPECT_EQ(activity().Model().NPCGift->ActivityId, 999);
    EXPECT_TRUE(activity().Model().NPCGift->Enabled);
    EXPECT_TRUE(activity().Model().NPCGift->FinishActivity.empty()) << "the lost event is not listed as finished";
}

TEST_F(NpcGiftTest, PvpTokensOutsideTheRanksPayTheFirstEntry) {
    registry().Initial();
    EXPECT_EQ(gift().GetPVPTokenCoins(1), 8);
    EXPECT_EQ(gift().GetPVPTokenCoins(-1), 12);
    EXPECT_EQ(gift().GetPVPTokenCoins(9), 12);
}

// While the event runs its token is the prize of the other modes: the discover hub's badge, the
// merge board's token tile (raised a level per booster step, paying the token) and the flip cards'
// draws; once it ends they all fall back.
TEST_F(NpcGiftTest, WhileItRunsItsTokenIsTheOtherModesPrize) {
    LoadRows("MergeCell", ReadWhole(SourceFile("content/tables/merge/MergeCell.txt")));
    m_config["FlipGameTokenIconInCard"] = "3,8";
    registry().Initial();
    EXPECT_EQ(NPCGiftActivity::RunningCurrency(), 0);
    SetSection(8);
    registry().Initial();
    ASSERT_EQ(RunningId(), kMina);
    EXPECT_EQ(NPCGiftActivity::RunningCurrency(), kButtons);
    EXPECT_EQ(DiscoverUtils::NpcGiftCurrency(), kButtons);

    const int tile = gift().ElementId();
    const auto row = DataTables::Main().GetDataRow<DRMergeCell>(tile);
    ASSERT_TRUE(row) << tile;
    EXPECT_EQ(row->ChangeItem(), kButtons);
    EXPECT_EQ(gift().BoostElementId(1), tile + 1);
    EXPECT_EQ(gift().BoostElementId(2), tile + 2);

    RandomStream random(7);
    std::set<int> counts;
    for (int i = 0; i < 200; ++i) counts.insert(gift().DrawFlipTokenCoins(random));
    EXPECT_EQ(counts, (std::set<int>{3, 4, 5, 6, 7})) << "from the first number up to, not including, the second";

    // A knockout place pays the tokens of its rank besides its own rewards; the fourth shares the
    // third's, as it shares its reward list.
    LoadRows("DiscoverMatch", ReadWhole(SourceFile("content/tables/discover/DiscoverMatch.txt")));
    const auto stage = DataTables::Main().GetDataRow<DRDiscoverMatch>(kFirstKnockoutStage);
    ASSERT_TRUE(stage);
    auto tokensOf = [&](int place) {
        int tokens = 0;
        for (const ItemData& item : PvpRewards::ClaimList(*stage, place))
            if (item.id == kButtons) tokens += item.num;
        return tokens;
    };
    EXPECT_EQ(tokensOf(1), 12);
    EXPECT_EQ(tokensOf(2), 8);
    EXPECT_EQ(tokensOf(3), 5);
    EXPECT_EQ(tokensOf(4), 5) << "the fourth place shares the third's rank, never the first's";

    gift().Close();
    EXPECT_EQ(NPCGiftActivity::RunningCurrency(), 0);
    EXPECT_EQ(DiscoverUtils::NpcGiftCurrency(), 0);
    EXPECT_EQ(tokensOf(1), 0);
}

// The merge strip's entrance of the running event counts the tokens held against the next price:
// at the price its dot and glow show, below it both hide. A landing animates the count; the minute
// tick during it leaves the view to the animation's end, and a second landing replaces the first,
// whose completion never runs.
TEST_F(NpcGiftTest, TheStripEntranceCountsTokensToTheNextPriceAndPlaysEachLanding) {
    const std::string packageRoot = Assets::Instance().PackageRoot();
    Assets::Instance().SetPackageRoot(SourceFile("build/content"));
    Sprites::Clear();
    LoadRows("MergeCell", ReadWhole(SourceFile("content/tables/merge/MergeCell.txt")));
    SetSection(8);
    registry().Initial();
    ASSERT_EQ(RunningId(), kMina);
    const int price = gift().GetNextNPCGiftCost();
    ASSERT_GT(price, 5);

    const std::string name = "liveops/entrance/ActivityEntrance#12015";
    TemplateLibrary::Instance().AddSource(name, ReadWhole(SourceFile("content/liveops/templates/entrance/ActivityEntrance#12015.xml")));
    std::vector<TemplateError> errors;
    const auto loaded = TemplateLibrary::Instance().Load(name, errors);
    ASSERT_TRUE(loaded) << (errors.empty() ? "" : errors.front().Text());
    Node& root = World::Instance().Launcher().CreateRoot("Strip");
    root.SetRect(true);
    root.AdoptChild(CloneDetached(loaded->Prototype()));
    Node& node = root.Child(0);
    auto* entrance = node.GetComponent<ActivityEntrance>();
    ASSERT_TRUE(entrance);
    auto text = [&] { return node.Find("Bar/Track/Text")->GetComponent<Label>()->Text(); };
    auto dot = [&] { return node.Find("Badge")->ActiveSelf(); };
    auto glow = [&] { return node.Find("Glow")->ActiveSelf(); };

    entrance->SetData(gift().ActivityInfo, false, false, RedDotType::MergeHomeEntrance);
    EXPECT_EQ(text(), "30/" + std::to_string(price));
    EXPECT_TRUE(dot());
    EXPECT_TRUE(glow());

    user().SetItemCount(kButtons, 5);
    entrance->OnOneMinuteEvent(nullptr);
    EXPECT_EQ(text(), "5/" + std::to_string(price));
    EXPECT_FALSE(dot());
    EXPECT_FALSE(glow());

    int first = 0, second = 0;
    user().SetItemCount(kButtons, 8);
    entrance->PlayPorcessAnimation(3, [&] { ++first; }, 0.1f);
    EXPECT_TRUE(node.Find("Add")->ActiveSelf());
    user().SetItemCount(kButtons, price);
    entrance->PlayPorcessAnimation(price - 8, [&] { ++second; }, 0.1f);
    RunFor(0.1);
    entrance->OnOneMinuteEvent(nullptr);
    EXPECT_NE(text(), std::to_string(price) + "/" + std::to_string(price)) << "the tick leaves the count to the animation";
    RunFor(0.8);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(text(), std::to_string(price) + "/" + std::to_string(price));
    EXPECT_TRUE(dot());
    EXPECT_TRUE(glow());
    EXPECT_FALSE(node.Find("Add")->ActiveSelf());

    root.Destroy();
    Frame();
    RedDotManager::DestroyInstance();
    Assets::Instance().SetPackageRoot(packageRoot);
    Sprites::Clear();
}

} // namespace brindle::test
