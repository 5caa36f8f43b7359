// Plans the flies of gained and spent items: icons swarm from where the event happened to the
// counter that changes, single icons fly with a trail, and rewards fly group by group (coins,
// gems, outfit coins, item 401, the rest) with a pause between groups. Flies only animate:
// crediting and charging are the callers'. Every fly lands on the top cover form; a missing
// target never blocks a caller, its completion runs as if the fly had landed.
#pragma once
#include "game/home/ICurrencyGroup.h"
#include "game/ui/FlyParams.h"

#include "engine/math/Math.h"
#include "engine/routine/Routine.h"

#include <functional>
#include <memory>
#include <vector>

namespace brindle {

class EffectPool;
class Node;

// The counters a reward can fly to: the currency bar of a screen, or the top cover's.
using CurrencyGroup = ICurrencyGroup;

class EffectManager {
public:
    static EffectManager& Instance();

    static constexpr float GroupPause = 0.8f;
    static constexpr int kIconEffect = 31005;
    static constexpr int kTrailEffect = 31004;
    static constexpr int kSparkleEffect = 31013;
    static constexpr int kBurstEffect = 31006;

    // The effect from its pool, inactive; null when the pool gives none.
    static EffectPool* FlyEffect(int effectId);
    // A world point as a local position on the top cover; the point itself without a cover.
    static Vec2 UIWorldPosToUiLocalPos(Vec3 worldPos);

    void ExecuteFlyElement(std::unique_ptr<FlyParams> fly);
    void ShowRewardEffects(std::vector<FlyObject> rewards, std::function<void()> completionBlock,
                           CurrencyGroup* homeTopBar = nullptr, bool noPiggybank = false, bool flyTop = false);
    void ShowConsumeFly(int itemId, CurrencyGroup* currencyGroup, Node* punchTrans, std::function<void()> completionBlock,
                        float sizeDelta);
    // One icon with a trail from `from` to `to`: A shrinks it to half (and, with no `to`, raises
    // it one unit and fades it), B bursts `bombEffectId` where it lands, C shrinks it to endScale.
    void ShowSingleItemA(int effectId, int itemId, Vec2 sizeDelta, Node* from, Node* to, float duration,
                         float endScaleTarget, std::function<void()> completionBlock, bool isSelfY = false);
    void ShowSingleItemB(int effectId, int bombEffectId, float bombEffectScale, int itemId, Vec2 sizeDelta, Node* from,
                         Node* to, float duration, float endScaleTarget, std::function<void()> completionBlock);
    void ShowSingleItemC(int effectId, int itemId, Vec2 sizeDelta, Node* from, Node* to, float duration, float endScale,
                         std::function<void()> completionBlock);
    void ShowItemConsume(int itemId, Node* obj, Node* to, std::function<void()> callback);
    void ShowItemConsumeB(int itemId, int bombEffectId, float bombEffectScale, Node* obj, Node* to,
                          std::function<void()> callback);
    void ShowItemFlyToBtn(Node* from, int itemId, int activityId, std::function<void()> callback);
    void ShowPiggyBank();
    void FlySingleElement(int itemId, Node* startTran, Node* punchTrans, int activityId,
                          std::function<void()> OnFinishCall, int flyNum);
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
    enum class SingleKind { A, B, C };
    struct SingleFly {
        SingleKind kind = SingleKind::A;
        int effectId = kIconEffect;
        int bombEffectId = 0;
        float bombEffectScale = 1.f;
        int itemId = 0;
        Vec2 sizeDelta{};
        float duration = 0.f;
        float endScale = 0.5f;
    };
    void SingleItem(const SingleFly& fly, Node* from, Node* to, std::function<void()> completionBlock);
    Routine GroupRoutine(std::vector<std::vector<FlyObject>> groups, std::function<void()> completionBlock,
                         CurrencyGroup* homeTopBar, bool noPiggybank, bool flyTop);
    Routine GroupFly(std::vector<FlyObject> group, std::function<void()> completion, CurrencyGroup* bar,
                     bool noPiggybank, bool flyTop);
    // Starts the fly of one reward; false when it flies nothing. `completion` runs when it lands.
    bool FlyReward(const FlyObject& reward, std::function<void()>& completion, CurrencyGroup* bar, bool noPiggybank,
                   bool flyTop);
};

} // namespace brindle
