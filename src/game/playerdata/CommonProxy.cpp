/*
 * Keeps the daily record in memory, answers questions about it and calls Save after each change
 * made through its setters. Web requests started at registration fill in further values later;
 * their answers do not save, and Tick makes one timed save for whatever came in. Pop-ups are
 * picked by walking a fixed ring of kinds under a cap and a minimum interval, while kinds queued
 * through AddNewFunction go first. Day-bound values are dropped by ClearDataOnNewDay, which the
 * caller must run at the change of day. Transaction ids are kept apart from the record, under a
 * preference key of their own.
 */
#include "game/playerdata/CommonProxy.h"
#include <fmt/format.h>
#include "engine/net/Http.h"
#include "game/core/boot/GameEntry.h"
#include "game/core/boot/ResUpdateManager.h"

#include "game/liveops/ActivityManager.h"
#include "game/liveops/DepthADUserActivity.h"
#include "game/liveops/ServerOfferActivities.h"
#include "game/liveops/UserLayerActivity.h"

#include "game/playerdata/PlayerDataLinks.h"
#include "game/playerdata/PrefsUtils.h"
#include "game/playerdata/ProxyManager.h"
#include "game/playerdata/RequestManager.h"
#include "game/playerdata/UserPrefs.h"
#include "game/playerdata/UserProxy.h"
#include "game/store/packs/BundlePackActivity.h"
#include "game/store/packs/NewbieGiftActivity.h"
#include "game/store/packs/RecommendPackActivity.h"
#include "game/store/vip/VIPActivity.h"

#include "game/tables/Constant.h"
#include "game/tables/io/DataTables.h"
#include "game/tables/rows/DRABTest.h"
#include "game/tables/rows/DRPlayerIcon.h"

#include "engine/core/Log.h"
#include "engine/io/KeyValueStore.h"
#include "engine/platform/Device.h"
#include "engine/random/Random.h"
#include "engine/time/Clock.h"

#include <algorithm>
#include <charconv>

namespace brindle {

namespace {

constexpr std::string_view kRandomStream = "CommonProxy";
constexpr int kSpeedPackA = 161;
constexpr int kSpeedPackB = 162;
constexpr int kWeekSeconds = 7 * 86400;
constexpr int kDaySeconds = 86400;
constexpr int kAndroidPlatform = 1;
// Must match the key the logout time is stored under, spelling included; with no value there,
// CanShowWelcomeBack takes the present time instead.
constexpr std::string_view kLogoutTimeKey = "KEY_LOING_OUT_TIME";

// Reads the number at the start and ignores what follows, so "12a" gives 12. Text that does not
// start with a number, such as " 5" with its leading space, gives 0, and so does a number too
// large for int, because from_chars then leaves value alone.
int ParseInt(std::string_view text) {
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

std::string ItemIdsQuery(int a, int b) { return fmt::format("/user/purchases?itemIds={},{}", a, b); }

} // namespace

// The order of the list is the order in which GetCurrentPopUpDialogType offers the kinds.
CommonProxy::CommonProxy(std::string proxyName)
    : BaseProxy(std::move(proxyName)),
      m_defaultPopUpQueues{PopUpDialogType::Op1,   PopUpDialogType::IAPPack, PopUpDialogType::Vip,
                           PopUpDialogType::PiggyBank, PopUpDialogType::Op5_1, PopUpDialogType::Op5_2,
                           PopUpDialogType::WeWantU} {
    // With no stored text, or one that FromJson refuses, m_model keeps its defaults and the proxy
    // still starts.
    LoadStored([this](const std::string& text, std::string& why) { return m_model.FromJson(text, why); });
}

void CommonProxy::OnRegister() {
    currentPopUpIndex = 0;
    totalPopupNum = 0;
    // The lowest float makes the interval test in GetCurrentPopUpDialogType pass at once, so the
    // first pop-up of a run does not have to wait.
    lastJumpStoreStamp = lastPopupStamp = std::numeric_limits<float>::lowest();
    FetchDataFromBackend();
    OnReloadTable();
}

// Runs at registration and again on a table reload, so each list is replaced or cleared before it
// is filled; otherwise a reload would double the entries.
void CommonProxy::OnReloadTable() {
    Expression = UserPrefs::SplitCommaList(PlayerDataLinks::ConfigString("Expression"));
    FlipIcon = UserPrefs::SplitCommaList(PlayerDataLinks::ConfigString("FlipGameIcon"));
    RatePopupFloors.clear();
    const std::string floors = PlayerDataLinks::ConfigString("PopupRateStages");
    if (!floors.empty())
        for (const std::string& floor : UserPrefs::SplitCommaList(floors)) RatePopupFloors.push_back(ParseInt(floor));
    // Cleared before the tables are looked up, so a missing table leaves an empty list rather than
    // rows from the earlier load.
    ABTestList.clear();
    PlayerIcons.clear();
    if (const auto* table = DataTables::Main().GetDataTable<DRABTest>())
        ABTestList = table->GetDataRows([](const DRABTest& row) { return row.Plaform() == kAndroidPlatform; });
    if (const auto* table = DataTables::Main().GetDataTable<DRPlayerIcon>()) PlayerIcons = table->GetAllDataRows();
}

void CommonProxy::Tick(double realNow) {
    BaseProxy::Tick(realNow);
    // A negative time means no save is waiting. It is set back to -1 before saving, so each fetch
    // leads to one save and not one per frame.
    if (m_fetchSaveAt >= 0 && realNow >= m_fetchSaveAt) {
        m_fetchSaveAt = -1;
        Save();
    }
}

// Only starts the requests and returns. Until an answer arrives its field keeps the value it had,
// so a reader cannot tell "not yet answered" from a default.
void CommonProxy::FetchDataFromBackend() {
    // The answers capture no proxy: each looks the live one up, which is gone only in tests.
    RequestManager::Get("/remote-config/evaluation-should-show", [](const std::string& data) {
        ScoreConfigData config;
        // The answer is parsed into a local first and copied over only when that succeeds, so a
        // bad answer cannot leave a half-filled config.
        if (auto* self = ProxyManager::common(); self && config.FromJson(data)) self->ScoreConfig = config;
    }, nullptr, kFetchRetries);
    RequestManager::Get("/vip/count", [](const std::string& data) {
        int count = 0;
        // An answer that does not begin with a number, or holds one too large for int, leaves
        // ClubNum as stored.
        if (auto* self = ProxyManager::common(); self && std::from_chars(data.data(), data.data() + data.size(), count).ec == std::errc())
            self->m_model.ClubNum = count;
    }, nullptr, kFetchRetries);
    RequestManager::Get("/version/latest?pkgName=" + RequestManager::Escape(Device::PackageId()), [](const std::string& data) {
        ClientApplication app;
        auto* self = ProxyManager::common();
        if (!self || !app.FromJson(data)) return;
        self->clientApp = app;
        // Build 120 against a currentVersion of 121 gives true; an equal or higher build gives
        // false.
        self->HasNewClient = Device::BuildNumber() < app.currentVersion;
        PlayerDataLinks::NotifyEvent(Constant::Event::UpdateSettingRedotBtn);
    }, nullptr, kFetchRetries);
    RequestSampleConfig();
    RequestManager::Get(ItemIdsQuery(41, 1041), [](const std::string& data) {
        std::vector<PurchasedCount> counts;
        auto* self = ProxyManager::common();
        // One positive count among the pair is enough. The answer can only raise the flag: zero
        // counts or an unreadable answer leave a stored true in place.
        if (self && ReadPurchasedCounts(data, counts) &&
            std::any_of(counts.begin(), counts.end(), [](const PurchasedCount& c) { return c.purchasedNum > 0; }))
            self->m_model.buyAddStep = true;
    }, nullptr, kFetchRetries);
    RequestManager::Get(ItemIdsQuery(17, 1017), [](const std::string& data) {
        std::vector<PurchasedCount> counts;
        auto* self = ProxyManager::common();
        // Follows the same rule as the add-step flag above: raised by any positive count, not
        // lowered by an answer.
        if (self && ReadPurchasedCounts(data, counts) &&
            std::any_of(counts.begin(), counts.end(), [](const PurchasedCount& c) { return c.purchasedNum > 0; }))
            self->m_model.buyedNBGift = true;
    }, nullptr, kFetchRetries);
    // Whatever has arrived by then is stored.
    m_fetchSaveAt = Clock::Instance().RealTime() + kFetchSaveDelaySeconds;
}

void CommonProxy::RequestSampleConfig() {
    ResUpdateManager& update = ResUpdateManager::Instance();
    // With updates switched off nothing is requested, m_VersionInfo is not filled from here, and
    // CouldHotUpdate stays false if it was never set.
    if (!update.Enable()) return;
    const std::string uri = fmt::format("{}{}?gameVersion={}&pkgName={}", update.URL(), ResUpdateManager::hot_update_config,
                                        ResUpdateManager::AppVersion(), ResUpdateManager::AppName());
    // Its own request, so its answer never stands in for the version check's.
    std::weak_ptr<bool> alive = m_alive;
    // Unlike the other answers this one captures the proxy itself, so the weak pointer to m_alive
    // has to be tested before any member is touched. This relies on the proxy holding the only
    // lasting strong reference, which ends when the proxy does.
    Http::Get(uri, nullptr, [this, alive](const HttpResponse& response) {
        if (alive.expired() || !response.Ok()) return;
        auto record = VersionInfo::ParseEnvelope(response.body);
        if (!record) return;
        m_VersionInfo = std::move(record);
        PlayerDataLinks::NotifyEvent(Constant::Event::UpdateSettingRedotBtn);
    });
}

// Compares for difference, not for newer: if 8 is running and the server names 7, that counts as
// an update too, and so does an equal number with another list hash. Without both records to
// compare, or when the whole game must be updated, the result is false.
bool CommonProxy::CouldHotUpdate() const {
    const auto& running = ResUpdateManager::Instance().Version;
    if (!m_VersionInfo || m_VersionInfo->ForceUpdateGame || !running) return false;
    return m_VersionInfo->InternalResourceVersion != running->InternalResourceVersion ||
           m_VersionInfo->VersionListHashCode != running->VersionListHashCode;
}

bool CommonProxy::SettingRedPoint4ResUpdate() const {
    const int trigger = GameEntry::BuiltinData().GetBuildInfo().TriggerUpdateChapterId;
    // The chapter must be past the trigger, not at it: with a trigger of 5, chapter 5 gives false,
    // and chapter 6 gives true if either kind of update is waiting.
    return trigger < ResUpdateManager::Instance().ChapterId() && (CouldHotUpdate() || HasNewClient);
}

bool CommonProxy::SettingRedPoint4Feedback() const {
    const OpR21Activity* inbox = ActivityManager::OpR21();
    return inbox && inbox->GetRedPointNum() > 0;
}

double CommonProxy::SecondsSinceStart() { return Clock::Instance().RealTime(); }

// Asking has effects. A returned kind stamps the time, and one taken from the ring also moves the
// cursor and uses up one of the allowed pop-ups, so call it only when the result will be shown. It
// does not mark the kind as shown; AddPopupedDialog does that, and without it the ring can offer
// the same kind again.
int CommonProxy::GetCurrentPopUpDialogType() {
    // A queued kind passes over the cap, the interval and CheckPopupDialog, and is not counted in
    // totalPopupNum. It stays at the front until FinishNewFunction removes it, so until then
    // repeated calls return the same kind.
    if (!m_newFunctionQue.empty()) {
        const PopUpDialogType head = m_newFunctionQue.front();
        lastPopupStamp = static_cast<float>(SecondsSinceStart());
        auto it = std::find(m_defaultPopUpQueues.begin(), m_defaultPopUpQueues.end(), head);
        // The cursor is put on the queued kind itself, so the ring resumes there; a kind that is
        // not in the ring leaves the cursor where it was.
        if (it != m_defaultPopUpQueues.end()) currentPopUpIndex = static_cast<int>(it - m_defaultPopUpQueues.begin());
        return static_cast<int>(head);
    }
    if (totalPopupNum >= PlayerDataLinks::ConfigInt("PopupDialogMaxTime")) return -1;
    // The interval must be exceeded, not just reached: with 60 configured and the last pop-up at
    // 100 s, a call at 160 s still gets -1.
    if (SecondsSinceStart() - static_cast<double>(lastPopupStamp) <= PlayerDataLinks::ConfigInt("PopupDialogInterval"))
        return -1;
    const int count = static_cast<int>(m_defaultPopUpQueues.size());
    // Looks at each kind at most once per call, starting where the last call stopped. With seven
    // kinds and the cursor at 5, the order is 5, 6, 0, 1, 2, 3, 4. The cursor may rest at 7
    // between calls, which is why the wrap is tested before the list is indexed.
    for (int examined = 0; examined < count; ++examined) {
        if (currentPopUpIndex >= count) currentPopUpIndex = 0;
        const PopUpDialogType t = m_defaultPopUpQueues[static_cast<size_t>(currentPopUpIndex)];
        const int value = static_cast<int>(t);
        const bool shown = std::find(m_model.Popuped.begin(), m_model.Popuped.end(), value) != m_model.Popuped.end();
        // A newbie gift in its last chance is offered again even after it was shown.
        const NewbieGiftActivity* newbie = ActivityManager::NewbieGift();
        const bool lastChance = newbie && newbie->IsLaseChance();
        // ContainsInPopupedDataForWeek may write and save, so the order of these tests matters: it
        // runs only for WeWantU, and only when that kind is not in today's list.
        const bool candidate = (!shown && (t != PopUpDialogType::WeWantU || !ContainsInPopupedDataForWeek(t))) ||
                               (shown && t == PopUpDialogType::Op1 && lastChance);
        ++currentPopUpIndex;
        if (candidate && CheckPopupDialog(t)) {
            lastPopupStamp = static_cast<float>(SecondsSinceStart());
            ++totalPopupNum;
            return value;
        }
    }
    return -1;
}

// A missing activity counts as not available, so each pointer is tested before it is asked
// anything.
bool CommonProxy::CheckPopupDialog(PopUpDialogType type) const {
    switch (type) {
    case PopUpDialogType::Op1:
        // Three different offers share this kind; any one of them being available is enough, and
        // the caller is not told which.
        if (const DepthADUserActivity* pack = ActivityManager::DepthADUser(); pack && pack->IsEnabled()) return true;
        if (const NewbieGiftActivity* newbie = ActivityManager::NewbieGift(); newbie && newbie->IsEnabled() && !newbie->HasPurchase())
            return true;
        if (const UserLayerActivity* ladder = ActivityManager::UserLayer(); ladder && ladder->IsEnabled() && ladder->Activated()) return true;
        return false;
    case PopUpDialogType::Op5_2: {
        const OperatingGiftActivity* gifts = ActivityManager::OperatingGift();
        return gifts && gifts->IsEnabled() && gifts->GetAnyEnableActivity();
    }
    case PopUpDialogType::Op5_1: {
        const BundlePackActivity* bundle = ActivityManager::BundlePack();
        return bundle && bundle->IsEnabled();
    }
    case PopUpDialogType::IAPPack: {
        const RecommendPackActivity* pack = ActivityManager::IAPPack();
        return pack && pack->IsEnabled();
    }
    case PopUpDialogType::Vip: {
        const VIPActivity* vip = ActivityManager::VIP();
        return vip && vip->Unlocked() && !vip->IsVIP();
    }
    case PopUpDialogType::PiggyBank:
        // PENDING(store): the piggy bank enabled and full.
        return false;
    default:
        return false;
    }
}

// Records as well as answers. The first call for a kind, or one made after its week has run out,
// stores the present time and returns false; calls within the week return true and leave the date
// alone, so the week runs from the stored moment and is not extended by asking.
bool CommonProxy::ContainsInPopupedDataForWeek(PopUpDialogType type) {
    const int value = static_cast<int>(type);
    auto it = std::find_if(m_model.PopupedData.begin(), m_model.PopupedData.end(),
                           [value](const PopupData& d) { return d.popupType == value; });
    const std::string now = LocalDate::NowText();
    if (it == m_model.PopupedData.end()) {
        m_model.PopupedData.push_back({value, now});
        Save();
        return false;
    }
    const auto last = LocalDate::LocalSeconds(it->date);
    // A date that cannot be read counts as run out. Exactly 604800 seconds after the stored time
    // is still within the week; one second more begins a new one.
    if (!last || LocalDate::LocalSecondsNow() > *last + kWeekSeconds) {
        it->date = now;
        Save();
        return false;
    }
    return true;
}

void CommonProxy::AddPopupedDialog(PopUpDialogType type) {
    m_model.Popuped.push_back(static_cast<int>(type));
    Save();
}

// Takes out one entry per call. AddPopupedDialog does not look for duplicates, so a kind added
// twice still counts as shown after one removal.
void CommonProxy::RemovePopupedDialog(PopUpDialogType type) {
    auto it = std::find(m_model.Popuped.begin(), m_model.Popuped.end(), static_cast<int>(type));
    if (it == m_model.Popuped.end()) return;
    m_model.Popuped.erase(it);
    Save();
}

// Decides without recording anything: the caller has to call SetShowWelcomeBack once the greeting
// is shown, or the answer stays true that day. `type` is 1 shortly after activation, 2 after a
// long absence, and 0 whenever the result is false.
bool CommonProxy::CanShowWelcomeBack(int& type) const {
    type = 0;
    if (!PlayerDataLinks::MergeGuideFinished()) {
        Log::Info("==> welcomeback : Guide no finish");
        return false;
    }
    if (LocalDate::IsToday(m_model.ShowWelcomeBackDate)) {
        Log::Info("==> welcomeback : Has showed");
        return false;
    }
    const Clock& clock = Clock::Instance();
    // Shifts a UTC time to local so that the day arithmetic below cuts at local midnight. Each
    // moment is given its own offset, which may differ between two dates where clocks change.
    auto localSeconds = [&clock](int64_t utcSeconds) { return utcSeconds + clock.LocalOffsetSeconds(utcSeconds); };
    const UserProxy* user = ProxyManager::userProxy();
    // Without a user proxy the present time stands in for the activation, so the day window below
    // cannot match and only the absence rule is left.
    const int64_t activated = localSeconds(user ? user->Model().ActivateTimeStamp : PlayerDataLinks::GameTimeSeconds());
    const int64_t now = localSeconds(PlayerDataLinks::GameTimeSeconds());
    // Goes back to local midnight of the activation day. Adding a day before the second remainder
    // keeps this right for negative times: for -1 the remainder becomes 86399 and the day starts
    // at -86400.
    const int64_t activationDay = activated - ((activated % kDaySeconds) + kDaySeconds) % kDaySeconds;
    // Covers the second and third local days. An activation at 15:00 on the 1st matches from just
    // after midnight on the 2nd until just before midnight at the end of the 3rd, whatever the
    // hour of activation.
    if (now > activationDay + kDaySeconds && now < activationDay + 3 * kDaySeconds) {
        type = 1;
        return true;
    }
    const auto& store = KeyValueStore::Instance();
    // With no stored logout the present time is used, so the absence comes out as about zero and
    // the greeting is not shown, as long as the game time agrees with the clock.
    const int64_t lastLogout = store.Has(kLogoutTimeKey) ? localSeconds(store.GetInt(kLogoutTimeKey, 0))
                                                         : localSeconds(clock.UtcSeconds());
    // Counts whole spans of 24 hours, not calendar days: 71 hours away gives 2 and is refused, 72
    // hours gives 3 and passes.
    const int64_t days = (now - lastLogout) / kDaySeconds;
    if (days <= 2) {
        Log::Info("==> welcomeback : No match");
        return false;
    }
    Log::Info("==> welcomeback 2 : Show - {}", days);
    type = 2;
    return true;
}

void CommonProxy::SetShowWelcomeBack() {
    m_model.ShowWelcomeBackDate = LocalDate::NowText();
    Save();
}

// Holds each kind at most once, and a repeated call does not move a waiting kind forward even with
// insertFirst. The queue is not part of m_model, so it is not stored with the record.
void CommonProxy::AddNewFunction(PopUpDialogType newFunc, bool insertFirst) {
    Log::Info("==> AddNewFunction : {}, {}", static_cast<int>(newFunc), insertFirst);
    if (HasNewFunction(newFunc)) return;
    if (!m_newFunctionQue.empty() && insertFirst) m_newFunctionQue.insert(m_newFunctionQue.begin(), newFunc);
    else m_newFunctionQue.push_back(newFunc);
}

void CommonProxy::FinishNewFunction(PopUpDialogType newFunc) {
    auto it = std::find(m_newFunctionQue.begin(), m_newFunctionQue.end(), newFunc);
    if (it != m_newFunctionQue.end()) m_newFunctionQue.erase(it);
}

bool CommonProxy::HasNewFunction(PopUpDialogType func) const {
    return std::find(m_newFunctionQue.begin(), m_newFunctionQue.end(), func) != m_newFunctionQue.end();
}

void CommonProxy::AddADNum() {
    ++m_model.AdsOneDay;
    Save();
}
void CommonProxy::AddDebugADNum(int count) {
    m_model.AdsOneDay += count;
    Save();
}
void CommonProxy::OnAdCount(std::string_view type, int count) {
    m_model.ADStrategyCount[std::string(type)] += count;
    Save();
}
// A name that was never counted reads as 0, the same as after the daily clearing.
int CommonProxy::OnGetAdCount(std::string_view type) const {
    const int* value = m_model.ADStrategyCount.Find(std::string(type));
    return value ? *value : 0;
}
void CommonProxy::OnAddMergeEnergy(std::string_view type, int count) {
    m_model.EnergyDayCount[std::string(type)] += count;
    Save();
}
int CommonProxy::OnGetMergeEnergy(std::string_view type) const {
    const int* value = m_model.EnergyDayCount.Find(std::string(type));
    return value ? *value : 0;
}
// The id is used as decimal text, so goods 41 is counted under "41"; GetDailyPackCount has to
// build its key the same way.
void CommonProxy::AddDailyPack(int goodsId, int count) {
    m_model.DailyPack[std::to_string(goodsId)] += count;
    Save();
}
int CommonProxy::GetDailyPackCount(int goodsId) const {
    const int* value = m_model.DailyPack.Find(std::to_string(goodsId));
    return value ? *value : 0;
}

// Does not look at the date itself, so a second call on the same day wipes what was counted in
// between. PopupedData is left alone because its window is a week, and so are lasting records such
// as claimed inbox ids and rewarded sections.
void CommonProxy::ClearDataOnNewDay() {
    m_model.AdsOneDay = 0;
    m_model.Popuped.clear();
    m_model.EnergyDayCount.Clear();
    m_model.ADStrategyCount.Clear();
    m_model.DailyPack.Clear();
    // With the offer gone, the next GetSpeedPackData draws a new one.
    m_model.speedPackData.reset();
    Save();
}

// May draw and save, although it reads like a getter: a missing offer, or one from another day, is
// replaced first, so there is something to return. The reference points into the model, so do not
// keep it across ClearDataOnNewDay, which destroys the offer.
const CommonDateTimeData& CommonProxy::GetSpeedPackData() {
    if (!m_model.speedPackData || !LocalDate::IsToday(m_model.speedPackData->date)) UpdateRandomSpeedPackData();
    return *m_model.speedPackData;
}

void CommonProxy::UpdateRandomSpeedPackData() {
    // Draws below 50 give the first pack and the rest the second, so the two come up about equally
    // often.
    SetSpeedPackData(Random::Stream(kRandomStream).Range(0, 100) < 50 ? kSpeedPackA : kSpeedPackB);
}

void CommonProxy::SetSpeedPackData(int goodsId) {
    if (!m_model.speedPackData) m_model.speedPackData.emplace();
    m_model.speedPackData->key = goodsId;
    m_model.speedPackData->date = LocalDate::NowText();
    Save();
}

void CommonProxy::SetSpeedPackPurchased(bool done) {
    // Called for its effect: it makes sure that an offer for today exists, so the access below is
    // valid and the mark does not land on an offer from an earlier day.
    GetSpeedPackData();
    m_model.speedPackData->done = done;
    Save();
}

void CommonProxy::AddRewardedTaskSection(int sectionId) {
    // A section already listed returns before the save, so repeated calls neither grow the list
    // nor write.
    if (IsRewardedTaskSection(sectionId)) return;
    m_model.RwTaskList.push_back(sectionId);
    Save();
}
bool CommonProxy::IsRewardedTaskSection(int sectionId) const {
    return std::find(m_model.RwTaskList.begin(), m_model.RwTaskList.end(), sectionId) != m_model.RwTaskList.end();
}
// Passing no value removes the stored offer.
void CommonProxy::SetBundlePackData(std::optional<BundlePackData> data) {
    m_model.Op5 = std::move(data);
    Save();
}
void CommonProxy::SetOperatingGits(std::optional<std::vector<BundlePackData>> list) {
    m_model.OperatingGits = std::move(list);
    Save();
}
void CommonProxy::SetGamePassId(int id) {
    m_model.lastGamePassId = id;
    Save();
}
void CommonProxy::AddDuplicatedSkin(int num) {
    m_model.duplicatedSkinCnt += num;
    Save();
}
void CommonProxy::ResetDuplicatedSkin() {
    m_model.duplicatedSkinCnt = 0;
    Save();
}
void CommonProxy::AddDrawSkinCnt(int num) {
    m_model.drawSkinCnt += num;
    Save();
}
void CommonProxy::ResetDrawSkinCnt() {
    m_model.drawSkinCnt = 0;
    Save();
}
void CommonProxy::SetWeWantUShowed(bool show) {
    m_model.showWeWantU = show;
    Save();
}
void CommonProxy::AddClaimedInboxId(const std::string& messageId) {
    // A repeated claim adds nothing and saves nothing, so the list holds an id once however often
    // the claim is reported.
    if (HasClaimedInboxId(messageId)) return;
    m_model.claimedInboxIds.push_back(messageId);
    Save();
}
bool CommonProxy::HasClaimedInboxId(const std::string& messageId) const {
    return std::find(m_model.claimedInboxIds.begin(), m_model.claimedInboxIds.end(), messageId) != m_model.claimedInboxIds.end();
}
void CommonProxy::SetLastTaskId(int taskId) {
    m_model.lastTaskId = taskId;
    Save();
}
// Keeps one entry per rankType by updating it in place, so the first match found by
// GetLastUpdateRankTS is the current one.
void CommonProxy::SetLastUpdateRankTS(int rankType, int ts) {
    auto it = std::find_if(m_model.lastUpdateRankTS.begin(), m_model.lastUpdateRankTS.end(),
                           [rankType](const RankUpdateData& d) { return d.rankType == rankType; });
    if (it != m_model.lastUpdateRankTS.end()) it->ts = ts;
    else m_model.lastUpdateRankTS.push_back({rankType, ts});
    Save();
}
int CommonProxy::GetLastUpdateRankTS(int rankType) const {
    for (const RankUpdateData& d : m_model.lastUpdateRankTS)
        if (d.rankType == rankType) return d.ts;
    // A type never recorded reads as 0, the same as a stored time of 0.
    return 0;
}
// Keeps one on/off bit per index. Starting from 1, selecting index 2 gives 1 | 4 = 5, and clearing
// index 0 then leaves 4. The remainder keeps the shift below 32, so index 33 shares bit 1 with
// index 1, and the unsigned arithmetic keeps bit 31 clear of signed overflow.
void CommonProxy::SetBoosterStatus(int index, bool select) {
    const unsigned bit = 1u << (static_cast<unsigned>(index) % 32u);
    unsigned bits = static_cast<unsigned>(m_model.BoosterUsingStatus);
    m_model.BoosterUsingStatus = static_cast<int>(select ? bits | bit : bits & ~bit);
    Save();
}
void CommonProxy::SetLastGemsCost(int costGems) {
    m_model.lastTotalCostGems = costGems;
    Save();
}
void CommonProxy::SetCountryCode(std::string code) {
    m_model.countryCode = std::move(code);
    Save();
}

// An index outside the list, negative ones included, falls back to the first name; only an empty
// list gives an empty text.
std::string CommonProxy::GetExpressionName(int index) const {
    if (Expression.empty()) return {};
    return index >= 0 && index < static_cast<int>(Expression.size()) ? Expression[static_cast<size_t>(index)] : Expression[0];
}
std::string CommonProxy::GetFlipIconName(int index) const {
    if (FlipIcon.empty()) return {};
    return index >= 0 && index < static_cast<int>(FlipIcon.size()) ? FlipIcon[static_cast<size_t>(index)] : FlipIcon[0];
}
int CommonProxy::GetRndPlayerIconId() const {
    // Tested first because an empty list has no element for the draw to pick; 0 then stands for no
    // icon.
    if (PlayerIcons.empty()) return 0;
    return PlayerIcons[static_cast<size_t>(Random::Stream(kRandomStream).Range(0, static_cast<int>(PlayerIcons.size())))]->Id();
}

// Reads the stored list afresh on each call. An empty id is reported as unknown, in keeping with
// AddTransactionID, which refuses to record one.
bool CommonProxy::HasTransactionID(std::string_view transactionID) {
    if (transactionID.empty()) return false;
    const auto list = PrefsUtils::GetObject<std::vector<std::string>>(kTransactionID);
    return list && std::find(list->begin(), list->end(), transactionID) != list->end();
}

void CommonProxy::AddTransactionID(std::string_view transactionID, std::string_view productId) {
    if (transactionID.empty()) {
        Log::Info("IAP - Add null transactionID : {}", productId);
        return;
    }
    // No stored list yet counts as an empty one, so the first id creates it.
    auto list = PrefsUtils::GetObject<std::vector<std::string>>(kTransactionID).value_or(std::vector<std::string>{});
    // An id already present is not added again, though the list is still written back as a whole.
    if (std::find(list.begin(), list.end(), transactionID) == list.end()) list.emplace_back(transactionID);
    PrefsUtils::SetObject(kTransactionID, list);
}

} // namespace brindle
