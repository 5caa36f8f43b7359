/*
 * Gathers the player's current state into the parameters of an analytics event.
 * GetCommonPropAction hands out one kept callback, and each run of it calls Fill, which reads the
 * saves afresh. Fill adds the user values first, then the merge values and last the story episode,
 * all inside one try block, so the order decides what survives an exception.
 */
#include "game/story/LegendManager.h"
#include "game/core/procedures/CommonAnalyticsProps.h"

#include "game/core/boot/ResUpdateManager.h"
#include "game/merge/EnergyManager.h"
#include "game/merge/MergeProxy.h"
#include "game/playerdata/CommonProxy.h"
#include "game/playerdata/ProxyManager.h"
#include "game/playerdata/UserProxy.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <array>

namespace brindle {

namespace {

// The merge generators by type id, with the names their two properties carry.
constexpr std::array<std::pair<int, const char*>, 8> kGenerators = {{{101, "wardrobe"},
                                                                     {102, "shoesbox"},
                                                                     {103, "cosmeticcabinet"},
                                                                     {104, "cosmeticbox"},
                                                                     {105, "bagbox"},
                                                                     {106, "doghouse"},
                                                                     {107, "plate"},
                                                                     {108, "coffeemechine"}}};

// Mixes the user save with live values from the update and energy managers. Two of the properties
// use -1 as a marker, so they can't be summed or averaged as plain numbers.
void FillUser(AnalyticsParams& props, const UserProxy& user) {
    const UserModel& model = user.Model();
    props.Set("login", user.IsLoginUser() ? 1 : 0);
    props.Set("total_pay_amount_usd", model.totalPayAmountUsd);
    props.Set("total_pay_amount", model.totalPayAmount);
    props.Set("total_pay_num", model.totalPayNum);
    props.Set("payment_currency", model.payCurrency);
    props.Set("r_level", UserProxy::UserRLevel());
    const ResUpdateManager& update = ResUpdateManager::Instance();
    // -1 stands for content updates being switched off, which keeps it apart from a real version
    // number.
    props.Set("res_version", update.Enable() ? update.LastInnernalVersion : -1);
    props.Set("level", model.Grade);
    props.Set("coins", user.CoinCount());
    props.Set("gems", user.DiamondCount());
    const EnergyManager& energy = EnergyManager::Instance();
    // While unlimited energy is running the stored count says little, so -1 is sent instead of it.
    props.Set("energy", energy.HasEnergyUnlimitedTime() ? -1 : energy.GetEnergyCount());
    props.Set("total_energy", model.totalCostEnergy);
    props.Set("total_coins", model.totalCostCoins);
}

// Empty slots in the order list are skipped; the null test must come before the type is read.
int OpenOrdersOfType(const MergeModel& model, int type) {
    return static_cast<int>(std::count_if(model.orders.begin(), model.orders.end(),
                                          [type](const auto& order) { return order && order->orderType == type; }));
}

void FillMerge(AnalyticsParams& props, const MergeProxy& merge) {
    const MergeModel& model = merge.Model();
    props.Set("total_merge_num", model.totalMerge);
    props.Set("current_bag_num", static_cast<int>(model.Bags.size()));
    // This is the length of the list, empty slots included, so it can exceed the sum of the
    // per-type counts below.
    props.Set("current_order_num", static_cast<int>(model.orders.size()));
    // Guide, retain, create and clear-storage orders are types 1 to 4; activity orders are 6.
    for (int type = 1; type <= 4; ++type)
        props.Set("current_order_type_" + std::to_string(type) + "_num", OpenOrdersOfType(model, type));
    // Property number and order type part ways here: the property numbered 5 carries the count of
    // type 6. Extending the loop above to 5 would write the same property with a different
    // meaning.
    props.Set("current_order_type_5_num", OpenOrdersOfType(model, 6));
    props.Set("current_generator_kind_num", merge.current_generator_kind_num());
    // Each row adds two properties: 101 gives "wardrobe_lv", the highest level in that group, and
    // "wardrobe_num", its cell count. Renaming an entry therefore renames both properties.
    for (const auto& [type, name] : kGenerators) {
        props.Set(std::string(name) + "_lv", merge.GetMaxLevelByGroup(type));
        props.Set(std::string(name) + "_num", merge.GetMergeCellNumByGroup(type));
    }
    props.Set("total_order_num", model.finishOrderCount);
}

} // namespace

const AnalyticsPropAction& CommonAnalyticsProps::GetCommonPropAction() {
    // A function-local static is built on the first call and lives until the program ends, so the
    // returned reference stays valid. The lambda captures nothing and holds no player state.
    static const AnalyticsPropAction action = [](AnalyticsParams& props) { Fill(props); };
    return action;
}

void CommonAnalyticsProps::Fill(AnalyticsParams& props) {
    try {
        // Each save pointer is tested before use, so an event raised before the saves exist simply
        // carries fewer properties.
        if (const UserProxy* user = ProxyManager::userProxy()) FillUser(props, *user);
        // Lifetime gem spending is kept in the user model but reported with the common save.
        if (const UserProxy* user = ProxyManager::userProxy(); user && ProxyManager::common())
            props.Set("total_gems", user->Model().totalCostGems);
        if (const MergeProxy* merge = ProxyManager::Merge()) FillMerge(props, *merge);
        // Depends on no save pointer, but as the last step it is missing whenever an earlier group
        // threw.
        props.Set("episode", LegendManager::Instance().Model().PartID);
    } catch (const std::exception& e) {
        Log::Error("==> GetCommonPropAction error : {}", e.what());
    }
}

} // namespace brindle
