// The player's main record, stored under "UserProxy": item counts, story and makeover progress,
// saved hero looks and outfit lists, tutorial flags, purchase and spending totals. Field names
// are the stored keys, letter for letter; absent members (no task, no looks yet) stay absent.
#pragma once

#include "game/playerdata/ProgressModels.h"

#include "engine/core/OrderedMap.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brindle {

enum class SceneStatus : int { Home = 0, Legend = 1 };

struct UserModel {
    static constexpr int kCurrentVersion = 2;

    int version = 0;
    bool isCorePlayer = false;
    bool isVip = false;
    int claimVipTS = 0;
    // The bag places the running membership added (fewer than five for a bag near its largest
    // size); absent for a save from before it was kept, whose membership gave five.
    std::optional<int> vipBagPlaces;
    bool buyGems = false;
    int r11task = 0;
    int sceneStatus = static_cast<int>(SceneStatus::Home);
    OrderedMap<std::string, int> Items;
    std::shared_ptr<LegendModel> LegendData;
    std::optional<TaskModel> TaskData;
    // Tasks of the current story step already charged at the tap, saved in the commit of the
    // charge, so a task interrupted before it is recorded is never charged again.
    std::vector<int> PaidTaskIDs;
    std::optional<OrderedMap<std::string, HeroModel>> HeroDatas;
    std::vector<int> PendingExSkins;
    std::vector<int> DoneExSkins;
    std::vector<int> BuyExSkins;
    std::vector<int> BuyNpcSkins;
    std::vector<int> PendingNpcSkins;
    std::vector<int> FinishNpc;
    std::vector<int> PendingNpc;
    bool AutoDress = false;
    int Exp = 0;
    int Grade = 0;
    std::vector<int> RwAlbums;
    std::vector<int> RwChangeSets;
    int EnergyRefillEndTS = 0;
    int EnergyRefillStartTS = 0;
    bool EnergyRefilling = false;
    int ProfileChangeSet = 0;
    std::optional<std::string> loginType;
    float totalPayAmountUsd = 0.f;
    float totalPayAmount = 0.f;
    int totalPayNum = 0;
    std::string payCurrency;
    int gameVersion = 0;
    int ResourceVersion = 0;
    bool TutorialComplete = false;
    std::optional<std::vector<int>> HasGuidedLvs;
    int WeakGuideStatus = 0;
    int UnlockAnimationMask = 0;
    std::optional<RecommendPackModel> PackModel;
    int ActivateTimeStamp = 0;
    int diffWithServeTime = 0;
    int totalCostEnergy = 0;
    int totalCostGems = 0;
    int totalCostCoins = 0;
    int costGemsMask = 0;

    std::string ToJson() const;
    // False with the reason for a text that is no user record.
    bool FromJson(std::string_view text, std::string& error);
};

} // namespace brindle
