// The piggy bank's home entrance: a silver pig over a bar of how full the bank is, a gold pig with
// a "full" flag once it is; and the collect animation the reward flies play when earned gems drop
// in. The animation runs on the application, not on the entrance, so it finishes (and hands the
// home screen its entrance back) even when the entrance is taken back by its pool meanwhile.
#pragma once

#include "game/home/HomeEntrance.h"

#include "engine/routine/Routine.h"

#include <any>
#include <functional>
#include <vector>

namespace brindle {

class RigRenderer;
class Slider;

class HomeEntrancePiggy : public HomeEntrance {
public:
    static constexpr float kEatSeconds = 1.4f;
    static constexpr float kFullSeconds = 1.f;
    static constexpr float kSettleSeconds = 0.1f;

    std::string_view TypeName() const override { return "HomeEntrancePiggy"; }

    Ref<Node> Full;
    Ref<Slider> Process;
    Ref<Label> progress;
    Ref<RigRenderer> m_Piggy;

    void OnSpawn(PoolManager& ppm) override;
    void OnDeSpawn(PoolManager& ppm) override;
    void SetData(std::shared_ptr<const DRActivityInfo> info, bool isLeft, bool isCopyComponent, RedDotType redDotType) override;
    void SetTopEntrance(std::shared_ptr<const DRActivityInfo> info) override;
    // Plays the gulp of gems (and the proud hop of a bank that became full), then runs `action`.
    void CollectGems(std::function<void()> action);

private:
    void OnPiggyBankChanged(const std::vector<std::any>& = {});
    static Routine Collect(Ref<HomeEntrancePiggy> self, int content, int fullValue, std::function<void()> action);

    bool attach = false;
};

} // namespace brindle
