/*
 * Handles two kinds of server answer: the bundles on offer, and the player's standing with an
 * inbox of messages. Bundles come from the stored copy first and are then replaced by the parsed
 * answer, which is stored with its arrival time. Packs are joined by id to table rows, and the
 * lookups pass over those without one. Remaining seconds count from requestTimeStamp. An inbox
 * answer updates the player's flags and the message list, and interactions are posted back without
 * using the result.
 */
#include "game/liveops/ServerOfferActivities.h"

#include "game/core/TimeUtils.h"
#include "game/liveops/ActivityManager.h"
#include "game/playerdata/CommonProxy.h"
#include "game/playerdata/PlayerDataLinks.h"
#include "game/playerdata/ProxyManager.h"
#include "game/playerdata/RequestManager.h"
#include "game/playerdata/UserProxy.h"
#include "game/tables/Constant.h"
#include "game/tables/io/DataTable.h"
#include "game/tables/rows/DRActivityInfo.h"

#include "engine/core/Log.h"
#include "engine/random/Random.h"

#include "game/playerdata/SaveJson.h"

#include <algorithm>

namespace brindle {

namespace {

// Whole numbers in answers are read checked (see SaveJson): a fraction or an out-of-range number
// falls back like a member of the wrong kind.
using Json = SaveJson::SortedJson;

constexpr std::string_view kOpenGradeKey = "BundlePackOpenGrade";

// Null while the proxy is not registered, so callers test the pointer before use.
CommonProxy* Common() { return ProxyManager::Instance().HasProxy(CommonProxy::kName) ? ProxyManager::common() : nullptr; }
const UserProxy* User() { return ProxyManager::Instance().HasProxy(UserProxy::kName) ? ProxyManager::userProxy() : nullptr; }

// Gives the fallback when the member is absent, null or of a type that does not convert, so one
// bad member does not spoil the rest. T follows from the fallback: 0 reads an int, so a timestamp
// needs int64_t{0}.
template <class T> T Member(const Json& j, const char* name, T fallback) {
    const auto it = j.find(name);
    if (it == j.end() || it->is_null()) return fallback;
    try {
        return it->get<T>();
    } catch (const Json::exception&) {
        return fallback;
    }
}

// Only a value that is not an object is refused. An empty object gives id 0 and enabled false,
// which the lookups do not offer.
std::optional<BundlePack> ReadBundle(const Json& j) {
    if (!j.is_object()) return std::nullopt;
    BundlePack pack;
    pack.id = Member(j, "id", 0);
    pack.enabled = Member(j, "enabled", false);
    pack.remainingTimeInSeconds = Member(j, "remainingTimeInSeconds", 0);
    pack.purchased = Member(j, "purchased", false);
    return pack;
}

// The stored copy keeps the device time its remaining time counts from, so read back at a later
// start its time counts on instead of starting again.
constexpr const char* kAnsweredAt = "answeredAt";

// Uses the member names ReadBundle reads, so one reader serves both the server's answer and the
// stored copy. The table row is left out and joined again after loading.
RawRecord StoredForm(const BundlePack& pack, int64_t answeredAt) {
    Json j;
    j["id"] = pack.id;
    j["enabled"] = pack.enabled;
    j["remainingTimeInSeconds"] = pack.remainingTimeInSeconds;
    j["purchased"] = pack.purchased;
    j[kAnsweredAt] = answeredAt;
    return RawRecord{j.dump()};
}

// A bought bundle stays on offer only on a row that sells more than once.
bool SellsAgain(const BundlePack& pack) { return !pack.purchased || (pack.ActivityInfo && pack.ActivityInfo->BuyTimes() > 0); }

} // namespace

// ---- Server bundles -----------------------------------------------------------------------

bool OperatingGiftActivity::IsEnabled() const {
    // Bundles are closed below openGrade and also while there is no user proxy.
    const UserProxy* user = User();
    return user && user->Model().Grade >= openGrade;
}

// The order matters: openGrade must be read before IsEnabled compares with it, and the rows must
// be collected before UpdateActivityData joins packs to them.
void OperatingGiftActivity::Initial() {
    openGrade = PlayerDataLinks::ConfigInt(kOpenGradeKey);
    requestTimeStamp = TimeUtils::NowTimeStamp();
    m_GiftInfos.clear();
    if (const auto* table = Manager->tableActivityInfo())
        m_GiftInfos = table->GetDataRows([](const DRActivityInfo& row) { return row.ActivityType() == static_cast<int>(ActivityType::OperatingGift); });
    if (IsEnabled()) UpdateActivityData();
}

void OperatingGiftActivity::LoadSaved() {
    m_DataOP5s.clear();
    requestTimeStamp = TimeUtils::NowTimeStamp();
    const CommonProxy* common = Common();
    if (!common || !common->Model().OperatingGits) return;
    for (const RawRecord& record : *common->Model().OperatingGits) {
        // With exceptions off, broken text parses to a discarded value, which ReadBundle refuses,
        // so only that record is lost.
        const Json j = Json::parse(record.json, nullptr, false);
        auto pack = ReadBundle(j);
        if (!pack) continue;
        // Counted on from its answer; one whose time ran out meanwhile is off. A copy stored
        // without the answer's time counts from now, as it always did.
        const int64_t answeredAt = Member(j, kAnsweredAt, int64_t{0});
        // For 600 s answered at 1000 and loaded at 1400, 200 s are left, and counting goes on from
        // 1400. An answer time later than now, as after the clock was set back, leaves the stored
        // seconds unchanged.
        if (answeredAt > 0 && answeredAt <= requestTimeStamp) {
            const int64_t left = int64_t{pack->remainingTimeInSeconds} - (requestTimeStamp - answeredAt);
            pack->remainingTimeInSeconds = static_cast<int>(std::max<int64_t>(left, 0));
            if (left <= 0) pack->enabled = false;
        }
        m_DataOP5s.push_back(*pack);
    }
}

void OperatingGiftActivity::UpdateActivityData() {
    // The last known bundles show at once; the answer replaces them.
    LoadSaved();
    // The loaded packs carry no row yet, and the lookups skip them until they are joined here.
    BundleActivityInfo();
    // The callback only compares this pointer with the current instance and does not dereference
    // it, so the request may outlast the manager.
    ActivityManager* manager = Manager;
    RequestManager::Get(
        std::string(kPath),
        [manager](const std::string& data) {
            // The registry may have been rebuilt meanwhile: ask it again.
            if (!ActivityManager::HasInstance() || &ActivityManager::Instance() != manager) return;
            // The home bars are notified only when the answer was accepted; otherwise the loaded
            // bundles stay.
            if (OperatingGiftActivity* gifts = ActivityManager::OperatingGift(); gifts && gifts->SetFromAnswer(data))
                EventManager::Instance().NotifyEvent(Constant::Event::HomePageLeftAndRightBarUpdate, {});
        },
        [](const RequestError&) {}, kRetries);
}

// No value means the text is not an array. An empty array is a valid answer with no bundles, and
// elements that are not objects are dropped.
std::optional<std::vector<BundlePack>> OperatingGiftActivity::ReadBundles(std::string_view dataJson) {
    const Json j = Json::parse(dataJson, nullptr, false);
    if (!j.is_array()) return std::nullopt;
    std::vector<BundlePack> packs;
    for (const Json& element : j)
        if (auto pack = ReadBundle(element)) packs.push_back(std::move(*pack));
    return packs;
}

bool OperatingGiftActivity::SetFromAnswer(const std::string& dataJson) {
    auto read = ReadBundles(dataJson);
    if (!read) return false;
    std::vector<BundlePack> packs = std::move(*read);
    // Taken before the records are built, because the same moment is stored as answeredAt and used
    // by GetRemainTime.
    requestTimeStamp = TimeUtils::NowTimeStamp();
    std::vector<RawRecord> stored;
    for (const BundlePack& pack : packs) stored.push_back(StoredForm(pack, requestTimeStamp));
    m_DataOP5s = std::move(packs);
    if (CommonProxy* common = Common()) common->SetOperatingGits(std::move(stored));
    BundleActivityInfo();
    return true;
}

void OperatingGiftActivity::BundleActivityInfo() {
    for (BundlePack& pack : m_DataOP5s) {
        // Cleared first, so a pack whose id matches no row ends up without one.
        pack.ActivityInfo = nullptr;
        for (const auto& row : m_GiftInfos)
            if (row->Id() == pack.id) {
                pack.ActivityInfo = row;
                break;
            }
    }
}

void OperatingGiftActivity::CheckActivity() {
    // Asks again only while there are no packs, for instance when the player reaches the grade
    // after Initial has run.
    if (m_DataOP5s.empty() && IsEnabled()) UpdateActivityData();
}

void OperatingGiftActivity::OnNotifyPurchase(const std::string&) {
    // Whether it was bought comes with the server's next answer.
    EventManager::Instance().NotifyEvent(Constant::Event::HomePageLeftAndRightBarUpdate, {});
}

void OperatingGiftActivity::MarkPurchased(int activityId) {
    std::vector<RawRecord> stored;
    for (BundlePack& pack : m_DataOP5s) {
        if (pack.id == activityId) pack.purchased = true;
        // The whole list is written, not just the bought pack. It keeps requestTimeStamp, because
        // the remaining seconds count from then and not from the purchase.
        stored.push_back(StoredForm(pack, requestTimeStamp));
    }
    if (CommonProxy* common = Common()) common->SetOperatingGits(std::move(stored));
}

// The result points into m_DataOP5s, as with the two lookups below, so it must not be kept across
// a reload or a new answer.
const BundlePack* OperatingGiftActivity::FindActivity(int activityId) const {
    for (const BundlePack& pack : m_DataOP5s) {
        if (!pack.ActivityInfo || pack.id != activityId) continue;
        if (!pack.enabled || (pack.purchased && pack.ActivityInfo->BuyTimes() == 1)) return nullptr;
        return &pack;
    }
    return nullptr;
}

const BundlePack* OperatingGiftActivity::GetEnableActivity(int activityId) const {
    for (const BundlePack& pack : m_DataOP5s)
        if (pack.ActivityInfo && pack.enabled && pack.ActivityInfo->Id() == activityId && SellsAgain(pack)) return &pack;
    return nullptr;
}

const BundlePack* OperatingGiftActivity::GetAnyEnableActivity() const {
    std::vector<const BundlePack*> open;
    for (const BundlePack& pack : m_DataOP5s)
        if (pack.ActivityInfo && pack.enabled && SellsAgain(pack)) open.push_back(&pack);
    // Leaves before the draw, so the random index is not taken from an empty range.
    if (open.empty()) return nullptr;
    return open[static_cast<size_t>(Random::Stream("liveops").Range(0, static_cast<int>(open.size())))];
}

int OperatingGiftActivity::GetRemainTime(const BundlePack* pack) const {
    if (!pack || !IsEnabled()) return 0;
    // With 200 s counted from 1400, the result at 1450 is 150. It is not held at zero: at 1650 it
    // is -50.
    return static_cast<int>(pack->remainingTimeInSeconds + requestTimeStamp - TimeUtils::NowTimeStamp());
}

// ---- Standing and inbox ---------------------------------------------------------------------

void OpR21Activity::Initial() {
    ActivityInfo = Manager->GetActivityInfo(kActivityRow);
    UpdateMessages();
}

void OpR21Activity::UpdateMessages() {
    ActivityManager* manager = Manager;
    RequestManager::Get(
        std::string(kPath),
        [manager](const std::string& data) {
            if (!ActivityManager::HasInstance() || &ActivityManager::Instance() != manager) return;
            if (OpR21Activity* inbox = ActivityManager::OpR21()) inbox->ApplyAnswer(data);
        },
        [](const RequestError&) {}, kRetries);
}

// Messages stay unset when the member is missing, not an array or empty, which tells ApplyAnswer
// to keep the present list. The standing is returned either way.
std::optional<OpR21Activity::Answer> OpR21Activity::ReadAnswer(std::string_view dataJson) {
    const Json j = Json::parse(dataJson, nullptr, false);
    if (!j.is_object()) return std::nullopt;
    Answer answer;
    answer.iapLevel = Member(j, "iapLevel", 0);
    answer.isCorePlayer = Member(j, "isCorePlayer", false);
    answer.isLegendPlayer = Member(j, "isLegendPlayer", false);
    const auto messages = j.find("messages");
    if (messages == j.end() || !messages->is_array() || messages->empty()) return answer;
    std::vector<CorePlayerMsgData> list;
    for (const Json& m : *messages) {
        if (!m.is_object()) continue;
        CorePlayerMsgData msg;
        msg.id = Member<std::string>(m, "id", "");
        msg.title = Member<std::string>(m, "title", "");
        msg.content = Member<std::string>(m, "content", "");
        msg.type = Member<std::string>(m, "type", "");
        msg.award = Member<std::string>(m, "award", "");
        msg.read = Member(m, "read", false);
        msg.voted = Member(m, "voted", false);
        msg.claimed = Member(m, "claimed", false);
        msg.scheduleDateTime = Member<int64_t>(m, "scheduleDateTime", 0);
        if (const auto poll = m.find("pollResults"); poll != m.end() && poll->is_array())
            for (const Json& option : *poll)
                if (option.is_object()) msg.pollResults.push_back({Member<std::string>(option, "option", ""), Member(option, "percentage", 0)});
        list.push_back(std::move(msg));
    }
    answer.messages = std::move(list);
    return answer;
}

bool OpR21Activity::ApplyAnswer(const std::string& dataJson) {
    auto answer = ReadAnswer(dataJson);
    if (!answer) return false;
    // A tier of 0 says nothing new: the stored one stays.
    if (answer->iapLevel != 0) UserProxy::SetUserRLevel(answer->iapLevel);
    // Unlike the tier, both flags are written from every parsed answer, so one that is left out is
    // stored as false.
    UserProxy::SetIsCorePlayer(answer->isCorePlayer);
    UserProxy::SetIsLegendPlayer(answer->isLegendPlayer);
    if (!answer->messages) return true;
    // The list is replaced as a whole, not merged, so the unread count has to be taken again from
    // it.
    msgList = std::move(*answer->messages);
    CheckNewMsg();
    return true;
}

// Counts afresh instead of adjusting the old number, and notifies at zero as well, so listeners
// also learn that nothing is unread.
void OpR21Activity::CheckNewMsg() {
    newMsgNum = 0;
    for (const auto& msg : msgList)
        if (!msg.read) ++newMsgNum;
    EventManager::Instance().NotifyEvent(Constant::Event::UpdateSettingRedotBtn, {});
}

// Each pair is a message id and the action taken on it. Both callbacks are empty, so msgList is
// not changed here whether the post succeeds or fails.
void OpR21Activity::HandleMessages(const std::vector<std::pair<std::string, std::string>>& actions) {
    // Made an array from the start, so an empty list of actions is sent as [] and not as null.
    Json interactions = Json::array();
    for (const auto& [id, action] : actions) interactions.push_back({{"messageId", id}, {"interaction", action}});
    Json body;
    body["interactions"] = std::move(interactions);
    RequestManager::Post(std::string(kInteractionPath), body.dump(), [](const std::string&) {}, [](const RequestError&) {});
}

// Gives the same action to each message and sends them together in one request.
void OpR21Activity::HandleMessages(const std::vector<CorePlayerMsgData>& datas, const std::string& action) {
    std::vector<std::pair<std::string, std::string>> actions;
    for (const auto& data : datas) actions.emplace_back(data.id, action);
    HandleMessages(actions);
}

void OpR21Activity::HandleMessages(const CorePlayerMsgData& data, const std::string& action) { HandleMessages({{data.id, action}}); }

} // namespace brindle
