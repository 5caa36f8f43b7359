/*
 * Keeps one ActivityModel in memory and turns it to and from its stored JSON text. The constructor
 * and a reset both go through Load; after that the setters change m_model and call Save, which
 * only asks for a later write, when Serialize takes the record as it then stands. Code that
 * changes the record through the mutable Model() gets no save by itself and has to call Save. The
 * design table pointers are no part of the record and are fetched apart from it, on registration
 * and on each table reload.
 */
#include "game/liveops/ActivityProxy.h"

#include "game/competitions/MatchModelJson.h"
#include "game/playerdata/PlayerDataLinks.h"
#include "game/playerdata/ProxyManager.h"
#include "game/playerdata/SaveJson.h"
#include "game/playerdata/UserProxy.h"
#include "game/services/UACManager.h"
#include "game/tables/io/DataTables.h"
#include "game/tables/rows/DRChangeNpcGift.h"
#include "game/tables/rows/DRGameTask.h"
#include "game/tables/rows/DRMatchActivity.h"
#include "game/tables/rows/DRNPCGift.h"
#include "game/tables/rows/DROp9Info.h"
#include "game/tables/rows/DRTreasureFest.h"

#include <algorithm>

namespace brindle {

// These lists name the members that take part in the stored text, so a member added to a record
// needs its name here too in order to be kept. Records held by others come before their holders,
// with ActivityModel last.
BRINDLE_SAVE_FIELDS(TaskData, TaskId, Progress, Claimed)
BRINDLE_SAVE_FIELDS(GameTaskModel, ActiveTime, Tasks, ClaimStatus)
BRINDLE_SAVE_FIELDS(NewbieModel, Enable, PopupNum, ActiveTime, Purchase, Popup, Claimed)
BRINDLE_SAVE_FIELDS(IAPPack, Enabled, ActiveTime, EndTime, iapId, skinId)
BRINDLE_SAVE_FIELDS(TaskModel, TaskGroupID, FinishTaskIDs, ClaimTaskIDs, ShowReDoBtn)
BRINDLE_SAVE_FIELDS(NPCGiftModel, Version, Enabled, ActiveTime, Purchase, ActivityId, EndTime, ShowWelcome, ExchangeIds,
                    ClaimTaskIds, FinishActivity, SceneStatus, LegendStatus, TaskData)
BRINDLE_SAVE_FIELDS(NpcPaidTasks, ActivityId, TaskIds)
BRINDLE_SAVE_FIELDS(PiggyBankModel, Enabled, Lv, Round, FullActiveTime)
BRINDLE_SAVE_FIELDS(GamePassModel, Enabled, ActivityId, ActiveTime, ActiveFloor, Purchased, Foreshow, EndTime, ClaimStates)
BRINDLE_SAVE_FIELDS(DepthAdUser, TiggerTime, ActiveTime, Enabled, Purchase, type)
BRINDLE_SAVE_FIELDS(ActivityModel, Newbie, Piggy, GamePass, DailyTask, WeeklyTask, NPCGift, NPCGiftPaidTasks, Matchs, Winner, ZidorSlot,
                    DepthAD, IapPack, FlipGuide, PVPUnlocked, TotalLogin, DothingMask, unlockedAcQue, CashBoxClaimTS,
                    TotalRevenue, LastTotalRevenue, UACRecordEvents, UACRecordStage, UACRecordEpisode,
                    UACRecordRewardedAds, UACRecordGems, MatchUnlockTime, checkMask)

ActivityProxy::ActivityProxy(std::string proxyName) : MirroredProxy(std::move(proxyName)) { Load(); }

// Replaces the whole record. A shared_ptr that a caller took from the old one stays valid, but
// changes made through it no longer reach what is saved.
void ActivityProxy::Load() {
    ActivityModel stored;
    const bool read = LoadStored([&](const std::string& text, std::string& why) { return ReadModel(text, stored, why); });
    if (!read) {
        // Nothing readable was stored: start from defaults. No save is asked for here, so the
        // fresh record is first written after a later change.
        m_model = ActivityModel{};
        m_model.Newbie = std::make_shared<NewbieModel>();
        return;
    }
    m_model = std::move(stored);
    // Only Newbie is filled in; the other records may stay null after a load, and readers have to
    // test for that.
    if (!m_model.Newbie) m_model.Newbie = std::make_shared<NewbieModel>();
    if (m_model.TotalLogin < 1) {
        // Saves from before the counter existed: the whole days since activation.
        const UserProxy* user = ProxyManager::Instance().HasProxy(UserProxy::kName) ? ProxyManager::userProxy() : nullptr;
        const int activated = user ? user->Model().ActivateTimeStamp : 0;
        // Integer division drops the part day: 200000 seconds since activation give 2 days.
        const int days = (PlayerDataLinks::GameTimeSeconds() - activated) / kSecondsPerDay;
        // A clock behind the activation time would give a negative count, hence the floor of 0. A
        // result of 0 is worked out again on the next load, as it is still below 1.
        m_model.TotalLogin = std::max(0, days);
        Save();
    }
}

// The pointers are borrowed from DataTables and are null until registration runs this. After a
// reload they must be fetched again before use.
void ActivityProxy::OnReloadTable() {
    const DataTables& tables = DataTables::Main();
    m_tableGameTask = tables.GetDataTable<DRGameTask>();
    m_tableTreasure = tables.GetDataTable<DRTreasureFest>();
    m_tableNPCGift = tables.GetDataTable<DRNPCGift>();
    m_tableChangeNpcGift = tables.GetDataTable<DRChangeNpcGift>();
    m_tableOp9Info = tables.GetDataTable<DROp9Info>();
    m_tableMatch = tables.GetDataTable<DRMatchActivity>();
}

void ActivityProxy::Save() { RequestDebouncedSave(); }

void ActivityProxy::OnReset() { Load(); }

std::string ActivityProxy::Serialize() const { return WriteModel(m_model); }

// Parses into a scratch record, so a text that fails halfway leaves the caller's model untouched.
bool ActivityProxy::ReadModel(std::string_view text, ActivityModel& model, std::string& why) {
    ActivityModel read;
    if (!SaveJson::FromText(text, read, why)) return false;
    model = std::move(read);
    return true;
}

std::string ActivityProxy::WriteModel(const ActivityModel& model) { return SaveJson::ToText(model); }

// Unlike Load, this does not fill in a TotalLogin below 1; that waits for the next Load. The
// reason for a failed read is dropped.
bool ActivityProxy::SetText(std::string_view json) {
    ActivityModel record;
    std::string why;
    if (!ReadModel(json, record, why)) return false;
    m_model = std::move(record);
    if (!m_model.Newbie) m_model.Newbie = std::make_shared<NewbieModel>();
    Save();
    return true;
}

// In these setters the comma runs the assignment first and Save second. The record is shared, not
// copied: a caller that keeps its pointer still edits the stored one, and needs a Save for that. A
// null empties the slot.
void ActivityProxy::SetNewbieModel(std::shared_ptr<NewbieModel> model) { m_model.Newbie = std::move(model), Save(); }
void ActivityProxy::SetPiggyModel(std::shared_ptr<PiggyBankModel> model) { m_model.Piggy = std::move(model), Save(); }
void ActivityProxy::SetGamePass(std::shared_ptr<GamePassModel> model) { m_model.GamePass = std::move(model), Save(); }
void ActivityProxy::SetNPCGiftModel(std::shared_ptr<NPCGiftModel> model) { m_model.NPCGift = std::move(model), Save(); }
void ActivityProxy::SetMatchModel(std::shared_ptr<MatchModel> model) { m_model.Matchs = std::move(model), Save(); }
void ActivityProxy::SetWinnerShareModel(std::shared_ptr<RawRecord> model) { m_model.Winner = std::move(model), Save(); }
void ActivityProxy::SetZidorSlot(std::shared_ptr<RawRecord> model) { m_model.ZidorSlot = std::move(model), Save(); }
void ActivityProxy::SetDepthUserAd(std::shared_ptr<DepthAdUser> model) { m_model.DepthAD = std::move(model), Save(); }
void ActivityProxy::SetIAPPack(std::shared_ptr<IAPPack> model) { m_model.IapPack = std::move(model), Save(); }

// Null means "leave as it is" here, so this setter cannot clear a list as the ones above can.
void ActivityProxy::SetGameTaskModel(std::shared_ptr<GameTaskModel> daily, std::shared_ptr<GameTaskModel> weekly) {
    if (daily) m_model.DailyTask = std::move(daily);
    if (weekly) m_model.WeeklyTask = std::move(weekly);
    Save();
}

void ActivityProxy::SetPopUpWinnerShare() {
    // The constant is the mask itself (2), not a bit number, so it is not shifted as in
    // SetDothingMask.
    m_model.checkMask |= kPopUpWinnerShareBit;
    Save();
}

void ActivityProxy::ClearNewbiePopupNum() {
    // SetNewbieModel may have stored a null, so the record is made again when needed.
    if (!m_model.Newbie) m_model.Newbie = std::make_shared<NewbieModel>();
    m_model.Newbie->PopupNum = 0;
    Save();
}

void ActivityProxy::SetFlipGuide() { m_model.FlipGuide = true, Save(); }
void ActivityProxy::SetPVPUnlock() { m_model.PVPUnlocked = true, Save(); }

void ActivityProxy::SetDothingMask(int maskId) {
    if (maskId < 0 || maskId > 31) return;
    // The shift is unsigned so that bit 31 does not overflow a signed int. Id 5 sets the value 32.
    m_model.DothingMask |= static_cast<int>(1u << maskId);
    Save();
}

// The % of a negative number is negative in C++, so 32 is added before the second %: -1 gives 31,
// and 33 gives 1.
bool ActivityProxy::IsHasDoThingMask(int maskId) const {
    // Modulo the width, as the stored mask has 32 bits; a negative id wraps the same way.
    const unsigned bit = static_cast<unsigned>(((maskId % 32) + 32) % 32);
    return (static_cast<unsigned>(m_model.DothingMask) & (1u << bit)) != 0;
}

// Clears nothing, despite its name. The count goes up before the UAC check, so a check that reads
// it sees the new day.
void ActivityProxy::ClearData() {
    ++m_model.TotalLogin;
    Save();
    UACManager::Instance().CheckUAC25Event();
}

void ActivityProxy::AddAdRevenue(float revenue) { m_model.TotalRevenue += revenue, Save(); }
void ActivityProxy::SetLastAdRevenue(float revenue) { m_model.LastTotalRevenue = revenue, Save(); }
// Appends without looking for duplicates, unlike UnlockActivity below.
void ActivityProxy::AddUACRecordEvent(std::string id) { m_model.UACRecordEvents.push_back(std::move(id)), Save(); }
void ActivityProxy::SetUACRecordStage(int stage) { m_model.UACRecordStage = stage, Save(); }
void ActivityProxy::SetUACRecordEpisode(int episode) { m_model.UACRecordEpisode = episode, Save(); }
void ActivityProxy::SetUACRecordRewardedAds(int ads) { m_model.UACRecordRewardedAds = ads, Save(); }
void ActivityProxy::SetUACRecordGems(int gems) { m_model.UACRecordGems = gems, Save(); }
void ActivityProxy::SetCashBoxClaimTS(int ts) { m_model.CashBoxClaimTS = ts, Save(); }
void ActivityProxy::SetMatchUnlockTime(int time) { m_model.MatchUnlockTime = time, Save(); }

// Keeps each id in the queue once, in the order of unlocking. A repeated id returns before Save,
// so it causes no write.
void ActivityProxy::UnlockActivity(int activityId) {
    auto& queue = m_model.unlockedAcQue;
    if (std::find(queue.begin(), queue.end(), activityId) != queue.end()) return;
    queue.push_back(activityId);
    Save();
}

// Removes the id and keeps the order of the rest; an id that is not queued changes nothing and
// asks for no save.
void ActivityProxy::FinishActivityQue(int activityId) {
    auto& queue = m_model.unlockedAcQue;
    const auto it = std::find(queue.begin(), queue.end(), activityId);
    if (it == queue.end()) return;
    queue.erase(it);
    Save();
}

} // namespace brindle
