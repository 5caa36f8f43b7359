/*
 * Runs one match event at a time over the MatchModel held by the activity proxy. Initial reads the
 * tables, then resumes the enabled event or tries to start or preview the next one; Activate
 * builds a new model, GoNextRound moves it on and Close ends it. The model counts Rounds from 0
 * while rows are looked up from round 1, hence the + 1 at the lookups. matchActivity is the row of
 * the running round or, in a preview, of the coming event's first round, and MatchStatus says
 * which dialog a queued pop-up stands for.
 */
#include "game/competitions/MatchActivity.h"

#include "game/competitions/MatchForms.h"
#include "game/core/EventManager.h"
#include "game/core/TimeUtils.h"
#include "game/home/tutorial/TutorialManager.h"
#include "game/home/tutorial/TutorialTypes.h"
#include "game/liveops/ActivityManager.h"
#include "game/liveops/ActivityProxy.h"
#include "game/makeover/TaskManager.h"
#include "game/match3/controller/MatchProxy.h"
#include "game/merge/MergeProxy.h"
#include "game/playerdata/CommonProxy.h"
#include "game/playerdata/PlayerDataLinks.h"
#include "game/playerdata/ProxyManager.h"
#include "game/store/StoreUtils.h"
#include "game/tables/Constant.h"
#include "game/tables/io/DataTable.h"
#include "game/tables/rows/DRActivityInfo.h"
#include "game/tables/rows/DRMatchActivity.h"
#include "game/ui/RouterManger.h"

#include <algorithm>

namespace brindle {

namespace {

int Now() { return PlayerDataLinks::GameTimeSeconds(); }

bool OnToday(int stamp) { return TimeUtils::IsToday(TimeUtils::GetDateTime(stamp)); }

void Notify(int eventId) { EventManager::Instance().NotifyEvent(eventId, {}); }

ActivityProxy* Proxy() { return ProxyManager::activity(); }

int SectionId() { return TaskManager::Instance().CurrentSectionId(); }

} // namespace

// ---- Queries ---------------------------------------------------------------------------------------

std::shared_ptr<MatchModel> MatchActivity::MatchData() const {
    // The pointer is shared with the proxy, so a change made through it is seen by every later
    // caller even before Save hands the model back.
    const ActivityProxy* proxy = Proxy();
    return proxy ? proxy->Model().Matchs : nullptr;
}

void MatchActivity::Save() {
    if (ActivityProxy* proxy = Proxy()) proxy->SetMatchModel(MatchData());
}

bool MatchActivity::IsEnabled() const {
    const auto model = MatchData();
    return model && model->Enabled;
}

bool MatchActivity::PreviewEnable() const { return !IsEnabled() && PreviewActivity && matchActivity; }

// Seconds left, negative once the time has run out: an event started at 1000 with a duration of
// 600 has 100 left at 1500 and -100 at 1700. Without ActivityInfo the duration counts as 0, so the
// event looks finished.
int MatchActivity::RemainTime() const {
    const auto model = MatchData();
    if (!model) return kNoEnd;
    const int duration = ActivityInfo ? ActivityInfo->Duration() : 0;
    return model->ActiveTime + duration - Now();
}

// The time is up but the event has not been closed yet; this already holds at exactly 0 seconds
// left. ActivityInfo is required because RemainTime without it would report any event as over.
bool MatchActivity::IsLaseChance() const { return IsEnabled() && ActivityInfo && RemainTime() < 1; }

bool MatchActivity::IsStyle(int id) const {
    const auto model = MatchData();
    return model && model->Enabled && model->ActivityId == id;
}

bool MatchActivity::IsWinnerShare() const { return IsStyle(kWinnerShareId); }
bool MatchActivity::IsTussle() const {
    return IsStyle(static_cast<int>(MatchStyle::VazIzar)) || IsStyle(kStarHuntId) || IsStyle(kRedCarpetId);
}
bool MatchActivity::IsZidor() const { return IsStyle(static_cast<int>(MatchStyle::Zidor)); }
bool MatchActivity::IsZezarStarHunt() const { return IsStyle(kStarHuntId); }

// Counted from 1 for a running event, so two finished rounds give 3; 0 means that no event is
// running.
int MatchActivity::GetMatchRound() const { return IsEnabled() ? MatchData()->Rounds + 1 : 0; }

int MatchActivity::ToatalRound() const {
    if (!IsEnabled()) return 0;
    const auto it = dicMatchs.find(MatchData()->ActivityId);
    return it == dicMatchs.end() ? 0 : static_cast<int>(it->second.size());
}

std::shared_ptr<const DRMatchActivity> MatchActivity::RoundRow() const {
    const auto model = MatchData();
    return model ? model->activity() : nullptr;
}

int MatchActivity::CurrentTaskType() const {
    const auto row = RoundRow();
    return row ? row->GoalType() : 0;
}

int MatchActivity::CollectingItem() const {
    const auto model = MatchData();
    // A model with winner data answers from its own row even after the event has closed; otherwise
    // matchActivity is used, which may be the row of a previewed event. Without a row or a reward
    // the item is the diamond.
    const auto row = model && model->Winner ? model->activity() : matchActivity;
    if (!row) return static_cast<int>(ItemType::diamond);
    const auto items = StoreUtils::GetItems(row->Reward1());
    return items.empty() ? static_cast<int>(ItemType::diamond) : items.front().id;
}

int MatchActivity::PreviewMatchTime() const {
    const ActivityProxy* proxy = Proxy();
    return proxy ? proxy->Model().MatchUnlockTime : 0;
}

int MatchActivity::GetNextDayTime(int day, int time) {
    return static_cast<int>(TimeUtils::ConvertDateTimeLong(TimeUtils::GetNextDay(TimeUtils::GetDateTime(time), day)));
}

int MatchActivity::GetWinnerForeshowRemainTime() const {
    const auto model = MatchData();
    const int from = model ? model->EndTime : PreviewMatchTime();
    return GetNextDayTime(1, from) - Now();
}

int MatchActivity::GetForeshowRemainTime() const {
    if (!PreviewActivity) return kNoEnd;
    if (const auto model = MatchData()) return GetNextDayTime(1, model->EndTime) - Now();
    // With no model there is no earlier event to count from, so the unlock time takes its place,
    // and only the winner share event gets a countdown from it.
    if (PreviewActivity->Id() != kWinnerShareId) return kNoEnd;
    return GetNextDayTime(1, PreviewMatchTime()) - Now();
}

// ---- Lifecycle -----------------------------------------------------------------------------------------

void MatchActivity::QueuePopup() {
    if (CommonProxy* common = ProxyManager::common()) common->AddNewFunction(PopUpDialogType::Match);
}

void MatchActivity::Initial() {
    // Emptied first, as a second call would otherwise append every row again, and ToatalRound,
    // which is the length of an event's list, would double.
    m_AllActivitys.clear();
    dicMatchs.clear();
    if (const auto* table = Manager->tableActivityInfo())
        for (const auto& row : *table)
            if (row->ActivityType() == static_cast<int>(ActivityType::Match)) m_AllActivitys.push_back(row);
    if (const ActivityProxy* proxy = Proxy(); proxy && proxy->tableMatch())
        for (const auto& row : *proxy->tableMatch()) dicMatchs[row->ActivityId()].push_back(row);

    const auto model = MatchData();
    // Must be set before RemainTime is asked below, which would otherwise take the duration as 0
    // and queue the closing dialog for an event still running.
    if (model) ActivityInfo = Manager->GetActivityInfo(model->ActivityId);
    if (!IsEnabled()) {
        CheckActivity();
        // Asked again because CheckActivity may just have started an event, and a preview is only
        // for when none runs.
        if (!IsEnabled()) CheckPreviewActivity();
        return;
    }
    matchActivity = MatchRoundRow(model->ActivityId, model->Rounds + 1);
    if (RemainTime() < 1) {
        // An event whose time has run out is not closed here: it stays enabled, so IsLaseChance
        // holds, and only its closing dialog is queued.
        MatchStatus = MatchDialogEvent::Close;
        QueuePopup();
    } else {
        InitialWithWinner();
        InitialWithZidor();
        InitialWithTussle();
    }
    Save();
}

// The event after the model's, in table order and starting over at the end: with ids 1, 2 and 3, a
// model on 3 gives 1. With no model, or an id not in the table, it is the first event; 0 means the
// table has no match events.
int MatchActivity::FindAvailable() const {
    if (m_AllActivitys.empty()) return 0;
    const auto model = MatchData();
    if (!model) return m_AllActivitys.front()->Id();
    for (std::size_t i = 0; i < m_AllActivitys.size(); ++i)
        if (m_AllActivitys[i]->Id() == model->ActivityId) return m_AllActivitys[(i + 1) % m_AllActivitys.size()]->Id();
    return m_AllActivitys.front()->Id();
}

void MatchActivity::CheckActivity() {
    if (IsEnabled()) return;
    const auto model = MatchData();
    // After an event ends there is a pause of kSecondsPerDay, counted from its EndTime, in which
    // nothing new starts.
    if (model && Now() - model->EndTime < kSecondsPerDay) {
        Notify(Constant::Event::HomePageLeftAndRightBarUpdate);
        return;
    }
    // The first event's unlock value gates all of them, whichever comes next, and the section must
    // be past it: a value of 5 lets events start from section 6.
    if (m_AllActivitys.empty() || SectionId() <= m_AllActivitys.front()->Unlock2ByChange()) return;
    const int next = FindAvailable();
    if (!model) {
        ActivityProxy* proxy = Proxy();
        if (!proxy) return;
        // The very first event takes two passes. A stamp of 0 means not yet unlocked, so this pass
        // records the time and offers the preview; the event itself starts on a pass made on
        // another day than the stamp's.
        if (proxy->Model().MatchUnlockTime == 0) {
            proxy->SetMatchUnlockTime(Now());
            CheckPreviewActivity();
            return;
        }
        if (OnToday(proxy->Model().MatchUnlockTime)) return;
    }
    ActivityInfo = Manager->GetActivityInfo(next);
    Activate();
}

void MatchActivity::Activate() {
    if (!ActivityInfo) return;
    const auto previous = MatchData();
    auto model = std::make_shared<MatchModel>();
    const int now = Now();
    model->Enabled = true;
    model->ActivityId = ActivityInfo->Id();
    model->ActiveTime = now;
    // Only the two play counters carry over from the previous model; rounds, times and style data
    // start afresh.
    model->ZidorPTimes = previous ? previous->ZidorPTimes : 0;
    model->WinnerShareTimes = previous ? previous->WinnerShareTimes : 0;
    const auto first = MatchRoundRow(model->ActivityId, 1);
    switch (model->Style()) {
    case MatchStyle::Winner: {
        model->EndTime = now;
        auto winner = std::make_shared<WinnersShare>();
        const MergeProxy* merge = ProxyManager::Merge();
        winner->StartStage = merge ? merge->Model().finishActivityOrderCount : 0;
        winner->LeftActor = first ? first->Players() : 0;
        model->Winner = std::move(winner);
        model->WinnerShareTimes += 1;
        if (MergeProxy* board = ProxyManager::Merge()) board->SetAcitivityOrderExpired();
        // Raised only while the winner share bit of the weak guide status is still clear, and not
        // lowered here.
        if ((TutorialManager::Instance().WeakGuideStatus() & static_cast<unsigned>(WeakGuideMask::GuideWinnerShare)) == 0)
            isFirstWinnerGuide = true;
        break;
    }
    case MatchStyle::Zidor: {
        auto slot = std::make_shared<ZidorSlot>();
        const MatchProxy* ladder = ProxyManager::matchProxy();
        slot->StartStage = ladder ? ladder->Model().CurrentLevel : 0;
        model->Zidor = std::move(slot);
        model->ZidorPTimes += 1;
        break;
    }
    case MatchStyle::VazIzar:
    case MatchStyle::Stars:
    case MatchStyle::RedCarpet:
        // Without a first row an empty tussle stands in, so these styles have a Tussle in either
        // case.
        model->Tussle = first ? CreateTussle(*first) : std::make_shared<MultTussle>();
        break;
    case MatchStyle::Balloon: model->Ballon = std::make_shared<BallonMia>(); break;
    default: break;
    }
    // Left set, it would make CheckPreviewActivity return early once this event has closed, and
    // keep the old preview.
    PreviewActivity = nullptr;
    matchActivity = first;
    if (ActivityProxy* proxy = Proxy()) proxy->SetMatchModel(model);
    if (model->Tussle)
        for (TusslePlayer& player : model->Tussle->players) player.HisProgress = player.Progress;
    MatchStatus = MatchDialogEvent::Start;
    QueuePopup();
    Notify(Constant::Event::HomePageLeftAndRightBarUpdate);
}

// The model is switched off, not dropped, because its remains are still needed: ActivityId tells
// FindAvailable where to go on, EndTime starts the pause in CheckActivity, and Activate copies the
// play counters.
void MatchActivity::Close() {
    const auto model = MatchData();
    if (!model) return;
    model->Rounds = 0;
    model->Enabled = false;
    model->EndTime = Now();
    Save();
    Notify(Constant::Event::HomePageLeftAndRightBarUpdate);
}

void MatchActivity::LostIt() {
    // Closed before the preview is worked out, so that PreviewEnable no longer sees a running
    // event when the home page bars are told to update.
    Close();
    CalcuPreviewData();
}

void MatchActivity::CalcuPreviewData() {
    if (!m_AllActivitys.empty() && SectionId() > m_AllActivitys.front()->Unlock2ByChange()) {
        const int next = FindAvailable();
        if (next > 0) {
            PreviewActivity = Manager->GetActivityInfo(next);
            matchActivity = MatchRoundRow(next, 1);
            Notify(Constant::Event::HomePageLeftAndRightBarUpdate);
        }
    }
    Notify(Constant::Event::CheckNextNewFunction);
}

void MatchActivity::CheckPreviewActivity() {
    if (PreviewActivity || IsEnabled()) return;
    CalcuPreviewData();
    if (!PreviewActivity) return;
    const auto model = MatchData();
    const ActivityProxy* proxy = Proxy();
    // The coming-soon pop-up is remembered in two places: in the proxy's flag while there is no
    // model, and in the model's IsComingOpen once there is one. PopupCommingSoon marks both.
    const bool due = (!model && proxy && !proxy->IsPopUpWinnerShare()) || (model && !model->IsComingOpen);
    const CommonProxy* common = ProxyManager::common();
    // A Match pop-up already waiting is left alone, which also keeps its MatchStatus from being
    // overwritten with Comming.
    if (due && common && !common->HasNewFunction(PopUpDialogType::Match)) {
        QueuePopup();
        MatchStatus = MatchDialogEvent::Comming;
    }
}

void MatchActivity::Update() { OnCheckWinnerShare(); }

bool MatchActivity::GoNextRound(bool isSetRound) {
    const auto model = MatchData();
    if (!model) return false;
    const auto it = dicMatchs.find(model->ActivityId);
    const int total = it == dicMatchs.end() ? 0 : static_cast<int>(it->second.size());
    // Rounds is still the old value here: with 5 rows, a model at 4 is in its last round, 4 + 1
    // reaches 5, and the call returns false with nothing changed. An event without rows has a
    // total of 0 and ends here too.
    if (model->Rounds + 1 >= total) return false;
    // With isSetRound false the count stays, yet the style's step and the row lookup below still
    // run for the round the model is on.
    if (isSetRound) model->Rounds += 1;
    switch (model->Style()) {
    case MatchStyle::Winner: _WinnerInnerNextRound(); break;
    case MatchStyle::VazIzar:
    case MatchStyle::Stars:
    case MatchStyle::RedCarpet: _TussleInnerNextRound(); break;
    case MatchStyle::Zidor: _ZidorInnerNextRound(); break;
    default: break;
    }
    // Replaced only after the style's step, so during that step matchActivity is still the row set
    // earlier.
    matchActivity = MatchRoundRow(model->ActivityId, model->Rounds + 1);
    return true;
}

void MatchActivity::OpenEventDialog(MatchDialogEvent dialogEvent, std::function<void()> closeCB) {
    std::shared_ptr<const DRMatchActivity> row;
    MatchDialogEvent shown = dialogEvent;
    if (IsEnabled()) {
        row = RoundRow();
    } else if (PreviewActivity && matchActivity) {
        row = matchActivity;
        // A preview has only its coming-soon dialog, so the event asked for is overridden.
        shown = MatchDialogEvent::Comming;
    }
    // With neither a running event nor a preview no dialog opens and closeCB is never called, so a
    // caller must not rely on it to continue.
    if (!row) return;
    GuiParamsRef bag = GuiParams::Create(std::move(closeCB));
    bag->AddValue("Event", static_cast<int>(shown));
    MatchForms::Open(row->EventForm(), std::move(bag));
}

void MatchActivity::PopupCommingSoon() {
    ActivityProxy* proxy = Proxy();
    if (!proxy) return;
    proxy->SetPopUpWinnerShare();
    if (const auto model = MatchData()) {
        model->IsComingOpen = true;
        Save();
    }
}

void MatchActivity::DebugNextActivity() {
    ActivityProxy* proxy = Proxy();
    if (!proxy) return;
    const int now = Now();
    if (const auto model = MatchData()) {
        model->Enabled = false;
        model->ActiveTime -= 2 * kSecondsPerDay;
        // Two days back puts the end beyond the one-day pause, so CheckActivity can start the next
        // event at once, provided the section gate is passed.
        model->EndTime = now - 2 * kSecondsPerDay;
        CheckActivity();
        proxy->SetMatchUnlockTime(now - kSecondsPerDay);
    } else {
        // Set before the check here, unlike above, because without a model CheckActivity reads
        // this stamp: 0 or a time from today would keep the event from starting.
        proxy->SetMatchUnlockTime(now - kSecondsPerDay);
        CheckActivity();
    }
    Notify(Constant::Event::CheckNextNewFunction);
}

} // namespace brindle
