// The home bar writes its counts the moment a change event arrives and points flies at the right
// icons; a dialog's currency cell counts from the number it shows, so quick changes never jump back.
#include "game/home/CasualCurrencyCell.h"
#include "game/merge/EnergyManager.h"
#include "game/merge/MergeProxy.h"
#include "game/home/CasualCurrencyGroup.h"
#include "game/ui/pool/PoolManager.h"
#include "engine/ui/LinearLayout.h"
#include "engine/render/Image.h"
#include "game/core/EventManager.h"
#include "game/tables/Constant.h"
#include "game/home/HomeTopBar.h"

#include "game/playerdata/PlayerDataFixture.h"
#include "game/playerdata/UserProxy.h"

#include "engine/asset/Assets.h"
#include "engine/render/Sprites.h"
#include "engine/scene/Scene.h"
#include "engine/text/Label.h"

#include <cstdlib>

using namespace brindle;
using namespace brindle::test;

namespace {

// Each test builds its bar or row by hand under one scene root, so no shipped layout is needed.
// The counts it starts from are the new player's: 100 of item 3, 20 of item 2 and 50 energy.
class CurrencyBar : public PlayerDataTest {
protected:
    void SetUp() override {
        PlayerDataTest::SetUp();
        // The offline switch is static and outlives the test, so TearDown has to turn it back.
        Http::SetOffline(true);
        ProxyManager::Instance().InitProxy();
        m_root = &World::Instance().Launcher().CreateRoot("Bars");
    }
    void TearDown() override {
        m_root->Destroy();
        // One frame runs while the player data still stands, so anything the destroy leaves for
        // the next frame can finish before the base fixture takes that data down.
        Frame();
        Http::SetOffline(false);
        PlayerDataTest::TearDown();
    }
    static UserProxy& User() { return *ProxyManager::userProxy(); }
    static std::string TextOf(const Ref<Label>& label) { return label->Text(); }

    // Fly targets are looked up as the child named "Icon", so that name matters. A button made
    // without a text pointer gets no count label.
    Node& Button(Node& parent, const std::string& name, Ref<Label>* text = nullptr) {
        Node& button = parent.AddChild(name);
        button.AddChild("Icon");
        if (text) *text = Ref<Label>(button.AddChild("Count").AddComponent<Label>());
        return button;
    }

    Node* m_root = nullptr;
};

TEST_F(CurrencyBar, TheHomeBarWritesCountsAtOnceAndAimsFliesAtItsIcons) {
    Node& barNode = m_root->AddChild("TopBar");
    // The node is off while the component is added and its references are filled. Switching it on
    // writes the counts, so the labels must be in place by then.
    barNode.SetActive(false);
    auto& bar = barNode.AddComponent<HomeTopBar>();
    bar.starBtn = &Button(barNode, "Star", &bar.starTxt);
    bar.diamondBtn = &Button(barNode, "Diamond", &bar.diamondTxt);
    bar.energyBtn = &Button(barNode, "Energy", &bar.energyTxt);
    bar.cashBtn = &Button(barNode, "Cash", &bar.cashTxt);
    bar.userBtn = &Button(barNode, "User");
    barNode.SetActive(true);
    Frame();

    EXPECT_EQ(TextOf(bar.starTxt), "100");
    EXPECT_EQ(TextOf(bar.diamondTxt), "20");
    User().AddItem(2, 7);
    EXPECT_EQ(TextOf(bar.diamondTxt), "27"); // no frame needed
    User().AddItem(3, 5);
    EXPECT_EQ(TextOf(bar.starTxt), "105");

    // The target is the icon inside the button, not the button itself, and the enum and the plain
    // item number both work as the key.
    EXPECT_EQ(bar.GetItemTransform(ItemType::diamond), bar.diamondBtn->Find("Icon"));
    EXPECT_EQ(bar.GetItemTransform(3), bar.starBtn->Find("Icon"));
    // Three different item ids share the energy icon.
    for (int energyLike : {1, 101, 27}) EXPECT_EQ(bar.GetItemTransform(energyLike), bar.energyBtn->Find("Icon")) << energyLike;
    // An item without a place on the bar gives null, so a caller has to check before it aims a
    // fly.
    EXPECT_EQ(bar.GetItemTransform(401), nullptr);
    // The user button is its own target; its "Icon" child is not used.
    EXPECT_EQ(bar.userIcon(), bar.userBtn.TryGet());

    // Cash takes the place of energy: one call hides the first button and shows the other.
    bar.ShowCash(true);
    EXPECT_FALSE(bar.energyBtn->ActiveSelf());
    EXPECT_TRUE(bar.cashBtn->ActiveSelf());

    // A disabled bar stops listening.
    barNode.SetActive(false);
    User().AddItem(3, 5);
    barNode.SetActive(true);
    // Enabling reads the count afresh, so 105 + 5 shows as 110 although the add came while the bar
    // was off.
    EXPECT_EQ(TextOf(bar.starTxt), "110");
}

TEST_F(CurrencyBar, ACellCountsLinearlyFromTheNumberItShows) {
    Node& cellNode = m_root->AddChild("Currency_2");
    auto& cell = cellNode.AddComponent<CasualCurrencyCell>();
    cell.m_currenty = &cellNode.AddChild("Count").AddComponent<Label>();
    // The first count is written at once, with no counting up from 0.
    cell.SetData(2, true);
    EXPECT_EQ(TextOf(cell.m_currenty), "20");

    User().AddItem(2, 30); // 20 -> 50
    // No group stands over this cell to pass the event on, so the test tells it of the change
    // itself.
    cell.OnCurrencyChange();
    // A count takes 0.3 s. After 0.15 s it stands at 20 + 30 / 2 = 35, and the tolerance of 2
    // allows for whole frames.
    RunFor(0.15);
    const int midway = cell.ShownCount();
    EXPECT_NEAR(midway, 35, 2); // linear: half the time, half the way
    User().AddItem(2, 50); // -> 100, from where the first count stands
    cell.OnCurrencyChange();
    Frame();
    // A second count that began again at 20, or at the old target's start, would fall below the
    // midway number here.
    EXPECT_GE(cell.ShownCount(), midway);
    RunFor(0.3);
    EXPECT_EQ(cell.ShownCount(), 100);
    EXPECT_EQ(TextOf(cell.m_currenty), "100");

    // A mini-game run counts from 0 and no longer mirrors the player.
    cell.OnRefresh();
    EXPECT_EQ(TextOf(cell.m_currenty), "0");
    User().AddItem(2, 1);
    cell.OnCurrencyChange();
    // This outlasts a full count, so a cell that still followed the player's 101 would have left 0
    // by now.
    RunFor(0.4);
    EXPECT_EQ(cell.ShownCount(), 0);
}

TEST_F(CurrencyBar, ADialogRowFollowsCurrencyEventsAndKeepsTheFullRowsPlaces) {
    auto& pools = m_root->AddChild("Pools").AddComponent<PoolManager>();
    Node& dialog = m_root->AddChild("Dialog");
    Node& row = m_root->AddChild("Row");
    row.SetRect(true);
    // Three cells of 180 with two gaps of 10 take 560, so the full row fits into 600.
    row.SetSizeDelta({600.f, 80.f});
    row.AddComponent<HorizontalLayout>().spacing = 10.f;
    Node& temp = row.AddChild("Cell");
    temp.SetRect(true);
    temp.SetSizeDelta({180.f, 80.f});
    auto& tempCell = temp.AddComponent<CasualCurrencyCell>();
    tempCell.m_currenty = &temp.AddChild("Count").AddComponent<Label>();
    tempCell.m_icon = &temp.AddChild("Icon");
    auto& group = row.AddComponent<CasualCurrencyGroup>();
    // The group makes its cells from this template, so it is set before the group is initialised.
    group.m_Temp = &tempCell;
    // The test plays the pool's part: OnInit runs once, while OnSpawn and OnDeSpawn pair up around
    // each use of the row.
    group.OnInit(pools);
    group.OnSpawn(pools);

    group.InitialCurrency(&dialog, {ItemType::coin, ItemType::energy}, true);
    ASSERT_NE(group.GetCurrencyCell(3), nullptr);
    EXPECT_EQ(group.GetCurrencyCell(3)->GetNode().Name(), "Currency_3");
    EXPECT_EQ(group.GetCurrencyCell(101), group.GetCurrencyCell(1)); // unlimited energy lands on energy
    EXPECT_EQ(group.GetItemTransform(ItemType::coin), group.GetCurrencyCell(3)->m_icon.TryGet());
    // Diamonds were not in the list given above, so the row has no target for them.
    EXPECT_EQ(group.GetItemTransform(ItemType::diamond), nullptr);
    EXPECT_EQ(TextOf(group.GetCurrencyCell(3)->m_currenty), "100");

    User().AddItem(3, 60); // raises 413 with the coin id
    // Slightly longer than the 0.3 s count, so the coins have reached 100 + 60 = 160.
    RunFor(0.35);
    EXPECT_EQ(group.GetCurrencyCell(3)->ShownCount(), 160);
    EXPECT_EQ(group.GetCurrencyCell(1)->ShownCount(), 50);

    // Only coins, standing where coins stand in the energy-gems-coins row.
    group.OnDeSpawn(pools);
    group.OnSpawn(pools);
    group.KeepLayout(&dialog, {3}, true);
    const Node& coins = group.GetCurrencyCell(3)->GetNode();
    EXPECT_TRUE(coins.ActiveSelf());
    // The cells that were not asked for still exist, switched off, because they hold the places
    // the coins are measured against.
    EXPECT_FALSE(group.GetCurrencyCell(1)->GetNode().ActiveSelf());
    EXPECT_FALSE(group.GetCurrencyCell(2)->GetNode().ActiveSelf());
    // Taken before any frame runs. A layout pass over the single active cell would put it in the
    // first place, which the exact comparison after the frame would catch.
    const float third = coins.AnchoredPosition().x;
    EXPECT_GT(third, group.GetCurrencyCell(2)->GetNode().AnchoredPosition().x);
    Frame();
    EXPECT_EQ(coins.AnchoredPosition().x, third); // the layout no longer moves it
}

// A cell shows its item's picture from the shipped atlas; an item without one keeps the template's.
TEST_F(CurrencyBar, ACellShowsItsItemsPicture) {
    const char* root = std::getenv("BRINDLE_SOURCE_DIR");
    const std::string package = std::string(root ? root : ".") + "/build/content";
    // The package root belongs to a shared instance, so both ways out of this test put the old one
    // back.
    const std::string oldPackage = Assets::Instance().PackageRoot();
    Assets::Instance().SetPackageRoot(package);
    if (!Sprites::Exists("General/icon_gem")) {
        // GTEST_SKIP returns from the test at once, so the root is restored before it.
        Assets::Instance().SetPackageRoot(oldPackage);
        GTEST_SKIP() << "the atlases are not compiled: run build/release/bin/contentc";
    }
    Node& cellNode = m_root->AddChild("Cell");
    auto& cell = cellNode.AddComponent<CasualCurrencyCell>();
    cell.m_icon = &cellNode.AddChild("Icon");
    Image& icon = cellNode.Find("Icon")->AddComponent<Image>();
    cell.SetData(2, false);
    EXPECT_EQ(icon.GetSprite(), Sprites::Find("General/icon_gem"));
    cell.SetData(987654, false);
    EXPECT_EQ(icon.GetSprite(), Sprites::Find("General/icon_gem")) << "no picture of its own: unchanged";
    Assets::Instance().SetPackageRoot(oldPackage);
}

TEST_F(CurrencyBar, TheGradeShowsItsNumberAndExperienceAndIsFullAtTheTopGrade) {
    // A grade's row holds the experience needed to reach it from the grade below: at grade 1 the
    // share is measured against row 2, so 30 of 120 gives 0.25.
    LoadRows("GradeInfo", "|1|0|g1|0|0||0|\n|2|0|g2|0|120||0|\n|3|0|g3|0|300||0|\n");
    Node& barNode = m_root->AddChild("TopBar");
    barNode.SetActive(false);
    auto& bar = barNode.AddComponent<HomeTopBar>();
    bar.levelTxt = &barNode.AddChild("Level").AddComponent<Label>();
    bar.levelProgress = &barNode.AddChild("Fill").AddComponent<Image>();
    User().Model().Grade = 1;
    User().Model().Exp = 30;
    barNode.SetActive(true);
    EXPECT_EQ(TextOf(bar.levelTxt), "1");
    EXPECT_FLOAT_EQ(bar.levelProgress->FillAmount(), 0.25f);

    // Animated: eases to the new share over 0.6 s.
    User().Model().Exp = 90;
    // Writing to the model raises no event, so the test sends it. The true asks for the eased
    // fill; without it, as further down, the bar jumps at once.
    EventManager::Instance().NotifyEvent(Constant::Event::UserProfileChanged, {true});
    EXPECT_FLOAT_EQ(bar.levelProgress->FillAmount(), 0.25f);
    RunFor(0.65);
    EXPECT_FLOAT_EQ(bar.levelProgress->FillAmount(), 0.75f);

    User().Model().Grade = 3;
    User().Model().Exp = 0;
    EventManager::Instance().NotifyEvent(Constant::Event::UserProfileChanged);
    EXPECT_EQ(TextOf(bar.levelTxt), "3");
    EXPECT_FLOAT_EQ(bar.levelProgress->FillAmount(), 1.f); // nothing above the top grade
}

// A medal earned with the experience flies into the picture first, as the highest medal of its
// line the player owns; the bar fills only once it has landed. A medal not owned flies nowhere.
TEST_F(CurrencyBar, AnOwnedMedalFliesIntoThePictureBeforeTheBarFills) {
    LoadRows("GradeInfo", "|1|0|g1|0|0||0|\n|2|0|g2|0|100||0|\n");
    Node& barNode = m_root->AddChild("TopBar");
    barNode.SetActive(false);
    auto& bar = barNode.AddComponent<HomeTopBar>();
    bar.levelTxt = &barNode.AddChild("Level").AddComponent<Label>();
    bar.levelProgress = &barNode.AddChild("Fill").AddComponent<Image>();
    bar.medalImg = &barNode.AddChild("Medal").AddComponent<Image>();
    User().Model().Grade = 1;
    User().Model().Exp = 0;
    barNode.SetActive(true);
    EXPECT_FALSE(bar.medalImg->GetNode().ActiveSelf());

    User().Model().Exp = 50;
    // The second argument names the medal's line by its first item. With none owned, the fill
    // starts right away and reaches 50 of 100 within its 0.6 s.
    EventManager::Instance().NotifyEvent(Constant::Event::UserProfileChanged, {true, 201});
    EXPECT_FALSE(bar.medalImg->GetNode().ActiveSelf()) << "no medal of that line is owned";
    RunFor(0.65);
    EXPECT_FLOAT_EQ(bar.levelProgress->FillAmount(), 0.5f);

    User().SetItemCount(201, 1);
    User().SetItemCount(211, 1); // the line's second level
    User().Model().Exp = 80;
    EventManager::Instance().NotifyEvent(Constant::Event::UserProfileChanged, {true, 201});
    Node& medal = bar.medalImg->GetNode();
    EXPECT_TRUE(medal.ActiveSelf());
    // The medal starts 80 to the side and moves in from there.
    EXPECT_EQ(medal.AnchoredPosition().x, 80.f);
    RunFor(0.5); // moved in, shrunk away, its effect playing
    EXPECT_FLOAT_EQ(bar.levelProgress->FillAmount(), 0.5f) << "the bar waits for the medal";
    // By 1.2 s in all the medal is done and hidden. The fill starts only then, so it gets its own
    // 0.65 s below to reach 80 of 100.
    RunFor(0.7);
    EXPECT_FALSE(medal.ActiveSelf());
    RunFor(0.65);
    EXPECT_FLOAT_EQ(bar.levelProgress->FillAmount(), 0.8f);
}

} // namespace

// The store button stays hidden while the store is locked and comes back only where the template
// showed it; the energy icon turns to the unlimited-energy state while unlimited energy runs.
TEST_F(CurrencyBar, TheStoreButtonFollowsTheLockAndTheEnergyIconItsUnlimitedTime) {
    Node& barNode = m_root->AddChild("TopBar");
    barNode.SetActive(false);
    auto& bar = barNode.AddComponent<HomeTopBar>();
    bar.energyBtn = &Button(barNode, "Energy", &bar.energyTxt);
    bar.settingBtn = &Button(barNode, "Store");
    Node& icon = *bar.energyBtn->Find("Icon");
    icon.AddComponent<Image>();
    barNode.SetActive(true);
    Frame();

    // What the template showed is kept apart from the lock, so it stays true while the button is
    // hidden.
    ASSERT_TRUE(bar.ShowStoreSelf());
    EXPECT_FALSE(bar.settingBtn->ActiveSelf()) << "a new player's store is locked";
    ProxyManager::Merge()->Model().currentGuideOrderId = 1000;
    // The lock is read again on the bar's once-a-second update, called directly here to spare the
    // wait.
    bar.UpdatePerSecond();
    EXPECT_TRUE(bar.settingBtn->ActiveSelf());

    EXPECT_EQ(bar.EnergyUnlimitedTimeState(), 1);
    EXPECT_EQ(TextOf(bar.energyTxt), "50");
    EnergyManager::Instance().AddEnergyUnlimitedTime(600);
    // Longer than one second, so at least one such update has seen the unlimited time.
    RunFor(1.1f);
    EXPECT_EQ(bar.EnergyUnlimitedTimeState(), 2) << "within a second of unlimited energy starting";
    EXPECT_NE(TextOf(bar.energyTxt), "50") << "the time left shows instead of the count";
}
