// The home hub on its shipped template: pages and tabs with their indicator and panel layers, the
// makeover choreography and its rest places, the task button and the paths through the task list
// and redo mode, and the entrance bars with their unlock tests and cover copies.
#include "HomeFixture.h"

#include "game/core/DateTimeHelper.h"
#include "game/home/HomeTab.h"
#include "game/home/HomeTopBar.h"
#include "game/home/UITopCoverForm.h"
#include "game/story/LegendManager.h"
#include "game/tables/Constant.h"
#include "game/ui/widgets/PageView2.h"

#include "device/analytics/AnalyticsSink.h"

#include "engine/render/Image.h"
#include "engine/scene/Layers.h"
#include "engine/text/Label.h"

using namespace brindle;
using namespace brindle::test;

namespace {

class HomeForm : public HomeTest {
protected:
    static std::vector<int> PanelLayers(const UIHomeForm& home) {
        std::vector<int> layers;
        for (int tab = 1; tab <= UIHomeForm::kMaxTab; ++tab) layers.push_back(home.PanelOfTab(tab)->GetLayer());
        return layers;
    }
    static float IndicatorX(const UIHomeForm& home) { return home.homeTabIndicator->WorldPosition().x; }
    static float TabX(const UIHomeForm& home, int tab) { return home.GetHomeTab(tab)->GetNode().WorldPosition().x; }
    // Every object the choreography slides, by name.
    static std::vector<std::pair<std::string, Node*>> Bars(UIHomeForm& home) {
        std::vector<std::pair<std::string, Node*>> bars = {
            {"tab bar", home.homeTabBar.TryGet()}, {"button bar", home.buttonBar.TryGet()},
            {"left bar", home.GetRef("LeftBar")}, {"right bar", home.GetRef("RightBar")}};
        for (size_t i = 0; i < home.m_TopBar()->barItems.size(); ++i)
            bars.emplace_back("top bar item " + std::to_string(i), home.m_TopBar()->barItems[i].TryGet());
        return bars;
    }
    // The pages the analytics heard opened, in order.
    static std::vector<std::string> PagesOpened() {
        std::vector<std::string> pages;
        for (const auto& e : AnalyticsSink::Instance().Recent())
            if (e.service == AnalyticsSink::Service::Mobile && e.name == "page_open")
                if (const AnalyticsValue* v = e.params.Find("page_name")) pages.push_back(AnalyticsText::Of(*v));
        return pages;
    }
    static std::string SpriteOf(const Node* node) {
        const Image* image = node ? node->GetComponent<Image>() : nullptr;
        return image && image->GetSprite() ? image->GetSprite()->name : "<no sprite>";
    }
    static constexpr int kBase = Layer::BaseUI;
    static constexpr int kHide = Layer::Hide;
};

TEST_F(HomeForm, OpensOnTheHomeTabAndATabTapSlidesTheIndicatorAndSwitchesThePage) {
    UIHomeForm& home = OpenHome();
    RunFor(0.25);
    EXPECT_EQ(home.CurrentHomeTab(), 2);
    EXPECT_FLOAT_EQ(IndicatorX(home), TabX(home, 2));
    EXPECT_EQ(PanelLayers(home), (std::vector<int>{kHide, kBase, kHide, kHide, kHide}));
    for (int tab = 1; tab <= 5; ++tab) EXPECT_TRUE(home.PanelOfTab(tab)->ActiveInHierarchy()) << tab; // hidden, not disabled
    EXPECT_EQ(TextOf(home.GetRef<Label>("TaskNum")), "0/0");

    home.OnTabClicked(3);
    EXPECT_TRUE(home.IsScrolling());
    EXPECT_EQ(PanelLayers(home), (std::vector<int>{kHide, kBase, kBase, kHide, kHide})); // both drawn while it slides
    RunFor(0.1);
    EXPECT_GT(IndicatorX(home), TabX(home, 2));
    EXPECT_LT(IndicatorX(home), TabX(home, 3));
    RunFor(0.12);
    EXPECT_FLOAT_EQ(IndicatorX(home), TabX(home, 3));
    EXPECT_FALSE(home.IsScrolling());
    EXPECT_EQ(home.CurrentHomeTab(), 3);
    EXPECT_EQ(home.homePages->GetCurPageIndex(), 3);
    EXPECT_EQ(PanelLayers(home), (std::vector<int>{kHide, kHide, kBase, kHide, kHide}));

    // The same tab again moves nothing; a blocked page view ignores taps.
    home.OnTabClicked(3);
    EXPECT_FALSE(home.IsScrolling());
    home.DisableScroll(true);
    home.OnTabClicked(1);
    EXPECT_EQ(home.CurrentHomeTab(), 3);
    home.DisableScroll(false);

    // The last two tabs have pages of their own: the leaderboards and the discover hub.
    EventManager::Instance().NotifyEvent(Constant::Event::HomePageScrollTo, {UIHomeTab::Discover});
    EXPECT_EQ(home.CurrentHomeTab(), 5);
    RunFor(0.25);
    EXPECT_EQ(PanelLayers(home), (std::vector<int>{kHide, kHide, kHide, kHide, kBase}));
    home.OnTabClicked(4);
    RunFor(0.25);
    EXPECT_EQ(home.CurrentHomeTab(), 4);
    EXPECT_EQ(PanelLayers(home), (std::vector<int>{kHide, kHide, kHide, kBase, kHide}));
}

TEST_F(HomeForm, AJumpToHomeWithTheTaskListOpensItAMomentLater) {
    UIHomeForm& home = OpenHome();
    RunFor(0.25);
    home.OnTabClicked(1);
    RunFor(0.25);
    EventManager::Instance().NotifyEvent(Constant::Event::HomePageScrollTo, {UIHomeTab::Home, std::string("ShowTaskDialog")});
    RunFor(0.25);
    EXPECT_EQ(home.CurrentHomeTab(), 2);
    EXPECT_EQ(m_links->taskDialogs, 0);
    RunFor(0.1);
    EXPECT_EQ(m_links->taskDialogs, 1);
}

// A slide cut short by the opposite one, at any point, leaves every bar where the layout put it.
TEST_F(HomeForm, EveryBarEndsAtItsRestPlaceHoweverTheSlidesInterruptEachOther) {
    struct Case {
        const char* name;
        double hideFor;
    };
    const Case kCases[] = {{"hide cut at 0.15 s", 0.15}, {"hide run to its end", 0.4}, {"hide cut at once", 0.0}};
    UIHomeForm& home = OpenHome();
    RunFor(0.3);
    std::map<Node*, Vec2> rest;
    std::map<Node*, bool> active; // the bar keeps its outfit cash counter hidden on home
    for (auto& [name, bar] : Bars(home)) {
        ASSERT_NE(bar, nullptr) << name;
        rest[bar] = bar->AnchoredPosition();
        active[bar] = bar->ActiveSelf();
    }
    EXPECT_FALSE(active[home.m_TopBar()->cashBtn.TryGet()]);
    for (const Case& c : kCases) {
        home.ShowChange(true, false, nullptr, UIHomeForm::kChangeSeconds);
        EXPECT_TRUE(home.IsChanging());
        RunFor(c.hideFor);
        if (c.hideFor > 0.3)
            for (auto& [name, bar] : Bars(home)) EXPECT_FALSE(bar->ActiveSelf()) << c.name << ": " << name;
        bool shown = false;
        home.ShowChange(false, false, [&] { shown = true; }, UIHomeForm::kChangeSeconds);
        RunFor(0.4);
        EXPECT_TRUE(shown) << c.name;
        EXPECT_FALSE(home.IsChanging());
        for (auto& [name, bar] : Bars(home)) {
            EXPECT_EQ(bar->ActiveSelf(), active[bar]) << c.name << ": " << name;
            EXPECT_EQ(bar->AnchoredPosition(), rest[bar]) << c.name << ": " << name;
        }
    }
}

// The story and album pages hear when the player enters and leaves them, and the album page when
// its outfits change.
TEST_F(HomeForm, TheStoryAndAlbumPagesHearThePlayerComeAndGo) {
    UIHomeForm& home = OpenHome();
    RunFor(0.25);
    m_links->pageCalls.clear();
    for (int tab : {1, 3, 2}) {
        home.OnTabClicked(tab);
        RunFor(0.25);
    }
    EventManager::Instance().NotifyEvent(Constant::Event::HomePageUpdate, {UIHomeTab::Album});
    EventManager::Instance().NotifyEvent(Constant::Event::HomePageUpdate, {UIHomeTab::Legend});
    EXPECT_EQ(m_links->pageCalls, (std::vector<std::string>{"catalog update 0", "catalog leave", "album update to top",
                                                             "album to top", "album update"}));
}

// A slide owns only its own axis: a bar moved across it since its first slide keeps that place.
TEST_F(HomeForm, ASlideMovesItsBarAlongOneAxisOnly) {
    UIHomeForm& home = OpenHome();
    RunFor(0.3);
    Node& left = *home.GetRef("LeftBar");
    const Vec2 rest = left.AnchoredPosition();
    home.ShowChange(true, false, nullptr, UIHomeForm::kChangeSeconds);
    RunFor(0.4);
    home.ShowChange(false, false, nullptr, UIHomeForm::kChangeSeconds);
    RunFor(0.4);
    const Vec2 moved{rest.x, rest.y + 50.f};
    left.SetAnchoredPosition(moved);
    home.ShowChange(true, false, nullptr, UIHomeForm::kChangeSeconds);
    RunFor(0.15);
    EXPECT_FLOAT_EQ(left.AnchoredPosition().y, moved.y);
    EXPECT_LT(left.AnchoredPosition().x, rest.x);
    RunFor(0.25);
    EXPECT_EQ(left.AnchoredPosition(), moved);
    home.ShowChange(false, false, nullptr, UIHomeForm::kChangeSeconds);
    RunFor(0.4);
    EXPECT_EQ(left.AnchoredPosition(), moved);
}

// A task that may charge gems keeps the gems counter on screen until its skin is picked.
TEST_F(HomeForm, AHubHiddenForAPaidTaskKeepsTheGemsCounterUntilAskedToHideIt) {
    UIHomeForm& home = OpenHome();
    RunFor(0.3);
    HomeTopBar& bar = *home.m_TopBar();
    Node* gems = bar.barItems[2].TryGet();
    EXPECT_EQ(gems, bar.diamondBtn.TryGet());
    home.ShowChange(true, true, nullptr, UIHomeForm::kChangeSeconds);
    RunFor(0.35);
    EXPECT_TRUE(gems->ActiveSelf());
    EXPECT_FALSE(bar.barItems[1]->ActiveSelf());
    home.HideDiamond(true, nullptr, UIHomeForm::kChangeSeconds);
    RunFor(0.35);
    EXPECT_FALSE(gems->ActiveSelf());
}

TEST_F(HomeForm, APlayedTaskHidesTheHubShowsItAfterAndReopensTheListHalfASecondLater) {
    UIHomeForm& home = OpenHome();
    RunFor(0.3);
    HomeTopBar& bar = *home.m_TopBar();
    home.OnTaskClick(101);
    EXPECT_EQ(m_links->playedTask, -1); // only once the hub is away
    RunFor(0.35);
    EXPECT_EQ(m_links->playedTask, 101);
    EXPECT_TRUE(home.IsHomePagesBlock());
    EXPECT_FALSE(bar.barItems[2]->ActiveSelf());

    m_links->complete();
    EXPECT_FALSE(home.IsHomePagesBlock());
    RunFor(0.35);
    EXPECT_TRUE(bar.barItems[2]->ActiveSelf());
    EXPECT_TRUE(home.IsInAutoTask());
    home.SendFormMessage("OnClick_BtnChange", std::any(static_cast<Node*>(nullptr))); // ignored in the pause
    EXPECT_FALSE(home.IsChanging());
    RunFor(0.55);
    EXPECT_FALSE(home.IsInAutoTask());
    EXPECT_EQ(m_links->taskDialogs, 1);
}

TEST_F(HomeForm, WithoutTheMakeoverScreenATaskIsCancelledAndTheHubComesBack) {
    HomeLinks::Install(nullptr); // the game's own answers: no makeover screen yet
    UIHomeForm& home = OpenHome();
    RunFor(0.3);
    home.OnTaskClick(101);
    RunFor(0.8);
    EXPECT_FALSE(home.IsChanging());
    EXPECT_FALSE(home.IsHomePagesBlock());
    for (auto& [name, bar] : Bars(home))
        if (bar != home.m_TopBar()->cashBtn.TryGet()) EXPECT_TRUE(bar->ActiveSelf()) << name;
}

TEST_F(HomeForm, RedoModeSwapsTheBarsForTheWayBackAndKeepsGemsFromPartFive) {
    m_links->redo = true;
    UIHomeForm& home = OpenHome();
    RunFor(0.3);
    Node& back = *home.GetRef("BtnBack");
    Node& change = *home.GetRef("BtnChange");
    EXPECT_TRUE(change.ActiveSelf());
    EXPECT_FALSE(back.ActiveSelf());
    home.SendFormMessage("OnClick_BtnChange", std::any(static_cast<Node*>(nullptr)));
    RunFor(0.35);
    EXPECT_TRUE(home.IsChanging());
    EXPECT_TRUE(back.ActiveSelf());
    EXPECT_FALSE(change.ActiveSelf());
    EXPECT_TRUE(home.IsHomePagesBlock());
    home.SendFormMessage("OnClick_BtnBack", std::any(static_cast<Node*>(nullptr)));
    RunFor(0.35);
    EXPECT_FALSE(home.IsChanging());
    EXPECT_FALSE(back.ActiveSelf());
    EXPECT_TRUE(change.ActiveSelf());
    EXPECT_FALSE(home.IsHomePagesBlock());

    const std::pair<int, bool> kParts[] = {{4, false}, {5, true}};
    for (auto [part, keeps] : kParts) {
        LegendManager::Instance().Model().PartID = part;
        EXPECT_EQ(home.IsKeepDiamondOnRechange(), keeps) << part;
    }
}

TEST_F(HomeForm, TheTaskCounterFollowsTheTasksAndPlayEntersTheMergeBoard) {
    m_links->finished = 2;
    m_links->total = 5;
    UIHomeForm& home = OpenHome();
    EXPECT_EQ(TextOf(home.GetRef<Label>("TaskNum")), "2/5");
    m_links->finished = 3;
    EventManager::Instance().NotifyEvent(Constant::Event::TaskRefresh);
    EXPECT_EQ(TextOf(home.GetRef<Label>("TaskNum")), "3/5");
    home.SendFormMessage("OnClick_BtnNormal", std::any(static_cast<Node*>(nullptr)));
    EXPECT_EQ(m_links->mergeEntries, 1);
}

// The hub's entrances and its one-minute tick live from an opening to its closing; its pages
// are logged as they open.
TEST_F(HomeForm, TheEntrancesAndTheirTickLiveOnlyWhileTheHubIsOpenAndEachPageIsLogged) {
    constexpr int kNewbie = 2, kDayAndHour = 90000, kTwoDaysTwoHours = 180000;
    m_links->activities[kNewbie] = HomeActivityState{.enabled = true, .remainSeconds = kDayAndHour};
    Activities(ActivityRow(40, kNewbie, 0, 0), {40}, {});
    AnalyticsSink::Instance().Clear();
    UIHomeForm& home = OpenHome();
    RunFor(0.25);
    EXPECT_FALSE(home.GetRef("TestButton")->ActiveSelf());
    HomeEntrance& entrance = *home.GetHomeEntrance(40);
    EXPECT_EQ(TextOf(entrance.title.TryGet()), "1d 1h");
    m_links->activities[kNewbie].remainSeconds = kTwoDaysTwoHours;
    DateTimeHelper::OneMinuteEvent().Raise();
    EXPECT_EQ(TextOf(entrance.title.TryGet()), "2d 2h");

    home.OnTabClicked(3);
    RunFor(0.25);
    home.OnTabClicked(1);
    RunFor(0.25);
    home.OnTabClicked(2);
    RunFor(0.25);
    EXPECT_EQ(PagesOpened(), (std::vector<std::string>{"main_page", "albums_tab", "journey_tab"}));

    UIComponentExtend::CloseUIForm(UI(), UIHomeForm::kFormId);
    RunFor(0.5);
    EXPECT_EQ(UIHomeForm::Current(), nullptr);
    EXPECT_FALSE(entrance.IsSpawned());
    EXPECT_EQ(RedDotManager::Instance().GetRedDotData(RedDotType::HomeEntrance, 40), nullptr);
    m_links->activities[kNewbie].remainSeconds = kDayAndHour;
    DateTimeHelper::OneMinuteEvent().Raise(); // heard by nobody now
    EXPECT_EQ(TextOf(entrance.title.TryGet()), "2d 2h");
}

// The task button's dot follows the coins; the redo button's icon tells clothes from furnishing.
TEST_F(HomeForm, TheTaskDotFollowsTheCoinsAndTheRedoIconTheStoryStep) {
    m_links->redo = true;
    UIHomeForm& home = OpenHome();
    Node& dot = *home.GetRef("BtnTasksReddot");
    EXPECT_FALSE(dot.ActiveSelf());
    m_links->canDoTask = true;
    EventManager::Instance().NotifyEvent(Constant::Event::UserDataStarChanged);
    EXPECT_TRUE(dot.ActiveSelf());

    const std::pair<int, const char*> kSteps[] = {{1, "HomeUI/icon_Home_Cloth"}, {2, "HomeUI/icon_Home_Furnish"}};
    for (auto [step, sprite] : kSteps) {
        LegendManager::Instance().Model().LegendStatus = step;
        EventManager::Instance().NotifyEvent(Constant::Event::UpdateReChangeBtn);
        EXPECT_EQ(SpriteOf(home.GetRef("BtnChange")->Find("Icon")), sprite) << step;
    }
    m_links->redo = false;
    EventManager::Instance().NotifyEvent(Constant::Event::UpdateReChangeBtn);
    EXPECT_FALSE(home.GetRef("BtnChange")->ActiveSelf());
}

// A redo cell hides the way back while its task plays and brings it back after; a makeover that
// ends the task file leaves the task list closed.
TEST_F(HomeForm, ARedoCellPlaysItsTaskBehindTheWayBackAndAnEndedFileReopensNoList) {
    m_links->redo = true;
    AnalyticsSink::Instance().Clear();
    UIHomeForm& home = OpenHome();
    RunFor(0.3);
    Node& back = *home.GetRef("BtnBack");
    home.SendFormMessage("OnClick_BtnChange", std::any(static_cast<Node*>(nullptr)));
    RunFor(0.35);
    ASSERT_TRUE(m_links->redoCellClicked);
    EXPECT_TRUE(back.ActiveSelf());
    m_links->redoCellClicked(7);
    EXPECT_EQ(m_links->redoTask, -1); // only once the way back is away
    RunFor(0.35);
    EXPECT_FALSE(back.ActiveSelf());
    EXPECT_EQ(m_links->redoTask, 7);
    bool logged = false;
    for (const auto& e : AnalyticsSink::Instance().Recent())
        if (e.service == AnalyticsSink::Service::Mobile && e.name == "makeover_task")
            logged = AnalyticsText::Of(*e.params.Find("makeover_action")) == "switch_enter" &&
                     AnalyticsText::Of(*e.params.Find("task_id")) == "7";
    EXPECT_TRUE(logged);
    m_links->redoDone();
    RunFor(0.35);
    EXPECT_TRUE(back.ActiveSelf());
    EXPECT_TRUE(home.IsChanging()); // still in redo mode

    // Leave redo mode, then play a task that ends the file.
    home.SendFormMessage("OnClick_BtnBack", std::any(static_cast<Node*>(nullptr)));
    RunFor(0.35);
    home.OnTaskClick(101);
    RunFor(0.35);
    m_links->section = -1;
    m_links->complete();
    RunFor(1.0);
    EXPECT_FALSE(home.IsChanging());
    EXPECT_FALSE(home.IsInAutoTask());
    EXPECT_EQ(m_links->taskDialogs, 0);
}

} // namespace
