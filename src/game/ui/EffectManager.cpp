#include "game/ui/EffectManager.h"

#include "engine/core/Errors.h"
#include "engine/scene/Node.h"

namespace brindle {

namespace {

// The top cover form 10502 and what stands on it.
struct TopCover {
    CurrencyGroup* topBar = nullptr;
    Node* levelButton = nullptr;
    Node* album = nullptr;
    Node* Entry(int activityId) {
        // PENDING(home): UITopCoverForm.GetEntry, the cover's entrance of an activity.
        (void)activityId;
        return nullptr;
    }
};

TopCover* Cover() {
    // PENDING(home): UITopCoverForm.Instance with its TopBar, m_BtnNormal and m_Album.
    return nullptr;
}

bool PiggyBankEnabled() {
    // PENDING(store): the piggy-bank activity's enabled state.
    return false;
}

void Run(std::function<void()>& completion) {
    if (auto done = std::move(completion)) Guarded("fly completion", done);
    completion = nullptr;
}

int GroupOf(int itemId) {
    switch (itemId) {
    case 3: return 0;
    case 2: return 1;
    case 27: return 2;
    case 401: return 3;
    default: return 4;
    }
}

} // namespace

EffectManager& EffectManager::Instance() {
    static EffectManager manager;
    return manager;
}

void EffectManager::ExecuteFlyElement(std::unique_ptr<FlyParams> fly) {
    if (!fly) return;
    // PENDING(home): the swarm of pooled icons placed on the cover form 10502; until the cover
    // stands nothing flies, and the fly ends as if its last icon had arrived.
    std::function<void()> finish = std::move(fly->OnFinishCall);
    ReferencePool::Release(std::move(fly));
    Run(finish);
}

std::vector<std::vector<FlyObject>> EffectManager::GroupRewards(const std::vector<FlyObject>& rewards) {
    std::vector<std::vector<FlyObject>> groups(5);
    for (const FlyObject& reward : rewards) groups[GroupOf(reward.itemId)].push_back(reward);
    std::erase_if(groups, [](const auto& g) { return g.empty(); });
    return groups;
}

void EffectManager::ShowRewardEffects(std::vector<FlyObject> rewards, std::function<void()> completionBlock,
                                      CurrencyGroup* homeTopBar, bool noPiggybank, bool flyTop) {
    Routines::StartGlobal(GroupRoutine(GroupRewards(rewards), std::move(completionBlock), homeTopBar, noPiggybank, flyTop));
}

Routine EffectManager::GroupRoutine(std::vector<std::vector<FlyObject>> groups, std::function<void()> completionBlock,
                                    CurrencyGroup* homeTopBar, bool noPiggybank, bool flyTop) {
    co_await EndOfFrame();
    auto counter = std::make_shared<Counter>();
    counter->left = static_cast<int>(groups.size());
    for (auto& group : groups) {
        co_await GroupFly(std::move(group), [counter] { --counter->left; }, homeTopBar, noPiggybank, flyTop);
        co_await Wait(GroupPause);
    }
    co_await Until([counter] { return counter->left < 1; });
    Run(completionBlock);
}

Routine EffectManager::GroupFly(std::vector<FlyObject> group, std::function<void()> completion, CurrencyGroup* bar,
                                bool noPiggybank, bool flyTop) {
    co_await EndOfFrame();
    if (!bar && Cover()) bar = Cover()->topBar;
    // The group's completion goes with its first fly; later items get none.
    for (const FlyObject& reward : group) {
        if (!completion) {
            std::function<void()> none;
            FlyReward(reward, none, bar, noPiggybank, flyTop);
        } else {
            FlyReward(reward, completion, bar, noPiggybank, flyTop);
        }
    }
    Run(completion);
}

bool EffectManager::FlyReward(const FlyObject& reward, std::function<void()>& completion, CurrencyGroup* bar,
                              bool noPiggybank, bool flyTop) {
    const int id = reward.itemId;
    TopCover* cover = Cover();
    auto swarmTo = [&](Node* counter, int icons) {
        if (!counter || !cover) return false;
        auto fly = FlyParams::Create(id == 101 ? 1 : id, {}, {}, icons, 90.f);
        fly->PunchTrans = Ref<Node>(*counter);
        fly->OnFinishCall = std::move(completion);
        completion = nullptr;
        ExecuteFlyElement(std::move(fly));
        return true;
    };
    auto counterOf = [&](int item) { return bar ? bar->GetItemTransform(item) : nullptr; };
    // Single-item flies land on a node of the cover; without one they fly nothing.
    auto singleTo = [&](Node* target) {
        if (!target || !cover) return false;
        Run(completion);
        return true;
    };

    if (id == 1 || id == 101) return swarmTo(counterOf(id), id == 1 ? reward.count : 5);
    if (id == 2) {
        const bool flew = swarmTo(counterOf(2), 7);
        if (PiggyBankEnabled() && !noPiggybank) ShowPiggyBank();
        return flew;
    }
    if (id == 3) return swarmTo(counterOf(3), reward.count);
    if (id == 27) return swarmTo(cover && cover->topBar ? cover->topBar->GetItemTransform(1) : nullptr, 8);
    if ((id >= 201 && id <= 230) || (id >= 301 && id <= 344)) return singleTo(bar ? bar->UserIcon() : nullptr);
    if (id >= 511 && id <= 517) return swarmTo(counterOf(id), reward.count);
    if (id >= 401 && id <= 403) {
        ShowItemFlyToBtn(reward.obj.TryGet(), id, 6, std::move(completion));
        completion = nullptr;
        return true;
    }
    if (id == 501) {
        ShowItemFlyToBtn(reward.obj.TryGet(), id, 22, std::move(completion));
        completion = nullptr;
        return true;
    }
    if (id >= 600000 && id <= 699999) return flyTop ? singleTo(reward.obj.TryGet()) : singleTo(cover ? cover->levelButton : nullptr);
    if ((id >= 1001 && id <= 599999) || id >= 700000) return singleTo(cover ? cover->album : nullptr);
    return false;
}

void EffectManager::ShowConsumeFly(int itemId, CurrencyGroup* currencyGroup, Node* punchTrans,
                                   std::function<void()> completionBlock, float sizeDelta) {
    CurrencyGroup* bar = currencyGroup ? currencyGroup : (Cover() ? Cover()->topBar : nullptr);
    Node* counter = bar ? bar->GetItemTransform(itemId) : nullptr;
    if (!counter) return Run(completionBlock);
    auto fly = FlyParams::Create(itemId, {}, {}, 8, sizeDelta);
    fly->RandomPos = false;
    fly->Consume = true;
    if (punchTrans) fly->PunchTrans = Ref<Node>(*punchTrans);
    fly->OnFinishCall = std::move(completionBlock);
    ExecuteFlyElement(std::move(fly));
}

void EffectManager::ShowItemFlyToBtn(Node* from, int itemId, int activityId, std::function<void()> callback) {
    (void)from;
    (void)itemId;
    (void)activityId;
    // PENDING(home): the icon flying onto the cover's entrance of the activity (GetEntry); without
    // the entrance the callback runs at once.
    Run(callback);
}

void EffectManager::ShowPiggyBank() {
    if (!PiggyBankEnabled()) return;
    // PENDING(store): HomeEntrancePiggy.CollectGems on the cover's piggy entrance.
}

void EffectManager::FlySingleElement(int itemId, Vec3 uiWorldPosStart, Node* punchTrans, int activityId,
                                     std::function<void()> OnFinishCall, int flyNum, int addValue) {
    (void)uiWorldPosStart;
    (void)addValue;
    if (activityId < 1) {
        auto fly = FlyParams::Create(itemId, {}, {}, flyNum, 100.f);
        fly->RandomPos = false;
        if (punchTrans) fly->PunchTrans = Ref<Node>(*punchTrans);
        fly->OnFinishCall = std::move(OnFinishCall);
        return ExecuteFlyElement(std::move(fly));
    }
    // PENDING(merge): the merge board's entrance of the activity (MergeGame.Instance); without the
    // board the finish runs at once.
    Run(OnFinishCall);
}

void EffectManager::FlyMergeSingleElement(int itemId, Vec3 uiWorldPosStart, Vec3 uiWorldPosEnd, Node* punchTrans,
                                          std::function<void()> OnFinishCall, int flyNum) {
    (void)uiWorldPosStart;
    (void)uiWorldPosEnd;
    auto fly = FlyParams::Create(itemId, {}, {}, flyNum, 100.f);
    fly->RandomPos = false;
    if (punchTrans) fly->PunchTrans = Ref<Node>(*punchTrans);
    fly->OnFinishCall = std::move(OnFinishCall);
    ExecuteFlyElement(std::move(fly));
}

} // namespace brindle
