/*
 * Runs a timed offer ladder whose position lives in the player record: a layer, an index within it
 * and the time the current offer began. Initial loads the rows of the three layers from the
 * configuration and sets m_valid, which guards the direct accesses to a layer's first row.
 * CheckActivity decides whether the ladder may start, and Activate writes the first record. From
 * then on Update moves it by time and OnNotifyPurchase by purchase. A move to another offer on
 * either path restarts the clock, saves, and refreshes ActivityInfo through SyncRow.
 */
#include "game/liveops/UserLayerActivity.h"

#include "game/core/TimeUtils.h"
#include "game/liveops/ActivityManager.h"
#include "game/liveops/ActivityProxy.h"
#include "game/liveops/DepthADUserActivity.h"
#include "game/liveops/LaterActivities.h"
#include "game/liveops/LiveopsConfig.h"
#include "game/playerdata/PlayerDataLinks.h"
#include "game/playerdata/ProxyManager.h"
#include "game/playerdata/UserProxy.h"
#include "game/story/LegendManager.h"
#include "game/store/StoreUtils.h"
#include "game/tables/Constant.h"
#include "game/tables/DRExcelExtend.h"
#include "game/tables/io/DataTable.h"
#include "game/tables/io/DataTables.h"
#include "game/tables/rows/DRActivityInfo.h"
#include "game/tables/rows/DRItemIAP.h"
#include "game/tables/rows/DRTreasureFest.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <charconv>

namespace brindle {

namespace {

constexpr const char* kLayerKeys[UserLayerActivity::kLayers] = {"IAPLayer1", "IAPLayer2", "IAPLayer3"};
constexpr std::string_view kDailyFreeKey = "DailyPackFree";
constexpr std::string_view kDailyFreeAdKey = "DailyPackFreeAD";

// Null until the user proxy is registered, so callers test the result before they read the model.
UserProxy* User() { return ProxyManager::Instance().HasProxy(UserProxy::kName) ? ProxyManager::userProxy() : nullptr; }
int Now() { return PlayerDataLinks::GameTimeSeconds(); }

// While this other pack is enabled the ladder counts as disabled: IsEnabled turns false, and
// neither CheckActivity nor Activate starts it. The record itself is not touched.
bool DepthAdPackRuns() {
    const DepthADUserActivity* pack = ActivityManager::DepthADUser();
    return pack && pack->IsEnabled();
}

} // namespace

// Points into the proxy's own record, so a change made through it is live at once but is handed
// over for saving only by Save. Null without a proxy or before the ladder has a record.
RecommendPackModel* UserLayerActivity::PackModel() const {
    UserProxy* user = User();
    return user && user->Model().PackModel ? &*user->Model().PackModel : nullptr;
}

void UserLayerActivity::Save() const {
    if (UserProxy* user = User()) user->SetPackModel(user->Model().PackModel);
}

bool UserLayerActivity::IsEnabled() const {
    const RecommendPackModel* model = PackModel();
    return m_valid && model && model->Enabled && !DepthAdPackRuns();
}

// Layers count from 0 here while the member names count from 1: Purchaselayer 1 reads
// layer2Activities. Any number other than 1 or 2 falls back to the first layer.
const std::vector<std::shared_ptr<const DRActivityInfo>>& UserLayerActivity::Layer(int layer) const {
    return layer == 1 ? layer2Activities : layer == 2 ? layer3Activities : layer1Activities;
}

// Turns the record's layer and index into a row and repairs a position that does not fit the
// configured lists, which is why a const method writes to the record. m_valid guarantees a row in
// each layer and at least four in the first, so the direct accesses stay in range.
std::shared_ptr<const DRActivityInfo> UserLayerActivity::Activated() const {
    if (!m_valid) return nullptr;
    RecommendPackModel* model = PackModel();
    if (!model || !model->Enabled) return layer1Activities.front();
    auto treasure = [&] {
        model->Purchaselayer = 0;
        model->GiftIndex = kTreasureIndex;
        return layer1Activities[kTreasureIndex];
    };
    const int layer = model->Purchaselayer;
    if (layer < 0 || layer >= kLayers) return treasure();
    const auto& rows = Layer(layer);
    if (model->GiftIndex >= 0 && model->GiftIndex < static_cast<int>(rows.size())) return rows[static_cast<size_t>(model->GiftIndex)];
    // An index outside the list falls to the treasure row in the first layer, but to the first row
    // in the others. With five rows in the second layer, a saved index of 5 becomes 0.
    if (layer == 0) return treasure();
    model->GiftIndex = 0;
    return rows.front();
}

int UserLayerActivity::RemainTime() const {
    const RecommendPackModel* model = PackModel();
    const auto row = Activated();
    if (!model || !row) return kNoEnd;
    // An offer begun at 1000 with a duration of 600 has 150 seconds left at 1450. The result turns
    // negative if the time has passed and Update has not yet moved on.
    return model->ActiveTime + row->Duration() - Now();
}

void UserLayerActivity::Initial() {
    MaxLayer = kLayers;
    freeRewards = StoreUtils::GetItems(PlayerDataLinks::ConfigString(kDailyFreeKey), false);
    freeAdRewards = StoreUtils::GetItems(PlayerDataLinks::ConfigString(kDailyFreeAdKey), false);
    m_valid = true;
    if (PlayerDataLinks::ConfigString(kLayerKeys[0]).empty()) {
        // Not configured at all (a build without offers): the ladder simply stays off.
        Log::Warning("GlobalConfig names no IAPLayer1 rows; the offer ladder is off");
        m_valid = false;
        return;
    }
    std::vector<std::shared_ptr<const DRActivityInfo>>* lists[kLayers] = {&layer1Activities, &layer2Activities, &layer3Activities};
    for (int layer = 0; layer < kLayers; ++layer) {
        lists[layer]->clear();
        for (int id : ConfigInts(kLayerKeys[layer])) {
            if (auto row = Manager->GetActivityInfo(id)) lists[layer]->push_back(std::move(row));
            else {
                Log::Error("GlobalConfig {}: activity row {} is not in the activity table; the offer ladder is off", kLayerKeys[layer], id);
                // One unknown id turns the whole ladder off, but the loop goes on so that each bad
                // id is logged.
                m_valid = false;
            }
        }
        if (lists[layer]->empty()) m_valid = false;
    }
    if (layer1Activities.size() <= kTreasureIndex) {
        Log::Error("GlobalConfig IAPLayer1: {} rows, the treasure fest needs four; the offer ladder is off", layer1Activities.size());
        m_valid = false;
    }
    if (!m_valid) return;
    // Must come after the lists are checked and before the treasure test, because it may create
    // the record that the test reads.
    CheckActivity();
    // The treasure fest bought on an earlier day gives way to layer 2 at the first start after it.
    RecommendPackModel* model = PackModel();
    // IsEnabled has already shown that the record exists, so model is not tested for null again.
    if (IsEnabled() && model->Purchaselayer == 0 && model->GiftIndex == kTreasureIndex && model->TreasurePurchaseTime > 0 &&
        !TimeUtils::IsSameDayUseServerTime(TimeUtils::GetDateTime(model->TreasurePurchaseTime))) {
        model->Purchaselayer = 1;
        model->GiftIndex = 0;
        model->ActiveTime = Now();
        model->TreasurePurchaseTime = 0;
        model->TreasurePackIndex = 0;
        Save();
    }
    SyncRow();
}

// The ladder waits while the newbie gift is enabled. After that it starts if that gift was ever
// active or the story is past part 1; a player with neither gets no record yet.
void UserLayerActivity::CheckActivity() {
    if (!m_valid || DepthAdPackRuns() || IsEnabled()) return;
    const NewbieGiftActivity* newbie = ActivityManager::NewbieGift();
    const auto record = newbie ? newbie->NewbieModel() : nullptr;
    if (newbie && newbie->IsEnabled()) return;
    const bool newbieSeen = record && record->ActiveTime > 0;
    const bool storyOn = LegendManager::Instance().Model().PartID > 1;
    if (newbieSeen || storyOn) Activate();
}

void UserLayerActivity::Activate() {
    if (!m_valid || DepthAdPackRuns() || IsEnabled()) return;
    UserProxy* user = User();
    if (!user) return;
    const NewbieGiftActivity* newbie = ActivityManager::NewbieGift();
    const auto record = newbie ? newbie->NewbieModel() : nullptr;
    RecommendPackModel model;
    model.Enabled = true;
    const bool bought = record && record->Purchase;
    // A buyer of the newbie gift starts at the first offer of the second layer, others at index 1
    // of the first. Index 0 there is the row Activated returns while no ladder is enabled.
    model.Purchaselayer = bought ? 1 : 0;
    model.GiftIndex = bought ? 0 : 1;
    model.ActiveTime = Now();
    user->SetPackModel(model);
    SyncRow();
    EventManager::Instance().NotifyEvent(Constant::Event::HomePageLeftAndRightBarUpdate, {});
}

void UserLayerActivity::SyncRow() { ActivityInfo = IsEnabled() ? Activated() : nullptr; }

void UserLayerActivity::Update() {
    SyncRow();
    if (!IsEnabled()) return;
    const auto row = Activated();
    // The offer ends at the very second its duration is reached. OnGiftExpire restarts the clock
    // from the present, so a long absence moves the ladder on by one offer here, not by all that
    // would have run out meanwhile.
    if (row && Now() - PackModel()->ActiveTime >= row->Duration()) OnGiftExpire();
}

void UserLayerActivity::OnGiftExpire() {
    RecommendPackModel* model = PackModel();
    const int next = model->GiftIndex + 1;
    const int size = static_cast<int>(Layer(model->Purchaselayer).size());
    // Time alone never leads out of the first layer. With four rows, index 1 goes to 2, then 3,
    // and then stays at 3 with a fresh clock. The second layer runs on into the third, whose end
    // leads back to the treasure row.
    if (model->Purchaselayer == 0) {
        if (next < size) model->GiftIndex = next;
    } else if (next < size) {
        model->GiftIndex = next;
    } else if (model->Purchaselayer == 1) {
        model->Purchaselayer = 2;
        model->GiftIndex = 0;
    } else {
        model->Purchaselayer = 0;
        model->GiftIndex = kTreasureIndex;
    }
    model->ActiveTime = Now();
    model->TreasurePackIndex = 0;
    model->TreasurePurchaseTime = 0;
    Save();
    SyncRow();
    EventManager::Instance().NotifyEvent(Constant::Event::TaskRefresh, {});
    // The home's bars show the next offer at once.
    EventManager::Instance().NotifyEvent(Constant::Event::HomePageLeftAndRightBarUpdate, {});
}

void UserLayerActivity::OnNotifyPurchase(const std::string& productId) {
    if (!IsEnabled()) return;
    RecommendPackModel* model = PackModel();
    const std::string key = std::to_string(GetPurchaseActivityId(productId));
    model->purchaseHistory.Set(key, (model->purchaseHistory.Find(key) ? *model->purchaseHistory.Find(key) : 0) + 1);
    // Called for its repair, not its result: the branches below need a layer and index that exist.
    Activated();
    // ActiveTime is left alone in this branch, so buying a tier does not lengthen the offer. The
    // purchase time is what Initial later compares with the current day.
    if (model->Purchaselayer == 0 && model->GiftIndex == kTreasureIndex) {
        // Tiers of the treasure fest are bought one after another on the same offer.
        model->TreasurePurchaseTime = Now();
        ++model->TreasurePackIndex;
        Save();
        return;
    }
    // A purchase skips the rest of the layer. From layer 0 it leads to 1; from layer 2 it would
    // give 3, which is not below MaxLayer, so the ladder returns to the treasure row.
    ++model->Purchaselayer;
    if (model->Purchaselayer < MaxLayer) {
        model->GiftIndex = 0;
    } else {
        model->Purchaselayer = 0;
        model->GiftIndex = kTreasureIndex;
    }
    model->TreasurePackIndex = 0;
    model->TreasurePurchaseTime = 0;
    model->ActiveTime = Now();
    Save();
    SyncRow();
    EventManager::Instance().NotifyEvent(Constant::Event::TaskRefresh, {});
}

// The first match in layer order wins. An unmatched product is booked under the first layer's
// first row, or 0 if that layer is empty.
int UserLayerActivity::GetPurchaseActivityId(const std::string& productId) const {
    for (int layer = 0; layer < kLayers; ++layer)
        for (const auto& row : Layer(layer))
            for (int goods : DRExcelExtend::GetIAPProductID(*row)) {
                if (goods == -1) continue;
                const auto iap = StoreUtils::GetItemIAP(goods);
                if (iap && iap->ProductId() == productId) return row->Id();
            }
    return layer1Activities.empty() ? 0 : layer1Activities.front()->Id();
}

bool UserLayerActivity::HasPurchaseInLayer2_3() const {
    const RecommendPackModel* model = PackModel();
    if (!model) return false;
    for (int layer : {1, 2})
        for (const auto& row : Layer(layer))
            if (model->purchaseHistory.Contains(std::to_string(row->Id()))) return true;
    return false;
}

void UserLayerActivity::ClearDailyPackData() {
    if (!IsEnabled()) return;
    PackModel()->claimFree = false;
    PackModel()->claimFreeAd = false;
    Save();
}

void UserLayerActivity::ClaimDailyPackFree() {
    // The comma keeps Save under the same condition as the assignment, so nothing is saved without
    // a record.
    if (RecommendPackModel* model = PackModel()) model->claimFree = true, Save();
}

void UserLayerActivity::ClaimDailyPackFreeAD() {
    if (RecommendPackModel* model = PackModel()) model->claimFreeAd = true, Save();
}

std::vector<int> UserLayerActivity::GetTreasures() const {
    const ActivityProxy* proxy = ProxyManager::Instance().HasProxy(ActivityProxy::kName) ? ProxyManager::activity() : nullptr;
    const auto* table = proxy ? proxy->tableTreasure() : nullptr;
    const RecommendPackModel* model = PackModel();
    if (!table || !model) return {};
    const auto& rows = table->GetAllDataRows();
    const int count = static_cast<int>(rows.size());
    int start = model->TreasurePackIndex;
    // Near the end the window slides back to stay full: with 10 tiers and index 7 only 3 remain,
    // so it starts at 4 and shows positions 4 to 9. With fewer than six tiers it starts at 0 and
    // shows them all.
    if (count - start < kMaxShowCount) start = std::max(0, count - kMaxShowCount);
    std::vector<int> window;
    for (int i = start; i < std::min(count, start + kMaxShowCount); ++i) window.push_back(rows[static_cast<size_t>(i)]->Id());
    return window;
}

// Advances the tier without setting TreasurePurchaseTime, so this step alone does not arm the day
// change in Initial.
void UserLayerActivity::OnGetTreasureReward() {
    if (RecommendPackModel* model = PackModel()) ++model->TreasurePackIndex, Save();
}

bool UserLayerActivity::TreasureIsRedPoint() const {
    if (!IsEnabled()) return false;
    const auto row = Activated();
    const RecommendPackModel* model = PackModel();
    const ActivityProxy* proxy = ProxyManager::Instance().HasProxy(ActivityProxy::kName) ? ProxyManager::activity() : nullptr;
    const auto* table = proxy ? proxy->tableTreasure() : nullptr;
    if (!row || row->Id() != kTreasureRow || !table || model->TreasurePackIndex >= static_cast<int>(table->GetAllDataRows().size())) return false;
    // The index counts from 0 while the lookup uses index + 1, so index 0 asks for tier 1. The
    // size test above rejects an index past the last tier.
    const auto tier = table->GetDataRow(model->TreasurePackIndex + 1);
    return tier && tier->Type() == 0;
}

} // namespace brindle
