/*
 * Runs the life of the recommended pack through one saved record holding its start, end, product,
 * look and enabled flag. Initial loads the activity row and the tier lists, which starting a pack
 * depends on, and retires a pack that ran out. Update ends a running pack when its time is up and,
 * once the gap has passed, asks CheckActivity for the next one. CheckActivity lets a pack start
 * only after the newbie gift is bought or over, and ActivateWithRLv then picks the product and
 * look by comparing with the previous record.
 */
#include "game/store/packs/RecommendPackActivity.h"

#include "game/liveops/ActivityManager.h"
#include "game/liveops/ActivityModel.h"
#include "game/liveops/ActivityProxy.h"
#include "game/playerdata/CommonProxy.h"
#include "game/playerdata/PlayerDataLinks.h"
#include "game/playerdata/ProxyManager.h"
#include "game/playerdata/UserProxy.h"
#include "game/store/packs/NewbieGiftActivity.h"
#include "game/tables/Constant.h"
#include "game/tables/rows/DRActivityInfo.h"

#include "engine/core/Log.h"
#include "engine/random/Random.h"

#include <algorithm>
#include <charconv>

namespace brindle {

namespace {

ActivityProxy* Proxy() { return ProxyManager::Instance().HasProxy(ActivityProxy::kName) ? ProxyManager::activity() : nullptr; }
int Now() { return PlayerDataLinks::GameTimeSeconds(); }

// A tier list of decimal goods ids joined by ","; none when it is empty or has a piece that is
// not a number (reported when a pack of that tier is due).
std::vector<int> ReadTierList(const char* key) {
    // The text is copied into a local because the views below point into it for the whole loop.
    const std::string text = PlayerDataLinks::ConfigString(key);
    std::vector<int> ids;
    std::string_view rest = text;
    while (!text.empty()) {
        const size_t comma = rest.find(',');
        const std::string_view piece = rest.substr(0, comma);
        int id = 0;
        const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), id);
        // One bad piece voids the whole list. "12,15" gives {12, 15}, but "12,,15", "12,", "12,
        // 15" and "12a" give an empty list: from_chars skips no blanks, and a number must fill its
        // piece. A number too large for an int fails too.
        if (piece.empty() || error != std::errc() || end != piece.data() + piece.size()) return {};
        ids.push_back(id);
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    return ids;
}

// The result is used as an index into kTierKeys, so a level outside 0 to 3 is pulled to the
// nearest end: 5 becomes 3.
int TierIndex(int defaultLv) {
    const int tier = defaultLv < 0 ? UserProxy::UserRLevel() : defaultLv;
    return std::clamp(tier, 0, 3);
}

} // namespace

// The shared record itself is handed out, null without the proxy. Callers change it in place and
// then pass it to Save.
std::shared_ptr<IAPPack> RecommendPackActivity::PackModel() const {
    const ActivityProxy* proxy = Proxy();
    return proxy ? proxy->Model().IapPack : nullptr;
}

void RecommendPackActivity::Save(std::shared_ptr<IAPPack> model) const {
    if (ActivityProxy* proxy = Proxy()) proxy->SetIAPPack(std::move(model));
}

// Reads the stored flag and not the clock: a pack past its time still counts as enabled until
// Update or Initial clears the flag.
bool RecommendPackActivity::IsEnabled() const {
    const auto pack = PackModel();
    return pack && pack->Enabled;
}

// A start at 1000 with a duration of 3600 leaves 3000 at time 1600. The result goes below zero
// once the time is over, and that is what Initial and Update test for.
int RecommendPackActivity::RemainTime() const {
    const auto pack = PackModel();
    if (!pack || !ActivityInfo) return kNoEnd;
    return pack->ActiveTime + ActivityInfo->Duration() - Now();
}

void RecommendPackActivity::Initial() {
    // The row has to be set before RemainTime is asked below, which otherwise answers kNoEnd; the
    // lists have to be read before CheckActivity may start a pack from them.
    ActivityInfo = Manager->GetActivityInfo(kActivityRow);
    R0IAPIds = ReadTierList(kTierKeys[0]);
    R1IAPIds = ReadTierList(kTierKeys[1]);
    R2IAPIds = ReadTierList(kTierKeys[2]);
    R3IAPIds = ReadTierList(kTierKeys[3]);
    // A pack that ran out while the game was closed ends without an end time, so the next
    // starts at once.
    if (auto pack = PackModel(); pack && pack->Enabled && RemainTime() < 0) {
        pack->Enabled = false;
        Save(pack);
    }
    CheckActivity();
}

void RecommendPackActivity::CheckActivity() {
    if (IsEnabled()) return;
    const NewbieGiftActivity* newbie = ActivityManager::NewbieGift();
    const auto gift = newbie ? newbie->NewbieModel() : nullptr;
    // The gift counts as over when it has a start time but is no longer enabled. One that has
    // never started, or has no record, holds the pack back.
    if (gift && (gift->Purchase || (gift->ActiveTime > 0 && !gift->Enable))) Activate();
}

const std::vector<int>& RecommendPackActivity::GetIAPPacks(int defaultLv) const {
    switch (TierIndex(defaultLv)) {
        case 0: return R0IAPIds;
        case 1: return R1IAPIds;
        case 2: return R2IAPIds;
        default: return R3IAPIds;
    }
}

void RecommendPackActivity::ActivateWithRLv(int defaultRLv) {
    if (!ActivityInfo) return;
    const std::vector<int>& list = GetIAPPacks(defaultRLv);
    if (list.empty()) {
        const char* key = kTierKeys[TierIndex(defaultRLv)];
        Log::Error("==> GlobalConfig {}: '{}' is not a list of goods ids; no recommended pack starts", key,
                   PlayerDataLinks::ConfigString(key));
        return;
    }
    // A copy, so that taking out the previous look leaves the full set for later packs.
    std::vector<int> looks = SkinFormId;
    size_t position = 0;
    if (const auto previous = PackModel()) {
        looks.erase(std::remove(looks.begin(), looks.end(), previous->skinId), looks.end());
        const auto found = std::find(list.begin(), list.end(), previous->iapId);
        // The tier's list is walked in a circle: in {11, 12, 13} a previous 12 leads to 13, and 13
        // leads back to 11. If the previous product isn't in this list, for example after a change
        // of tier, the walk starts at the front.
        if (found != list.end()) position = (static_cast<size_t>(found - list.begin()) + 1) % list.size();
    }
    // Taking out the previous look can empty the set when it holds just that one; the look is then
    // allowed to repeat.
    if (looks.empty()) looks = SkinFormId;
    auto pack = std::make_shared<IAPPack>();
    pack->Enabled = true;
    pack->ActiveTime = Now();
    // Zero stands until the pack ends in Update or by a purchase. If Initial ends it instead, the
    // zero makes the gap test in Update pass.
    pack->EndTime = 0;
    pack->iapId = list[position];
    pack->skinId = looks[static_cast<size_t>(Random::Stream("liveops").Range(0, static_cast<int>(looks.size())))];
    Save(pack);
    PlayerDataLinks::NotifyEvent(Constant::Event::HomePageLeftAndRightBarUpdate);
    if (CommonProxy* common = ProxyManager::Instance().HasProxy(CommonProxy::kName) ? ProxyManager::common() : nullptr)
        common->RemovePopupedDialog(PopUpDialogType::IAPPack);
}

void RecommendPackActivity::Update() {
    auto pack = PackModel();
    if (!pack) return;
    if (!pack->Enabled) {
        // The gap must be exceeded: a pack that ended at 1000 is followed at 1601 at the earliest,
        // not at 1600.
        if (Now() - pack->EndTime > kNextPackGap) CheckActivity();
        return;
    }
    // At exactly zero seconds left the pack still runs; it ends on the first update after that.
    if (RemainTime() < 0) {
        pack->EndTime = Now();
        pack->Enabled = false;
        Save(pack);
        PlayerDataLinks::NotifyEvent(Constant::Event::HomePageLeftAndRightBarUpdate);
    }
}

void RecommendPackActivity::OnNotifyPurchase(const std::string&) {
    auto pack = PackModel();
    if (!pack) return;
    // The end time is set here too, so the wait for the next pack counts from the purchase.
    pack->EndTime = Now();
    pack->Enabled = false;
    Save(pack);
    PlayerDataLinks::NotifyEvent(Constant::Event::HomePageLeftAndRightBarUpdate);
}

} // namespace brindle
