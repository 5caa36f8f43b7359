// What the home screen reads from and asks of the features around it, in one place: the makeover
// tasks and the makeover screen on the home page, the live-ops activities behind the entrances,
// the story and album pages and the way into the merge board. Each answer comes from the feature
// that owns it; a feature not in the game yet answers "nothing there" (no task file, no event
// running), and a request that takes a callback completes it, so the hub is never left hidden.
// Tests install their own answers.
#pragma once

#include <functional>
#include <memory>
#include <optional>

namespace brindle {

class Node;

// The state of one running activity as an entrance needs it.
struct HomeActivityState {
    bool enabled = false;
    int currentRowId = 0;      // the activity row in force while enabled
    bool previewEnabled = false;
    int previewRowId = 0;
    bool needBubble = false;
    int redPointNum = 0;
    bool hasPurchase = false;
    int remainSeconds = 0;
    // The game pass: ready with its current level (no bubble while ready at level 0).
    bool ready = false;
    int currentLevel = 0;
    // The match event waits for a round (its countdown shows the "soon" text).
    bool waitingRound = false;
    // The piggy bank is full.
    bool full = false;
};

class HomeLinks {
public:
    virtual ~HomeLinks() = default;

    static HomeLinks& Instance();
    // Replaces the answers (null restores the game's own).
    static void Install(std::unique_ptr<HomeLinks> links);

    // ---- Makeover tasks ------------------------------------------------------------------
    virtual int FinishedTaskCount() const;
    virtual int TotalTaskCount() const;
    // The coins cover the price of the first open task.
    virtual bool CanDoTask() const;
    // The saved task progress offers redoing a finished task.
    virtual bool ShowReDoBtn() const;
    // The current task file's section id; 0 without a task file.
    virtual int CurrentSectionId() const;
    // Opens the chapter task list with the home form's cell callback; nothing without a list.
    virtual void ShowTaskDialog(std::function<void(int taskId)> onTaskCellClick);

    // ---- The makeover screen on the home page ----------------------------------------------
    virtual void InitOutfitTopBar();
    virtual void DestroyOutfitTopBar();
    virtual void DestroyHeroForeground();
    virtual void PreHideHeroForeground();
    virtual void ShowOutfitTopBar(bool show);
    // Plays one task; exactly one of complete and cancel runs, selected when a skin is picked.
    virtual void ShowTaskUI(int taskId, std::function<void()> complete, std::function<void()> cancel,
                            std::function<void()> selected);
    virtual void ShowTaskUI4ReChange(int taskId, std::function<void()> complete, std::function<void()> cancel);
    // Fills the redo bar with the redoable tasks; a tapped cell calls back with its task.
    virtual void UpdateReChangeBar(std::function<void(int taskId)> onCellClicked);
    // The redo bar that slides in during redo mode; null while the screen has none.
    virtual Node* ReChangeBar() const;
    virtual bool BottomBarShowing() const;
    virtual void OnCloseClick();
    // The camera returns from redo mode; done runs when it is back.
    virtual void OnBackFromReChange(std::function<void()> done);

    // ---- The story and album pages -----------------------------------------------------------
    virtual void CatalogUpdateUI(int orderBy);
    virtual void CatalogOnLeavePage();
    virtual void AlbumUpdateUI(bool scrollToTop);
    virtual void AlbumScrollToTop();
    // The discover hub's cards refresh whenever its tab shows; the leaderboards refetch when due.
    virtual void DiscoverUpdateUI();
    virtual void RankUpdateUI();

    // ---- Activities ----------------------------------------------------------------------------
    // The activity of a type, none when the game has no such activity. An activity whose feature
    // is not in the game yet answers "not running", so its entrances stay off the bars.
    virtual std::optional<HomeActivityState> Activity(int activityType) const;
    // The operating gift has a pack for the activity row; its remaining seconds.
    virtual std::optional<int> OperatingGiftPack(int activityId) const;

    // ---- Boards ----------------------------------------------------------------------------------
    virtual void EnterMergeMatch();
};

} // namespace brindle
