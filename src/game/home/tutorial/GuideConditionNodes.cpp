// The questions guide trees ask the game: each reads one piece of state afresh (the saves, the
// procedure, the open forms, the boards, the tutorial manager) and compares or tests it. A missing
// object gives a fixed answer: false, except CheckChessMotionless, which is true without a board.
#include "game/home/tutorial/GuideConditionNodes.h"

#include "game/core/procedures/ProcedureBase.h"
#include "game/home/UIHomeForm.h"
#include "game/home/tutorial/TutorialManager.h"
#include "game/liveops/AbstractActivity.h"
#include "game/liveops/ActivityManager.h"
#include "game/makeover/TaskManager.h"
#include "game/match3/controller/MatchProxy.h"
#include "game/match3/controller/PuzzleGame.h"
#include "game/match3/controller/PuzzleMatchData.h"
#include "game/merge/MergeProxy.h"
#include "game/merge/board/MergeGame.h"
#include "game/playerdata/ProxyManager.h"
#include "game/playerdata/UserProxy.h"
#include "game/ui/GuiForm.h"
#include "game/ui/UIComponentExtend.h"

#include "framework/BehaviourTreeAsset.h"
#include "framework/GameFramework.h"

#include <algorithm>

namespace brindle {

namespace {
// These numbers are compared with the running match's CandyMode and pick the case in
// CheckPuzzleLevel, so a changed value must be changed there too.
constexpr EnumName kPuzzleModes[] = {{"Normal", 0}, {"PVP", 1}, {"CoOp", 2}, {"HighScore", 3}, {"Rush", 4}};
// Compared as plain numbers with the home form's current tab.
constexpr EnumName kHomeTabs[] = {{"Legend", 1}, {"Home", 2}, {"Album", 3}, {"Rank", 4}, {"Discover", 5}, {"None", 100}};
} // namespace

EnumTable GuidePuzzleModeNames() { return kPuzzleModes; }

void CheckActivityNode::Describe(BtParams& p) { p.Int("ActivityType", activityType); }
// HasInstance is asked first, so Instance() is reached only once the manager exists. An activity
// that is found but not enabled also answers false.
bool CheckActivityNode::Check(BtContext&) {
    if (!ActivityManager::HasInstance()) return false;
    const AbstractActivity* activity = ActivityManager::Instance().GetActivity(static_cast<ActivityType>(activityType));
    return activity && activity->IsEnabled();
}

bool CheckAnyOrderFinish::Check(BtContext&) {
    const MergeProxy* merge = ProxyManager::Merge();
    return merge && merge->HasAnyOrderFinish();
}

bool CheckBoardHasEmpty::Check(BtContext&) {
    const MergeGame* game = MergeGame::Instance();
    return game && game->HasEmptyPlace();
}

void CheckCanDoFirstTask::Describe(BtParams& p) { p.Int("preAddorderNum", preAddorderNum); }
// A negative number answers false before the task manager is asked.
bool CheckCanDoFirstTask::Check(BtContext&) { return preAddorderNum >= 0 && TaskManager::Instance().FirstTaskCanDo(preAddorderNum); }

bool CheckChangingSuit::Check(BtContext&) {
    const UIHomeForm* home = UIHomeForm::Current();
    return home && home->IsChanging();
}

// Without a board nothing can be moving, so a tree that waits here for rest is not held up after
// the match-3 board has gone.
bool CheckChessMotionless::Check(BtContext&) {
    const PuzzleGame* game = PuzzleGame::Instance();
    return !game || game->Motionless();
}

void CheckDialogNum::Describe(BtParams& p) {
    p.Int("dialogNum", dialogNum).Enum("checkType", checkType, BtCompareMethodNames());
}
// The live value goes in first and the asset's number second, as in the other comparing nodes;
// swapping them would turn the ordered comparisons around.
bool CheckDialogNum::Check(BtContext&) {
    return BtCompare(checkType, UIComponentExtend::CurrentPopUpCount(GameFramework::Instance().UI()), dialogNum);
}

void CheckGrade::Describe(BtParams& p) { p.Int("valueA", valueA).Enum("checkType", checkType, BtCompareMethodNames()); }
// A missing user is not treated as grade 0: with valueA 0 and GreaterOrEqual the answer is still
// false.
bool CheckGrade::Check(BtContext&) {
    const UserProxy* user = ProxyManager::userProxy();
    return user && BtCompare(checkType, user->Model().Grade, valueA);
}

void CheckHomeTab::Describe(BtParams& p) { p.Enum("tab", tab, kHomeTabs); }
bool CheckHomeTab::Check(BtContext&) {
    const UIHomeForm* home = UIHomeForm::Current();
    return home && home->CurrentHomeTab() == tab;
}

void CheckItem::Describe(BtParams& p) {
    p.Int("itemId", itemId).Int("count", count).Enum("checkType", checkType, BtCompareMethodNames());
}
// An item waiting in pendingItems answers true at once, whatever count and checkType say. For
// example, count 3 with Equal and none in stock is still true while one such item is pending. Only
// otherwise is the user's stock compared, and the pending items are not added to it.
bool CheckItem::Check(BtContext&) {
    if (const MergeProxy* merge = ProxyManager::Merge()) {
        const auto& pending = merge->Model().pendingItems;
        if (std::find(pending.begin(), pending.end(), itemId) != pending.end()) return true;
    }
    const UserProxy* user = ProxyManager::userProxy();
    return user && BtCompare(checkType, user->ItemCount(itemId), count);
}

void CheckOrderId::Describe(BtParams& p) { p.Int("valueA", valueA).Enum("checkType", checkType, BtCompareMethodNames()); }
// Only the front order is looked at. An empty list or a null front entry answers false, and both
// must be ruled out before its id is read.
bool CheckOrderId::Check(BtContext&) {
    const MergeProxy* merge = ProxyManager::Merge();
    if (!merge || merge->Model().orders.empty() || !merge->Model().orders.front()) return false;
    return BtCompare(checkType, merge->Model().orders.front()->orderID, valueA);
}

void CheckPlayingLevel::Describe(BtParams& p) {
    p.Int("level", level).Enum("puzzleMode", puzzleMode, kPuzzleModes).Enum("checkType", checkType, BtCompareMethodNames());
}
// Asks about the match being played, not the saved progress. The mode must agree before the level
// counts: a HighScore match at level 12 fails a node set to Normal and 12, whatever the
// comparison.
bool CheckPlayingLevel::Check(BtContext&) {
    if (!PuzzleGame::Instance()) return false;
    const auto data = PuzzleMatchData::MatchData();
    if (!data || static_cast<int>(data->CandyMode) != static_cast<int>(puzzleMode)) return false;
    return BtCompare(checkType, data->Level, level);
}

// The parameter is written "PrefsKey" with a capital, unlike the field.
void CheckPrefsBool::Describe(BtParams& p) { p.Int("PrefsKey", prefsKey); }
bool CheckPrefsBool::Check(BtContext&) {
    const UserProxy* user = ProxyManager::userProxy();
    // Folds any key into 0 to 31: 33 becomes 1, and -1 becomes 31. The second remainder is needed
    // because C++ gives a negative remainder for a negative key.
    return user && user->IsUnlockAnimation(((prefsKey % 32) + 32) % 32);
}

void CheckProcedure::Describe(BtParams& p) { p.Int("valueA", valueA); }
// Answers by scene id, as an exact match; there is no comparison setting here.
bool CheckProcedure::Check(BtContext&) {
    const ProcedureBase* procedure = ProcedureBase::Current();
    return procedure && procedure->CurrentSceneId == valueA;
}

void CheckPuzzleGuided::Describe(BtParams& p) { p.Int("level", level).Enum("mode", mode, kPuzzleModes); }
// Modes other than 0 answer false without the user being asked, since the question put to the user
// covers normal levels only.
bool CheckPuzzleGuided::Check(BtContext&) {
    UserProxy* user = ProxyManager::userProxy();
    return mode == 0 && user && user->CheckGuideNormalPuzzle(level);
}

void CheckPuzzleLevel::Describe(BtParams& p) {
    p.Int("valueA", valueA).Enum("checkType", checkType, BtCompareMethodNames()).Enum("mode", mode, kPuzzleModes);
}
// Reads the saved level of the chosen mode, so no match has to be running. In modes 3 and 4
// missing data counts as level 0 and is still compared: mode 3 without data, Equal and valueA 0
// gives true. A mode outside the five answers false.
bool CheckPuzzleLevel::Check(BtContext&) {
    const MatchProxy* match = ProxyManager::matchProxy();
    if (!match) return false;
    const auto& m = match->Model();
    int level = 0;
    switch (mode) {
    case 0: level = m.CurrentLevel; break;
    case 1: level = m.CurrentPVPLevel; break;
    case 2: level = m.CurrentCoOpLevel; break;
    case 3: level = m.HighScoreData ? m.HighScoreData->lv : 0; break;
    case 4: level = m.RushData ? m.RushData->lv : 0; break;
    default: return false;
    }
    return BtCompare(checkType, level, valueA);
}

void CheckPuzzleReady::Describe(BtParams& p) { p.Int("puzzleStatus", puzzleStatus); }
bool CheckPuzzleReady::Check(BtContext&) {
    const MergeGame* game = MergeGame::Instance();
    if (!game) return false;
    // puzzleStatus is a bit number, not a mask. It is folded into 0 to 31 so that the shift stays
    // defined: 18 tests 1 << 18, and 50 tests the same bit. The shift is done on an unsigned value
    // because bit 31 would not fit a signed one.
    const unsigned bit = static_cast<unsigned>(((puzzleStatus % 32) + 32) % 32);
    return (static_cast<unsigned>(game->BitStatus()) & (1u << bit)) != 0;
}

void CheckTaskId::Describe(BtParams& p) { p.Int("valueA", valueA).Enum("checkType", checkType, BtCompareMethodNames()); }
bool CheckTaskId::Check(BtContext&) {
    const TaskManager& tasks = TaskManager::Instance();
    // curJsonModel must be set before the section id is asked for; until then the answer is false
    // under every comparison.
    return tasks.curJsonModel && BtCompare(checkType, tasks.CurrentSectionId(), valueA);
}

void CheckTuIndex::Describe(BtParams& p) { p.Int("valueA", valueA).Enum("checkType", checkType, BtCompareMethodNames()); }
bool CheckTuIndex::Check(BtContext&) {
    const MergeProxy* merge = ProxyManager::Merge();
    // The step comes from the merge save rather than from the tutorial manager, so this works
    // without a merge board on screen.
    return merge && BtCompare(checkType, merge->TutorialStep(), valueA);
}

void CheckUIForm::Describe(BtParams& p) { p.Int("formType", formType); }
bool CheckUIForm::Check(BtContext&) {
    // A form counts from the moment its type is listed in willOpenForms, not only once the UI
    // component has it. A tree that tests for a form therefore also sees one that is still about
    // to open.
    if (UIComponentExtend::HasUIForm(GameFramework::Instance().UI(), formType)) return true;
    return std::find(GuiForm::willOpenForms.begin(), GuiForm::willOpenForms.end(), formType) != GuiForm::willOpenForms.end();
}

void CheckWeakGuideStatus::Describe(BtParams& p) { p.Enum("puzzleStatus", puzzleStatus, WeakGuideMaskNames()); }
bool CheckWeakGuideStatus::Check(BtContext&) {
    // One shared bit is enough: a mask with two bits set passes when either of them is set in the
    // manager's status.
    return (TutorialManager::Instance().WeakGuideStatus() & static_cast<unsigned>(puzzleStatus)) != 0;
}

void CheckWeekInterval::Describe(BtParams& p) { p.Float("valueA", valueA).Enum("checkType", checkType, BtCompareMethodNames()); }
bool CheckWeekInterval::Check(BtContext&) {
    // Both times come from TutorialManager and must stay on one clock, or the difference means
    // nothing. valueA is in the same unit as that clock.
    const float elapsed = TutorialManager::RealNow() - TutorialManager::Instance().Float_LastClickTime();
    // A difference of two floats seldom lands exactly on valueA, so this comparison also passes
    // 0.001, which the integer ones do not need.
    return BtCompare(checkType, elapsed, valueA, 0.001f);
}

// The string is the node's registered name and need not match the class: this one drops the "Node"
// ending. Changing a string affects the trees that use it, while renaming a class does not.
BRINDLE_REGISTER_BT_NODE(CheckActivityNode, "CheckActivity");
BRINDLE_REGISTER_BT_NODE(CheckAnyOrderFinish, "CheckAnyOrderFinish");
BRINDLE_REGISTER_BT_NODE(CheckBoardHasEmpty, "CheckBoardHasEmpty");
BRINDLE_REGISTER_BT_NODE(CheckCanDoFirstTask, "CheckCanDoFirstTask");
BRINDLE_REGISTER_BT_NODE(CheckChangingSuit, "CheckChangingSuit");
BRINDLE_REGISTER_BT_NODE(CheckChessMotionless, "CheckChessMotionless");
BRINDLE_REGISTER_BT_NODE(CheckDialogNum, "CheckDialogNum");
BRINDLE_REGISTER_BT_NODE(CheckGrade, "CheckGrade");
BRINDLE_REGISTER_BT_NODE(CheckHomeTab, "CheckHomeTab");
BRINDLE_REGISTER_BT_NODE(CheckItem, "CheckItem");
BRINDLE_REGISTER_BT_NODE(CheckOrderId, "CheckOrderId");
BRINDLE_REGISTER_BT_NODE(CheckPlayingLevel, "CheckPlayingLevel");
BRINDLE_REGISTER_BT_NODE(CheckPrefsBool, "CheckPrefsBool");
BRINDLE_REGISTER_BT_NODE(CheckProcedure, "CheckProcedure");
BRINDLE_REGISTER_BT_NODE(CheckPuzzleGuided, "CheckPuzzleGuided");
BRINDLE_REGISTER_BT_NODE(CheckPuzzleLevel, "CheckPuzzleLevel");
BRINDLE_REGISTER_BT_NODE(CheckPuzzleReady, "CheckPuzzleReady");
BRINDLE_REGISTER_BT_NODE(CheckTaskId, "CheckTaskId");
BRINDLE_REGISTER_BT_NODE(CheckTuIndex, "CheckTuIndex");
BRINDLE_REGISTER_BT_NODE(CheckUIForm, "CheckUIForm");
BRINDLE_REGISTER_BT_NODE(CheckWeakGuideStatus, "CheckWeakGuideStatus");
BRINDLE_REGISTER_BT_NODE(CheckWeekInterval, "CheckWeekInterval");

} // namespace brindle
