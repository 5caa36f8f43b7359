// Winner Share, the match event variant of rounds of timed merge orders: a crowd of simulated
// actors shrinks at every order handed in, and a player who hands in all the round's orders
// shares the prize pool with the actors left. Rounds follow the calendar, one a day.
#include "game/competitions/MatchActivity.h"

#include "game/competitions/MatchForms.h"
#include "game/core/EventManager.h"
#include "game/core/TimeUtils.h"
#include "game/home/tutorial/TutorialManager.h"
#include "game/home/tutorial/TutorialTypes.h"
#include "game/liveops/ActivityEntrance.h"
#include "game/liveops/ActivityManager.h"
#include "game/liveops/ActivityProxy.h"
#include "game/match3/flow/ThreeMatchUtils.h"
#include "game/match3/controller/MatchProxy.h"
#include "game/merge/MergeProxy.h"
#include "game/playerdata/CommonProxy.h"
#include "game/playerdata/Grants.h"
#include "game/playerdata/PlayerDataLinks.h"
#include "game/playerdata/ProxyManager.h"
#include "game/store/StoreUtils.h"
#include "game/tables/Constant.h"
#include "game/tables/rows/DRMatchActivity.h"
#include "game/ui/RouterManger.h"
#include "game/ui/UIFormType.h"

#include "engine/core/Rounding.h"
#include "engine/random/Random.h"

#include <algorithm>

namespace brindle {

namespace {

// "Status" and "From" of the main dialog.
constexpr int kStatusSuccess = 1;
constexpr int kStatusFail = 2;
constexpr int kFromMerge = 4;
constexpr float kEntranceProgressDelay = 0.3f;
// Highest round number InitComingWinner asks for when it looks up the coming round's row.
constexpr int kLastComingRound = 3;

int Now() { return PlayerDataLinks::GameTimeSeconds(); }
bool OnToday(int stamp) { return TimeUtils::IsToday(TimeUtils::GetDateTime(stamp)); }
void Notify(int eventId) { EventManager::Instance().NotifyEvent(eventId, {}); }

void QueueMatchPopup() {
    if (CommonProxy* common = ProxyManager::common()) common->AddNewFunction(PopUpDialogType::Match);
}

// A running total that does not restart with a round. Each round stores the total at its start and
// works with the difference.
int FinishedOrders() {
    const MergeProxy* merge = ProxyManager::Merge();
    return merge ? merge->Model().finishActivityOrderCount : 0;
}

void OpenWelcome(MatchDialogEvent event) {
    GuiParamsRef bag = GuiParams::Create();
    bag->AddValue("Event", static_cast<int>(event));
    MatchForms::Open(static_cast<int>(UIFormType::WinnerShareWelcomeDialog), std::move(bag));
}

void OpenMain(int status, int from) {
    GuiParamsRef bag = GuiParams::Create();
    bag->AddValue("Status", status);
    bag->AddValue("From", from);
    MatchForms::Open(static_cast<int>(UIFormType::WinnerShareMainDialog), std::move(bag));
}

} // namespace

// Orders handed in during this round: a start at 12 and a total of 15 give 3. Without a round it
// returns -1, which is distinct from a round with no orders yet.
int MatchActivity::GetFinishActivityCount() const {
    const auto model = MatchData();
    if (!model || !model->Winner) return -1;
    return FinishedOrders() - model->Winner->StartStage;
}

bool MatchActivity::ShouldFinishEvent() const {
    const auto model = MatchData();
    const auto row = model ? model->activity() : nullptr;
    return row && model->Winner && GetFinishActivityCount() >= row->GoalNum();
}

// The order total at which the round is complete: a start at 12 and a goal of 7 give 19.
int MatchActivity::WinnerLastStage() const {
    const auto model = MatchData();
    const auto row = model ? model->activity() : nullptr;
    if (!row || !model->Winner) return 0;
    return model->Winner->StartStage + row->GoalNum();
}

// Applies one handed-in order to the crowd, so it must run once per order. InitialWithWinner calls
// it again for orders that were counted but not applied.
void MatchActivity::OnStageChange() {
    if (!IsWinnerShare()) return;
    const auto model = MatchData();
    const auto row = model->activity();
    if (!row || !model->Winner) return;
    WinnersShare& winner = *model->Winner;
    const auto& rule = row->AchieveRule();
    const int low = rule.empty() ? 0 : rule[0];
    // The rule gives the lowest and highest percentage to drop. A single value makes the drop
    // fixed, and a second value below the first is raised to it.
    const int high = rule.size() < 2 ? low : std::max(low, rule[1]);
    const int drop = Random::Stream("match-event").Range(low, high + 1);
    // With 1000 actors left, a drop of 15 leaves 850, and a drop of 20 after that leaves 680.
    const float left = (1.f - static_cast<float>(drop) / 100.f) * static_cast<float>(winner.LeftActor);
    // At least one actor stays to share with, so the share never divides by zero.
    winner.LeftActor = std::max(1, RoundHalfEven(left));
    winner.SusStages += 1;
    Save();
    // Testing for equality owes the share at the one order that completes the round: with a goal
    // of 7 the seventh order owes it and an eighth does not. The drop comes first because the
    // share is divided by the actors left after it.
    if (winner.SusStages == row->GoalNum()) OweWinnerShare();
}

// Keeps no settled mark of its own and relies on OnStageChange to call it once per round.
void MatchActivity::OweWinnerShare() {
    const auto share = GetRewardGems();
    if (!share) return;
    // Commits with the drop just saved: a round completed before a kill keeps its prize.
    Grants::Owe({ItemData(share->id, share->num)}, "winner_share", false, kWinnerOweTag);
}

// The whole pool before it is divided. Without round data it reads matchActivity, the row that
// InitComingWinner sets for the coming round.
std::optional<ItemData> MatchActivity::GetTotalReward() const {
    const auto model = MatchData();
    const auto row = model && model->Winner ? model->activity() : matchActivity;
    if (!row) return std::nullopt;
    const auto items = StoreUtils::GetItems(row->Reward1());
    if (items.empty()) return std::nullopt;
    return ItemData(items.front().id, items.front().num);
}

std::optional<ItemData> MatchActivity::GetRewardGems() const {
    const auto model = MatchData();
    const auto row = model ? model->activity() : nullptr;
    if (!row || !model->Winner) return std::nullopt;
    const auto items = StoreUtils::GetItems(row->Reward1());
    if (items.empty()) return std::nullopt;
    const int actors = std::max(1, model->Winner->LeftActor);
    // Halves round to the even number, so a pool of 1000 among 16 actors, 62.5 each, pays 62.
    return ItemData(items.front().id, RoundHalfEven(static_cast<float>(items.front().num) / static_cast<float>(actors)));
}

int MatchActivity::GetCurrentStageActorNum(int index) const {
    const auto model = MatchData();
    const auto row = model ? model->activity() : nullptr;
    const int goal = row ? row->GoalNum() : 1;
    const int last = static_cast<int>(GeneralActor.size()) - 1;
    // The index is held to the goal's last stage and then to the table. With a goal of 7, index 9
    // becomes 6 and gives 15; without a row the goal counts as 1 and the result is 45.
    return GeneralActor[static_cast<std::size_t>(std::clamp(std::min(index, goal - 1), 0, last))];
}

void MatchActivity::_WinnerInnerNextRound() {
    const auto model = MatchData();
    const auto row = model->activity();
    auto winner = std::make_shared<WinnersShare>();
    // Starting from the current total keeps orders of earlier rounds from counting towards this
    // one.
    winner->StartStage = FinishedOrders();
    winner->LeftActor = row ? row->Players() : 0;
    model->Winner = std::move(winner);
    Save();
    Notify(Constant::Event::HomePageLeftAndRightBarUpdate);
}

// Brings the stored round up to date in a fixed order: missed drops, then a waiting round, then
// the change of day, and last a round that is already complete.
void MatchActivity::InitialWithWinner() {
    if (!IsWinnerShare()) return;
    const auto model = MatchData();
    // Replays drops for orders that were counted but never applied: 2 stages applied against 4
    // orders means two more calls.
    if (model->Winner)
        while (model->Winner->SusStages < GetFinishActivityCount()) {
            const int before = model->Winner->SusStages;
            OnStageChange();
            // OnStageChange returns without counting a stage when there is no row, and this break
            // keeps the loop from running forever.
            if (model->Winner->SusStages == before) break;
        }
    if (model->IsWaitRound) {
        // EndTime holds the moment the wait began, so the round stays a preview for the rest of
        // that day. IsComingOpen limits the popup to one.
        if (OnToday(model->EndTime)) {
            InitComingWinner();
            if (!model->IsComingOpen) {
                QueueMatchPopup();
                model->IsComingOpen = true;
            }
            return;
        }
        model->IsWaitRound = false;
        MatchStatus = MatchDialogEvent::Start;
        QueueMatchPopup();
        Save();
        return;
    }
    MergeProxy* merge = ProxyManager::Merge();
    // The day is checked only while no Winner Share order is open, so a new day does not replace a
    // round whose order is still running. Orders are created afterwards so that they belong to the
    // round just chosen.
    if (!merge || !merge->IsHasWinnerShareActivity()) CheckWinnerDay();
    if (merge) merge->CreateWinnerShareOrder();
    // A finished round moves on only while the event has time left. GoNextRound returns false on
    // the last round, which turns the popup into the closing one.
    if (ShouldFinishEvent() && RemainTime() > 0) {
        MatchStatus = GoNextRound(true) ? MatchDialogEvent::Start : MatchDialogEvent::Close;
        QueueMatchPopup();
    }
}

bool MatchActivity::CheckWinnerDay() {
    const auto model = MatchData();
    if (!model) return false;
    const int days = TimeUtils::GetSubtractDay(model->ActiveTime);
    // Nothing changes on the event's first day, or when EndTime shows that a round has already
    // changed today.
    if (days < 1 || OnToday(model->EndTime)) return false;
    model->IsComingOpen = true;
    model->IsWaitRound = false;
    // The round is set from the days passed, not raised by one, so missed days skip their rounds:
    // a return after two days goes straight to Rounds 2.
    model->Rounds = days;
    model->EndTime = Now();
    MatchStatus = MatchDialogEvent::Start;
    QueueMatchPopup();
    // Runs after Rounds is set, so that the actor count comes from the new round's row.
    _WinnerInnerNextRound();
    Save();
    return true;
}

bool MatchActivity::CheckWaitRound() {
    const auto model = MatchData();
    if (!model) return false;
    const auto it = dicMatchs.find(kWinnerShareId);
    const int total = it == dicMatchs.end() ? 0 : static_cast<int>(it->second.size());
    // Rounds counts from 0. With 3 rows, 0 and 1 can advance, while 2 is the last and falls
    // through to the ending below; no rows at all ends there too.
    if (model->Rounds + 1 < total) {
        model->Rounds += 1;
        // Today's stamp is what holds the new round back: InitialWithWinner and InitStartWinner
        // both refuse to start it while EndTime is today.
        model->EndTime = Now();
        model->IsWaitRound = true;
        model->IsComingOpen = false;
        // Must follow the increment, since it previews the row for the new value of Rounds.
        InitComingWinner();
        OpenWelcome(MatchDialogEvent::Comming);
        _WinnerInnerNextRound();
        Save();
        Notify(Constant::Event::HomePageLeftAndRightBarUpdate);
        return true;
    }
    model->IsWaitRound = false;
    Save();
    PreviewActivity = nullptr;
    Notify(Constant::Event::HomePageLeftAndRightBarUpdate);
    return false;
}

void MatchActivity::InitComingWinner() {
    const auto model = MatchData();
    if (!model) return;
    MatchStatus = MatchDialogEvent::Comming;
    PreviewActivity = Manager->GetActivityInfo(model->ActivityId);
    // Row numbers start at 1 while Rounds starts at 0, so Rounds 1 looks up row 2.
    matchActivity = MatchRoundRow(model->ActivityId, std::clamp(model->Rounds + 1, 1, kLastComingRound));
}

// Ends the wait when the day changes while the game stays open. Unlike InitialWithWinner it queues
// no popup, and it leaves the round waiting if the event has run out of time.
void MatchActivity::InitStartWinner() {
    if (!IsWinnerShare()) return;
    const auto model = MatchData();
    if (!model->IsWaitRound || OnToday(model->EndTime) || RemainTime() <= 0) return;
    model->IsWaitRound = false;
    MatchStatus = MatchDialogEvent::Start;
    Save();
}

// More than a query: it may first end the wait and save, so the answer is right just after
// midnight.
bool MatchActivity::GetInWinnerActivity() {
    InitStartWinner();
    return IsWinnerShare() && !MatchData()->IsWaitRound;
}

bool MatchActivity::IsWinenrShareGuiding() const {
    const int step = TutorialManager::Instance().GetIntVariable(BlackboardKey::Int_WinnerShareStep);
    return step == 1 || step == 2 || isFirstWinnerGuide;
}

void MatchActivity::OnSuccess_WinnerShare_OneNode() {
    // The merge entrance's bar rises by the stage first and the main dialog opens when it ends;
    // without the entrance the dialog opens at once, so a passed stage is never left unshown.
    const bool played = ActivityEntrance::PlayActivityProcess(kWinnerShareId, 1, [] { OpenMain(kStatusSuccess, kFromMerge); },
                                                              kEntranceProgressDelay);
    if (!played) OpenMain(kStatusSuccess, kFromMerge);
}

void MatchActivity::GoMatchWinnerJoin() {
    if (!GetInWinnerActivity()) return;
    const MergeProxy* merge = ProxyManager::Merge();
    // An open Winner Share order means the player has already joined, so the welcome is not shown
    // again.
    if (merge && merge->IsHasWinnerShareActivity()) return;
    if (isFirstWinnerGuide) {
        ThreeMatchUtils::BackToMain(false);
        return;
    }
    OpenWelcome(MatchDialogEvent::Start);
    Notify(Constant::Event::HomePageLeftAndRightBarUpdate);
}

void MatchActivity::OnCheckWinnerShare() {
    if (!GetInWinnerActivity()) return;
    // The story plays on: the order is left open and reported once the player is elsewhere.
    if (MatchForms::SceneIs(Constant::Config::SceneLegendScene)) return;
    MergeProxy* merge = ProxyManager::Merge();
    if (!merge || merge->CheckExpiredActivityOrder()) return;
    // Rounds plus 1 equal to the total means the last round, for example Rounds 2 of 3. With no
    // round or no time left to offer, the closing dialog replaces the failure one.
    if (RemainTime() < 1 || ToatalRound() == MatchData()->Rounds + 1) return OpenWelcome(MatchDialogEvent::Close);
    OpenMain(kStatusFail, kFromMerge);
}

// ---- Slot ladder hooks ---------------------------------------------------------------------------

std::shared_ptr<ZidorSlot> MatchActivity::SlotModel() const {
    const auto model = MatchData();
    return model ? model->Zidor : nullptr;
}

bool MatchActivity::HasShowOpenGuide() const {
    const auto slot = SlotModel();
    return slot && slot->ShowOpenGuide;
}

void MatchActivity::SetOpenGuideShow(bool show) {
    if (const auto slot = SlotModel()) {
        slot->ShowOpenGuide = show;
        Save();
    }
}

void MatchActivity::SetLastStage(int level) {
    if (const auto slot = SlotModel()) {
        slot->LastStage = level;
        Save();
    }
}

int MatchActivity::GetPlayTimes() const {
    const auto model = MatchData();
    return model ? model->ZidorPTimes : 0;
}

namespace {
// Without the proxy the level reads as 0.
int LadderLevel() {
    const MatchProxy* ladder = ProxyManager::matchProxy();
    return ladder ? ladder->Model().CurrentLevel : 0;
}
} // namespace

// Takes an offset from the ladder's start, not a level. With a start at 40 and the ladder at 46,
// offset 6 is finished, 5 is not a target and 10 is not reached yet. Offsets above MaxLevel need
// only be reached.
bool MatchActivity::HasFinished(int level) const {
    const auto slot = SlotModel();
    if (!slot || LadderLevel() < slot->StartStage + level) return false;
    if (level > MaxLevel) return true;
    return std::find(TargetLevelList.begin(), TargetLevelList.end(), level) != TargetLevelList.end();
}

bool MatchActivity::HasRewarded(int level) const {
    const auto slot = SlotModel();
    return slot && std::find(slot->RwStage.begin(), slot->RwStage.end(), level) != slot->RwStage.end();
}

void MatchActivity::AddRewarded(int level) {
    if (const auto slot = SlotModel()) {
        slot->RwStage.push_back(level);
        Save();
    }
}

bool MatchActivity::IsUnlockSlot(int currentLevel) const {
    const auto slot = SlotModel();
    if (!IsZidor() || !slot) return false;
    // The argument is an absolute ladder level: level 50 with a start at 40 checks offset 10.
    const int offset = currentLevel - slot->StartStage;
    return HasFinished(offset) && !HasRewarded(offset);
}

bool MatchActivity::IsForFinalLevel() const {
    const auto slot = SlotModel();
    // Compares with the second to last target, 15, so it holds from offset 16 on, when only the
    // target at 20 lies ahead.
    return slot && LadderLevel() - slot->StartStage > TargetLevelList[TargetLevelList.size() - 2];
}

bool MatchActivity::IsFinalLevel(int level) const { return level == TargetLevelList.back(); }

bool MatchActivity::HasAllDone() const {
    if (!SlotModel()) return false;
    return std::all_of(TargetLevelList.begin(), TargetLevelList.end(), [this](int level) { return HasRewarded(level); });
}

void MatchActivity::InitialWithZidor() {
    const auto slot = SlotModel();
    if (!IsZidor() || !slot) return;
    // Marks targets the ladder has already passed as rewarded, so IsUnlockSlot no longer offers
    // them. A start at 40 with the ladder at 47 marks 1, 3 and 6.
    for (int target : TargetLevelList)
        if (LadderLevel() >= target + slot->StartStage && !HasRewarded(target)) slot->RwStage.push_back(target);
}

void MatchActivity::_ZidorInnerNextRound() {
    const auto model = MatchData();
    auto slot = std::make_shared<ZidorSlot>();
    slot->StartStage = LadderLevel();
    model->Zidor = std::move(slot);
    // The play count lives on the model and not in the slot, so it survives the slot being
    // replaced.
    model->ZidorPTimes += 1;
    Save();
    Notify(Constant::Event::HomePageLeftAndRightBarUpdate);
}

} // namespace brindle
