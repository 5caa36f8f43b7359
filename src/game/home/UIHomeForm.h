// The home hub, form 10000: a page view with a page per tab (the story catalog, the home page
// with the heroine and her makeover screen, the albums), the tab bar with its sliding indicator
// and badges, the currency bar, two bars of activity entrances with a bubble now and then, and
// the bottom bar (the chapter task list, redoing a finished task and its way back, play). While
// the heroine is dressed, all of this slides away and comes back.
//
// Every slide goes from and to the rest place of its object, taken once from the layout, so a
// hide cut short by a show (or the other way round) never leaves a bar out of place.
#pragma once

#include "game/core/procedures/ProcedureHome.h"
#include "game/ui/GuiForm.h"

#include "engine/math/Math.h"
#include "engine/object/Ref.h"
#include "engine/tween/Tween.h"

#include <deque>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace brindle {

class DRActivityInfo;
class HomeEntrance;
class HomeTab;
class HomeTopBar;
class PageView2;

class UIHomeForm : public GuiForm {
public:
    static constexpr int kFormId = 10000;
    // The last tab with a page (the discover hub).
    static constexpr int kMaxTab = 5;
    static constexpr float kSlide = 380.f;
    static constexpr float kTopSlide = 280.f;
    static constexpr float kChangeSeconds = 0.3f;
    static constexpr float kIndicatorSeconds = 0.2f;
    static constexpr float kBarsRebuildDelay = 0.3f;
    static constexpr float kAutoTaskPause = 0.5f;
    static constexpr float kTaskDialogDelay = 0.3f;
    static constexpr float kBubbleFirstWait = 1.f;
    static constexpr float kBubbleWait = 3.f;
    static constexpr float kBubblePassWait = 1.f;
    static constexpr int kNoDiamondCostDefault = 4;
    static constexpr const char* kNoDiamondCostKey = "Change.Chapter.NoDiamondCost";

    UIHomeForm();
    std::string_view TypeName() const override { return "UIHomeForm"; }

    // The open home form, or null.
    static UIHomeForm* Current();

    // Set by the template.
    Ref<Node> homeTabBar;
    std::vector<Ref<HomeTab>> homeTabs;
    Ref<PageView2> homePages;
    Ref<Node> homeTabIndicator;
    std::vector<Ref<Node>> panelOfTab;
    Ref<Node> buttonBar;

    // ---- What other screens read and call ------------------------------------------------
    HomeEntrance* GetHomeEntrance(int activityId) const;
    HomeTopBar* m_TopBar() const;
    int CurrentHomeTab() const { return curPageIdx; }
    bool IsChanging() const { return m_isChanging; }
    const std::vector<Ref<HomeEntrance>>& homeEntrys() const { return m_homeEntrys; }
    void ShowTaskDialog();
    // Adds one slide of `object` to the sequence: along y when vertical, else x; a show comes in
    // from rest + distance, a hide goes out there, deactivates the object and puts it back at rest.
    // Only the sliding axis of `rest` is used; the other coordinate is left as it is.
    static void JoinAnim(SequenceHandle& sequence, Node& object, bool show, bool vertical, float distance,
                         float duration, Vec2 rest);

    // ---- The hub's own steps ------------------------------------------------------------------
    void ShowChange(bool hide, bool keepDiamond, std::function<void()> complete, float duration);
    void ShowReChange(bool hide, bool keepDiamond, std::function<void()> complete, float duration);
    void ShowReChangeDoTask(bool hide, std::function<void()> complete, float duration);
    void HideDiamond(bool hide, std::function<void()> complete, float duration);
    void ShowOutfitTopBar(bool show);
    void OnTaskClick(int taskId);
    void AfterChange(bool completed, bool keepDiamond);
    void DisableScroll(bool block);
    void GotoPage(int tab, bool refreshPage, bool checkPopup);
    void MoveHomeTabIndicator(int index, bool refreshPage, bool isInitView, bool checkPopup);
    void InitLeftAndRightBar();
    // Lays a side bar's entrances at full size in as many columns as its height needs.
    static void FitEntranceBar(Node* bar);
    bool IsKeepDiamondOnRechange() const;
    bool IsScrolling() const { return m_isScrolling; }
    bool IsHomePagesBlock() const { return m_isHomePagesBlock; }
    bool IsInAutoTask() const { return m_isInAutoTask; }
    bool WaitingPopUpDialog() const { return m_waitingPopUpDialog; }
    HomeTab* GetHomeTab(int index) const;
    // The panel of a tab (1 based), or null when the layout has none.
    Node* PanelOfTab(int tab) const;
    // A tab tap, as the tab button's listener runs it.
    void OnTabClicked(int tab);

    // ---- The return-home pop-up chain ------------------------------------------------------
    enum class BackHomeType : int32_t { None = 0, ColdBoot = 1, Puzzle = 2, Legend = 3, TabBack = 4, Endless = 5, QueueNext = 6 };
    // Grants purchases completed outside a buy, then shows the waiting pop-ups one at a time.
    void BackHomePopUp(BackHomeType backType);
    // Runs the first queued pop-up step, if any. The queue holds while the player is not at home
    // or a scene change is on its way, so a step that took the player away (into a level, the
    // merge board, the story) leaves the ones behind it for the next arrival home.
    void CheckNextColdBootAction();
    // What a pop-up's close runs: the next step through the open home form, if there is one.
    static void NextPopUp();
    // Queues the step of one pop-up type, or acts at once.
    void CheckPopupDialog(int type);
    void ProcessResumePurchase(BackHomeType backType);
    // Puts a step at the end of the queue, unless one of the same key (its route or form) waits there.
    static void QueuePopUp(std::string key, std::function<void()> open);
    // Queues the cold start's welcome back of that kind (1 or 2).
    static void QueueWelcomeBack(int kind);
    static size_t QueuedPopupSteps() { return m_PopupFormAction.size(); }
    // Forgets the queued steps (a test's clean slate).
    static void ClearQueuedPopUps() { m_PopupFormAction.clear(); }

protected:
    void OnInit(const UserData& userData) override;
    void OnOpen(const UserData& userData) override;
    void OnClose(bool isShutdown, const UserData& userData) override;
    void OnUpdate(float elapsedSeconds, float realElapsedSeconds) override;

private:
    void InitPageView();
    void RefreshPageByIndex(int now, int old);
    void SetPanelLayer(int tab, int layer);
    void ShowBoutiqueChrome(int page);
    void GenEntrance(const std::vector<std::shared_ptr<const DRActivityInfo>>& rows, Node* parent, bool isLeft);
    bool PassesUnlock(const DRActivityInfo& row) const;
    void ClearEntrances();
    void UpdateTaskNum();
    void UpdateTaskRedDot();
    void UpdateChangeBtn();
    void OnRedoCellClicked(int taskId);
    Routine BubbleLoop();
    Routine AutoTaskPause();
    void RunReturnHome(bool tabBack);
    // The chain's entry when the form opens, by the procedure the player came from.
    void RunOpenChain();
    // Routes to the entrance of an activity row; the close runs the next queued step.
    void QueueRoute(std::string route, int type);
    // A step in the chain; it opens one pop-up whose close runs the next. The queue is kept past
    // the form, so steps left when the player leaves home wait for the next home form.
    struct PopUpStep {
        std::string key;
        std::function<void()> open;
    };
    static inline std::deque<PopUpStep> m_PopupFormAction;
    // Steps offered to the queue so far, those already waiting there included.
    static inline unsigned m_popUpsOffered = 0;
    bool PopUpChainHeld() const;
    // The rest place of a slid object: its place the first time it is slid.
    Vec2 RestOf(Node& object);
    void Slide(Node* object, bool show, bool vertical, float distance, float duration);
    void SlideBarItem(Node* object, bool show, float duration);
    SequenceHandle StartSequence(std::function<void()> complete);
    void SlideHubChrome(bool show, bool keepDiamond, float duration);

    // Event handlers.
    void OnHomePageScrollTo(const EventArgs& args);
    void OnHomePageUpdate(const EventArgs& args);
    void OnNothing(const EventArgs& args);
    void OnBarsUpdate(const EventArgs& args);
    void OnTaskRefresh(const EventArgs& args);
    void OnUpdateReChangeBtn(const EventArgs& args);
    void OnCheckNextNewFunction(const EventArgs& args);
    void OnStarChanged(const EventArgs& args);

    SequenceHandle AnimSeq;
    TweenHandle m_indicatorTween;
    bool m_isChanging = false;
    std::vector<Ref<HomeEntrance>> m_homeEntrys;
    int curPageIdx = 1;
    bool m_isHomePagesBlock = false;
    bool m_isScrolling = false;
    bool m_waitingPopUpDialog = false;
    bool m_isInAutoTask = false;
    int m_minuteHandle = 0;
    unsigned m_barsRebuildSerial = 0;
    std::map<const Node*, Vec2> m_rest;
    std::set<const Node*> m_slidAway;
    static inline Ref<UIHomeForm> s_current;
};

} // namespace brindle
