// Plans the flies of gained and spent items: icons swarm from where the event happened to the
// counter that changes, single icons fly with a trail, and rewards fly group by group (coins,
// gems, outfit coins, item 401, the rest) with a pause between groups. Flies only animate:
// crediting and charging are the callers'. Every fly lands on the top cover form; a missing
// target never blocks a caller, its completion runs as if the fly had landed.
#pragma once
#include "game/ui/FlyParams.h"

#include "engine/math/Math.h"
#include "engine/routine/Routine.h"

#include <functional>
#include <memory>
#include <vector>

namespace brindle {

class Node;

// The counters a reward can fly to: the currency bar of a screen, or the top cover's.
class CurrencyGroup {
public:
    virtual ~CurrencyGroup() = default;
    virtual Node* GetItemTransform(int itemId) = 0;
    virtual Node* UserIcon() = 0;
};

class EffectManager {
public:
    static EffectManager& Instance();

    static constexpr float GroupPause = 0.8f;

    void ExecuteFlyElement(std::unique_ptr<FlyParams> fly);
    void ShowRewardEffects(std::vector<FlyObject> rewards, std::function<void()> completionBlock,
                           CurrencyGroup* homeTopBar = nullptr, bool noPiggybank = false, bool flyTop = false);
    void ShowConsumeFly(int itemId, CurrencyGroup* currencyGroup, Node* punchTrans, std::function<void()> completionBlock,
                        float sizeDelta);
    void ShowItemFlyToBtn(Node* from, int itemId, int activityId, std::function<void()> callback);
    void ShowPiggyBank();
    void FlySingleElement(int itemId, Vec3 uiWorldPosStart, Node* punchTrans, int activityId,
                          std::function<void()> OnFinishCall, int flyNum, int addValue = 0);
    void FlyMergeSingleElement(int itemId, Vec3 uiWorldPosStart, Vec3 uiWorldPosEnd, Node* punchTrans,
                               std::function<void()> OnFinishCall, int flyNum);

    // The reward groups in fly order, each keeping the list's order; empty groups dropped.
    static std::vector<std::vector<FlyObject>> GroupRewards(const std::vector<FlyObject>& rewards);

private:
    struct Counter {
        int left = 0;
    };
    Routine GroupRoutine(std::vector<std::vector<FlyObject>> groups, std::function<void()> completionBlock,
                         CurrencyGroup* homeTopBar, bool noPiggybank, bool flyTop);
    Routine GroupFly(std::vector<FlyObject> group, std::function<void()> completion, CurrencyGroup* bar,
                     bool noPiggybank, bool flyTop);
    // Starts the fly of one reward; false when it flies nothing. `completion` runs when it lands.
    bool FlyReward(const FlyObject& reward, std::function<void()>& completion, CurrencyGroup* bar, bool noPiggybank,
                   bool flyTop);
};

} // namespace brindle
