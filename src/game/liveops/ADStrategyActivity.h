// The daily caps on rewarded adverts. Every advert-priced good asks whether one more advert may
// be offered today; the caps depend on the player's spending tier and come from one row of the
// advert-cap table.
#pragma once

#include "game/liveops/AbstractActivity.h"

#include <memory>
#include <string>
#include <vector>

namespace brindle {

class DRAdLimitConfig;

enum class ADStrategyType : int { ADEnergy = 1, ADMerge = 2, ADOther = 3 };

class ADStrategyActivity final : public AbstractActivity {
public:
    static constexpr int AdLimitMax = 999999;
    static constexpr int kFallbackRow = 1;
    static constexpr int kOneMatchADLimit = 9999;
    static constexpr int kTopTier = 3;

    using AbstractActivity::AbstractActivity;
    ActivityType Type() const override { return ActivityType::ADStrategy; }
    bool IsEnabled() const override { return true; }
    void Initial() override;
    // Selects the caps again once the advert service has started.
    void Activate() override { GetAdLimitConfig(); }
    void Close() override {}

    void SetCountryCode(std::string countryCode);
    void AddADNum();
    int GetADLimit() const;
    int GetADLimitCount(ADStrategyType type) const;
    bool HasADStock() const;
    bool HasADStrategy(ADStrategyType type) const;
    int GetOneMatchADLimit() const { return kOneMatchADLimit; }
    bool CanShowAdBanner() const { return false; }
    bool IsAdCountry() const { return m_isAdCountry; }
    // The player's spending tier, 0 to 3.
    static int Tier();

    std::vector<std::string> t1CountryCode;
    std::shared_ptr<const DRAdLimitConfig> adLimitConfig;
    const std::string defaultCountryCode = "IDN";

private:
    void GetAdLimitConfig();
    bool m_isAdCountry = false;
};

} // namespace brindle
