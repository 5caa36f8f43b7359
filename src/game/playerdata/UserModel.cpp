#include "game/playerdata/UserModel.h"

#include "game/playerdata/SaveJson.h"

namespace brindle {

BRINDLE_SAVE_FIELDS(HeroModel, Models, ExcludeSkins, img)
BRINDLE_SAVE_FIELDS(TaskModel, TaskGroupID, FinishTaskIDs, ClaimTaskIDs, ShowReDoBtn)
BRINDLE_SAVE_FIELDS(LegendModel, PartID, IsAllLegendEnd, LegendHistroy, LegendConfig, LegendVersion, LegendStatus)

BRINDLE_SAVE_FIELDS(UserModel, version, isCorePlayer, isVip, claimVipTS, buyGems, r11task, sceneStatus, Items,
                    LegendData, TaskData, HeroDatas, PendingExSkins, DoneExSkins, BuyExSkins, BuyNpcSkins,
                    PendingNpcSkins, FinishNpc, PendingNpc, AutoDress, Exp, Grade, RwAlbums, RwChangeSets,
                    EnergyRefillEndTS, EnergyRefillStartTS, EnergyRefilling, ProfileChangeSet, loginType,
                    totalPayAmountUsd, totalPayAmount, totalPayNum, payCurrency, gameVersion, ResourceVersion,
                    TutorialComplete, HasGuidedLvs, WeakGuideStatus, UnlockAnimationMask, PackModel,
                    ActivateTimeStamp, diffWithServeTime, totalCostEnergy, totalCostGems, totalCostCoins,
                    costGemsMask)

void LegendModel::CheckLineConfig() {
    // PENDING(story): drops from LegendConfig and LegendHistroy the part ids the story table lacks.
}

std::string UserModel::ToJson() const { return SaveJson::ToText(*this); }

bool UserModel::FromJson(std::string_view text, std::string& error) {
    UserModel read;
    if (!SaveJson::FromText(text, read, error)) return false;
    *this = std::move(read);
    return true;
}

} // namespace brindle
