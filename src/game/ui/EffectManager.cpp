/*
 * Flies item icons across the top cover, for rewards going to their counters or entrances and for
 * costs going the other way. ShowRewardEffects sorts rewards into groups and starts a routine in
 * which FlyReward picks a flight by item id: a swarm through ExecuteFlyElement, a single icon with
 * a trail through SingleItem, or a flight onto an activity entrance. The icons come from a shared
 * effect pool that may give none, and positions for swarms are converted to the cover's local
 * space. Completions are moved along from step to step and run once, also when a flight cannot
 * start.
 */
#include "game/ui/EffectManager.h"

#include "game/liveops/ActivityEntrance.h"
#include "game/liveops/ActivityManager.h"
#include "game/liveops/NPCGiftActivity.h"
#include "game/store/piggy/HomeEntrancePiggy.h"
#include "game/store/piggy/PiggyBankActivity.h"
#include "game/tables/rows/DRActivityInfo.h"

#include "game/services/VibrateManager.h"
#include "game/home/HomeEntrance.h"
#include "game/home/HomeTopBar.h"
#include "game/home/UITopCoverForm.h"
#include "game/home/UIHomeForm.h"
#include "game/merge/board/MergeGame.h"
#include "game/merge/screen/MergeUI.h"
#include "game/tables/ItemUtils.h"
#include "game/ui/FlyElementTarget.h"
#include "game/ui/pool/AutoDestroy.h"
#include "game/ui/pool/EffectPool.h"
#include "game/ui/pool/PoolManager.h"
#include "game/ui/widgets/LayoutGroupNew.h"

#include "engine/core/Errors.h"
#include "engine/core/Log.h"
#include "engine/random/Random.h"
#include "engine/render/Image.h"
#include "engine/scene/Node.h"

#include <numbers>
#include <numeric>

namespace brindle {

namespace {

constexpr int kEnergy = 1;
constexpr int kGems = 2;
constexpr int kCoins = 3;
constexpr int kOutfitCoins = 27;
constexpr int kUnlimitedEnergy = 101;
constexpr int kLevelTickets = 19;
constexpr int kBagActivity = 6;
constexpr int kPiggyActivity = 22;
constexpr int kSwarmIconSize = 90;
// SingleItem flies for 70% of this, so a reward is in the air for 1.05 seconds.
constexpr float kSingleFlySeconds = 1.5f;
constexpr float kToButtonSeconds = 1.f;
constexpr float kEntranceProgressDelay = 0.1f;

// A copy of a home entrance: its centre part is shown while something flies onto it.
struct Entrance {
    // All three are null when the entrance is absent, so callers test node before they use the
    // rest.
    Node* node = nullptr;
    Node* Center = nullptr;
    Node* icon = nullptr;
};

UITopCoverForm* Cover() { return UITopCoverForm::Instance(); }

Entrance EntranceParts(HomeEntrance* entrance) {
    if (!entrance) return {};
    Image* icon = entrance->icon.TryGet();
    return {&entrance->GetNode(), entrance->Center.TryGet(), icon ? &icon->GetNode() : nullptr};
}

// The cover's copy of the home entrance of the activity.
Entrance CoverEntrance(int activityId) {
    UITopCoverForm* cover = UITopCoverForm::Current();
    return EntranceParts(cover ? cover->GetEntry(activityId) : nullptr);
}

// The home form's own entrance of the activity.
Entrance HomeFormEntrance(int activityId) {
    UIHomeForm* home = UIHomeForm::Current();
    return EntranceParts(home ? home->GetHomeEntrance(activityId) : nullptr);
}

// HasInstance is asked first, so the piggy bank is looked up only when there is an activity
// manager.
bool PiggyBankEnabled() {
    const PiggyBankActivity* bank = ActivityManager::HasInstance() ? ActivityManager::PiggyBank() : nullptr;
    return bank && bank->IsEnabled();
}

void Vibrate() {
    VibrateManager::Instance().PlayOnce();
}

void SetActive(Node* node, bool active) {
    if (node) node->SetActive(active);
}

// Takes the callback out before calling it and then empties the slot, so a second Run on it does
// nothing. The explicit null is needed because a moved-from std::function has no guaranteed state.
void Run(std::function<void()>& completion) {
    if (auto done = std::move(completion)) Guarded("fly completion", done);
    completion = nullptr;
}

// A completion that may be reached from a tween's finish or its kill: runs once either way.
std::function<void()> Once(std::function<void()> completion) {
    // The slot is shared, so every copy of the returned function, such as one for the finish and
    // one for the kill, empties the same callback.
    auto slot = std::make_shared<std::function<void()>>(std::move(completion));
    return [slot] { Run(*slot); };
}

// The result is an index into the five groups of GroupRewards and also the order in which they
// fly. A new group needs a larger vector there.
int GroupOf(int itemId) {
    switch (itemId) {
    case kCoins: return 0;
    case kGems: return 1;
    case kOutfitCoins: return 2;
    case 401: return 3;
    default: return 4;
    }
}

// A missing node gives the world origin, so such a flight starts or ends there.
Vec3 WorldOf(const Node* node) { return node ? node->WorldPosition() : Vec3(0.f); }

// The activity entrances stand at the strip's end, past the order cards, so a landing would
// often fall outside the strip's view: the strip scrolls the entrance into view while the item
// flies, and the fly aims at where the entrance will stand when the scroll ends.
Vec3 EntranceTargetInView(MergeUI& ui, int activityId, Node& point) {
    float endX = 0.f;
    Node* strip = ui.mainOrderContent.TryGet() ? &ui.mainOrderContent.TryGet()->GetNode() : nullptr;
    // Without a strip, or when ScrollToEntrance returns false, the point is aimed at where it
    // stands now.
    if (!strip || !ui.ScrollToEntrance(activityId, &endX)) return point.WorldPosition();
    const Vec2 now = strip->AnchoredPosition();
    // Moves the strip to its final place just long enough to read the point's world position, then
    // puts it back so that the scroll can still play.
    strip->SetAnchoredPosition({endX, now.y});
    const Vec3 target = point.WorldPosition();
    strip->SetAnchoredPosition(now);
    return target;
}

} // namespace

EffectManager& EffectManager::Instance() {
    static EffectManager manager;
    return manager;
}

// Gives the effect switched off, or null without a pool manager or when nothing could be spawned,
// so every caller needs a path for null.
EffectPool* EffectManager::FlyEffect(int effectId) {
    PoolManager* ppm = PoolManager::Check();
    EffectPool* effect = ppm ? ppm->Spawn<EffectPool>(effectId) : nullptr;
    if (effect) effect->GetNode().SetActive(false);
    return effect;
}

// Anchored positions of the flying icons are in the cover's space. Without a cover the world x and
// y pass through unchanged.
Vec2 EffectManager::UIWorldPosToUiLocalPos(Vec3 worldPos) {
    UITopCoverForm* cover = UITopCoverForm::Current();
    if (!cover) return Vec2(worldPos);
    return Vec2(cover->GetNode().InverseTransformPoint(worldPos));
}

// Takes over the params and sends out a ring of icons that burst from BeginPos and gather at
// EndPos. The completion runs when the whole sequence ends, not at the first landing.
void EffectManager::ExecuteFlyElement(std::unique_ptr<FlyParams> fly) {
    if (!fly) return;
    UITopCoverForm* cover = Cover();
    // Gained energy and coins fly one icon for each unit; everything else, costs included, is held
    // to FlyNumRange. With a range of 3 to 8, a FlyNum of 25 gives 25 coins when gained but 8 when
    // spent.
    const bool gainOfCounted = !fly->Consume && (fly->ItemId == kEnergy || fly->ItemId == kCoins);
    const int n = gainOfCounted ? fly->FlyNum : std::clamp(fly->FlyNum, fly->FlyNumRange.first, fly->FlyNumRange.second);
    // The params go back to their pool when the last icon has landed (or the fly could not start).
    auto shared = std::shared_ptr<FlyParams>(fly.release(), [](FlyParams* params) {
        // The deleter runs when the last holder lets go. Each icon's landing callback holds a
        // share, so the params outlive this function.
        ReferencePool::Release(std::unique_ptr<Reference>(params));
    });
    auto finish = Once([shared] {
        // The callback is moved out and its field cleared before the call, so the params keep no
        // hold on what it captured.
        std::function<void()> done = std::move(shared->OnFinishCall);
        shared->OnFinishCall = nullptr;
        if (done) Guarded("fly completion", done);
    });
    if (!cover || n < 1) return finish();

    RandomStream& random = Random::Effects();
    std::vector<int> order(static_cast<size_t>(n));
    std::iota(order.begin(), order.end(), 0);
    // Swaps shuffle the slots but keep each number once, so the icons appear round the ring in
    // random order without two sharing a slot.
    for (int i = 0; i < n; ++i) std::swap(order[static_cast<size_t>(i)], order[static_cast<size_t>(random.Range(0, n))]);

    const FlyParams& p = *shared;
    const float gap = p.Consume ? 0.07f : 0.05f;
    SequenceHandle all = Tween::Sequence();
    int flying = 0;
    for (int i = 0; i < n; ++i) {
        EffectPool* icon = FlyEffect(kIconEffect);
        // The other icons still fly; the missing one only leaves its slot empty.
        if (!icon) continue;
        ++flying;
        icon->AttachUIVfx(1, true, -1).AttachImageInfo(p.SizeDetail, p.ItemId);
        // The icon's own sequence recycles it after landing, so a timed AutoDestroy must not end
        // it earlier.
        if (auto* autoDestroy = icon->GetNode().GetComponent<AutoDestroy>()) autoDestroy->Destroy();
        Node& node = icon->GetNode();
        node.SetLocalScale(Vec3(0.4f));
        node.SetActive(false);

        const float slot = static_cast<float>(order[static_cast<size_t>(i)]);
        // Each slot owns an equal arc and the icon lands somewhere inside it. With 4 icons, slot 1
        // covers 45 to 135 degrees; since x uses the sine and y the cosine, angles run clockwise
        // from straight up, so that slot lies to the right.
        const float angle = random.Range(slot - 0.5f, slot + 0.5f) * (2.f * std::numbers::pi_v<float> / static_cast<float>(n));
        // The distance varies by a tenth: a Radius of 100 gives 90 to 110.
        const float distance = random.Range(0.9f * p.Radius, 1.1f * p.Radius);
        const Vec2 start = p.BeginPos + Vec2(std::sin(angle) * distance, std::cos(angle) * distance);
        node.SetAnchoredPosition(start);

        // The steps hold a Ref because the node may be destroyed while its tweens wait.
        const Ref<Node> ref(node);
        SequenceHandle one = Tween::Sequence();
        // After its wait an icon pops up for 0.2 seconds, sinks for 0.4 and flies to the end for
        // 0.3 while it shrinks. With 8 gained icons the last one waits 7 x 0.05 = 0.35 seconds and
        // lands at 1.25.
        one.AppendInterval(static_cast<float>(i) * gap)
            .AppendCallback([ref] {
                if (Node* live = ref.TryGet()) live->SetActive(true);
            })
            .Append(Tween::Scale(ref, 0.8f, 0.2f).SetEase(Ease::OutBack, 10.f))
            .Join(Tween::MoveAnchored(ref, start + Vec2(0.f, 0.3f * p.Radius), 0.1f).SetEase(Ease::InSine))
            .Append(Tween::MoveAnchored(ref, start + Vec2(0.f, -1.3f * p.Radius), 0.4f).SetEase(Ease::OutSine))
            .Append(Tween::MoveAnchored(ref, p.EndPos, 0.3f).SetEase(Ease::InSine))
            .Join(Tween::Scale(ref, 0.6f, 0.3f).SetEase(Ease::InSine));
        one.OnComplete([self = Ref<EffectPool>(*icon), generation = icon->Generation(), shared] {
            // A pooled icon may have been recycled and spawned again for another effect in the
            // meantime. The generation tells the two uses apart, so only the use that started here
            // is given back.
            if (EffectPool* e = self.TryGet(); e && e->Generation() == generation && e->IsSpawned()) e->Recyle();
            // Runs at each landing, so the target bounces once for every icon. The bounce
            // component is added by the first landing that finds none and reused after that.
            if (Node* target = shared->PunchTrans.TryGet()) {
                auto* bounce = target->GetComponent<FlyElementTarget>();
                if (!bounce) bounce = &target->AddComponent<FlyElementTarget>();
                bounce->Punch(shared->ItemId, shared->FlyNum, true, shared->Consume);
            }
        });
        // All icon sequences start at time 0 and overlap; the stagger comes from the wait at the
        // head of each.
        all.Insert(0.f, one);
    }
    // No icon to fly (the pool gave none): the caller is not kept waiting.
    if (flying == 0) {
        // Neither handler is attached yet, so killing the empty sequence does not reach finish and
        // the call below does.
        all.Kill();
        return finish();
    }
    // Killed with the cover (its icons go with it), the fly still ends for its caller.
    all.OnComplete(finish).OnKill(finish);
}

// Keeps the given order within a group. Coins, item 402 and gems come out as three groups: coins,
// gems, 402.
std::vector<std::vector<FlyObject>> EffectManager::GroupRewards(const std::vector<FlyObject>& rewards) {
    std::vector<std::vector<FlyObject>> groups(5);
    for (const FlyObject& reward : rewards) groups[GroupOf(reward.itemId)].push_back(reward);
    // Empty groups are dropped so that GroupRoutine does not pause for them.
    std::erase_if(groups, [](const auto& g) { return g.empty(); });
    return groups;
}

// Returns at once; the flights start in later steps of the routine.
void EffectManager::ShowRewardEffects(std::vector<FlyObject> rewards, std::function<void()> completionBlock,
                                      CurrencyGroup* homeTopBar, bool noPiggybank, bool flyTop) {
    Routines::StartGlobal(GroupRoutine(GroupRewards(rewards), std::move(completionBlock), homeTopBar, noPiggybank, flyTop));
}

// The groups and the callback are taken by value because the routine goes on after its caller has
// returned.
Routine EffectManager::GroupRoutine(std::vector<std::vector<FlyObject>> groups, std::function<void()> completionBlock,
                                    CurrencyGroup* homeTopBar, bool noPiggybank, bool flyTop) {
    co_await EndOfFrame();
    auto counter = std::make_shared<Counter>();
    // One count for each group, taken off by that group's completion. With no rewards it starts at
    // 0 and the final wait passes straight away.
    counter->left = static_cast<int>(groups.size());
    for (auto& group : groups) {
        // Waits until the group's flights have been started, not until they land, so groups
        // overlap in the air, GroupPause apart.
        co_await GroupFly(std::move(group), [counter] { --counter->left; }, homeTopBar, noPiggybank, flyTop);
        co_await Wait(GroupPause);
    }
    // Holds the caller's completion back until every group has reported.
    co_await Until([counter] { return counter->left < 1; });
    Run(completionBlock);
}

Routine EffectManager::GroupFly(std::vector<FlyObject> group, std::function<void()> completion, CurrencyGroup* bar,
                                bool noPiggybank, bool flyTop) {
    co_await EndOfFrame();
    if (!bar)
        if (UITopCoverForm* cover = Cover()) bar = cover->TopBar();
    // The group's completion goes with its first fly; later items get none.
    for (const FlyObject& reward : group) {
        if (!completion) {
            std::function<void()> none;
            FlyReward(reward, none, bar, noPiggybank, flyTop);
        } else {
            // FlyReward empties completion only when a flight has taken it. If the first reward
            // cannot fly, the next one is offered the same completion.
            FlyReward(reward, completion, bar, noPiggybank, flyTop);
        }
    }
    // Nothing took it, so it runs here; otherwise the counter in GroupRoutine would never reach 0.
    // After a successful flight it is empty and this does nothing.
    Run(completion);
}

// Chooses the flight by item id, and the first matching test wins. True means a flight took the
// completion and left it empty; false means it is untouched and still the caller's to run.
bool EffectManager::FlyReward(const FlyObject& reward, std::function<void()>& completion, CurrencyGroup* bar,
                              bool noPiggybank, bool flyTop) {
    const int id = reward.itemId;
    UITopCoverForm* cover = Cover();
    Node* from = reward.obj.TryGet();
    auto swarmTo = [&](Node* counter, int flyItem, int icons) {
        // Checked before completion is moved, which keeps the promise that false leaves it
        // untouched.
        if (!counter || !cover) return false;
        auto fly = FlyParams::Create(flyItem, UIWorldPosToUiLocalPos(WorldOf(from)), UIWorldPosToUiLocalPos(counter->WorldPosition()),
                                     icons, static_cast<float>(kSwarmIconSize));
        fly->PunchTrans = Ref<Node>(*counter);
        fly->OnFinishCall = std::move(completion);
        completion = nullptr;
        ExecuteFlyElement(std::move(fly));
        return true;
    };
    auto counterOf = [&](int item) { return bar ? bar->GetItemTransform(item) : nullptr; };
    const Vec2 size = from ? from->SizeDelta() : Vec2(static_cast<float>(kSwarmIconSize));
    auto singleA = [&](Node* target, bool allowNone) {
        // A missing target is refused unless allowNone is set, because SingleItem treats it as a
        // flight straight up.
        if (!cover || (!target && !allowNone)) return false;
        ShowSingleItemA(kIconEffect, id, size, from, target, kSingleFlySeconds, 1.f, std::move(completion));
        completion = nullptr;
        return true;
    };

    // Unlimited energy borrows the plain energy icon and asks for 5 of them, as its count is not a
    // number of units.
    if (id == kEnergy || id == kUnlimitedEnergy) return swarmTo(counterOf(id), kEnergy, id == kEnergy ? reward.count : 5);
    if (id == kGems) {
        // Asks for 7 icons whatever the reward's count. The piggy bank plays along even if the
        // swarm had no counter to fly to.
        const bool flew = swarmTo(counterOf(kGems), kGems, 7);
        if (PiggyBankEnabled() && !noPiggybank) ShowPiggyBank();
        return flew;
    }
    if (id == kCoins) return swarmTo(counterOf(kCoins), kCoins, reward.count);
    if (id == kOutfitCoins) {
        HomeTopBar* top = cover ? cover->TopBar() : nullptr;
        // Uses the cover's own top bar and its counter for item 1, whatever bar the caller passed.
        return swarmTo(top ? top->GetItemTransform(1) : nullptr, id, 8);
    }
    if (id >= 201 && id <= 230) return singleA(bar ? bar->userIcon() : nullptr, false);
    if (id >= 301 && id <= 344) {
        Node* user = bar ? bar->userIcon() : nullptr;
        if (!user || !cover) return false;
        // Kind C lets the icon shrink to 0.18 on its way to the user icon, against the 0.5 of the
        // other kinds.
        ShowSingleItemC(kIconEffect, id, size, from, user, kSingleFlySeconds, 0.18f, std::move(completion));
        completion = nullptr;
        return true;
    }
    if (id >= 511 && id <= 517) {
        if (swarmTo(counterOf(id), id, reward.count)) return true;
        // Without a counter the token flies to the running event's entrance.
        const NPCGiftActivity* gift = ActivityManager::NPCGift();
        if (!gift || !gift->IsEnabled() || !gift->ActivityInfo) return false;
        ShowItemFlyToBtn(from, id, gift->ActivityInfo->Id(), std::move(completion));
        completion = nullptr;
        return true;
    }
    // Must stay ahead of the wide id ranges below, or a booster whose id lies in them would fly to
    // the album.
    if (ItemUtils::IsMatchInBooster(id) || ItemUtils::IsMatchOutBooster(id) || id == kLevelTickets)
        return singleA(cover ? cover->BtnNormal() : nullptr, false);
    if (id >= 401 && id <= 403) {
        ShowItemFlyToBtn(from, id, kBagActivity, std::move(completion));
        completion = nullptr;
        return true;
    }
    if (id == 501) {
        ShowItemFlyToBtn(from, id, kPiggyActivity, std::move(completion));
        completion = nullptr;
        return true;
    }
    // With flyTop the icon has no target and rises from where it stands; otherwise it goes to the
    // normal button.
    if (id >= 600000 && id <= 699999) return flyTop ? singleA(nullptr, true) : singleA(cover ? cover->BtnNormal() : nullptr, false);
    // The range from 600000 to 699999 has already returned above, so these two tests cover the
    // rest from 1001 up.
    if ((id >= 1001 && id <= 599999) || id >= 700000) return singleA(cover ? cover->Album() : nullptr, false);
    return false;
}

// A flight in the other direction: icons leave the currency counter and land on punchTrans.
// Without a counter the completion runs at once.
void EffectManager::ShowConsumeFly(int itemId, CurrencyGroup* currencyGroup, Node* punchTrans,
                                   std::function<void()> completionBlock, float sizeDelta) {
    CurrencyGroup* bar = currencyGroup;
    if (!bar)
        if (UITopCoverForm* cover = Cover()) bar = cover->TopBar();
    Node* counter = bar ? bar->GetItemTransform(itemId) : nullptr;
    if (!counter) return Run(completionBlock);
    // The 8 is only a request: Consume is set below, so the count is held to FlyNumRange even for
    // energy and coins.
    auto fly = FlyParams::Create(itemId, UIWorldPosToUiLocalPos(counter->WorldPosition()),
                                 UIWorldPosToUiLocalPos(WorldOf(punchTrans)), 8, sizeDelta);
    fly->RandomPos = false;
    fly->Consume = true;
    if (punchTrans) fly->PunchTrans = Ref<Node>(*punchTrans);
    fly->OnFinishCall = std::move(completionBlock);
    ExecuteFlyElement(std::move(fly));
}

// Sends a trail and an icon along the same path. The trail alone carries the arrival, so the
// completion does not depend on the icon being there.
void EffectManager::SingleItem(const SingleFly& fly, Node* from, Node* to, std::function<void()> completionBlock) {
    auto done = Once(std::move(completionBlock));
    const Vec3 start = WorldOf(from);
    const bool rising = fly.kind == SingleKind::A && !to;
    // Without a target kind A rises one world unit, while kinds B and C play on the spot.
    const Vec3 target = to ? to->WorldPosition() : start + Vec3(0.f, rising ? 1.f : 0.f, 0.f);
    // The flight takes 70% of the duration: 1.5 gives 1.05 seconds, with the icon's shrinking over
    // after 0.84 of them.
    const float d = fly.duration * 0.7f;

    EffectPool* trail = FlyEffect(kTrailEffect);
    if (!trail) {
        // Nothing to carry the arrival: the caller is not kept waiting.
        done();
        Vibrate();
    } else {
        // Captures copies, since it runs long after this function has returned. Kind B ends in its
        // own bomb effect and the others in a sparkle; if the pool has none, the completion still
        // runs.
        auto arrive = [fly, target, done] {
            if (fly.kind == SingleKind::B) {
                if (EffectPool* bomb = FlyEffect(fly.bombEffectId))
                    bomb->AttachUIVfxB(5, false, fly.bombEffectScale).AttachSpawnPosition(target).AttachAutoDestory(0.5f);
            } else if (EffectPool* sparkle = FlyEffect(kSparkleEffect)) {
                sparkle->AttachUIVfx(1, false, -1).AttachSpawnPosition(target).AttachAutoDestory(0.5f);
            }
            done();
            Vibrate();
        };
        // The trail lives 0.3 seconds longer than its flight so that it is still there to report
        // the arrival.
        trail->AttachUIVfx(1, false, -1).AttachFly(start, target, d, arrive, Ease::InOutCirc).AttachAutoDestory(d + 0.3f);
    }

    if (EffectPool* icon = FlyEffect(fly.effectId)) {
        // Only kind C takes its end scale from the call; A and B shrink to half.
        icon->AttachUIVfx(2, false, -1).AttachImageInfo(fly.sizeDelta, fly.itemId)
            .AttachFly(start, target, d, {}, Ease::InOutCirc)
            .AttachScale(1.f, fly.kind == SingleKind::C ? fly.endScale : 0.5f, 0.8f * d, {});
        // Only a rising icon fades, as it has no target to vanish into.
        if (rising) icon->AttachFade(0.4f, d, {});
        icon->AttachAutoDestory(d);
    }
}

void EffectManager::ShowSingleItemA(int effectId, int itemId, Vec2 sizeDelta, Node* from, Node* to, float duration,
                                    float endScaleTarget, std::function<void()> completionBlock, bool isSelfY) {
    (void)endScaleTarget;
    (void)isSelfY;
    SingleItem({SingleKind::A, effectId, 0, 1.f, itemId, sizeDelta, duration}, from, to, std::move(completionBlock));
}

void EffectManager::ShowSingleItemB(int effectId, int bombEffectId, float bombEffectScale, int itemId, Vec2 sizeDelta,
                                    Node* from, Node* to, float duration, float endScaleTarget,
                                    std::function<void()> completionBlock) {
    (void)endScaleTarget;
    SingleItem({SingleKind::B, effectId, bombEffectId, bombEffectScale, itemId, sizeDelta, duration}, from, to,
               std::move(completionBlock));
}

void EffectManager::ShowSingleItemC(int effectId, int itemId, Vec2 sizeDelta, Node* from, Node* to, float duration,
                                    float endScale, std::function<void()> completionBlock) {
    SingleItem({SingleKind::C, effectId, 0, 1.f, itemId, sizeDelta, duration, endScale}, from, to, std::move(completionBlock));
}

// The duration of 0.8 makes a flight of 0.56 seconds. Without obj the icon has size zero and
// starts at the world origin.
void EffectManager::ShowItemConsume(int itemId, Node* obj, Node* to, std::function<void()> callback) {
    ShowSingleItemA(kIconEffect, itemId, obj ? obj->SizeDelta() : Vec2(0.f), obj, to, 0.8f, 1.f, std::move(callback));
}

void EffectManager::ShowItemConsumeB(int itemId, int bombEffectId, float bombEffectScale, Node* obj, Node* to,
                                     std::function<void()> callback) {
    ShowSingleItemB(kIconEffect, bombEffectId, bombEffectScale, itemId, obj ? obj->SizeDelta() : Vec2(0.f), obj, to, 0.8f,
                    1.f, std::move(callback));
}

// Flies the icon onto the cover's copy of the activity entrance and bounces it. Without that copy
// the callback runs at once.
void EffectManager::ShowItemFlyToBtn(Node* from, int itemId, int activityId, std::function<void()> callback) {
    const Entrance entry = Cover() ? CoverEntrance(activityId) : Entrance{};
    if (!entry.node) {
        Run(callback);
        return Vibrate();
    }
    const Entrance home = HomeFormEntrance(activityId);
    // The home form's centre is hidden while the cover's copy is shown, so that the two are not
    // seen together.
    SetActive(home.Center, false);
    SetActive(entry.Center, true);
    Node* icon = entry.icon ? entry.icon : entry.node;
    // The entrances can be destroyed during the flight or the bounce, so the later steps look them
    // up through Refs.
    const Ref<Node> iconRef(*icon), centre(entry.Center), homeCentre(home.Center);
    auto done = Once(std::move(callback));
    auto arrive = [iconRef, centre, homeCentre, done] {
        Node* landed = iconRef.TryGet();
        // With the entrance icon gone there is nothing to bounce, and the caller's callback runs
        // directly.
        if (!landed) return done();
        SequenceHandle bounce = Tween::Sequence();
        // Dips to 0.85 in 0.1 seconds, bursts at the lowest point and returns to full size in
        // another 0.1; only then are the centres swapped back and the callback run.
        bounce.Append(Tween::Scale(iconRef, 0.85f, 0.1f))
            .AppendCallback([iconRef] {
                if (EffectPool* burst = FlyEffect(kBurstEffect))
                    if (Node* at = iconRef.TryGet())
                        burst->AttachUIVfx(1, false, -1).AttachSpawnPosition(at->WorldPosition()).AttachAutoDestory(1.f);
            })
            .Append(Tween::Scale(iconRef, 1.f, 0.1f))
            .AppendCallback([centre, homeCentre, done] {
                SetActive(centre.TryGet(), false);
                SetActive(homeCentre.TryGet(), true);
                done();
                Vibrate();
            });
        // If the bounce is cut short the callback still runs; Once keeps it from running again
        // after a normal end.
        bounce.OnKill(done);
    };
    EffectPool* flying = FlyEffect(kIconEffect);
    // Without a pooled icon the entrance bounces straight away, which also restores the centres.
    if (!flying) return arrive();
    flying->AttachUIVfx(2, false, -1).AttachImageInfo(icon->SizeDelta(), itemId)
        .AttachFly(WorldOf(from), icon->WorldPosition(), kToButtonSeconds, arrive, Ease::InOutCirc)
        .AttachScale(1.f, 0.5f, 0.8f, {})
        .AttachAutoDestory(kToButtonSeconds);
}

// Shows the cover's piggy entrance while it collects the gems, and does nothing when the bank is
// disabled or the cover has no such entrance.
void EffectManager::ShowPiggyBank() {
    if (!PiggyBankEnabled()) return;
    const Entrance entry = Cover() ? CoverEntrance(kPiggyActivity) : Entrance{};
    if (!entry.node) return;
    const Entrance home = HomeFormEntrance(kPiggyActivity);
    SetActive(home.Center, false);
    SetActive(entry.Center, true);
    auto* piggy = entry.node->GetComponent<HomeEntrancePiggy>();
    // The entrances may be gone by the end: found again by the activity.
    auto restore = [] {
        SetActive(CoverEntrance(kPiggyActivity).Center, false);
        SetActive(HomeFormEntrance(kPiggyActivity).Center, true);
    };
    // CollectGems is handed the restore step; without the component it runs here, so the swapped
    // centres do not stay that way.
    if (piggy) piggy->CollectGems(restore);
    else restore();
}

// Takes the start position from the node at the time of the call and passes 0 as the value added
// to the activity.
void EffectManager::FlySingleElement(int itemId, Node* startTran, Node* punchTrans, int activityId,
                                     std::function<void()> OnFinishCall, int flyNum) {
    FlySingleElement(itemId, WorldOf(startTran), punchTrans, activityId, std::move(OnFinishCall), flyNum, 0);
}

void EffectManager::FlySingleElement(int itemId, Vec3 uiWorldPosStart, Node* punchTrans, int activityId,
                                     std::function<void()> OnFinishCall, int flyNum, int addValue) {
    // An activity id below 1 means a plain flight to punchTrans. With a real id punchTrans is
    // ignored and the entrance's fly point is the target.
    if (activityId < 1) {
        auto fly = FlyParams::Create(itemId, UIWorldPosToUiLocalPos(uiWorldPosStart), UIWorldPosToUiLocalPos(WorldOf(punchTrans)),
                                     flyNum, 100.f);
        fly->RandomPos = false;
        if (punchTrans) fly->PunchTrans = Ref<Node>(*punchTrans);
        fly->OnFinishCall = std::move(OnFinishCall);
        return ExecuteFlyElement(std::move(fly));
    }
    // To the activity's entrance on the merge screen, whose progress then plays; without the board
    // or the entrance the finish runs at once.
    MergeGame* game = MergeGame::Instance();
    MergeUI* ui = game ? game->mergeUI.TryGet() : nullptr;
    BaseEntrance* entrance = ui ? ui->GetHomeEntrance(activityId) : nullptr;
    Node* point = entrance ? entrance->FlyPoint() : nullptr;
    if (!point) return Run(OnFinishCall);
    // The flight aims at the point's place after the scroll, because EndPos is fixed when the
    // params are made and does not follow the strip.
    const Vec3 target = EntranceTargetInView(*ui, activityId, *point);
    auto fly = FlyParams::Create(itemId, UIWorldPosToUiLocalPos(uiWorldPosStart), UIWorldPosToUiLocalPos(target), flyNum, 100.f);
    fly->RandomPos = false;
    fly->PunchTrans = Ref<Node>(*point);
    // The caller's finish comes first, so the entrance's progress plays after whatever the finish
    // changed. The lambda is mutable because Run empties the captured callback.
    fly->OnFinishCall = [finish = std::move(OnFinishCall), activityId, addValue]() mutable {
        Run(finish);
        ActivityEntrance::PlayActivityProcess(activityId, addValue, nullptr, kEntranceProgressDelay);
    };
    ExecuteFlyElement(std::move(fly));
}

// The caller gives the end position itself; punchTrans only receives the bounce and may be null or
// stand elsewhere.
void EffectManager::FlyMergeSingleElement(int itemId, Vec3 uiWorldPosStart, Vec3 uiWorldPosEnd, Node* punchTrans,
                                          std::function<void()> OnFinishCall, int flyNum) {
    auto fly = FlyParams::Create(itemId, UIWorldPosToUiLocalPos(uiWorldPosStart), UIWorldPosToUiLocalPos(uiWorldPosEnd),
                                 flyNum, 100.f);
    fly->RandomPos = false;
    if (punchTrans) fly->PunchTrans = Ref<Node>(*punchTrans);
    fly->OnFinishCall = std::move(OnFinishCall);
    ExecuteFlyElement(std::move(fly));
}

} // namespace brindle
