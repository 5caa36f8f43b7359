// The entrance bars: which activity rows stand on them, the badge of an entrance evaluated by the
// registry, the cover form's passive copies, and a pooled entrance that forgets its bubble.
#include "HomeFixture.h"

#include "game/home/EntranceBubble.h"
#include "game/home/HomeEntranceBoxes.h"
#include "game/home/HomePools.h"
#include "game/home/HomeTab.h"
#include "game/tables/rows/DRActivityInfo.h"

#include "engine/render/Image.h"
#include "engine/rig/RigLoader.h"
#include "engine/ui/Button.h"
#include "engine/rig/RigRenderer.h"
#include "engine/rig/RigTrackEntry.h"
#include "game/home/UITopCoverForm.h"
#include "game/tables/Constant.h"

#include "engine/scene/Node.h"

using namespace brindle;
using namespace brindle::test;

namespace {

constexpr int kChestActivity = 6;
constexpr int kChestItems[] = {401, 402, 403};

// The badge rules read the chests from here; the rest answers "nothing waiting".
struct ChestSources : RedDotSources {
    std::map<int, int> items;
    bool IsAtHome() const override { return true; }
    int ItemCount(int id) const override { return items.contains(id) ? items.at(id) : 0; }
};

class Entrances : public HomeTest {};

// Rows pass the grade and section tests; of those, only activities that run or announce their next
// run stand on a bar: a stopped one and one whose feature is not in the game stay away.
TEST_F(Entrances, ARowStandsOnItsBarOnlyOnceItsGradeOrSectionIsReachedAndItsActivityRuns) {
    constexpr int kStopped = 3, kAnnounced = 5;
    m_links->activities[kStopped] = HomeActivityState{};
    m_links->activities[kAnnounced] = HomeActivityState{.previewEnabled = true};
    Activities(ActivityRow(40, kRunning, 5, 0) + ActivityRow(41, kRunning, 5, 3) + ActivityRow(42, kNoFeature, 0, 0) +
                   ActivityRow(43, kRunning, 0, 0) + ActivityRow(44, kStopped, 0, 0) + ActivityRow(45, kAnnounced, 0, 0),
               {40, 41, 42}, {43, 44, 45});
    struct Case {
        const char* name;
        int grade, section;
        std::vector<int> shown;
    };
    const Case kCases[] = {
        {"grade 4, no section", 4, 0, {43, 45}},
        {"grade 5", 5, 0, {40, 41, 43, 45}},
        {"grade 3 with section 3 reached", 3, 3, {41, 43, 45}},
        {"grade 3 with section 2", 3, 2, {43, 45}},
    };
    UIHomeForm& home = OpenHome();
    for (const Case& c : kCases) {
        User().SetGrade(c.grade);
        m_links->section = c.section;
        EventManager::Instance().NotifyEvent(Constant::Event::HomePageLeftAndRightBarUpdate);
        EXPECT_EQ(Ids(home), c.shown) << c.name;
    }
    ASSERT_NE(home.GetHomeEntrance(43), nullptr);
    // Left entrances sit under the left bar, the right one under the right bar.
    EXPECT_EQ(home.GetHomeEntrance(43)->GetNode().Parent(), home.GetRef("RightBar"));
    EXPECT_FALSE(home.GetHomeEntrance(43)->IsLeftBtn());
    EXPECT_EQ(home.GetHomeEntrance(42), nullptr);
}

// A late player's many events keep their entrances at full size, so every title stays readable:
// the bar takes a second column inwards instead, on the short screen and the tall, and no
// entrance (nor the ribbon under it) reaches down to the task and play buttons.
TEST_F(Entrances, AFullBarTakesASecondColumnInsteadOfShrinkingAndStaysAboveTheButtons) {
    std::string rows;
    std::vector<int> left;
    for (int id = 40; id < 49; ++id) {
        rows += ActivityRow(id, kRunning, 0, 0);
        left.push_back(id);
    }
    Activities(rows + ActivityRow(49, kRunning, 0, 0), left, {49});
    constexpr float kEntrance = 120.f, kRibbonBelow = 24.f;
    UIHomeForm& home = OpenHome();
    for (const float height : {1334.f, 1750.f}) {
        SCOPED_TRACE(height);
        m_canvas->SetSizeDelta({750.f, height});
        EventManager::Instance().NotifyEvent(Constant::Event::HomePageLeftAndRightBarUpdate);
        Frame();
        Vec3 c[4];
        m_canvas->WorldCorners(c);
        const float middle = (c[0].x + c[2].x) / 2.f;
        home.GetRef("BtnTasks")->WorldCorners(c);
        const float tasksTop = c[1].y;
        std::vector<float> columns;
        for (int id = 40; id < 50; ++id) {
            HomeEntrance* entrance = home.GetHomeEntrance(id);
            ASSERT_NE(entrance, nullptr) << id;
            entrance->GetNode().WorldCorners(c);
            EXPECT_FLOAT_EQ(c[2].x - c[0].x, kEntrance) << id << " keeps its size";
            EXPECT_GT(c[0].y - kRibbonBelow, tasksTop) << id << " stands above the buttons";
            if (id < 49) columns.push_back(c[0].x);
            else EXPECT_GT(c[0].x, middle) << "the right bar's entrance stays at the right";
        }
        // Five down the edge, then four in the column inwards.
        for (size_t i = 0; i < columns.size(); ++i) EXPECT_FLOAT_EQ(columns[i], i < 5 ? columns[0] : columns[5]) << i;
        EXPECT_GT(columns[5], columns[0] + kEntrance);
    }
}

TEST_F(Entrances, ATaskRefreshRebuildsTheBarsAMomentLater) {
    Activities(ActivityRow(40, kRunning, 5, 0), {40}, {});
    UIHomeForm& home = OpenHome();
    EXPECT_TRUE(Ids(home).empty());
    User().SetGrade(5);
    EventManager::Instance().NotifyEvent(Constant::Event::TaskRefresh);
    RunFor(0.2);
    EXPECT_TRUE(Ids(home).empty());
    RunFor(0.15);
    EXPECT_EQ(Ids(home), std::vector<int>{40});
}

TEST_F(Entrances, TheChestEntranceCountsTheChestsOwnedByTheNextPass) {
    auto sources = std::make_unique<ChestSources>();
    ChestSources& chests = *sources;
    RedDotManager::Instance().SetSources(std::move(sources));
    Activities(ActivityRow(kChestActivity, kRunning, 0, 0), {kChestActivity}, {});
    UIHomeForm& home = OpenHome();
    chests.items = {{kChestItems[0], 1}, {kChestItems[2], 2}};
    RedDotManager::Instance().UpdatePerSecond();
    Node* number = home.GetHomeEntrance(kChestActivity)->redot->Find("Number");
    ASSERT_NE(number, nullptr);
    EXPECT_TRUE(number->ActiveSelf());
    EXPECT_EQ(TextOf(number->Find("ReddotText")->GetComponent<Label>()), "3");
}

TEST_F(Entrances, ABadgePlacesItsDotBySideAndScreenAndOnlyRealEntrancesRegisterIt) {
    Activities(ActivityRow(40, kRunning, 0, 0) + ActivityRow(41, kRunning, 0, 0), {40}, {41});
    UIHomeForm& home = OpenHome();
    struct Case {
        int id;
        Vec2 dot, number;
    };
    const Case kCases[] = {{40, {44.f, 41.f}, {44.f, 41.f}}, {41, {-40.f, 41.f}, {44.f, 41.f}}};
    for (const Case& c : kCases) {
        HomeEntrance& e = *home.GetHomeEntrance(c.id);
        EXPECT_EQ(e.redotPoint->AnchoredPosition(), c.dot) << c.id;
        EXPECT_EQ(e.numberPoint->AnchoredPosition(), c.number) << c.id;
        EXPECT_NE(RedDotManager::Instance().GetRedDotData(RedDotType::HomeEntrance, c.id), nullptr) << c.id;
    }
    // The merge screen's variant sits 17.8 higher.
    HomeEntrance& left = *home.GetHomeEntrance(40);
    left.SetData(left.SharedInfo(), true, false, RedDotType::MergeHomeEntrance);
    EXPECT_FLOAT_EQ(left.redotPoint->AnchoredPosition().y, 58.8f);
    left.SetData(left.SharedInfo(), true, false, RedDotType::HomeEntrance);
    RedDotManager::Instance().Unregister(RedDotType::MergeHomeEntrance, 40);

    // The cover keeps one copy per activity however often the bars rebuild; copies register no badge.
    UITopCoverForm::Instance();
    Frame();
    ASSERT_NE(UITopCoverForm::Current(), nullptr);
    for (int i = 0; i < 2; ++i) EventManager::Instance().NotifyEvent(Constant::Event::HomePageLeftAndRightBarUpdate);
    UITopCoverForm& cover = *UITopCoverForm::Current();
    EXPECT_EQ(cover.EntryCount(), 2u);
    ASSERT_NE(cover.GetEntry(41), nullptr);
    EXPECT_TRUE(cover.GetEntry(41)->isCopyComponent());
    EXPECT_EQ(cover.GetEntry(41)->GetNode().Parent(), cover.RightBar());
    EXPECT_FALSE(cover.GetEntry(41)->Center->ActiveSelf());
    Frame(); // the bars lay their entrances out
    // Each copy stands in its bar where its original stands in the home bar, and the bars match.
    for (int id : {40, 41}) {
        const Node& copy = cover.GetEntry(id)->GetNode();
        const Node& real = home.GetHomeEntrance(id)->GetNode();
        EXPECT_EQ(copy.AnchoredPosition(), real.AnchoredPosition()) << id;
        for (auto get : {&Node::AnchoredPosition, &Node::AnchorMin, &Node::SizeDelta})
            EXPECT_EQ((copy.Parent()->*get)(), (real.Parent()->*get)()) << id;
    }
    // Rebuilding returned the copies; the badges stay those of the real entrances (beside the
    // Album page's two tab badges).
    EXPECT_EQ(RedDotManager::Instance().Count(), 4u);
    for (int tab : {0, 1}) EXPECT_NE(RedDotManager::Instance().GetRedDotData(RedDotType::AlbumSubTab, tab), nullptr) << tab;
    for (int id : {40, 41})
        EXPECT_EQ(RedDotManager::Instance().GetRedDotData(RedDotType::HomeEntrance, id)->redotGo.TryGet(),
                  home.GetHomeEntrance(id)->redot.TryGet()) << id;
}

// The bars stand on the boutique only. Rebuilt while the story tab hides them, their entrances
// hand their badges to the registry once the boutique shows them again.
TEST_F(Entrances, ABarRebuiltOnTheStoryTabRegistersItsBadgesWhenTheBoutiqueShowsIt) {
    Activities(ActivityRow(40, kRunning, 0, 0), {40}, {});
    UIHomeForm& home = OpenHome();
    RunFor(0.25);
    for (int tab : {1, 3}) {
        SCOPED_TRACE(tab);
        home.OnTabClicked(tab);
        RunFor(0.25);
        EXPECT_FALSE(home.GetRef("LeftBar")->ActiveSelf());
        EXPECT_TRUE(home.buttonBar->ActiveSelf()) << "the task and play buttons stay";
        EventManager::Instance().NotifyEvent(Constant::Event::HomePageLeftAndRightBarUpdate);
        EXPECT_EQ(RedDotManager::Instance().GetRedDotData(RedDotType::HomeEntrance, 40), nullptr);
        home.OnTabClicked(2);
        RunFor(0.25);
        EXPECT_TRUE(home.GetRef("LeftBar")->ActiveSelf());
        const RedDotData* data = RedDotManager::Instance().GetRedDotData(RedDotType::HomeEntrance, 40);
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(data->redotGo.TryGet(), home.GetHomeEntrance(40)->redot.TryGet());
    }
}

TEST_F(Entrances, AnEntranceReturnedDuringItsBubbleShowsNoBubbleOnItsNextUse) {
    Activities(ActivityRow(40, kRunning, 0, 0), {40}, {});
    UIHomeForm& home = OpenHome();
    HomeEntrance* entrance = home.GetHomeEntrance(40);
    entrance->PlayBubbleAni();
    RunFor(0.2);
    Node& bubble = entrance->LeftBubble->GetNode();
    EXPECT_TRUE(bubble.ActiveSelf());
    PoolManager::Instance()->Despawn(entrance);
    EXPECT_FALSE(entrance->BubblePlaying());
    EXPECT_FALSE(bubble.ActiveSelf());
    // Out of the pool again: whichever copy comes back shows no bubble, now or later.
    std::vector<HomeEntrance*> copies;
    while (copies.size() < 16 && std::find(copies.begin(), copies.end(), entrance) == copies.end())
        copies.push_back(PoolManager::Instance()->Spawn<HomeEntrance>(HomePools::kHomeEntrance));
    EXPECT_NE(std::find(copies.begin(), copies.end(), entrance), copies.end());
    RunFor(1.5);
    for (HomeEntrance* copy : copies) EXPECT_FALSE(copy->LeftBubble->GetNode().ActiveSelf());
    for (HomeEntrance* copy : copies) PoolManager::Instance()->Despawn(copy);
}

TEST_F(Entrances, TheBubbleLoopPlaysOnlyForActivitiesWithSomethingWaiting) {
    Activities(ActivityRow(40, kRunning, 0, 0), {40}, {});
    m_links->activities[kRunning].needBubble = true;
    UIHomeForm& home = OpenHome();
    HomeEntrance& entrance = *home.GetHomeEntrance(40);
    RunFor(1.1);
    EXPECT_FALSE(entrance.BubblePlaying()); // nothing waiting
    m_links->activities[kRunning].redPointNum = 2;
    RunFor(1.1);
    EXPECT_TRUE(entrance.BubblePlaying());
}

} // namespace

namespace {

// The cash-box entrance over a small boxes rig: the full look is the "full" skin looping "full",
// the calm one "normal" looping "idle", and a cash change always brings the calm look back.
constexpr const char* kBoxesRig = R"(rig boxes
bone root
slot body bone=root show=calm
picture calm slot=body at=0,0 size=10,10
picture stack slot=body at=0,0 size=10,12
skin normal
  calm
skin full
  stack
animation idle length=1
  move root 0=0,0 1=0,1
animation full length=1
  move root 0=0,0 1=0,2
)";

TEST_F(Entrances, TheCashBoxEntranceShowsItsFullLookOnlyUntilTheCashChanges) {
    std::vector<std::string> faults;
    auto rig = RigLoader::Parse(kBoxesRig, "boxes.rig", faults);
    ASSERT_TRUE(rig) << (faults.empty() ? "" : faults[0]);
    Activities(ActivityRow(40, kRunning, 0, 0), {40}, {});
    Node& node = World::Instance().Launcher().CreateRoot("CashBox");
    node.SetRect(true);
    auto& boxes = node.AddComponent<HomeEntranceBoxes>();
    boxes.Full = &node.AddChild("Full");
    Node& body = node.AddChild("Boxes");
    auto& renderer = body.AddComponent<RigRenderer>();
    renderer.SetData(rig);
    boxes.m_Boxes = &renderer;
    auto* pools = PoolManager::Check();
    boxes.OnInit(*pools);
    boxes.OnSpawn(*pools);
    boxes.SetData(DataTables::Main().GetDataRow<DRActivityInfo>(40), true, false, RedDotType::HomeEntrance);

    auto look = [&] { return std::pair{renderer.State()->Current(0)->AnimationName(), boxes.Full->ActiveSelf()}; };
    EXPECT_EQ(look(), (std::pair<std::string, bool>{"idle", false}));
    boxes.SetBoxesFull(true);
    EXPECT_EQ(look(), (std::pair<std::string, bool>{"full", true}));
    EventManager::Instance().NotifyEvent(Constant::Event::CashBoxesChanged);
    EXPECT_EQ(look(), (std::pair<std::string, bool>{"idle", false}));
    // Back in the pool it hears the cash no more.
    boxes.SetBoxesFull(true);
    boxes.OnDeSpawn(*pools);
    EventManager::Instance().NotifyEvent(Constant::Event::CashBoxesChanged);
    EXPECT_EQ(look(), (std::pair<std::string, bool>{"full", true}));
    node.Destroy();
}

} // namespace

namespace {

// A claim that removes its own entrance: the tap rebuilds the bars while the entrance's click
// still runs. Nothing is logged as an error, and the next badge pass updates the entrances after it.
TEST_F(Entrances, AnEntranceRemovedInsideItsOwnTapLeavesTheOtherBadgesUpdating) {
    auto sources = std::make_unique<ChestSources>();
    ChestSources& chests = *sources;
    RedDotManager::Instance().SetSources(std::move(sources));
    Activities(ActivityRow(40, kRunning, 0, 0) + ActivityRow(kChestActivity, kRunning, 0, 0), {40, kChestActivity}, {});
    UIHomeForm& home = OpenHome();
    HomeEntrance& first = *home.GetHomeEntrance(40);
    first.btn->onClick.Add([this] {
        m_links->activities.erase(kRunning); // its activity ends with the claim
        EventManager::Instance().NotifyEvent(Constant::Event::HomePageLeftAndRightBarUpdate);
    });
    first.btn->onClick.Invoke();
    EXPECT_TRUE(Ids(home).empty());
    m_links->activities[kRunning] = HomeActivityState{.enabled = true};
    EventManager::Instance().NotifyEvent(Constant::Event::HomePageLeftAndRightBarUpdate);
    chests.items = {{kChestItems[1], 2}};
    RedDotManager::Instance().UpdatePerSecond();
    Node* number = home.GetHomeEntrance(kChestActivity)->redot->Find("Number");
    EXPECT_TRUE(number->ActiveSelf());
    EXPECT_EQ(TextOf(number->Find("ReddotText")->GetComponent<Label>()), "2");
}

// The album tab's dot tells of albums with news once the story is past its first section, until
// the tab is opened; the other tabs keep theirs.
TEST_F(Entrances, TheAlbumTabShowsItsDotUntilItIsFirstOpened) {
    UIHomeForm& home = OpenHome();
    HomeTab& album = *home.GetHomeTab(3);
    struct Case {
        int section;
        bool dot;
    };
    for (Case c : {Case{1, false}, Case{2, true}}) {
        m_links->section = c.section;
        EventManager::Instance().NotifyEvent(Constant::Event::RedDotRefresh);
        EXPECT_EQ(album.reddot->ActiveSelf(), c.dot) << c.section;
    }
    home.OnTabClicked(3);
    EXPECT_FALSE(album.reddot->ActiveSelf());
    EventManager::Instance().NotifyEvent(Constant::Event::TaskRefresh);
    EXPECT_FALSE(album.reddot->ActiveSelf());
}

} // namespace

namespace {

// The purchase tag: none for a row without products, the pack's tag text without its size marks
// while the pack is for sale, none once it is bought.
TEST_F(Entrances, APurchaseTagShowsThePacksOfferUntilThePackIsBought) {
    LoadRows("ItemIAP", "Gems|1008|sbx.gems.8|1|0|Gems|0|$0.99|0.99|2,10||<size=30>50%</size> off|0|0|1\n");
    Activities(ActivityRow(50, kRunning, 0, 0) + ActivityRow(51, kRunning, 0, 0, 12010, "8"), {50, 51}, {});
    UIHomeForm& home = OpenHome();
    EXPECT_FALSE(home.GetHomeEntrance(50)->Tag->ActiveSelf());
    HomeEntrance& offer = *home.GetHomeEntrance(51);
    EXPECT_TRUE(offer.Tag->ActiveSelf());
    EXPECT_EQ(TextOf(offer.TagContent.TryGet()), "50% off");
    m_links->activities[kRunning].hasPurchase = true;
    EventManager::Instance().NotifyEvent(Constant::Event::HomePageLeftAndRightBarUpdate);
    EXPECT_FALSE(home.GetHomeEntrance(51)->Tag->ActiveSelf());
}

} // namespace

namespace {

// A row as the countdown rules read it: its type, route and spending-layer flag.
std::string CountdownRow(int id, int type, const std::string& deeplink, bool layer0) {
    return "Row|" + std::to_string(id) + "|" + std::to_string(type) + "|Act" + std::to_string(id) + "|Name " +
           std::to_string(id) + "|0||0|||0|-1|1|0|0|0|0|False|" + (layer0 ? "True" : "False") + "|False|0|" + deeplink +
           "|True||icon_chest||12010|0|||False\n";
}

// The title of each kind of activity: its time left, the "soon" text, or the later rules that
// overwrite it (the spending layer's time, the full piggy bank's).
TEST_F(Entrances, EachKindOfActivityTitlesItsEntranceByItsOwnClock) {
    constexpr int kNewbie = 2, kUserLayer = 4, kPiggy = 6, kPass = 8, kPack = 20, kVip = 12;
    constexpr int kDayAndHour = 90000, kTwoDaysTwoHours = 180000;
    struct Case {
        const char* name;
        int id, type;
        std::string deeplink;
        bool layer0;
        HomeActivityState state;
        std::string title;
    };
    const Case kCases[] = {
        {"newbie gift: days left", 60, kNewbie, "act/60", false, {.enabled = true, .remainSeconds = kDayAndHour}, "1d 1h"},
        {"newbie gift unbought past its day: its last chance", 60, kNewbie, "act/60", false, {.enabled = true, .remainSeconds = 0}, "Last chance"},
        {"game pass in preview", 61, kPass, "act/61", false, {.previewEnabled = true}, "Soon"},
        {"recommended pack: hours", 62, kPack, "act/62", false, {.enabled = true, .remainSeconds = 5400}, "1h 30m"},
        {"piggy bank not full: its name", 63, kPiggy, "act/piggy_bank", false, {.enabled = true, .remainSeconds = kDayAndHour}, "Name 63"},
        {"piggy bank full: days left", 63, kPiggy, "act/piggy_bank", false, {.enabled = true, .remainSeconds = kDayAndHour, .full = true}, "1d 1h"},
        {"piggy bank full, time out: its name", 63, kPiggy, "act/piggy_bank", false, {.enabled = true, .remainSeconds = 0, .full = true}, "Name 63"},
        {"spending layer wins over the pass", 64, kPass, "act/64", true, {.enabled = true, .remainSeconds = kDayAndHour}, "2d 2h"},
        {"activity 12 never shows the layer", kVip, kPass, "act/12", true, {.enabled = true, .remainSeconds = kDayAndHour}, "1d 1h"},
    };
    for (const Case& c : kCases) {
        DataTables::Main().DestroyDataTable("ActivityInfo");
        DataTables::Main().DestroyDataTable("ActivityShow");
        Activities(CountdownRow(c.id, c.type, c.deeplink, c.layer0), {c.id}, {});
        m_links->activities = {{c.type, c.state}, {kUserLayer, {.enabled = true, .currentRowId = c.id, .remainSeconds = kTwoDaysTwoHours}}};
        UIHomeForm* home = UIHomeForm::Current();
        if (!home) home = &OpenHome();
        EventManager::Instance().NotifyEvent(Constant::Event::HomePageLeftAndRightBarUpdate);
        HomeEntrance* entrance = home->GetHomeEntrance(c.id);
        ASSERT_NE(entrance, nullptr) << c.name;
        EXPECT_EQ(TextOf(entrance->title.TryGet()), c.title) << c.name;
    }
}

} // namespace

namespace {

// A row as the look of an entrance reads it: its type and ribbon colour.
std::string StyledRow(int id, int type, int styleColor) {
    return "Row|" + std::to_string(id) + "|" + std::to_string(type) + "|Act" + std::to_string(id) + "|Name " +
           std::to_string(id) + "|0||0|||0|-1|" + std::to_string(styleColor) +
           "|0|0|0|0|False|False|False|0|act/" + std::to_string(id) + "|True||icon_chest||12010|0|||False\n";
}

std::string SpriteOf(const Image* image) { return image && image->GetSprite() ? image->GetSprite()->name : "<none>"; }

// The ribbon takes its colour from the row, the bubble its picture from the kind of activity, and
// only the decoration named after the entrance's own activity shows.
TEST_F(Entrances, AnEntranceDressesItsRibbonBubbleAndDecorationByItsRow) {
    constexpr int kDailyTasks = 11, kInbox = 13, kNpcGift = 15;
    struct Case {
        int id, type, styleColor;
        const char *ribbon, *bubble;
    };
    const Case kCases[] = {
        {70, kDailyTasks, 1, "HomeUI/he_red", "General/icon_gem"},
        {71, kInbox, 2, "HomeUI/he_blue", "HomeUI/icon_message"},
        {72, kNpcGift, 3, "HomeUI/he_pink", "HomeUI/iconTaskCoat"},
        {73, kRunning, 9, "HomeUI/he_purple", nullptr}, // other kinds keep the bubble's picture
    };
    std::string rows;
    std::vector<int> ids;
    for (const Case& c : kCases) {
        rows += StyledRow(c.id, c.type, c.styleColor);
        ids.push_back(c.id);
        m_links->activities[c.type] = HomeActivityState{.enabled = true};
    }
    Activities(rows, ids, {});
    UIHomeForm& home = OpenHome();
    for (const Case& c : kCases) {
        HomeEntrance& e = *home.GetHomeEntrance(c.id);
        EXPECT_EQ(SpriteOf(e.titleBg1.TryGet()), std::string(c.ribbon) + "_1") << c.id;
        EXPECT_EQ(SpriteOf(e.titleBg2.TryGet()), std::string(c.ribbon) + "_2") << c.id;
        Image* picture = e.LeftBubble->m_bubble.TryGet();
        ASSERT_NE(picture, nullptr);
        const std::string before = SpriteOf(picture);
        e.PlayBubbleAni();
        EXPECT_EQ(SpriteOf(picture), c.bubble ? std::string(c.bubble) : before) << c.id;
        EXPECT_TRUE(e.LeftBubble->GetNode().ActiveSelf()) << c.id;
    }
    HomeEntrance& e = *home.GetHomeEntrance(70);
    Node& mine = e.differences->AddChild("Activity_70");
    Node& other = e.differences->AddChild("Activity_71");
    e.SetData(e.SharedInfo(), true, false, RedDotType::HomeEntrance);
    EXPECT_TRUE(mine.ActiveSelf());
    EXPECT_FALSE(other.ActiveSelf());
    // The bubble grows, holds and goes.
    RunFor(HomeEntrance::kBubbleGrowSeconds + HomeEntrance::kBubbleHoldSeconds + 0.1);
    EXPECT_FALSE(home.GetHomeEntrance(71)->LeftBubble->GetNode().ActiveSelf());
}

} // namespace
