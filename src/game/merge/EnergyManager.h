// The energy rules: spending on generator taps and level starts, refilling one unit every two
// minutes up to the maximum (more for VIP players), and unlimited-energy periods during which
// nothing is spent. All lasting state lives in the user save; this keeps only the two maxima and
// a per-visit spend counter.
#pragma once

#include "game/core/Singleton.h"

#include <string>
#include <string_view>

namespace brindle {

class UserProxy;

class EnergyManager : public Singleton<EnergyManager> {
public:
    static constexpr int REFILL_TIME = 120;
    static constexpr int kDefaultMax = 100;
    static constexpr int kDefaultVipMax = 120;

    EnergyManager();

    int MaxEnergy;
    int MaxEnergyForVip;
    // Spending calls outside unlimited periods since the merge board last reset it.
    int totalUseEnergy = 0;

    static int GetMaxEnergy();
    int GetEnergyCount() const;
    bool HasEnergy() const;
    bool CanUseEnergy(int use) const;
    bool UseEnergy(int use);
    void AddEnergy(int count, std::string_view energy_source = {}, int source_num = 0);
    // The paid full refill: exactly the maximum, refill stopped.
    void SetMaxEnergy();
    // The refill step: once a second and on return from pause.
    void CheckEnergyRefill();
    bool IsEnergyRefilling() const;
    int GetEnergyRefillCount() const;
    int GetEnergyRefillTotalCount() const;
    int GetEnergyRefillRemainTime() const;
    int GetEnergyRefillRemainTime2Next() const { return GetEnergyRefillRemainTime() % REFILL_TIME; }
    // Minutes and seconds to the next unit; empty when full.
    std::string GetEnergyTime() const;
    bool HasEnergyUnlimitedTime() const;
    int GetEnergyUnlimitedRemainTime() const;
    std::string GetEnergyUnlimitedTimeShow() const;
    void AddEnergyUnlimitedTime(int moreSeconds);
    std::string GetEnergyShow() const;
    void ClearTotalUseEnergy() { totalUseEnergy = 0; }

private:
    static int Now();
};

} // namespace brindle
