/*
 * Runs the home hub's life from construction to close: button wiring, opening on a chosen tab,
 * switching pages, reacting to game events and keeping the task buttons current. Tab taps, swipes
 * and scroll events all end in MoveHomeTabIndicator, which shows the panels, slides the indicator
 * and then refreshes the page arrived at. Two flags steer that path: m_isScrolling while the
 * indicator slides, and m_isHomePagesBlock while pages must stay put. Work that finishes later
 * holds the form through a Ref and checks it first, because the form may be gone by then.
 */
#include "game/services/rate/ScoreGuideDialog.h"
#include "game/playerdata/ProxyManager.h"
#include "game/playerdata/CommonProxy.h"
#include "game/home/tutorial/TutorialManager.h"
#include "game/home/UIHomeForm.h"
#include "game/story/catalog/LegendCatalog.h"

#include "game/services/DeviceUtils.h"
#include "game/core/CUtility.h"
#include "game/core/DateTimeHelper.h"
#include "game/core/TestConfig.h"
#include "game/debug/DebugDialog.h"
#include "game/home/HomeEntrance.h"
#include "game/home/HomeLinks.h"
#include "game/home/HomeTab.h"
#include "game/home/HomeTopBar.h"
#include "game/home/UITopCoverForm.h"
#include "game/services/GLog.h"
#include "game/story/LegendManager.h"
#include "game/tables/Constant.h"
#include "game/ui/GuiParams.h"
#include "game/ui/UIComponentExtend.h"
#include "game/ui/widgets/PageView2.h"

#include "framework/GameFramework.h"

#include "engine/object/Fields.h"
#include "engine/render/Image.h"
#include "engine/render/Sprites.h"
#include "engine/ui/Button.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "engine/ui/ScrollRect.h"

#include <algorithm>

namespace brindle {

BRINDLE_REGISTER_COMPONENT(UIHomeForm, "UIHomeForm", [](FieldList<UIHomeForm>& f) {
    f.Add("homeTabBar", &UIHomeForm::homeTabBar).Add("homeTabs", &UIHomeForm::homeTabs)
        .Add("homePages", &UIHomeForm::homePages).Add("homeTabIndicator", &UIHomeForm::homeTabIndicator)
        .Add("panelOfTab", &UIHomeForm::panelOfTab).Add("buttonBar", &UIHomeForm::buttonBar);
});

namespace {
constexpr int kLegend = static_cast<int>(UIHomeTab::Legend);
constexpr int kHome = static_cast<int>(UIHomeTab::Home);
constexpr int kAlbum = static_cast<int>(UIHomeTab::Album);
constexpr int kDiscover = static_cast<int>(UIHomeTab::Discover);
constexpr int kRank = static_cast<int>(UIHomeTab::Rank);
constexpr const char* kShowTaskDialogArg = "ShowTaskDialog";

// The tab an argument of the page events names, whichever way the poster wrote it.
std::optional<int> TabArg(const EventArgs& args, size_t at) {
    // The pointer form of any_cast gives null on a type mismatch instead of throwing, so a missing
    // argument and one of another type both end as an empty result.
    if (args.size() <= at) return std::nullopt;
    if (const auto* tab = std::any_cast<UIHomeTab>(&args[at])) return static_cast<int>(*tab);
    if (const auto* tab = std::any_cast<int>(&args[at])) return *tab;
    return std::nullopt;
}
} // namespace

UIHomeForm::UIHomeForm() {
    HandleClick("BtnTasks", [this](Node*) { ShowTaskDialog(); });
    HandleClick("BtnNormal", [](Node*) { HomeLinks::Instance().EnterMergeMatch(); });
    HandleClick("TestButton", [](Node*) { DebugDialog::OpenFromTestButton(); });
    // Ignored while tasks run automatically. Paging is blocked before the slide starts, so the
    // player cannot leave the home page with the redo bar open; BtnBack lifts the block again.
    HandleClick("BtnChange", [this](Node*) {
        if (m_isInAutoTask) return;
        HomeLinks::Instance().UpdateReChangeBar([this](int taskId) { OnRedoCellClicked(taskId); });
        DisableScroll(true);
        ShowReChange(true, IsKeepDiamondOnRechange(), nullptr, kChangeSeconds);
    });
    HandleClick("BtnBack", [this](Node*) {
        HomeLinks& links = HomeLinks::Instance();
        if (links.BottomBarShowing()) links.OnCloseClick();
        // The way back finishes in a callback that may come after the form has gone, so it holds a
        // Ref rather than `this`. Paging is freed only there, not at the tap.
        Ref<UIHomeForm> self(*this);
        links.OnBackFromReChange([self] {
            UIHomeForm* form = self.TryGet();
            if (!form) return;
            form->DisableScroll(false);
            form->ShowReChange(false, form->IsKeepDiamondOnRechange(), nullptr, kChangeSeconds);
        });
    });
}

UIHomeForm* UIHomeForm::Current() { return s_current.TryGet(); }

HomeTopBar* UIHomeForm::m_TopBar() const { return GetRef<HomeTopBar>("TopBar"); }

// Returns the first entrance with that activity id, passing over refs whose entrance is gone. Null
// means that no entrance for the activity stands on the bars now.
HomeEntrance* UIHomeForm::GetHomeEntrance(int activityId) const {
    for (const auto& ref : m_homeEntrys)
        if (HomeEntrance* entrance = ref.TryGet(); entrance && entrance->actId() == activityId) return entrance;
    return nullptr;
}

// Each list is filled only while it is empty, so panels set by the template are kept and a second
// run adds no duplicates.
void UIHomeForm::OnInit(const UserData& userData) {
    GuiForm::OnInit(userData);
    // The page panels are the page view's pages, the first page the first tab's.
    if (panelOfTab.empty())
        if (PageView2* pages = homePages.TryGet())
            if (ScrollRect* scroll = pages->GetNode().GetComponent<ScrollRect>(); scroll && scroll->Content())
                for (size_t i = 0; i < scroll->Content()->ChildCount(); ++i) panelOfTab.emplace_back(scroll->Content()->Child(i));
    // The bar's items as the choreography slides them: profile, energy, gems, coins and outfit
    // cash. The store button is left to the bar, which shows it once a second by its own lock.
    if (HomeTopBar* bar = m_TopBar(); bar && bar->barItems.empty())
        for (const auto& ref : {bar->userBtn, bar->energyBtn, bar->diamondBtn, bar->starBtn, bar->cashBtn})
            bar->barItems.push_back(ref);
    // Under a dynamic island the pages' top edge sits 20 lower.
    if (PageView2* pages = homePages.TryGet(); pages && DeviceUtils::HasDynamicIsland()) {
        Node& rect = pages->GetNode();
        const Vec2 pivot = rect.Pivot(), size = rect.SizeDelta(), pos = rect.AnchoredPosition();
        // Keeps the lower left offset and moves only the upper right one to (0, -20). With pivot
        // 0.5, height -100 and y 50, offsetMin.y is 50 + 50 = 100, the new height is -20 - 100 =
        // -120 and the new y is 100 - 60 = 40, which puts the top offset at 40 - 60 = -20.
        const Vec2 offsetMin = pos - size * pivot;
        const Vec2 newSize = Vec2{0.f, -20.f} - offsetMin;
        rect.SetSizeDelta(newSize);
        rect.SetAnchoredPosition(offsetMin + newSize * pivot);
    }
}

// The order matters: the start tab is written to selectPage before InitPageView reads it, and the
// pop-up chain starts last, once the pages, bars and buttons are set up.
void UIHomeForm::OnOpen(const UserData& userData) {
    GuiForm::OnOpen(userData);
    namespace E = Constant::Event;
    AddEventListener(E::HomePageScrollTo, &UIHomeForm::OnHomePageScrollTo, "");
    AddEventListener(E::HomePageUpdate, &UIHomeForm::OnHomePageUpdate, "");
    AddEventListener(E::HomePageRefreshSelectedView, &UIHomeForm::OnNothing, "");
    AddEventListener(E::HomePageLeftAndRightBarUpdate, &UIHomeForm::OnBarsUpdate, "");
    AddEventListener(E::TaskRefresh, &UIHomeForm::OnTaskRefresh, "");
    AddEventListener(E::UpdateReChangeBtn, &UIHomeForm::OnUpdateReChangeBtn, "");
    AddEventListener(E::PuzzleFloorChange, &UIHomeForm::OnNothing, "");
    AddEventListener(GuiForm::EventFormClosed, &UIHomeForm::OnNothing, "");
    AddEventListener(E::CheckNextNewFunction, &UIHomeForm::OnCheckNextNewFunction, "");
    AddEventListener(E::UserDataStarChanged, &UIHomeForm::OnStarChanged, "");
    // Set before the pages and bars are built, so code that asks for Current() during the rest of
    // the opening already finds this form.
    s_current = Ref<UIHomeForm>(*this);

    // The opening parameter may hold the enum or a plain int. Without one, or with a value of
    // another type, the form opens on the home tab.
    int tab = kHome;
    if (m_Params && m_Params->HasKey(ProcedureHome::HomeTabKey)) {
        const std::any* value = m_Params->GetObjectParams(ProcedureHome::HomeTabKey);
        if (const auto* t = std::any_cast<UIHomeTab>(value)) tab = static_cast<int>(*t);
        else if (const auto* i = std::any_cast<int>(value)) tab = *i;
    }
    if (PageView2* pages = homePages.TryGet()) pages->selectPage = tab;

    InitPageView();
    InitLeftAndRightBar();

    UpdateTaskNum();
    UpdateTaskRedDot();
    UpdateChangeBtn();
    if (Node* back = GetRef("BtnBack")) back->SetActive(false);
    HomeLinks::Instance().InitOutfitTopBar();

    StartRoutine(BubbleLoop());
    Ref<UIHomeForm> self(*this);
    // The minute event is shared and lives on after this form, so the handle is kept for OnClose
    // to remove. The entrances are read at each tick, which lets the bars be rebuilt in between.
    m_minuteHandle = DateTimeHelper::OneMinuteEvent().Add([self] {
        if (UIHomeForm* form = self.TryGet())
            for (const auto& ref : form->m_homeEntrys)
                if (HomeEntrance* entrance = ref.TryGet()) entrance->OnOneMinuteEvent(nullptr);
    });

    if (Node* test = GetRef("TestButton")) test->SetActive(TestConfig::ShowTestButton());

    GLog::page_open("main_page");
    RunOpenChain();
}

void UIHomeForm::OnClose(bool isShutdown, const UserData& userData) {
    GuiForm::OnClose(isShutdown, userData);
    HomeLinks& links = HomeLinks::Instance();
    links.DestroyOutfitTopBar();
    links.DestroyHeroForeground();
    if (m_minuteHandle) DateTimeHelper::OneMinuteEvent().Remove(m_minuteHandle);
    m_minuteHandle = 0;
    m_waitingPopUpDialog = false;
    ClearEntrances();
    m_isScrolling = false;
    // Makes a bar rebuild still waiting from OnTaskRefresh stale. If it was started with serial 4,
    // the serial is now 5 and the delayed step does nothing, so no entrances are spawned for a
    // closed form.
    ++m_barsRebuildSerial;
    // Cleared only while it still points here, so a home form that opened before this one closed
    // stays the current one.
    if (s_current.TryGet() == this) s_current.Reset();
}

void UIHomeForm::OnUpdate(float elapsedSeconds, float realElapsedSeconds) {
    GuiForm::OnUpdate(elapsedSeconds, realElapsedSeconds);
    // A feature announced meanwhile shows as soon as nothing blocks it. A guide branch holds it
    // from its first step to its last, also in the gaps between steps, when none is on screen.
    const TutorialManager& guide = TutorialManager::Instance();
    if (!m_waitingPopUpDialog || UIComponentExtend::CurrentPopUpCount(GameFramework::Instance().UI()) > 0 ||
        guide.IsUsingTutorial() || guide.IsInGuideBranch())
        return;
    const CommonProxy* common = ProxyManager::common();
    // With no new function and no pending rating request left, the flag drops, and later frames
    // stop at the first test above until CheckNextNewFunction raises it again.
    if (common && (common->HasAnyNewFunction() || ScoreGuideDialog::AskPending())) BackHomePopUp(BackHomeType::QueueNext);
    else m_waitingPopUpDialog = false;
}

// ---- Pages and tabs ---------------------------------------------------------------------------

HomeTab* UIHomeForm::GetHomeTab(int index) const {
    if (homeTabs.empty()) return nullptr;
    // Below the first tab means the home tab; past the last page, the last tab.
    const int last = std::min(kMaxTab, static_cast<int>(homeTabs.size()));
    // With four tabs in the list, last is 4: index 7 becomes 4 and reads slot 3, while index 0
    // becomes the home tab. The clamp on the next line keeps the slot valid even if the list is
    // too short to hold the home tab.
    const int tab = index < 1 ? kHome : std::min(index, last);
    return homeTabs[static_cast<size_t>(std::clamp(tab, 1, last) - 1)].TryGet();
}

Node* UIHomeForm::PanelOfTab(int tab) const {
    if (tab < 1 || tab > static_cast<int>(panelOfTab.size())) return nullptr;
    return panelOfTab[static_cast<size_t>(tab - 1)].TryGet();
}

void UIHomeForm::SetPanelLayer(int tab, int layer) {
    // A page is hidden by moving its whole subtree to another layer; the node itself stays active.
    if (Node* panel = PanelOfTab(tab)) CUtility::Nodes::SetUILayerRecursively(*panel, layer);
}

void UIHomeForm::InitPageView() {
    // While the catalog blocks taps, the pages do not swipe.
    if (LegendCatalogPage* catalog = GetNode().GetComponentInChildren<LegendCatalogPage>(true)) {
        Ref<UIHomeForm> self(*this);
        catalog->SetOnBlockedListener([self](bool block) {
            if (UIHomeForm* form = self.TryGet()) form->DisableScroll(block);
        });
    }
    // GetHomeTab looks buttons up by position while a click passes on the button's own index, so
    // the order of this list has to agree with those indices, starting from 1.
    if (homeTabs.empty())
        if (Node* bar = homeTabBar.TryGet()) {
            std::vector<HomeTab*> found;
            bar->GetComponentsInChildren<HomeTab>(found, true);
            for (HomeTab* tab : found) homeTabs.emplace_back(*tab);
        }
    for (const auto& ref : homeTabs) {
        HomeTab* tab = ref.TryGet();
        if (!tab) continue;
        if (Button* button = tab->GetNode().GetComponent<Button>()) {
            // The page view is set up at each opening, so old listeners go first; otherwise one
            // tap would run OnTabClicked several times.
            button->onClick.Clear();
            const int index = tab->index;
            button->onClick.Add(*this, [this, index] { OnTabClicked(index); });
        }
    }
    PageView2* pages = homePages.TryGet();
    if (!pages) return;
    pages->SetOnPageScrolled([this](int page) { MoveHomeTabIndicator(page, true, false, true); });
    pages->SetOnBeginDrag([this] {
        const int base = Constant::Layer::BaseUILayerId();
        // Both neighbours of the shown page are drawn while a swipe may slide either in.
        if (curPageIdx > 1) SetPanelLayer(curPageIdx - 1, base);
        if (curPageIdx < kMaxTab) SetPanelLayer(curPageIdx + 1, base);
    });
    const int selected = pages->selectPage;
    if (selected != kHome) pages->MoveTo(selected);
    Ref<UIHomeForm> self(*this);
    // The first placement waits one frame. It is marked as the initial view so that arriving on
    // the home tab does not start the return-home pop-ups, which RunOpenChain handles at opening.
    StartRoutine(DelayFrameAction(1, [self, selected] {
        if (UIHomeForm* form = self.TryGet()) form->MoveHomeTabIndicator(selected, true, true, true);
    }));
}

void UIHomeForm::OnTabClicked(int tab) {
    // The block stops taps only. GotoPage does not look at it, so a scroll event can still change
    // the page.
    if (m_isHomePagesBlock) return;
    if (PageView2* pages = homePages.TryGet()) pages->MoveTo(tab);
    MoveHomeTabIndicator(tab, true, false, true);
    if (HomeTab* button = GetHomeTab(tab)) button->OnTabFocus();
    // The one-shot vibration of a tap does nothing on this device.
}

void UIHomeForm::GotoPage(int tab, bool refreshPage, bool checkPopup) {
    if (PageView2* pages = homePages.TryGet()) pages->MoveTo(tab);
    MoveHomeTabIndicator(tab, refreshPage, false, checkPopup);
}

void UIHomeForm::MoveHomeTabIndicator(int index, bool refreshPage, bool isInitView, bool checkPopup) {
    const int base = Constant::Layer::BaseUILayerId();
    const int hide = Constant::Layer::HideLayerId();
    // A tab past the last page shows the last page: the panel on screen stays drawn.
    const int shown = std::clamp(index, 1, kMaxTab);
    ShowBoutiqueChrome(shown);
    // Nothing slides when the page is unchanged or a slide is under way, but the layers are still
    // set. That also hides the neighbours a drag brought in when the same page is reported again.
    if (index == curPageIdx || m_isScrolling) {
        for (int tab = 1; tab <= kMaxTab; ++tab) SetPanelLayer(tab, tab == shown ? base : hide);
        return;
    }
    const int old = curPageIdx;
    // Going from page 2 to page 5 draws panels 2 to 5, since the pages in between pass across the
    // screen too. The finish step hides all but the one shown.
    for (int tab = std::min(old, shown); tab <= std::max(old, shown); ++tab) SetPanelLayer(tab, base);
    m_isScrolling = true;
    // Changed before the slide ends, so CurrentHomeTab already names the target. The finish step
    // therefore carries the old page along for its comparisons.
    curPageIdx = index;

    if (index == kAlbum) GLog::page_open("albums_tab");
    else if (index == kLegend) GLog::page_open("journey_tab");

    Ref<UIHomeForm> self(*this);
    auto finish = [self, index, shown, old, refreshPage, isInitView, checkPopup] {
        UIHomeForm* form = self.TryGet();
        if (!form) return;
        if (refreshPage) {
            form->RefreshPageByIndex(index, old);
            // Pop-ups follow only a real return: the move must ask for both refresh and pop-ups,
            // come from another tab and not be the initial view.
            if (!isInitView && checkPopup && old != kHome && index == kHome) form->RunReturnHome(true);
        }
        const int hideLayer = Constant::Layer::HideLayerId();
        for (int tab = 1; tab <= kDiscover; ++tab)
            if (tab != shown) form->SetPanelLayer(tab, hideLayer);
        form->m_isScrolling = false;
    };
    Node* indicator = homeTabIndicator.TryGet();
    HomeTab* target = GetHomeTab(index);
    // Without an indicator or a tab button there is nothing to animate. Finishing at once still
    // refreshes the page, hides the other panels and clears m_isScrolling.
    if (!indicator || !target) {
        finish();
        return;
    }
    Vec3 to = indicator->WorldPosition();
    to.x = target->GetNode().WorldPosition().x;
    m_indicatorTween.Kill();
    m_indicatorTween = Tween::MoveWorld(Ref<Node>(*indicator), to, kIndicatorSeconds)
                           .SetEase(Ease::OutQuint)
                           .SetOwner(*this)
                           .OnComplete(finish)
                           .OnKill([self] {
                               // A tween killed before its end does not run the finish step. Were
                               // the flag left set, every later move would stop at the early
                               // return above.
                               if (UIHomeForm* form = self.TryGet()) form->m_isScrolling = false;
                           });
}

void UIHomeForm::ShowBoutiqueChrome(int page) {
    // The entrances stand beside the boutique. The story's episode list, the albums, the
    // leaderboards and the discover hub fill the width between the top bar and the tabs, and
    // the last two keep no play bar either.
    const bool bars = page == kHome;
    for (const char* tag : {"LeftBar", "RightBar"})
        if (Node* bar = GetRef(tag)) bar->SetActive(bars);
    // Entrances register their badges each time the boutique's bars are shown, not just when they
    // are built.
    if (bars)
        for (const auto& ref : m_homeEntrys)
            if (HomeEntrance* entrance = ref.TryGet()) entrance->RegisterBadge();
    if (Node* bar = buttonBar.TryGet()) bar->SetActive(page != kRank && page != kDiscover);
}

// Handles leaving and entering in one call: going from the story to the albums runs the catalog's
// leave step and then the album update. It runs after the slide, and only when the move asked for
// a refresh.
void UIHomeForm::RefreshPageByIndex(int now, int old) {
    HomeLinks& links = HomeLinks::Instance();
    if (now == kLegend && old != kLegend) links.CatalogUpdateUI(0);
    if (old == kLegend && now != kLegend) links.CatalogOnLeavePage();
    if (now == kAlbum && old != kAlbum) links.AlbumUpdateUI(true);
    if (now == kDiscover) links.DiscoverUpdateUI();
    if (now == kRank && old != kRank) links.RankUpdateUI();
    if (old == kAlbum && now != kAlbum) links.AlbumScrollToTop();
}

void UIHomeForm::RunReturnHome(bool) { BackHomePopUp(BackHomeType::TabBack); }

void UIHomeForm::DisableScroll(bool block) {
    // The flag stops tab taps and the disabled ScrollRect stops swipes; both are needed. It is a
    // plain flag and not a count, so the last caller decides.
    m_isHomePagesBlock = block;
    if (PageView2* pages = homePages.TryGet())
        if (ScrollRect* scroll = pages->GetNode().GetComponent<ScrollRect>()) scroll->SetEnabled(!block);
}

// ---- Events -----------------------------------------------------------------------------------

void UIHomeForm::OnHomePageScrollTo(const EventArgs& args) {
    const auto tab = TabArg(args, 0);
    if (!tab) return;
    // Only a std::string matches here. With a literal passed as const char* the event would count
    // as an ordinary scroll and no dialog would open.
    const auto* text = args.size() > 1 ? std::any_cast<std::string>(&args[1]) : nullptr;
    if (text && *text == kShowTaskDialogArg) {
        GotoPage(*tab, true, false);
        Ref<UIHomeForm> self(*this);
        // The 0.3 s delay outlasts the indicator's 0.2 s slide, so the page has settled when the
        // dialog opens. The move above passes checkPopup as false to keep the return-home pop-ups
        // out of its way.
        StartRoutine(DelayAction(kTaskDialogDelay, [self] {
            if (UIHomeForm* form = self.TryGet()) form->ShowTaskDialog();
        }));
        return;
    }
    GotoPage(*tab, true, true);
}

void UIHomeForm::OnHomePageUpdate(const EventArgs& args) {
    // An empty result never equals kAlbum, so an event without a usable tab is ignored.
    if (TabArg(args, 0) == kAlbum) HomeLinks::Instance().AlbumUpdateUI(false);
}

void UIHomeForm::OnNothing(const EventArgs&) {}

void UIHomeForm::OnBarsUpdate(const EventArgs&) { InitLeftAndRightBar(); }

void UIHomeForm::OnTaskRefresh(const EventArgs&) {
    UpdateTaskNum();
    UpdateChangeBtn();
    // The bars follow a moment later; a newer refresh or a close supersedes this one.
    const unsigned serial = ++m_barsRebuildSerial;
    Ref<UIHomeForm> self(*this);
    StartRoutine(DelayAction(kBarsRebuildDelay, [self, serial] {
        UIHomeForm* form = self.TryGet();
        if (form && form->m_barsRebuildSerial == serial) form->InitLeftAndRightBar();
    }));
}

void UIHomeForm::OnUpdateReChangeBtn(const EventArgs&) { UpdateChangeBtn(); }

// Only raises the flag. OnUpdate opens the pop-up once no other pop-up and no tutorial is in the
// way.
void UIHomeForm::OnCheckNextNewFunction(const EventArgs&) { m_waitingPopUpDialog = true; }

void UIHomeForm::OnStarChanged(const EventArgs&) { UpdateTaskRedDot(); }

// ---- Task button ------------------------------------------------------------------------------

void UIHomeForm::UpdateTaskNum() {
    if (Label* text = GetRef<Label>("TaskNum")) {
        const HomeLinks& links = HomeLinks::Instance();
        text->SetText(std::to_string(links.FinishedTaskCount()) + "/" + std::to_string(links.TotalTaskCount()));
    }
}

void UIHomeForm::UpdateTaskRedDot() {
    if (Node* dot = GetRef("BtnTasksReddot")) dot->SetActive(HomeLinks::Instance().CanDoTask());
}

void UIHomeForm::UpdateChangeBtn() {
    Node* button = GetRef("BtnChange");
    if (!button) return;
    const bool show = HomeLinks::Instance().ShowReDoBtn();
    button->SetActive(show);
    // A hidden button keeps its old icon, which is chosen anew when an update shows the button
    // again.
    if (!show) return;
    if (Node* icon = button->Find("Icon"))
        if (auto* image = icon->GetComponent<Image>()) {
            // The first story step of a part dresses the heroine; the later ones furnish the shop.
            const bool clothes = LegendManager::Instance().Model().LegendStatus == 1;
            image->SetSprite(Sprites::Find(clothes ? "HomeUI/icon_Home_Cloth" : "HomeUI/icon_Home_Furnish"));
        }
}

void UIHomeForm::ShowTaskDialog() {
    Ref<UIHomeForm> self(*this);
    // The dialog can report a chosen task after this form has gone; the choice is then dropped.
    HomeLinks::Instance().ShowTaskDialog([self](int taskId) {
        if (UIHomeForm* form = self.TryGet()) form->OnTaskClick(taskId);
    });
}

} // namespace brindle
