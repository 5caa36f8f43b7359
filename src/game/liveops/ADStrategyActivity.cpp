/*
 * Decides whether one more rewarded advert may be offered today by comparing the day's counts in
 * CommonProxy with the caps of a single table row. Initial, Activate and SetCountryCode pick that
 * row through GetAdLimitConfig, and the cap getters throw when none was found, so the tables must
 * be loaded before they are asked. The tier is worked out anew for each question and selects which
 * of the row's caps apply.
 */
#include "game/liveops/ADStrategyActivity.h"

#include "game/core/boot/ResUpdateManager.h"
#include "game/playerdata/CommonProxy.h"
#include "game/playerdata/PlayerDataLinks.h"
#include "game/playerdata/ProxyManager.h"
#include "game/playerdata/UserProxy.h"
#include "game/tables/io/DataTable.h"
#include "game/tables/io/DataTables.h"
#include "game/tables/rows/DRAdLimitConfig.h"

#include <stdexcept>
#include <string_view>

namespace brindle {

namespace {

CommonProxy* Common() { return ProxyManager::Instance().HasProxy(CommonProxy::kName) ? ProxyManager::common() : nullptr; }

constexpr std::string_view kEnergyCounter = "ADEnergy";
constexpr std::string_view kMergeCounter = "ADMerge";

} // namespace

// Splits at commas without trimming, so spaces stay in the codes. "A,,B" gives three entries with
// an empty middle one, while a trailing comma adds none.
void ADStrategyActivity::Initial() {
    t1CountryCode.clear();
    const std::string text = PlayerDataLinks::ConfigString("T1CountryCode");
    std::string_view rest = text;
    while (!rest.empty()) {
        const auto comma = rest.find(',');
        t1CountryCode.emplace_back(rest.substr(0, comma));
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    GetAdLimitConfig();
}

// Drops the old row first, so a missing table leaves no row rather than a stale one. The row with
// country 0 and platform 0 wins; failing that, row 1 is used.
void ADStrategyActivity::GetAdLimitConfig() {
    m_isAdCountry = false;
    adLimitConfig = nullptr;
    const auto* table = DataTables::Main().GetDataTable<DRAdLimitConfig>();
    if (!table) return;
    adLimitConfig = table->GetDataRow([](const DRAdLimitConfig& row) { return row.Country() == 0 && row.Platform() == 0; });
    if (!adLimitConfig) adLimitConfig = table->GetDataRow(kFallbackRow);
}

void ADStrategyActivity::SetCountryCode(std::string countryCode) {
    if (CommonProxy* common = Common()) common->SetCountryCode(std::move(countryCode));
    GetAdLimitConfig();
}

void ADStrategyActivity::AddADNum() {
    if (CommonProxy* common = Common()) common->AddADNum();
}

// Clamps the user's level: -2 gives 0, 2 stays 2 and 7 gives 3.
int ADStrategyActivity::Tier() {
    const int level = UserProxy::UserRLevel();
    if (level < 1) return 0;
    return level >= kTopTier ? kTopTier : level;
}

int ADStrategyActivity::GetADLimit() const {
    if (!adLimitConfig) throw std::runtime_error("no advert-cap row");
    switch (Tier()) {
    case 0: return adLimitConfig->R0LimitDay();
    case 1: return adLimitConfig->R1LimitDay();
    case 2: return adLimitConfig->R2LimitDay();
    default: return adLimitConfig->R3LimitDay();
    }
}

int ADStrategyActivity::GetADLimitCount(ADStrategyType type) const {
    if (!adLimitConfig) throw std::runtime_error("no advert-cap row");
    const int tier = Tier();
    const std::vector<int>& caps = tier == 0   ? adLimitConfig->R0Limit()
                                   : tier == 1 ? adLimitConfig->R1Limit()
                                   : tier == 2 ? adLimitConfig->R2Limit()
                                               : adLimitConfig->R3Limit();
    // The types count from 1, so ADMerge (2) reads entry 1. A row with too few caps makes at()
    // throw.
    return caps.at(static_cast<std::size_t>(static_cast<int>(type) - 1));
}

bool ADStrategyActivity::HasADStock() const {
    const CommonProxy* common = Common();
    return (common ? common->Model().AdsOneDay : 0) < GetADLimit();
}

bool ADStrategyActivity::HasADStrategy(ADStrategyType type) const {
    // Non-payers early in the story watch as many as they like.
    if (Tier() == 0 && adLimitConfig && ResUpdateManager::Instance().ChapterId() > adLimitConfig->R0LimitBfStage()) return true;
    const int cap = GetADLimitCount(type);
    const CommonProxy* common = Common();
    const int energy = common ? common->OnGetAdCount(kEnergyCounter) : 0;
    const int merge = common ? common->OnGetAdCount(kMergeCounter) : 0;
    int count = 0;
    switch (type) {
    case ADStrategyType::ADEnergy: count = energy; break;
    case ADStrategyType::ADMerge: count = merge; break;
    // Whatever was not counted as energy or merge: 10 adverts today with 4 and 3 of those leave 3.
    case ADStrategyType::ADOther: count = (common ? common->Model().AdsOneDay : 0) - energy - merge; break;
    }
    // Both caps must have room, and a count equal to its cap is already full.
    return count < cap && HasADStock();
}

} // namespace brindle
