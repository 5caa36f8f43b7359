/*
 * Runs one gift event at a time. Initial loads tables and configuration, then resumes the saved
 * event, lets CheckActivity start a new one, or prepares a preview. The saved record holds the
 * event's state and the bound rows describe it, so rows are bound before Activate writes the
 * record, and Close resets the record before dropping them. Tokens are spent by PayExchange on
 * pieces and chests, or by PayTask on story tasks. Story events work on a task model of their own,
 * which SaveTaskModel copies into the record.
 */
#include "game/liveops/NPCGiftActivity.h"

#include "game/core/CoroutineHelper.h"
#include "game/core/TimeUtils.h"
#include "game/core/procedures/ProcedureBase.h"
#include "game/liveops/ActivityManager.h"
#include "game/liveops/ActivityProxy.h"
#include "game/liveops/NpcDressMainForm.h"
#include "game/makeover/ChangeJsonConfigModel.h"
#include "game/makeover/TaskManager.h"
#include "game/playerdata/CommonProxy.h"
#include "game/playerdata/PlayerDataLinks.h"
#include "game/playerdata/ProxyManager.h"
#include "game/playerdata/UserProxy.h"
#include "game/services/GLog.h"
#include "game/story/LegendManager.h"
#include "game/store/StoreUtils.h"
#include "game/tables/Constant.h"
#include "game/tables/DRExcelExtend.h"
#include "game/tables/io/DataTable.h"
#include "game/tables/io/DataTables.h"
#include "game/tables/rows/DRActivityInfo.h"
#include "game/tables/rows/DRChangeNpcGift.h"
#include "game/tables/rows/DRLegendExtraInfo.h"
#include "game/tables/rows/DRMergeCell.h"
#include "game/tables/rows/DRNPCGift.h"
#include "game/tables/rows/DROp9Info.h"
#include "game/tables/rows/DRSkinInfo.h"
#include "game/tables/rows/DRTaskInfo.h"
#include "game/tables/rows/DRTaskSlotReward.h"
#include "game/ui/EffectManager.h"
#include "game/ui/RouterManger.h"
#include "game/ui/UIComponentExtend.h"
#include "game/ui/UIManager.h"

#include "framework/GameFramework.h"

#include "engine/core/Log.h"
#include "engine/io/KeyValueStore.h"
#include "engine/random/Random.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace brindle {

namespace {

constexpr std::string_view kDelayTimeKey = "NpcGiftDelayTime";
constexpr std::string_view kMinDurationKey = "NpcGiftMinDuraing";
constexpr std::string_view kCoopKey = "CoopGetTokenCoins";
constexpr std::string_view kFlipKey = "FlipGameTokenIconInCard";
constexpr std::string_view kMatch3Key = "Match3GetTokenCoins";
constexpr std::string_view kPVPKey = "PVPGetTokenCoins";
constexpr std::string_view kTokenSource = "npc_gift";

// Asks HasProxy first, so that a caller running without the proxy gets null and takes its own
// fallback.
ActivityProxy* Proxy() {
    return ProxyManager::Instance().HasProxy(ActivityProxy::kName) ? ProxyManager::activity() : nullptr;
}
UserProxy* User() { return ProxyManager::Instance().HasProxy(UserProxy::kName) ? ProxyManager::userProxy() : nullptr; }
CommonProxy* Common() { return ProxyManager::Instance().HasProxy(CommonProxy::kName) ? ProxyManager::common() : nullptr; }
int Now() { return PlayerDataLinks::GameTimeSeconds(); }

// The row whose ActivityId matches, not the row with that id. Null stands both for an absent table
// and for an event without such a row, so callers test the result.
template <class Row> std::shared_ptr<const Row> RowWhereActivity(int activityId) {
    const auto* table = DataTables::Main().GetDataTable<Row>();
    if (!table) return nullptr;
    return table->GetDataRow([activityId](const Row& row) { return row.ActivityId() == activityId; });
}

// Pieces that do not start with a number are dropped without an error: "3,x,8" gives 3 and 8, and
// an empty text gives an empty list. from_chars skips no blanks, so " 8" after a comma is dropped
// too.
std::vector<int> SplitInts(std::string_view text) {
    std::vector<int> values;
    size_t start = 0;
    while (start <= text.size()) {
        const size_t end = std::min(text.find(',', start), text.size());
        const std::string_view cell = text.substr(start, end - start);
        int value = 0;
        if (!cell.empty() && std::from_chars(cell.data(), cell.data() + cell.size(), value).ec == std::errc{}) values.push_back(value);
        // Steps over the comma. After the last piece end equals the text's size, so start passes
        // it and the loop stops.
        start = end + 1;
    }
    return values;
}

bool Contains(const std::vector<int>& list, int id) { return std::find(list.begin(), list.end(), id) != list.end(); }

void QueuePopUp(bool atHead) {
    if (CommonProxy* common = Common()) common->AddNewFunction(PopUpDialogType::NpcGift, atHead);
}
bool PopUpQueued() {
    const CommonProxy* common = Common();
    return common && common->HasNewFunction(PopUpDialogType::NpcGift);
}
void Notify(int eventId) { EventManager::Instance().NotifyEvent(eventId, {}); }

} // namespace

NPCGiftActivity* NPCGiftActivity::Current() { return ActivityManager::NPCGift(); }

// ---- Record and rows --------------------------------------------------------------------------

std::shared_ptr<NPCGiftModel> NPCGiftActivity::NpcGiftModel() const {
    // This is the live record and not a copy: the methods below edit it in place and then call
    // Save to hand it back to the proxy.
    const ActivityProxy* proxy = Proxy();
    return proxy ? proxy->Model().NPCGift : nullptr;
}

void NPCGiftActivity::Save() const {
    if (ActivityProxy* proxy = Proxy()) proxy->SetNPCGiftModel(proxy->Model().NPCGift);
}

bool NPCGiftActivity::IsStoryEvent() const { return Op9Info && Op9Info->ActType() == kStoryActType; }

int NPCGiftActivity::CurrentSection() const { return TaskManager::Instance().CurrentSectionId(); }

// Points the row members at one event. A row that is not found leaves its member null, so the
// callers check ActivityInfo and Op9Info before they start or resume the event.
void NPCGiftActivity::BindRows(int activityId) {
    ActivityInfo = Manager->GetActivityInfo(activityId);
    NpcInfo = RowWhereActivity<DRChangeNpcGift>(activityId);
    Op9Info = RowWhereActivity<DROp9Info>(activityId);
    LegendExtraInfo = LegendManager::GetLegendExtraPartByActID(activityId);
    // The event's own minimum replaces the configured one, which stays in force while no row is
    // bound.
    if (Op9Info) m_NpcGiftMinDuraing = Op9Info->MinDuration();
}

int NPCGiftActivity::GetActivityIndex(int activityId) const {
    for (size_t i = 0; i < m_AllActivitys.size(); ++i)
        if (m_AllActivitys[i]->Id() == activityId) return static_cast<int>(i);
    return -1;
}

// Looks at ownership alone, in table order; unlike FindAvailable it considers neither the finished
// events nor the player's section.
int NPCGiftActivity::GetCanUseActivity() const {
    for (const auto& row : m_AllActivitys)
        if (!HasActivitySuit(row->Id())) return row->Id();
    return -1;
}

// ---- State ------------------------------------------------------------------------------------

bool NPCGiftActivity::IsEnabled() const {
    const auto record = NpcGiftModel();
    // A record can be enabled while its table rows are gone; m_rowMissing then keeps the event off
    // without touching the record.
    return record && record->Enabled && !m_rowMissing;
}

bool NPCGiftActivity::PreviewEnable() const { return !IsEnabled() && Op9Info && PreviewActivity; }

// Records saved with a version below 1 keep a fixed length, as does the case where no row is
// bound; the others take the length from the activity row.
int NPCGiftActivity::GetActivityDuration() const {
    const auto record = NpcGiftModel();
    if (record && record->Version >= 1 && ActivityInfo) return ActivityInfo->Duration();
    return kOldRecordSeconds;
}

// Seconds left, which go to 0 and below once the event is over. A purchase adds the delay: started
// at 1000 with a length of 500 and a delay of 100, at 1400 it answers 100, or 200 if bought.
int NPCGiftActivity::RemainTime() const {
    const auto record = NpcGiftModel();
    if (!ActivityInfo || !record) return 0;
    const int delay = record->Purchase ? m_purchaseDelayTime : 0;
    return record->ActiveTime + GetActivityDuration() + delay - Now();
}

// True for an event that has run out of time while the outfit is neither bought nor owned. The
// record is read without a null test here because IsEnabled has already proved it exists.
bool NPCGiftActivity::IsLaseChance() const {
    const auto record = NpcGiftModel();
    return IsEnabled() && ActivityInfo && !record->Purchase && !HasActivitySuit(ActivityInfo->Id()) && RemainTime() <= 0;
}

// ---- Lifecycle ----------------------------------------------------------------------------------

void NPCGiftActivity::Initial() {
    m_purchaseDelayTime = PlayerDataLinks::ConfigInt(kDelayTimeKey);
    m_NpcGiftMinDuraing = PlayerDataLinks::ConfigInt(kMinDurationKey);
    m_AllActivitys.clear();
    m_MapNpcGifts.clear();
    if (const auto* table = Manager->tableActivityInfo())
        m_AllActivitys = table->GetDataRows([](const DRActivityInfo& row) { return row.ActivityType() == static_cast<int>(ActivityType::NPCGift); });
    if (const auto* gifts = DataTables::Main().GetDataTable<DRNPCGift>())
        for (const auto& row : gifts->GetAllDataRows()) m_MapNpcGifts[row->ActivityId()].push_back(row);
    CoopTokenCoins = PlayerDataLinks::ConfigInt(kCoopKey);
    FlipTokenCoinsRange = SplitInts(PlayerDataLinks::ConfigString(kFlipKey));
    Match3TokenCoinsRange = SplitInts(PlayerDataLinks::ConfigString(kMatch3Key));
    PVPTokenCoins = SplitInts(PlayerDataLinks::ConfigString(kPVPKey));
    // Both flags are reset before the first IsEnabled call, which would otherwise still answer
    // from an earlier failed row lookup.
    updateAddedToQueue = false;
    m_rowMissing = false;

    if (!IsEnabled()) {
        // CheckActivity may start an event at once; a preview is worked out when it did not.
        CheckActivity();
        if (!IsEnabled()) CalcuPreviewData();
        return;
    }
    const auto record = NpcGiftModel();
    BindRows(record->ActivityId);
    if (!ActivityInfo || !Op9Info) {
        // The saved event's row is gone: no event runs, and the record stays for a later table.
        Log::Error("NPC gift: the running event {} has no activity or Op9Info row; the event is off", record->ActivityId);
        m_rowMissing = true;
        ActivityInfo = nullptr;
        NpcInfo = nullptr;
        Op9Info = nullptr;
        LegendExtraInfo = nullptr;
        return;
    }
    // Needs the bound story row and the record, so it comes after the check above.
    InitTaskModel(*Op9Info);
    if (IsLaseChance()) {
        QueuePopUp(true);
        updateAddedToQueue = true;
    }
    // The welcome has not been seen yet, so it is queued again on each Initial until Join or a
    // purchase-free close settles the record.
    if (!record->ShowWelcome) {
        QueuePopUp(false);
        updateAddedToQueue = true;
    }
}

// When the next event may start. An event that lasted at least the minimum rests until the day
// after its end; a shorter one rests until the minimum has passed since its start, so a start at
// 10000 with a minimum of 7200 gives 17200.
int NPCGiftActivity::RestEnd(const NPCGiftModel& record) const {
    if (record.Duration() >= static_cast<float>(m_NpcGiftMinDuraing))
        return static_cast<int>(TimeUtils::ConvertDateTimeLong(TimeUtils::GetNextDay(TimeUtils::GetDateTime(record.EndTime), 1)));
    return record.ActiveTime + m_NpcGiftMinDuraing;
}

// The yes-or-no form of RestEnd, split at the same minimum so that the countdown and the actual
// start follow the same rule. With a start at 10000 and a minimum of 7200, 17199 is too early and
// 17200 passes.
bool NPCGiftActivity::RestPassed(const NPCGiftModel& record) const {
    if (record.Duration() >= static_cast<float>(m_NpcGiftMinDuraing))
        return !TimeUtils::IsSameDay(TimeUtils::GetDateTime(record.EndTime), TimeUtils::GetDateTime(Now()));
    return Now() - record.ActiveTime >= m_NpcGiftMinDuraing;
}

void NPCGiftActivity::CheckActivity() {
    // A running event whose row is gone keeps its record; nothing starts over it.
    if (IsEnabled() || m_rowMissing) return;
    // The rest is measured with the minimum of the event that ended, so its row is looked up again
    // before RestPassed reads the member. A player without a record has no rest to wait for.
    if (const auto record = NpcGiftModel()) {
        if (const auto op9 = RowWhereActivity<DROp9Info>(record->ActivityId)) m_NpcGiftMinDuraing = op9->MinDuration();
        if (!RestPassed(*record)) return;
    }
    // The first row of the table gates the whole feature: with its unlock value at 4, nothing
    // starts here before section 5.
    if (m_AllActivitys.empty() || CurrentSection() <= m_AllActivitys.front()->Unlock2ByChange()) return;
    const int id = FindAvailable();
    if (id <= 0) return;
    BindRows(id);
    if (!ActivityInfo || !Op9Info) {
        Log::Error("NPC gift: event {} has no Op9Info row; it is not started", id);
        ActivityInfo = nullptr;
        return;
    }
    // Activate writes the record that InitTaskModel reads, so this order has to stay.
    Activate();
    InitTaskModel(*Op9Info);
}

// Starts the given event directly, without the rest, section and ownership checks of
// CheckActivity. It refuses while another event runs, and when either of the two required rows is
// missing.
bool NPCGiftActivity::StartEvent(int activityId) {
    if (IsEnabled()) return false;
    BindRows(activityId);
    if (!ActivityInfo || !Op9Info) {
        ActivityInfo = nullptr;
        return false;
    }
    Activate();
    InitTaskModel(*Op9Info);
    return true;
}

// The first event in table order that is neither owned nor already finished and that fits the
// player's section; -1 when there is none.
int NPCGiftActivity::FindAvailable() const {
    const auto record = NpcGiftModel();
    const int section = CurrentSection();
    for (const auto& row : m_AllActivitys) {
        if (HasActivitySuit(row->Id()) || (record && Contains(record->FinishActivity, row->Id()))) continue;
        // The first event is bounded from above and the others from below: it is offered while the
        // section is under its last one, whereas another row needs its unlock section to be
        // reached.
        if (row->Id() == kFirstEventId) {
            if (section < kFirstEventLastSection) return row->Id();
        } else if (section >= row->Unlock2ByChange()) {
            return row->Id();
        }
    }
    return -1;
}

// Chooses the event to announce while none runs. It fills PreviewActivity and Op9Info but leaves
// ActivityInfo alone, which is how a preview differs from a running event.
void NPCGiftActivity::CalcuPreviewData() {
    const auto record = NpcGiftModel();
    const int section = CurrentSection();
    // A player without a record may see the first event early. Once the first row's section or the
    // login count is reached, FindAvailable decides instead, and its -1 also cancels this early
    // choice.
    int id = !record && section >= kFirstEventPreviewSection && !HasActivitySuit(kFirstEventId) ? kFirstEventId : -1;
    const ActivityProxy* proxy = Proxy();
    const int logins = proxy ? proxy->Model().TotalLogin : 0;
    if ((!m_AllActivitys.empty() && section >= m_AllActivitys.front()->Unlock2ByChange()) || logins > kFirstEventPreviewLogins)
        id = FindAvailable();
    if (id > 0) {
        PreviewActivity = Manager->GetActivityInfo(id);
        Op9Info = RowWhereActivity<DROp9Info>(id);
        Notify(Constant::Event::HomePageLeftAndRightBarUpdate);
    }
    // Sent whether or not an event was found, so the listeners are told in both cases.
    Notify(Constant::Event::CheckNextNewFunction);
}

// Does nothing when a preview is already set, so repeated calls do not recalculate it or queue the
// pop-up twice.
void NPCGiftActivity::CheckPreviewActivity() {
    if (PreviewEnable() || IsEnabled() || m_rowMissing) return;
    CalcuPreviewData();
    if (PreviewEnable() && !PopUpQueued()) QueuePopUp(false);
}

// Seconds until the announced event may start. Without a previous record there is no rest to count
// down, so it answers kNoEnd, as it does without a preview.
int NPCGiftActivity::GetForeshowRemainTime() const {
    const auto record = NpcGiftModel();
    if (!PreviewEnable() || !record) return kNoEnd;
    return RestEnd(*record) - Now();
}

// Turns the bound rows into a running event. The caller has bound them already; without an
// activity row or a proxy nothing changes.
void NPCGiftActivity::Activate() {
    if (!ActivityInfo) return;
    ActivityProxy* proxy = Proxy();
    if (!proxy) return;
    const auto previous = proxy->Model().NPCGift;
    auto record = std::make_shared<NPCGiftModel>();
    record->Version = NPCGiftModel::kCurrentVersion;
    record->ActivityId = ActivityInfo->Id();
    record->ActiveTime = Now();
    record->Enabled = true;
    record->SceneStatus = static_cast<int>(NpcGiftSceneStatus::Legend);
    record->LegendStatus = 1;
    // Carries over what CopySerializableData takes from the previous record, since the new one
    // replaces it in the proxy on the next line.
    if (previous) record->CopySerializableData(*previous);
    proxy->SetNPCGiftModel(record);
    // Tokens left from before are wiped. This has to follow SetNPCGiftModel, because CurrencyId
    // answers 0 until the new record makes the event enabled.
    if (UserProxy* user = User(); user && CurrencyId() > 0) user->SetItemCount(CurrencyId(), 0);
    isProcessingLeagend = true;
    QueuePopUp(false);
    Notify(Constant::Event::HomePageLeftAndRightBarUpdate);
    PreviewActivity = nullptr;
    updateAddedToQueue = false;
    // Set just for a player's very first record, and then only when that record is the first
    // event's.
    if (!previous && record->ActivityId == kFirstEventId) isFirstDeruGuide = true;
    // The starting tokens are added after the balance was set to 0 above; the other way round they
    // would be lost.
    if (Op9Info && Op9Info->CurrentyNum() > 0)
        if (UserProxy* user = User()) user->AddItem(CurrencyId(), Op9Info->CurrentyNum(), true, "", 0, false);
}

// Watches for the end of the event. The flag limits the announcement to one per run, and
// OnNotifyPurchase clears it again because a purchase sets a new deadline.
void NPCGiftActivity::Update() {
    if (!IsEnabled() || updateAddedToQueue || RemainTime() >= 1) return;
    const auto record = NpcGiftModel();
    // With nothing exchanged, or with the outfit bought, the end is announced directly; with some
    // pieces exchanged and no purchase it is announced while the last chance still stands.
    if (!AnyExechange() || record->Purchase) {
        // If the pop-up is already queued the flag stays false, so a later Update tries again once
        // the queue has let it go.
        if (!PopUpQueued()) {
            QueuePopUp(true);
            updateAddedToQueue = true;
        }
    } else if (!PopUpQueued() && IsLaseChance()) {
        QueuePopUp(true);
        updateAddedToQueue = true;
    }
}

// Ends the event but keeps its record, because EndTime and FinishActivity decide when the next
// event may start and which one it is.
void NPCGiftActivity::Close() {
    const auto record = NpcGiftModel();
    if (!record) return;
    // Has to run while the record is still enabled and the rows are bound: after either is
    // cleared, CurrencyId answers 0 and the leftover tokens would stay.
    if (UserProxy* user = User(); user && CurrencyId() > 0) user->SetItemCount(CurrencyId(), 0);
    record->Enabled = false;
    record->ExchangeIds.clear();
    record->ClaimTaskIds.clear();
    record->Purchase = false;
    record->ShowWelcome = false;
    record->EndTime = Now();
    record->SceneStatus = static_cast<int>(NpcGiftSceneStatus::Legend);
    record->LegendStatus = 1;
    record->TaskData = nullptr;
    // Finds its list through ActivityInfo, so it comes before the rows are dropped.
    ClearPaidTasks();
    // Added once, so an event that is closed twice does not appear twice among the finished ones.
    if (!Contains(record->FinishActivity, record->ActivityId)) record->FinishActivity.push_back(record->ActivityId);
    ActivityInfo = nullptr;
    NpcInfo = nullptr;
    Op9Info = nullptr;
    Save();
    Notify(Constant::Event::HomePageLeftAndRightBarUpdate);
}

// The order matters: a preview needs the event to be off, and FindAvailable skips the event that
// Close has just marked as finished.
void NPCGiftActivity::LostIt() {
    Close();
    CalcuPreviewData();
}

void NPCGiftActivity::OnNotifyPurchase(const std::string&) {
    const auto record = NpcGiftModel();
    if (!record) return;
    record->Purchase = true;
    // Moves the start back so that exactly the purchase delay remains. At 10000 with a length of
    // 3600 the start becomes 6400, and RemainTime gives 6400 + 3600 + delay - 10000, which is the
    // delay.
    record->ActiveTime = Now() - GetActivityDuration();
    // The extension is a deadline of its own: its end queues the closed dialog in this run too,
    // not only after the next start (the last chance already used the run's one announcement).
    updateAddedToQueue = false;
    Save();
}

// ---- Tokens -------------------------------------------------------------------------------------

int NPCGiftActivity::CurrencyId() const { return IsEnabled() && ActivityInfo && Op9Info ? Op9Info->CurrentyId() : 0; }
// Answers 0 unless an event is enabled with both rows bound. Op9Info alone proves nothing, since a
// preview fills it as well.
int NPCGiftActivity::ElementId() const { return IsEnabled() && ActivityInfo && Op9Info ? Op9Info->ElementId() : 0; }

// Raises the token element by the booster's levels. With no event it answers 0, and where the cell
// or the raised level cannot be found it falls back to the plain element.
int NPCGiftActivity::BoostElementId(int boosterLevels) const {
    const int element = ElementId();
    if (boosterLevels <= 0 || element == 0) return element;
    const auto cell = DataTables::Main().GetDataRow<DRMergeCell>(element);
    const auto raised = cell ? DRExcelExtend::GetNextNLevel(cell, boosterLevels) : nullptr;
    return raised ? raised->Id() : element;
}

int NPCGiftActivity::CurrencyNum() const {
    const UserProxy* user = User();
    return user ? user->ItemCount(CurrencyId()) : 0;
}

// The rank is a zero-based index: with 30,20,10 rank 1 gives 20. A rank outside the list takes the
// first entry, here 30, and an empty list gives 0.
int NPCGiftActivity::GetPVPTokenCoins(int rank) const {
    if (PVPTokenCoins.empty()) return 0;
    if (rank < 0 || rank >= static_cast<int>(PVPTokenCoins.size())) return PVPTokenCoins.front();
    return PVPTokenCoins[static_cast<size_t>(rank)];
}

int NPCGiftActivity::RunningCurrency() {
    const NPCGiftActivity* gift = Current();
    return gift ? gift->CurrencyId() : 0;
}

// The configuration gives a low and a high bound; fewer than two numbers mean no coins. Equal or
// reversed bounds skip the draw and give the low one, so the random stream is not advanced.
int NPCGiftActivity::DrawFlipTokenCoins(RandomStream& random) const {
    if (FlipTokenCoinsRange.size() < 2) return 0;
    const int low = FlipTokenCoinsRange[0], high = FlipTokenCoinsRange[1];
    return high > low ? random.Range(low, high) : low;
}

// ---- Exchange events ------------------------------------------------------------------------------

const std::vector<std::shared_ptr<const DRNPCGift>>* NPCGiftActivity::CurrentNpcGifts() const {
    if (!ActivityInfo) return nullptr;
    const auto it = m_MapNpcGifts.find(ActivityInfo->Id());
    return it == m_MapNpcGifts.end() || it->second.empty() ? nullptr : &it->second;
}

// Pieces still to get come first in table order, then the worn ones in reverse: of A, B, C, D with
// A and C worn, the result is B, D, C, A.
std::vector<std::shared_ptr<const DRNPCGift>> NPCGiftActivity::GetNPCGifts(int actId) const {
    const auto it = m_MapNpcGifts.find(actId);
    if (it == m_MapNpcGifts.end()) return {};
    std::vector<std::shared_ptr<const DRNPCGift>> open, worn;
    for (const auto& row : it->second) (IsExchange(row->ItemId()) ? worn : open).push_back(row);
    open.insert(open.end(), worn.rbegin(), worn.rend());
    return open;
}

std::shared_ptr<const DRNPCGift> NPCGiftActivity::FindNpcGiftPart(int itemId) const {
    if (const auto* gifts = CurrentNpcGifts())
        for (const auto& row : *gifts)
            if (row->ItemId() == itemId) return row;
    return nullptr;
}

// Whether a piece of the bound event is worn. A chest is never counted as worn, which is why it
// can be bought again and again.
bool NPCGiftActivity::IsExchange(int itemId) const {
    if (IsChest(itemId) || !FindNpcGiftPart(itemId)) return false;
    const auto record = NpcGiftModel();
    return record && Contains(record->ExchangeIds, itemId);
}

// True while a required piece is not worn yet. An entry of -1 means no requirement, so a list
// holding just -1 locks nothing.
bool NPCGiftActivity::HasDependencyItemsLock(const std::vector<int>& ids) const {
    for (int id : ids)
        if (id != -1 && !IsExchange(id)) return true;
    return false;
}

// The price to show next: for a story event that of its first open task, otherwise that of the
// first piece in table order that is neither a chest nor worn and whose requirements are met. 0
// means nothing is left to buy.
int NPCGiftActivity::GetNextNPCGiftCost() const {
    if (!Op9Info) return 0;
    if (IsStoryEvent()) {
        for (const auto& task : curTaskList)
            if (task && task->task) return DRExcelExtend::GetUnlockCost(*task->task);
        return 0;
    }
    const auto* gifts = CurrentNpcGifts();
    if (!gifts) return 0;
    for (const auto& row : *gifts)
        if (!IsChest(row->ItemId()) && !IsExchange(row->ItemId()) && !HasDependencyItemsLock(row->DependencyItems()))
            return row->TokenValue();
    return 0;
}

// Answers 1 or 0, not a count: 1 as soon as something can be paid with the current tokens. A story
// event looks at its first two open tasks, the others at their pieces, chests left out.
int NPCGiftActivity::GetRedPointNum() const {
    if (!Op9Info) return 0;
    const UserProxy* user = User();
    if (!user) return 0;
    if (IsStoryEvent()) {
        for (size_t i = 0; i < std::min<size_t>(2, curTaskList.size()); ++i) {
            const auto& task = curTaskList[i];
            if (task && task->task && DRExcelExtend::GetUnlockCost(*task->task) <= CurrencyNum()) return 1;
        }
        return 0;
    }
    const auto* gifts = CurrentNpcGifts();
    if (!gifts) return 0;
    for (const auto& row : *gifts)
        if (!IsChest(row->ItemId()) && !IsExchange(row->ItemId()) && user->ItemCount(CurrencyId()) >= row->TokenValue() &&
            !HasDependencyItemsLock(row->DependencyItems()))
            return 1;
    return 0;
}

// Does the whole payment before an effect or dialog is shown. The default result, with paid still
// false, is returned for each refusal, and nothing has been spent at that point.
NPCGiftActivity::ExchangeResult NPCGiftActivity::PayExchange(const DRNPCGift& gift) {
    ExchangeResult result;
    UserProxy* user = User();
    const auto record = NpcGiftModel();
    if (!user || !record || !IsEnabled()) return result;
    const bool chest = IsChest(gift.ItemId());
    // A piece has to belong to the bound event and not be worn yet, so a second tap is not
    // charged. Chests skip both tests.
    if (!chest && (!FindNpcGiftPart(gift.ItemId()) || Contains(record->ExchangeIds, gift.ItemId()))) return result;
    // A trial call that checks the balance; the real spend follows inside the held commits.
    if (!user->CostItem(CurrencyId(), gift.TokenValue(), true)) return result;
    // The spend and what it bought commit together: the piece is worn, or the chest owed, before
    // the token flies.
    KeyValueStore& store = KeyValueStore::Instance();
    store.HoldCommits();
    user->CostItem(CurrencyId(), gift.TokenValue(), false, kTokenSource, 0);
    if (chest) {
        // Its claim leaves the piggy bank out, and an adopted owe is paid by its own flag.
        result.grant = Grants::Owe({ItemData(gift.ItemId(), 1)}, std::string(kTokenSource), true);
    } else {
        record->ExchangeIds.push_back(gift.ItemId());
        Save();
    }
    // The proxies' changes are flushed before the hold is released, so that they go into the same
    // commit as the spend.
    ProxyManager::Instance().FlushAll();
    store.ReleaseCommits();
    result.paid = true;
    result.chest = chest;
    return result;
}

// Pays first and then plays the effect, so an interrupted animation loses nothing. complete gets 0
// after a piece's effect and 1 after a chest's claim dialog; it is not called when the payment was
// refused.
void NPCGiftActivity::ExchangeItem(std::shared_ptr<const DRNPCGift> gift, Node* from, Node* to, std::function<void(int)> complete) {
    if (!gift) return;
    const ExchangeResult paid = PayExchange(*gift);
    if (!paid.paid) return;
    const int token = gift->CurrentyId() > 0 ? gift->CurrentyId() : CurrencyId();
    if (!paid.chest) {
        EffectManager::Instance().ShowItemConsume(token, from, to, [complete] {
            if (complete) complete(0);
        });
        return;
    }
    const std::string rewards = StoreUtils::GetItems4RewardStr({ItemData(gift->ItemId(), 1)});
    EffectManager::Instance().ShowItemConsume(token, from, to, [rewards, grant = paid.grant, complete] {
        // The owe's id travels in the route, so the claim dialog pays that owe and does not add
        // the chest a second time.
        const std::string route = RouterManger::GetDlgClaimRewardsURL(rewards, ClaimRewardType::Reward, true, SceneType::OTHER,
                                                                      false, 0, kTokenSource, 0, std::to_string(grant));
        RouterManger::Instance().Goto(route, [complete] {
            if (complete) complete(1);
        });
    });
}

std::vector<int> NPCGiftActivity::GetExchangedItems(int actId) const {
    const auto record = NpcGiftModel();
    if (record && record->ActivityId == actId) return record->ExchangeIds;
    return {};
}

// Whether the event is complete. An ordinary event wants each row of type 1 worn and ignores the
// other types; an event without gift rows answers false.
bool NPCGiftActivity::HasExchangedAll(int actId) const {
    const auto op9 = RowWhereActivity<DROp9Info>(actId);
    if (op9 && op9->ActType() == kStoryActType) {
        const auto story = LegendManager::GetLegendExtraPartByActID(actId);
        const auto record = NpcGiftModel();
        if (!story || !record) return false;
        // The story has to be at its last part and also beyond its task files: with 4 parts and 3
        // task files status 4 is complete, while with 3 and 3 status 3 is not.
        return record->LegendStatus >= DRExcelExtend::GetLegendCount(*story) &&
               record->LegendStatus > DRExcelExtend::GetLegendTaskCount(*story);
    }
    const auto it = m_MapNpcGifts.find(actId);
    if (it == m_MapNpcGifts.end() || it->second.empty()) return false;
    const auto worn = GetExchangedItems(actId);
    for (const auto& row : it->second)
        if (row->Type() == 1 && !Contains(worn, row->ItemId())) return false;
    return true;
}

// Whether the player already owns what the event gives. The event choosers skip such events, and
// the last chance is not offered for them.
bool NPCGiftActivity::HasActivitySuit(int activityId) const {
    const UserProxy* user = User();
    const auto op9 = RowWhereActivity<DROp9Info>(activityId);
    // A story's hero is known just from the loaded task file, so a story that is not the bound one
    // answers false here.
    if (op9 && op9->ActType() == kStoryActType)
        return ActivityInfo && ActivityInfo->Id() == activityId && curJsonModel && user &&
               user->HasFinishNpcHero(curJsonModel->heroAssetId);
    const auto npc = RowWhereActivity<DRChangeNpcGift>(activityId);
    // An event without an outfit row counts as owned, which keeps it from being chosen.
    if (!npc) return true;
    return user && user->HasBuyNpcSkin(npc->ItemIapId());
}

// Whether the player has made any progress in the running event, which decides in Update how its
// end is announced. For an ordinary event one worn piece is enough.
bool NPCGiftActivity::AnyExechange() const {
    const auto record = NpcGiftModel();
    if (!record || !IsEnabled() || !Op9Info) return false;
    if (IsStoryEvent()) {
        const UserProxy* user = User();
        if (!user || !LegendExtraInfo) return false;
        // The heroes of the event's task files that the player has dressed.
        for (int status = 1; status <= DRExcelExtend::GetLegendTaskCount(*LegendExtraInfo); ++status) {
            const auto file = ChangeJsonConfigModel::Load(LegendExtraInfo->GetTaskPath(status));
            if (file && user->HasHeroData(file->heroAssetId)) return true;
        }
        return false;
    }
    return !record->ExchangeIds.empty();
}

// Marks a claimed slot in the record itself. A repeated id is ignored, so the list holds no
// duplicates and nothing is saved again.
void NPCGiftActivity::AddActivityTaskSlotId(int id) {
    const auto record = NpcGiftModel();
    if (!record || Contains(record->ClaimTaskIds, id)) return;
    record->ClaimTaskIds.push_back(id);
    Save();
}

bool NPCGiftActivity::HasActitvityTaskSlotId(int id) const {
    const auto record = NpcGiftModel();
    return record && Contains(record->ClaimTaskIds, id);
}

// Owes the rewards once for each key: a second call with the same key finds the mark and returns
// kNone, as does a call without a record.
GrantId NPCGiftActivity::ClaimMilestone(int key, const std::vector<ItemData>& rewards) {
    if (!NpcGiftModel() || HasActitvityTaskSlotId(key)) return Grants::kNone;
    // The mark rides in the owe's commit, so a kill before the claim's tap pays it once. Like the
    // chest's, its claim leaves the piggy bank out.
    AddActivityTaskSlotId(key);
    return Grants::Owe(rewards, std::string(kTokenSource), true);
}

// Builds the hero's look from the outfit's skins, each filed under its body type. A skin id
// without a table row is left out and the rest still apply.
void NPCGiftActivity::AddHeroData(const DRChangeNpcGift& npc) {
    UserProxy* user = User();
    if (!user) return;
    HeroModel look;
    for (int skinId : npc.SkinList())
        if (const auto skin = DataTables::Main().GetDataRow<DRSkinInfo>(skinId)) look.Models.Set(skin->BodyType(), skinId);
    user->AddHeroData(npc.HeroId(), std::move(look));
}

// The look, the ownership mark and the pending mark are committed as one, so an interruption
// cannot leave the outfit owned without its hero data.
void NPCGiftActivity::GrantOutfit(const DRChangeNpcGift& npc) {
    UserProxy* user = User();
    if (!user) return;
    KeyValueStore& store = KeyValueStore::Instance();
    store.HoldCommits();
    AddHeroData(npc);
    user->AddBuyNpcSkin(npc.ItemIapId());
    user->AddPendingNpcSkin(npc.ItemIapId());
    ProxyManager::Instance().FlushAll();
    store.ReleaseCommits();
}

// ---- Joining and the story ----------------------------------------------------------------------

void NPCGiftActivity::EnterStory(int legendStatus, std::function<void()> beforeChange, bool queueAfter) {
    // Read now and captured by value, since the callbacks run later, when the bound story row may
    // have changed. -1 stands for no story.
    const int partId = LegendExtraInfo ? LegendExtraInfo->Id() : -1;
    UIManager::PerformActivityTransition(
        std::string(Constant::Config::SceneLegendScene), kStoryTransitionSeconds,
        [partId, legendStatus, beforeChange](const std::string& sceneKey) {
            // Runs before the scene switch, which lets the caller finish with the old scene first.
            if (beforeChange) beforeChange();
            if (ProcedureBase* procedure = ProcedureBase::Current())
                procedure->SwitchScene(sceneKey, true, false, Constant::Config::SceneLegendScene, false, -1, partId, legendStatus, false);
        },
        [queueAfter] {
            if (queueAfter) QueuePopUp(true);
        });
}

void NPCGiftActivity::Join(std::function<void()> callback) {
    const auto record = NpcGiftModel();
    if (!record || !ActivityInfo) {
        if (callback) callback();
        return;
    }
    // Saved before leaving, so the next start does not queue the welcome again.
    record->ShowWelcome = true;
    Save();
    // An event without an opening story goes straight to its home entry and calls back at once.
    // With a story, the callback runs inside the transition.
    if (!LegendExtraInfo || DRExcelExtend::IsTableEmpty(LegendExtraInfo->GetPartAssetPath(1))) {
        RouterManger::Instance().Goto(RouterManger::GetHomeEntryURL(*ActivityInfo));
        if (callback) callback();
        return;
    }
    GLog::activity_plot(1, "start");
    QueuePopUp(true);
    EnterStory(1, std::move(callback), false);
}

// The closing story plays just when the event is complete and has a second part; otherwise the
// callback runs at once, so the caller's chain goes on either way.
void NPCGiftActivity::PlayEndPlot(std::function<void()> callback) {
    GLog::activity_plot(2, "start");
    if (ActivityInfo && HasExchangedAll(ActivityInfo->Id()) && LegendExtraInfo &&
        !DRExcelExtend::IsTableEmpty(LegendExtraInfo->GetPartAssetPath(2))) {
        EnterStory(2, std::move(callback), true);
        return;
    }
    if (callback) callback();
}

// ---- Story events -----------------------------------------------------------------------------------

void NPCGiftActivity::InitTaskModel(const DROp9Info& op9Info) {
    if (op9Info.ActType() != kStoryActType) return;
    const auto record = NpcGiftModel();
    // A copy of the saved tasks, or an empty model for a new event. Later edits stay in this copy
    // until SaveTaskModel is called.
    taskModel = record && record->TaskData ? *record->TaskData : TaskModel{};
    GenCurTaskList();
}

std::shared_ptr<const ChangeJsonConfigModel> NPCGiftActivity::GetLastJsonModel() const {
    const auto record = NpcGiftModel();
    if (!LegendExtraInfo || !record) return nullptr;
    // Past the last task file (the story's closing part) the last file stands.
    const int count = DRExcelExtend::GetLegendTaskCount(*LegendExtraInfo);
    // With 3 task files status 5 gives file 3 and status 1 gives file 1. The inner max keeps the
    // upper bound from dropping below the lower one when the count is 0, which std::clamp does not
    // allow.
    const int status = std::clamp(record->LegendStatus - 1, 1, std::max(1, count));
    return ChangeJsonConfigModel::Load(LegendExtraInfo->GetTaskPath(status));
}

// Rebuilds the open tasks from the part's file and the working task model, so it has to be called
// after either changes. With no file at all the old list stays.
void NPCGiftActivity::GenCurTaskList() {
    const auto record = NpcGiftModel();
    if (!LegendExtraInfo || !record) return;
    const int count = DRExcelExtend::GetLegendTaskCount(*LegendExtraInfo);
    // With 3 task files status 2 loads file 2; status 4 has no file of its own and falls through
    // to the last one.
    curJsonModel = record->LegendStatus <= count ? ChangeJsonConfigModel::Load(LegendExtraInfo->GetTaskPath(record->LegendStatus)) : nullptr;
    if (!curJsonModel) curJsonModel = GetLastJsonModel();
    if (!curJsonModel) return;
    // Past the file's last section the list keeps what it had.
    if (auto open = TaskHelper::OpenTasks(*curJsonModel, taskModel)) curTaskList = std::move(*open);
}

void NPCGiftActivity::SaveTaskModel() {
    const auto record = NpcGiftModel();
    if (!record) return;
    // Stores a fresh copy, so later edits of the working model do not leak into the record before
    // the next save.
    record->TaskData = std::make_shared<TaskModel>(taskModel);
    Save();
}

// Moves on once the open list is empty: first to the next section of the same file, and after the
// last section to the next part, if switchPart allows it.
void NPCGiftActivity::CheckAndSwitchTaskList(bool switchPart) {
    if (!curTaskList.empty() || !curJsonModel) return;
    // Kept signed on purpose of the comparison below: a file without sections gives 0 - 1 = -1,
    // where an unsigned size would wrap to a huge number. With 3 sections, groups 0 and 1 advance
    // and 2 is the last.
    const int sections = static_cast<int>(curJsonModel->sections.size());
    if (taskModel.TaskGroupID < sections - 1) {
        ++taskModel.TaskGroupID;
        SaveTaskModel();
        GenCurTaskList();
        return;
    }
    if (!switchPart) return;
    if (curJsonModel->showPartReveal) {
        // The dress screen shows the part's end first: the list's bar runs to its claim and finish.
        IShowTaskDialog();
        return;
    }
    // Moves the status first, so the one read below is that of the part to enter.
    CheckAndSwitchLegendStatus();
    const auto record = NpcGiftModel();
    const int status = record ? record->LegendStatus : 1;
    const int partId = LegendExtraInfo ? LegendExtraInfo->Id() : -1;
    UIManager::PerformLeagendTransition(std::string(Constant::Config::SceneLegendScene), kStoryTransitionSeconds,
                                        [partId, status](const std::string& sceneKey) {
                                            if (ProcedureBase* procedure = ProcedureBase::Current())
                                                procedure->SwitchScene(sceneKey, true, false, Constant::Config::SceneLegendScene,
                                                                       false, -1, partId, status, false);
                                        });
}

void NPCGiftActivity::IShowTaskDialog() {
    // The form is looked up when the delay ends and not captured now, because it may have closed
    // in the meantime; then nothing happens.
    CoroutineHelper::Instance().DoActionDelay(kShowTaskDialogDelay, [] {
        if (GuiForm* form = UIComponentExtend::GetUIForm(GameFramework::Instance().UI(), kDressFormId))
            if (auto* dress = dynamic_cast<NpcDressMainForm*>(form)) dress->ShowTaskDialog();
    });
}

// No value means there is no task file or no reward row for its section, which a caller can tell
// apart from an empty set of rewards.
std::optional<std::map<int, std::vector<ItemData>>> NPCGiftActivity::GetTaskReward() const {
    if (!curJsonModel) return std::nullopt;
    const auto row = TaskHelper::GetDRTaskSlotReward(curJsonModel->sectionId);
    if (!row) return std::nullopt;
    return TaskHelper::GetSingleTaskSlot(*row, true);
}

// The paid task ids of the bound event. The pointer leads into the proxy's vector, so use it at
// once: adding or erasing a list may invalidate it. Without create, an absent list gives null.
std::vector<int>* NPCGiftActivity::PaidTasks(bool create) {
    ActivityProxy* proxy = Proxy();
    if (!proxy || !ActivityInfo) return nullptr;
    auto& lists = proxy->Model().NPCGiftPaidTasks;
    for (auto& list : lists)
        if (list.ActivityId == ActivityInfo->Id()) return &list.TaskIds;
    if (!create) return nullptr;
    lists.push_back(NpcPaidTasks{ActivityInfo->Id(), {}});
    return &lists.back().TaskIds;
}

void NPCGiftActivity::ClearPaidTasks() {
    ActivityProxy* proxy = Proxy();
    if (!proxy || !ActivityInfo) return;
    auto& lists = proxy->Model().NPCGiftPaidTasks;
    const int id = ActivityInfo->Id();
    lists.erase(std::remove_if(lists.begin(), lists.end(), [id](const NpcPaidTasks& list) { return list.ActivityId == id; }), lists.end());
    proxy->Save();
}

// Searches by itself because PaidTasks is not const; an event without a list has no paid tasks.
bool NPCGiftActivity::IsTaskPaid(int taskId) const {
    const ActivityProxy* proxy = Proxy();
    if (!proxy || !ActivityInfo) return false;
    for (const auto& list : proxy->Model().NPCGiftPaidTasks)
        if (list.ActivityId == ActivityInfo->Id()) return Contains(list.TaskIds, taskId);
    return false;
}

// True means the task may go ahead. One that was paid earlier answers true without a second
// charge, so a task interrupted after its payment can be resumed.
bool NPCGiftActivity::PayTask(const DRTaskInfo& task) {
    UserProxy* user = User();
    ActivityProxy* proxy = Proxy();
    if (!user || !proxy || !IsEnabled()) return false;
    if (IsTaskPaid(task.Id())) return true;
    const int price = DRExcelExtend::GetUnlockCost(task);
    if (!user->CostItem(CurrencyId(), price, true)) return false;
    KeyValueStore& store = KeyValueStore::Instance();
    store.HoldCommits();
    user->CostItem(CurrencyId(), price, false, "", 0);
    // Marked inside the hold, so the spend and the mark are stored together; a spend without its
    // mark would be charged again.
    if (std::vector<int>* paid = PaidTasks(true)) paid->push_back(task.Id());
    proxy->Save();
    ProxyManager::Instance().FlushAll();
    store.ReleaseCommits();
    return true;
}

void NPCGiftActivity::CheckAndSwitchLegendStatus() {
    const auto record = NpcGiftModel();
    if (!record || !LegendExtraInfo) return;
    // The last part leads back to status 1, without marking a hero or sending the part event.
    if (record->LegendStatus >= DRExcelExtend::GetLegendCount(*LegendExtraInfo)) {
        SetLegendStatus(1);
        return;
    }
    if (UserProxy* user = User(); user && curJsonModel) {
        // Done while curJsonModel still belongs to the part being left; its hero is recorded as
        // pending and as finished.
        user->AddPendingNpcHero(curJsonModel->heroAssetId);
        user->AddFinishNpcHero(curJsonModel->heroAssetId);
    }
    SetLegendStatus(record->LegendStatus + 1);
    Notify(Constant::Event::SwitchNextPart4Npc);
}

// A part change clears the progress, except at the very end, where just the group goes back to 0
// and the finished tasks stay. Without a part change the list is simply rebuilt. The reset comes
// first because GenCurTaskList reads the model.
void NPCGiftActivity::SwitchPartOrTask(bool isChangePart, bool isReachAllEnd) {
    if (isChangePart && !isReachAllEnd) ResetTaskData();
    if (isChangePart && isReachAllEnd) ResetTaskGroupID();
    GenCurTaskList();
    Notify(Constant::Event::TaskRefresh);
}

void NPCGiftActivity::ResetTaskData() {
    taskModel.FinishTaskIDs.clear();
    taskModel.ClaimTaskIDs.clear();
    taskModel.TaskGroupID = 0;
    taskModel.ShowReDoBtn = false;
    // The payments go with the progress; otherwise a task id that comes up again would count as
    // paid.
    ClearPaidTasks();
    SaveTaskModel();
}

void NPCGiftActivity::ResetTaskGroupID() {
    taskModel.TaskGroupID = 0;
    SaveTaskModel();
}

// Takes a finished task off the open list and records its id. A task that is not on the list is
// ignored, so a second call changes nothing.
void NPCGiftActivity::RemoveTask(const std::shared_ptr<ChangeSectionData>& task) {
    const auto it = std::find(curTaskList.begin(), curTaskList.end(), task);
    if (it == curTaskList.end()) return;
    // The parameter may refer to the very element that is erased, so this copy keeps the task
    // alive for the lines below.
    const auto keep = task;
    curTaskList.erase(it);
    if (!keep->task || Contains(taskModel.FinishTaskIDs, keep->task->Id())) return;
    taskModel.FinishTaskIDs.push_back(keep->task->Id());
    SaveTaskModel();
    Notify(Constant::Event::TaskRefresh);
}

// Claims within the current part: ResetTaskData empties this list, while the ids of
// AddActivityTaskSlotId stay in the record until Close.
void NPCGiftActivity::AddCliamTaskSlot(int id) {
    if (Contains(taskModel.ClaimTaskIDs, id)) return;
    taskModel.ClaimTaskIDs.push_back(id);
    SaveTaskModel();
}

bool NPCGiftActivity::HasCliamTaskSlot(int id) const { return Contains(taskModel.ClaimTaskIDs, id); }

void NPCGiftActivity::SetLegendStatus(int status) {
    if (const auto record = NpcGiftModel()) {
        record->LegendStatus = status;
        Save();
    }
}

bool NPCGiftActivity::IsLastPart(const DRLegendExtraInfo* info) const {
    // With neither an argument nor a bound story there is no further part, so it counts as the
    // last. Otherwise the bound story and the saved status decide.
    if (!info && !LegendExtraInfo) return true;
    const auto record = NpcGiftModel();
    return record && LegendExtraInfo && record->LegendStatus >= DRExcelExtend::GetLegendCount(*LegendExtraInfo);
}

void NPCGiftActivity::SetSceneStatus(NpcGiftSceneStatus status) {
    if (const auto record = NpcGiftModel()) {
        record->SceneStatus = static_cast<int>(status);
        Save();
    }
}

} // namespace brindle
