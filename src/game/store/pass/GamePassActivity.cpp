/*
 * Carries a game pass from the server's answer through play to its end. Initial resumes an enabled
 * saved pass from the tables alone; otherwise it requests an id, and the answer leads through
 * CheckActivity to Activate, or to CalcuPreviewData when no pass starts. Lasting state sits in the
 * GamePassModel held by ActivityProxy, while ActivityInfo and m_usingPass are table rows bound
 * again for the id in use. Levels are not stored: they follow from the merge order count less the
 * count noted at activation. Update queues the end dialog, and Close keeps the finished model
 * because later starts and previews are judged against it.
 */
#include "game/store/pass/GamePassActivity.h"

#include "game/core/JsonNumbers.h"
#include "game/core/EventManager.h"
#include "game/core/TestConfig.h"
#include "game/core/TimeUtils.h"
#include "game/home/tutorial/TutorialManager.h"
#include "game/liveops/ActivityManager.h"
#include "game/liveops/ActivityProxy.h"
#include "game/liveops/NPCGiftActivity.h"
#include "game/makeover/TaskManager.h"
#include "game/merge/MergeProxy.h"
#include "game/playerdata/CommonProxy.h"
#include "game/playerdata/PlayerDataLinks.h"
#include "game/playerdata/ProxyManager.h"
#include "game/playerdata/RequestManager.h"
#include "game/services/GLog.h"
#include "game/store/StoreUtils.h"
#include "game/tables/Constant.h"
#include "game/tables/DRExcelExtend.h"
#include "game/tables/config/LocalizationUtils.h"
#include "game/tables/io/DataTable.h"
#include "game/tables/io/DataTables.h"
#include "game/tables/rows/DRActivityInfo.h"
#include "game/tables/rows/DRGamePass.h"
#include "game/tables/rows/DRItemIAP.h"

#include "engine/core/Log.h"
#include "engine/routine/Routine.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <climits>

namespace brindle {

namespace {

using Json = nlohmann::json;

constexpr int kGamePassKind = 8;

ActivityProxy* Proxy() { return ProxyManager::Instance().HasProxy(ActivityProxy::kName) ? ProxyManager::activity() : nullptr; }
CommonProxy* Common() { return ProxyManager::Instance().HasProxy(CommonProxy::kName) ? ProxyManager::common() : nullptr; }

int FinishedOrders() {
    const MergeProxy* merge = ProxyManager::Instance().HasProxy(MergeProxy::kName) ? ProxyManager::Merge() : nullptr;
    return merge ? merge->Model().finishOrderCount : 0;
}

void BarsChanged() { EventManager::Instance().NotifyEvent(Constant::Event::HomePageLeftAndRightBarUpdate, {}); }

// Each level has one claim value for both tracks; it is tested with & and extended with |=, so one
// track's claim leaves the other's in place.
int Mask(bool isPurchased) { return isPurchased ? GamePassModel::kPaidClaimed : GamePassModel::kFreeClaimed; }

// The registry may be rebuilt while a request is out: answers ask it again.
GamePassActivity* Current(const ActivityManager* manager) {
    // The captured pointer is compared but not dereferenced, so an answer that outlives its
    // manager is dropped here.
    if (!ActivityManager::HasInstance() || &ActivityManager::Instance() != manager) return nullptr;
    return ActivityManager::GamePass();
}

std::optional<int> ReadId(const Json& data) {
    if (!data.is_object()) return std::nullopt;
    const auto id = data.find("ongoingActivityID");
    if (id == data.end() || !id->is_number_integer()) return std::nullopt;
    return WholeNumber<int>(*id);
}

// The id is passed by value, so the wait does not depend on the activity object still existing.
Routine GuideWhenReady(int activityId) {
    Log::Info("wait to init ");
    co_await Until([] { return TutorialManager::Instance().isInited; });
    TutorialManager::Instance().SetInt_GamePassStep(activityId == GamePassActivity::kFirstPass ? 1 : 0);
}

} // namespace

// ---- State ---------------------------------------------------------------------------------

std::shared_ptr<GamePassModel> GamePassActivity::PassModel() const {
    // Null both without the proxy and before a pass was saved. Callers change the shared model in
    // place and then hand it to Save.
    const ActivityProxy* proxy = Proxy();
    return proxy ? proxy->Model().GamePass : nullptr;
}

void GamePassActivity::Save(std::shared_ptr<GamePassModel> model) const {
    if (ActivityProxy* proxy = Proxy()) proxy->SetGamePass(std::move(model));
}

bool GamePassActivity::IsEnabled() const {
    const auto model = PassModel();
    return model && model->Enabled;
}

bool GamePassActivity::PreviewEnable() const { return !IsEnabled() && PreviewActivity != nullptr; }

// The saved flag alone is not enough: when Initial finds no level rows for a running pass,
// IsEnabled stays true while this is false.
bool GamePassActivity::EnableAndReady() const { return IsEnabled() && ActivityInfo && !m_usingPass.empty(); }

// Seconds left, negative once the time has run out: started at 1000 with a duration of 600, it
// gives 100 at 1500 and -100 at 1700. Without a row or model it gives kNoEnd.
int GamePassActivity::RemainTime() const {
    const auto model = PassModel();
    if (!ActivityInfo || !model) return kNoEnd;
    return model->ActiveTime + ActivityInfo->Duration() - PlayerDataLinks::GameTimeSeconds();
}

bool GamePassActivity::IsLaseChance() const {
    const auto model = PassModel();
    // IsEnabled must come first: it is false for a null model, which keeps the later dereference
    // from being reached. Zero seconds left already counts as ended, as in Update.
    return IsEnabled() && ActivityInfo && !model->Purchased && RemainTime() < 1;
}

std::shared_ptr<const DRItemIAP> GamePassActivity::PassProduct() const {
    if (!ActivityInfo) return nullptr;
    const std::vector<int> ids = DRExcelExtend::GetIAPProductID(*ActivityInfo);
    return ids.empty() ? nullptr : StoreUtils::GetItemIAP(ids.front());
}

std::string GamePassActivity::PassName(const DRActivityInfo& row) {
    return row.NameLocalId() >= 1 ? LocalizationUtils::GetString(row.NameLocalId(), row.Name()) : row.Name();
}

std::string GamePassActivity::PassName() const { return ActivityInfo ? PassName(*ActivityInfo) : std::string(); }

bool GamePassActivity::BindDRGamePassData(int activityId) {
    // Cleared before the lookup so that a missing table or an unknown id leaves an empty list, not
    // the levels of the previous pass. A row's position in the list is its level number, starting
    // at 0.
    m_usingPass.clear();
    if (const auto* table = DataTables::Main().GetDataTable<DRGamePass>())
        m_usingPass = table->GetDataRows([activityId](const DRGamePass& row) { return row.ActivityId() == activityId; });
    return !m_usingPass.empty();
}

// ---- Start-up ------------------------------------------------------------------------------

void GamePassActivity::Initial() {
    m_AllPassActivitys.clear();
    if (const auto* table = Manager->tableActivityInfo())
        m_AllPassActivitys = table->GetDataRows([](const DRActivityInfo& row) { return row.ActivityType() == kGamePassKind && row.Enable(); });
    if (m_AllPassActivitys.empty()) {
        // With no enabled pass row left in the table, the stored pass is dropped too, so IsEnabled
        // turns false.
        if (ActivityProxy* proxy = Proxy(); proxy && proxy->Model().GamePass) proxy->SetGamePass(nullptr);
        return;
    }
    const CommonProxy* common = Common();
    const int remembered = common ? common->GamePassId() : 0;
    // An id below 1 means none was remembered. This row is provisional, but CheckActivity needs
    // its duration and unlock section before Activate puts the named pass's row in its place.
    ActivityInfo = Manager->GetActivityInfo(remembered < 1 ? kFirstPass : remembered);
    updateAddedToQueue = false;
    if (!IsEnabled()) {
        // A local copy lets the callback capture the manager instead of this; Current then finds
        // the activity that is valid when the answer arrives.
        ActivityManager* manager = Manager;
        RequestActivityId([manager] {
            GamePassActivity* pass = Current(manager);
            if (!pass) return;
            pass->CheckActivity();
            // CheckActivity may just have started the pass, in which case there is nothing to
            // preview.
            if (!pass->IsEnabled()) pass->CalcuPreviewData();
            BarsChanged();
            // The manager is a coroutine parameter, not a capture, because parameters are copied
            // into the coroutine frame while the temporary lambda is gone after the first
            // suspension. The activity is looked up again after the frame's wait.
            Routines::StartGlobal([](const ActivityManager* m) -> Routine {
                co_await NextFrame();
                if (GamePassActivity* again = Current(m)) again->CheckForGuide();
            }(manager));
        });
        return;
    }
    const auto model = PassModel();
    requestedActivityId = model->ActivityId;
    // On failure the saved model stays as it is, and EnableAndReady reports false because no
    // levels are bound.
    if (!BindDRGamePassData(requestedActivityId)) {
        Log::Error("GamePass: no rows for the running pass {}", requestedActivityId);
        return;
    }
    ActivityInfo = Manager->GetActivityInfo(requestedActivityId);
    // A table reload that added levels extends the claims with unclaimed entries.
    if (model->ClaimStates.size() < m_usingPass.size()) {
        // Existing claims keep their values: with 10 saved entries and 12 rows, levels 10 and 11
        // start at 0. The list is not shortened when the table has fewer rows, so CanClaimed
        // checks both sizes.
        model->ClaimStates.resize(m_usingPass.size(), 0);
        Save(model);
    }
}

// The callback runs once requestedActivityId is set, either from the answer or, when the request
// fails, from the remembered id. It does not run if the answer is unreadable or if a failed
// request finds no remembered id.
void GamePassActivity::RequestActivityId(std::function<void()> callback) {
    const std::string path = TestConfig::enableDebug
                                 ? fmt::format("{}?timeInSeconds={}", kPath, PlayerDataLinks::GameTimeSeconds())
                                 : std::string(kPath);
    ActivityManager* manager = Manager;
    // Both handlers need the one callback, so they share its ownership.
    auto shared = std::make_shared<std::function<void()>>(std::move(callback));
    RequestManager::Get(
        path,
        [manager, shared](const std::string& data) {
            GamePassActivity* pass = Current(manager);
            if (!pass) return;
            const auto id = ReadOngoingId(data);
            if (!id) {
                Log::Error("GamePass: the answer of {} holds no ongoingActivityID", kPath);
                return;
            }
            pass->requestedActivityId = *id;
            if (*shared) (*shared)();
            if (CommonProxy* common = Common()) common->SetGamePassId(pass->requestedActivityId);
        },
        [manager, shared](const RequestError&) {
            GamePassActivity* pass = Current(manager);
            const CommonProxy* common = Common();
            // Without a remembered id there is nothing to fall back on, and the requested id keeps
            // its former value.
            if (!pass || !common || common->GamePassId() < 1) return;
            pass->requestedActivityId = common->GamePassId();
            if (*shared) (*shared)();
        },
        kRetries);
}

void GamePassActivity::OnRequestedId(int id) { requestedActivityId = id; }

// Exceptions are switched off in the parser; malformed text becomes a discarded value, which is
// not an object and so yields none.
std::optional<int> GamePassActivity::ReadOngoingId(std::string_view dataJson) { return ReadId(Json::parse(dataJson, nullptr, false)); }

std::optional<int> GamePassActivity::ReadStatusAnswerId(std::string_view dataJson) {
    // The answer's data has the envelope's own shape; its data names the pass.
    const Json inner = Json::parse(dataJson, nullptr, false);
    // For example, {"data":{"ongoingActivityID":25}} gives 25; an answer without the inner data
    // gives none.
    return inner.is_object() && inner.contains("data") ? ReadId(inner["data"]) : std::nullopt;
}

// Reports a start or an end that has already been saved locally, so a failed request changes
// nothing here. A readable answer may name another pass, which becomes the candidate for the next
// CheckActivity.
void GamePassActivity::PostGamePassStatus(int activityId, bool isBegin) {
    ActivityManager* manager = Manager;
    RequestManager::Post(
        fmt::format(fmt::runtime(kStatusPath), activityId, isBegin ? "STARTED" : "FINISHED"), "{}",
        [manager](const std::string& data) {
            const auto id = ReadStatusAnswerId(data);
            if (!id) return;
            if (GamePassActivity* pass = Current(manager)) pass->requestedActivityId = *id;
            if (CommonProxy* common = Common()) common->SetGamePassId(*id);
        },
        [](const RequestError&) {}, kRetries);
}

// ---- Starting and ending ---------------------------------------------------------------------

void GamePassActivity::CheckActivity() {
    const auto model = PassModel();
    if (requestedActivityId <= 0 && !model) return;
    if (IsEnabled() || m_AllPassActivitys.empty() || !ActivityInfo) return;
    if (model) {
        // Close records the real end; until then it is worked out from the start and the duration.
        const int end = model->EndTime >= 1 ? model->EndTime : model->ActiveTime + ActivityInfo->Duration();
        const int now = PlayerDataLinks::GameTimeSeconds();
        // No new pass on the day the last one ended, and a pass never runs twice.
        if (end <= now && TimeUtils::IsSameDay(TimeUtils::GetDateTime(end), TimeUtils::GetDateTime(now))) return;
        if (model->ActivityId == requestedActivityId) return;
    }
    // The comparison is strict: with an unlock section of 5, a player in section 5 still waits and
    // one in section 6 gets the pass.
    if (TaskManager::Instance().CurrentSectionId() > ActivityInfo->Unlock2ByChange()) Activate();
}

void GamePassActivity::Activate() {
    const auto row = Manager->GetActivityInfo(requestedActivityId);
    if (!row || !row->Enable()) return;
    ActivityInfo = row;
    // Levels are bound before the new model is made, so a pass without rows does not overwrite the
    // stored one.
    if (!BindDRGamePassData(requestedActivityId)) {
        Log::Error("GamePass: activity row {} has no GamePass rows; the pass stays off", requestedActivityId);
        return;
    }
    auto model = std::make_shared<GamePassModel>();
    model->Enabled = true;
    model->ActivityId = requestedActivityId;
    model->ClaimStates.assign(m_usingPass.size(), 0);
    // The baseline for Progress: if 120 orders were finished at the start and 124 are now, the
    // pass has counted 4.
    model->ActiveFloor = FinishedOrders();
    model->ActiveTime = PlayerDataLinks::GameTimeSeconds();
    // Saved before the notification, so listeners that read the model find the new pass.
    Save(model);
    BarsChanged();
    PostGamePassStatus(requestedActivityId, true);
    TutorialManager& guide = TutorialManager::Instance();
    // Clears this pass's bit and leaves the other guides' bits as they were.
    guide.SetWeakGuideStatus(guide.WeakGuideStatus() & ~static_cast<unsigned>(WeakGuideMask::ActivityGamePass));
    PreviewActivity = nullptr;
    m_isNewPass = true;
    // Lets Update queue the end dialog again for this pass.
    updateAddedToQueue = false;
    if (CommonProxy* common = Common()) common->AddNewFunction(PopUpDialogType::GamePassGuide, true);
    GLog::acvity_pass(row->Id(), row->Name(), "start");
}

// Running out of time does not disable the pass; it queues the dialog, and the pass stays enabled
// until Close. The flag keeps later calls from queueing it again.
void GamePassActivity::Update() {
    if (!IsEnabled() || requestedActivityId <= 0 || updateAddedToQueue || RemainTime() >= 1) return;
    CommonProxy* common = Common();
    // If an entry of this type is already waiting, the flag stays unset and a later Update tries
    // again.
    if (!common || common->HasNewFunction(PopUpDialogType::GamePass)) return;
    common->AddNewFunction(PopUpDialogType::GamePass, true);
    updateAddedToQueue = true;
}

void GamePassActivity::Close() {
    const auto model = PassModel();
    if (!model) return;
    if (ActivityInfo) GLog::acvity_pass(ActivityInfo->Id(), ActivityInfo->Name(), "closed");
    // The model is disabled, not removed: CheckActivity needs its ActivityId and EndTime to hold
    // back a repeat or a start on the same day.
    model->Enabled = false;
    // Cleared so that the next pass's preview popup can be queued.
    model->Foreshow = false;
    model->EndTime = PlayerDataLinks::GameTimeSeconds();
    Save(model);
    BarsChanged();
    PostGamePassStatus(model->ActivityId, false);
}

void GamePassActivity::LostIt() {
    // Close has to come first: a preview counts only while no pass is enabled, and
    // CalcuPreviewData queues its popup only if Close has cleared Foreshow.
    Close();
    CalcuPreviewData();
}

void GamePassActivity::OnNotifyPurchase(const std::string&) {
    const auto model = PassModel();
    if (!model) return;
    // Paid rewards of levels reached before the purchase become claimable too, since CanClaimed
    // looks at the flag and the current progress.
    model->Purchased = true;
    Save(model);
}

// ---- Preview -------------------------------------------------------------------------------

std::optional<int> GamePassActivity::ParseDate(std::string_view text) {
    int fields[6] = {0, 0, 0, 0, 0, 0};
    int count = 0;
    const char* p = text.data();
    const char* end = text.data() + text.size();
    // Each turn reads one number and at most one separator: "2026-01-05 09:30" fills five fields
    // and leaves the seconds at 0.
    while (p < end && count < 6) {
        int value = 0;
        const auto [next, error] = std::from_chars(p, end, value);
        if (error != std::errc() || next == p) return std::nullopt;
        fields[count++] = value;
        p = next;
        if (p < end) {
            if (*p != '-' && *p != '/' && *p != ' ' && *p != ':' && *p != 'T') return std::nullopt;
            ++p;
        }
    }
    // Accepts a date alone, with hour and minute, or with seconds as well; an hour without minutes
    // is refused. Empty text arrives with no fields and "-1" with a single one, so both end here.
    if (p != end || (count != 3 && count != 5 && count != 6)) return std::nullopt;
    if (fields[1] < 1 || fields[1] > 12 || fields[2] < 1 || fields[2] > 31 || fields[3] > 23 || fields[4] > 59 || fields[5] > 59)
        return std::nullopt;
    const int64_t seconds = TimeUtils::ConvertDateTimeLong(TimeUtils::FromLocalFields(fields[0], fields[1], fields[2], fields[3], fields[4], fields[5]));
    // Times are handled as int seconds, so a larger value is refused before the cast could change
    // it.
    if (seconds < 0 || seconds > INT_MAX) return std::nullopt;
    return static_cast<int>(seconds);
}

void GamePassActivity::CalcuPreviewData() {
    const auto model = PassModel();
    // The preview is for players who have had a pass; without a model the search is skipped.
    if (model) {
        const int now = PlayerDataLinks::GameTimeSeconds();
        std::shared_ptr<const DRActivityInfo> found;
        int foundStart = 0;
        for (const auto& row : m_AllPassActivitys) {
            if (row->Id() == model->ActivityId) continue;
            const auto start = ParseDate(row->StartTime());
            const auto end = ParseDate(row->EndTime());
            // Both ends of the window are inclusive, and a row with an unreadable date is passed
            // over.
            if (!start || !end || *start > now || now > *end) continue;
            // The earliest start among the open windows wins; on equal starts the row that comes
            // first in the table stays.
            if (!found || *start < foundStart) found = row, foundStart = *start;
        }
        if (found) {
            PreviewActivity = found;
            BarsChanged();
            // Foreshow means that the popup was already shown. The preview itself is set either
            // way; only the popup is held back.
            if (!model->Foreshow && !Manager->ExisActivityIsClosing())
                if (CommonProxy* common = Common()) common->AddNewFunction(PopUpDialogType::GamePass, false);
        }
    }
    // Sent on every path, even when no preview was found.
    EventManager::Instance().NotifyEvent(Constant::Event::CheckNextNewFunction, {});
}

int GamePassActivity::GetForeshowRemainTime() const {
    const auto model = PassModel();
    if (!PreviewEnable() || !model || !ActivityInfo) return kNoEnd;
    const int end = model->EndTime >= 1 ? model->EndTime : model->ActiveTime + ActivityInfo->Duration();
    auto start = ParseDate(PreviewActivity->StartTime());
    if (!start) return kNoEnd;
    // A window that opened before the last pass ended cannot give the start, as CheckActivity
    // allows no new pass on the day of the end. If the window opened on January 1 and the pass was
    // closed on January 10, the countdown aims at January 11.
    if (*start < end) start = static_cast<int>(TimeUtils::ConvertDateTimeLong(TimeUtils::GetNextDayDateTime(end, 1)));
    return *start - PlayerDataLinks::GameTimeSeconds();
}

void GamePassActivity::ShowedForeshowPopup() {
    const auto model = PassModel();
    if (!model) return;
    // Keeps CalcuPreviewData from queueing the popup again until Close clears the flag or Activate
    // makes a new model.
    model->Foreshow = true;
    Save(model);
}

// ---- Levels and claims -----------------------------------------------------------------------

int GamePassActivity::Progress() const {
    const auto model = PassModel();
    return model ? FinishedOrders() - model->ActiveFloor : 0;
}

// The model check matters for level 0: its threshold is 0, and Progress is also 0 without a model,
// so the level would otherwise count as reached.
bool GamePassActivity::IsAchieve(int lv) const { return PassModel() && Progress() >= Threshold(lv); }

// Negative while orders are missing: 4 orders against level 3, which needs 6, give -2. Zero or
// more means the level is reached.
int GamePassActivity::RemainCount(int lv) const { return Progress() - Threshold(lv); }

// Index of the highest level reached. The thresholds run 0, 1, 3, 6, so 4 orders stop at level 3
// and give 2. Past the last threshold it stays at the last level, and with no levels bound it is
// -1.
int GamePassActivity::GetCurrentLv() const {
    const int progress = Progress();
    const int count = static_cast<int>(m_usingPass.size());
    for (int lv = 0; lv < count; ++lv)
        if (progress < Threshold(lv)) return lv - 1;
    return count - 1;
}

bool GamePassActivity::HasClaimed(int lv, bool isPurchased) const {
    const auto model = PassModel();
    if (!model || lv < 0 || lv >= static_cast<int>(model->ClaimStates.size())) return false;
    return (model->ClaimStates[static_cast<std::size_t>(lv)] & Mask(isPurchased)) != 0;
}

bool GamePassActivity::CanClaimed(int lv, bool isPurchased) const {
    const auto model = PassModel();
    // Claims and level rows can differ in length, so the index must fit both.
    if (!model || lv < 0 || lv >= static_cast<int>(model->ClaimStates.size()) || lv >= static_cast<int>(m_usingPass.size())) return false;
    if (isPurchased && !model->Purchased) return false;
    return IsAchieve(lv) && !HasClaimed(lv, isPurchased);
}

// Checks the range but neither progress nor purchase; those conditions are CanClaimed's. Marking
// the same track twice changes nothing.
void GamePassActivity::DoClaimed(int lv, bool isPurchased) {
    const auto model = PassModel();
    if (!model || lv < 0 || lv >= static_cast<int>(model->ClaimStates.size())) return;
    model->ClaimStates[static_cast<std::size_t>(lv)] |= Mask(isPurchased);
    Save(model);
}

int GamePassActivity::GetRedPointNum() const {
    if (!IsEnabled() || m_usingPass.empty()) return 0;
    const int last = static_cast<int>(m_usingPass.size()) - 1;
    int count = 0;
    for (int lv = 0; lv <= last; ++lv) {
        // The last level's free track is left out. With three levels reached and nothing claimed,
        // the count is 2 without the purchase and 5 with it.
        if (lv < last && CanClaimed(lv, false)) ++count;
        if (CanClaimed(lv, true)) ++count;
    }
    return count;
}

std::optional<ItemData> GamePassActivity::GetNewestReward() const {
    const auto model = PassModel();
    if (!model) return std::nullopt;
    const int last = static_cast<int>(m_usingPass.size()) - 1;
    // Goes from the top level down, and the paid reward goes before the free one on the same
    // level. A reward text that yields no items lets the search go on to lower levels.
    for (int lv = last; lv >= 0; --lv) {
        const DRGamePass& row = *m_usingPass[static_cast<std::size_t>(lv)];
        const std::string* rewards = nullptr;
        if (model->Purchased && CanClaimed(lv, true)) rewards = &row.PurchaseReward();
        else if (lv != last && CanClaimed(lv, false)) rewards = &row.FreeReward();
        if (!rewards) continue;
        const auto items = StoreUtils::GetItems(*rewards);
        if (!items.empty()) return items.front();
    }
    return std::nullopt;
}

std::vector<ItemData> GamePassActivity::GetPurchaseTotalRewards() const {
    std::string joined;
    for (const auto& row : m_usingPass) {
        // An empty text or "-1" stands for no reward; skipping it also keeps stray separators out
        // of the joined list.
        if (row->PurchaseReward().empty() || row->PurchaseReward() == "-1") continue;
        if (!joined.empty()) joined += ';';
        joined += row->PurchaseReward();
    }
    return StoreUtils::GetItems(joined, true);
}

// ---- The new pass's guide ---------------------------------------------------------------------

void GamePassActivity::CheckForGuide() {
    const CommonProxy* common = Common();
    const bool giftQueued = common && common->HasNewFunction(PopUpDialogType::NpcGift);
    const NPCGiftActivity* gift = ActivityManager::NPCGift();
    const bool giftStory = gift && gift->isProcessingLeagend;
    Log::Info("===>  {}  {}  {}", m_isNewPass, giftQueued, giftStory);
    // When a gift is queued or its story is running, m_isNewPass stays set, so a later call can
    // still start the guide.
    if (m_isNewPass && !giftQueued && !giftStory) _CheckForGuide();
}

bool GamePassActivity::_CheckForGuide() {
    if (!m_isNewPass) return false;
    // Cleared before the step is set, so the guide starts once per new pass; the result tells
    // whether this call started it.
    m_isNewPass = false;
    SetGuideStep();
    return true;
}

void GamePassActivity::SetGuideStep() const {
    const auto model = PassModel();
    const int id = model ? model->ActivityId : 0;
    TutorialManager& guide = TutorialManager::Instance();
    if (!guide.isInited) {
        // The tutorial cannot take the step yet, so a global routine waits for it and sets the
        // step then.
        Routines::StartGlobal(GuideWhenReady(id));
        return;
    }
    const int step = id == kFirstPass ? 1 : 0;
    Log::Info("Int_GamePassStep  {}", step);
    guide.SetInt_GamePassStep(step);
    guide.SetVariableValue(BlackboardKey::Str_TipPlaceHolder, PassName());
}

} // namespace brindle
