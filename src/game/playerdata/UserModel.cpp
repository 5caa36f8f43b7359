#include "game/playerdata/UserModel.h"

#include "game/playerdata/SaveJson.h"
#include "game/tables/io/DataTables.h"
#include "game/tables/rows/DRLegendTaskInfo.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace brindle {

BRINDLE_SAVE_FIELDS(HeroModel, Models, ExcludeSkins, img)
BRINDLE_SAVE_FIELDS(TaskModel, TaskGroupID, FinishTaskIDs, ClaimTaskIDs, ShowReDoBtn)
BRINDLE_SAVE_FIELDS(RecommendPackModel, Enabled, ActiveTime, Purchaselayer, GiftIndex, claimFree, claimFreeAd, purchaseHistory,
                    TreasurePackIndex, TreasurePurchaseTime)
BRINDLE_SAVE_FIELDS(LegendModel, PartID, IsAllLegendEnd, LegendHistroy, LegendConfig, LegendVersion, LegendStatus)

BRINDLE_SAVE_FIELDS(UserModel, version, isCorePlayer, isVip, claimVipTS, vipBagPlaces, buyGems, r11task, sceneStatus, Items,
                    LegendData, TaskData, PaidTaskIDs, HeroDatas, PendingExSkins, DoneExSkins, BuyExSkins, BuyNpcSkins,
                    PendingNpcSkins, FinishNpc, PendingNpc, AutoDress, Exp, Grade, RwAlbums, RwChangeSets,
                    EnergyRefillEndTS, EnergyRefillStartTS, EnergyRefilling, ProfileChangeSet, loginType,
                    totalPayAmountUsd, totalPayAmount, totalPayNum, payCurrency, gameVersion, ResourceVersion,
                    TutorialComplete, HasGuidedLvs, WeakGuideStatus, UnlockAnimationMask, PackModel,
                    ActivateTimeStamp, diffWithServeTime, totalCostEnergy, totalCostGems, totalCostCoins,
                    costGemsMask)

namespace {
// Removes, one occurrence each, the part ids the story table has no row for.
void DropMissingParts(std::vector<int>& ids) {
    std::vector<int> missing;
    for (int id : ids)
        if (!DataTables::Main().GetDataRow<DRLegendTaskInfo>(id)) missing.push_back(id);
    for (int id : missing) {
        Log::Warning("==> remove err id : {}", id);
        ids.erase(std::find(ids.begin(), ids.end(), id));
    }
}
} // namespace

void LegendModel::CheckLineConfig() {
    // Without a story table every id would look missing; nothing is pruned then.
    const auto* table = DataTables::Main().GetDataTable<DRLegendTaskInfo>();
    if (!table || table->Count() == 0) return;
    DropMissingParts(LegendConfig);
    DropMissingParts(LegendHistroy);
}

std::string UserModel::ToJson() const { return SaveJson::ToText(*this); }

bool UserModel::FromJson(std::string_view text, std::string& error) {
    UserModel read;
    if (!SaveJson::FromText(text, read, error)) return false;
    *this = std::move(read);
    return true;
}

} // namespace brindle
