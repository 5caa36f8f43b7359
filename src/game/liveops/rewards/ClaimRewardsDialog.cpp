/*
 * Shows a list of rewards, sends them flying to the top bar on a tap and pays them through grants.
 * OnOpen fills the dialog from the parameter bag and, where skills raise the rewards, runs
 * BonusRoutine, during which taps are ignored. OnClickMask gathers the grants to pay before the
 * flight starts; the flight's completion settles them, calls the callback and schedules the close.
 * Adopted grants were owed by the opener and are settled by OnClose if no tap came, whereas a
 * plain list is owed only at the tap. m_opening keeps a late completion from touching a newer
 * opening.
 */
#include "game/liveops/rewards/ClaimRewardsDialog.h"

#include "game/competitions/SkillManager.h"
#include "game/core/EventManager.h"
#include "game/home/HomeTopBar.h"
#include "game/liveops/rewards/RewardBar.h"
#include "game/liveops/rewards/RewardItemOne.h"
#include "game/liveops/rewards/RewardListPanel.h"
#include "game/liveops/rewards/RewardSprites.h"
#include "game/store/StoreUtils.h"
#include "game/tables/Constant.h"
#include "game/ui/EffectManager.h"
#include "game/ui/SoundExtension.h"
#include "game/ui/pool/EffectPool.h"
#include "game/ui/pool/PoolManager.h"
#include "game/ui/pool/PoolPrefabBase.h"
#include "game/ui/pool/UIEffectLoader.h"

#include "framework/GameFramework.h"

#include "engine/core/Log.h"
#include "engine/object/Fields.h"
#include "engine/random/Random.h"
#include "engine/render/Image.h"
#include "engine/rig/RigLibrary.h"
#include "engine/rig/RigRenderer.h"
#include "engine/rig/RigTrackEntry.h"
#include "engine/scene/Node.h"
#include "engine/time/Clock.h"
#include "engine/text/Label.h"
#include "engine/tween/Tween.h"

#include <algorithm>
#include <typeinfo>

namespace brindle {

BRINDLE_REGISTER_COMPONENT(ClaimRewardsDialog, "ClaimRewardsDialog", [](FieldList<ClaimRewardsDialog>&) {});

namespace {

constexpr int kGems = 2, kCoins = 3, kEnergy = 1;
constexpr int kMedalAlbumGems = 208, kMedalPvpCoins = 207, kMedalCoopCoins = 210, kMedalCoopGems = 209;
constexpr int kRewardItemSizeDefault = 130;
// The pooled effects of the medal bonus: the flying icon, the burst where it lands, the rising count.
constexpr int kFlyIconFx = 31005, kLandingFx = 31006, kCountFx = 31007;
constexpr int kFxOrder = 600;   // above the dialog
constexpr float kFlyIconSize = 60.f;

EffectPool* SpawnFx(int assetId, Node& dialog) { return EffectPool::SpawnOver(assetId, dialog, kFxOrder); }

void Show(Node* node, bool on) {
    if (node) node->SetActive(on);
}

// A bag value given as its enum or as a plain integer.
template <class E> int IntOf(const GuiParams* bag, const char* key) {
    // A std::any cast matches only the exact stored type, so the enum and the plain integer are
    // tried in turn. A missing bag, a missing key or another type gives 0.
    const std::any* value = bag ? bag->GetObjectParams(key) : nullptr;
    if (!value) return 0;
    if (const E* typed = std::any_cast<E>(value)) return static_cast<int>(*typed);
    if (const int* plain = std::any_cast<int>(value)) return *plain;
    return 0;
}

} // namespace

ClaimRewardsDialog::ClaimRewardsDialog() = default;

// Accepts ids as text, as a single GrantId or int, or as a vector. A single value of zero or less
// gives an empty list, while a vector is returned unfiltered.
std::vector<GrantId> ClaimRewardsDialog::GrantsOfBag(const GuiParams& bag) {
    const std::any* value = bag.GetObjectParams("Grant");
    if (!value) return {};
    if (const auto* text = std::any_cast<std::string>(value)) return Grants::ParseIds(*text);
    if (const auto* one = std::any_cast<GrantId>(value)) return *one > 0 ? std::vector<GrantId>{*one} : std::vector<GrantId>{};
    if (const auto* small = std::any_cast<int>(value)) return *small > 0 ? std::vector<GrantId>{*small} : std::vector<GrantId>{};
    if (const auto* list = std::any_cast<std::vector<GrantId>>(value)) return *list;
    return {};
}

// Takes the largest icon count among coins and energy, not the sum: 8 coin icons and 5 energy
// icons give 8 times kIconSecondsToClose. Other rewards add no delay.
float ClaimRewardsDialog::CloseDelayOf(const std::vector<FlyObject>& flies) {
    int most = 0;
    for (const FlyObject& fly : flies)
        if (fly.itemId == kCoins || fly.itemId == kEnergy) most = std::max(most, fly.count);
    return static_cast<float>(most) * kIconSecondsToClose;
}

// Compares the exact runtime type, so this body answers false for an object of a derived class.
bool ClaimRewardsDialog::OpensFreshInItsTree() const { return typeid(*this) == typeid(ClaimRewardsDialog); }

// Takes the time already spent since the tap off the delay: 2.0 seconds with 0.6 gone leaves 1.4,
// and with 3.0 gone leaves 0. A negative elapsed time counts as 0, so the wait never exceeds the
// delay.
float ClaimRewardsDialog::CloseWaitAfterCredit(float delay, float sinceTap) { return std::max(0.f, delay - std::max(0.f, sinceTap)); }

void ClaimRewardsDialog::OnInit(const UserData& userData) {
    BaseDialog::OnInit(userData);
    // The built height and the built forceUse130 flag are kept here because each opening may
    // overwrite both on the live nodes.
    if (Node* frame = GetRef("Panel")) m_panelHeight = frame->SizeDelta().y;
    if (RewardListPanel* panel = GetRef<RewardListPanel>("RewardList")) m_builtForce130 = panel->forceUse130;
    fireworkVfxArr.clear();
    if (Node* fireworks = GetRef("VFX_Firework")) {
        std::vector<UIEffectLoader*> loaders;
        fireworks->GetComponentsInChildren<UIEffectLoader>(loaders, true);
        for (UIEffectLoader* loader : loaders) fireworkVfxArr.emplace_back(*loader);
    }
}

void ClaimRewardsDialog::OnOpen(const UserData& userData) {
    BaseDialog::OnOpen(userData);
    // Numbers this opening, so that the completion of an earlier tap can tell that the dialog has
    // been opened again since.
    ++m_opening;
    const GuiParams* bag = m_Params.get();
    const bool purchase = IntOf<ClaimRewardType>(bag, "Type") == static_cast<int>(ClaimRewardType::Purchase);
    Show(GetRef("Title_Purchase"), purchase);
    Show(GetRef("Title_Reward"), !purchase);

    RewardListPanel* panel = GetRef<RewardListPanel>("RewardList");
    // Restored first, because an earlier opening with its own item size may have cleared the flag.
    if (panel) panel->forceUse130 = m_builtForce130;
    if (bag && panel) {
        const int itemSize = bag->GetIntParams("ItemSize");
        if (bag->HasKey("ItemSize") && itemSize != 0 && itemSize != kRewardItemSizeDefault) panel->forceUse130 = false;
    }
    claimCB = nullptr;
    if (bag)
        if (auto callback = bag->GetDelegage("ClaimCB")) claimCB = [callback] { callback({}); };

    Show(GetRef("RewardList"), true);
    m_Rewards.clear();
    for (const char* tag : {"Skel2", "ChestLayout", "ShowCard", "Medal"}) Show(GetRef(tag), false);

    ReadRewards(bag);
    if (bag && bag->GetBoolParams("attachOutline")) ItemData::AttachItemOutline(m_Rewards);
    // Must follow ReadRewards and the outline step, since the cells are built from m_Rewards. The
    // returned objects later serve CellOf, the flight and the close delay.
    m_RewardGos = panel ? panel->UpdateRewardInfo(m_Rewards) : std::vector<FlyObject>{};
    FitPanel();
    Show(GetRef("Text"), true);

    isClaimed = false;
    hasCashReward = std::any_of(m_Rewards.begin(), m_Rewards.end(), [](const ItemData& i) { return i.id == kCashItem; });
    if (HomeTopBar* bar = GetRef<HomeTopBar>("TopBarClaim")) bar->ShowCash(hasCashReward);

    StartRibbon();
    if (UIEffectLoader* top = GetRef<UIEffectLoader>("VFX_Top")) top->Reload();

    rewardDiamondData = StoreUtils::GetItemData(m_Rewards, ItemType::diamond);
    rewardStarData = StoreUtils::GetItemData(m_Rewards, ItemType::coin);

    const auto bonus = ComputeBonus(IntOf<SceneType>(bag, "SceneType"));
    // Without a bonus the tap is open at once; otherwise BonusRoutine opens it after its last
    // step.
    showFinished = bonus.empty();
    if (!showFinished) StartRoutine(BonusRoutine(bonus), "bonus");
}

void ClaimRewardsDialog::ReadRewards(const GuiParams* bag) {
    m_adopted.clear();
    m_origins.clear();
    // Stays true even when none of the named grants is found. OnClickMask then takes the empty
    // m_adopted and creates no new owe, which is how an already paid list is shown without being
    // paid again.
    m_adopting = bag && bag->HasKey("Grant");
    if (m_adopting) {
        // The opener owed these with their cards already drawn: show exactly what will be paid.
        for (GrantId id : GrantsOfBag(*bag)) {
            const auto record = Grants::Find(id);
            if (!record) continue;
            m_adopted.push_back(id);
            for (size_t i = 0; i < record->items.size(); ++i) {
                m_Rewards.push_back(record->items[i]);
                // Kept in step with m_Rewards, one origin for each entry. If a first grant has two
                // items and a second has one, entry 2 maps to the second grant at index 0, and
                // AddBonus relies on that to find the item.
                m_origins.push_back({id, i});
            }
        }
        if (!m_adopted.empty()) return;
        // Everything named was paid already (by a restart, say): shown, never paid again.
    }
    const auto rewards = bag ? bag->GetAnyParams<std::vector<ItemData>>("Rewards") : std::vector<ItemData>{};
    if (!bag || !bag->HasKey("Rewards")) Log::Warning("claim rewards dialog opened without \"Rewards\"");
    // ChangeCardItem runs only for a list that no grant stands behind. With a "Grant" key the list
    // is shown as it was passed.
    m_Rewards = m_adopting ? rewards : StoreUtils::ChangeCardItem(rewards);
}

// A long list grows the panel; the ribbon, the medal and the line under it sit on its edges.
void ClaimRewardsDialog::FitPanel() {
    Node* frame = GetRef("Panel");
    Node* list = GetRef("RewardList");
    if (!frame || !list) return;
    const Vec2 size = frame->SizeDelta();
    // Measured from the built height, not the current one, so a panel stretched by a long list
    // shrinks again when the next list is short.
    frame->SetSizeDelta({size.x, std::max(m_panelHeight, list->SizeDelta().y + kPanelAroundList)});
}

void ClaimRewardsDialog::StartRibbon() {
    RigRenderer* skel = GetRef<RigRenderer>("Skel");
    if (!skel) return;
    // With neither loaded data nor an asset path there is nothing to play, and the dialog opens
    // without its ribbon.
    if (skel->rigAsset.IsEmpty() && !skel->Data()) return;
    skel->SetData(skel->Data() ? skel->Data() : RigLibrary::Get(skel->rigAsset.path));
    Ref<ClaimRewardsDialog> self(*this);
    if (RigState* state = skel->State()) {
        // A listener left from before is removed first; with two registered, each ribbon event
        // would start its effects twice.
        if (m_ribbonListener >= 0) state->listeners.Remove(m_ribbonListener);
        m_ribbonListener = state->listeners.Add(*this, [self](const RigNotice& notice) {
            if (ClaimRewardsDialog* dialog = self.TryGet()) dialog->RigEventHandler(notice);
        });
    }
    auto show = skel->Play("Show", false);
    Ref<RigRenderer> ribbon(*skel);
    // This listener sits on the single "Show" track and starts the looping "Idle" once that has
    // completed. The one added above hears the whole rig state and serves the timed effects.
    show->listeners.Add(*this, [ribbon](const RigNotice& notice) {
        if (notice.kind != RigNoticeKind::Complete) return;
        if (RigRenderer* r = ribbon.TryGet()) r->Play("Idle", true);
    });
}

void ClaimRewardsDialog::RigEventHandler(const RigNotice& notice) {
    if (notice.kind != RigNoticeKind::Event || !notice.event) return;
    if (notice.event->name == "Effect") {
        if (UIEffectLoader* right = GetRef<UIEffectLoader>("VFX_Right")) right->Reload();
        SoundExtension::PlaySound(GameFramework::Instance().Sound(), kRibbonSound);
        // Started under a fixed name, so a repeated event replaces the running loop instead of
        // adding a second one, and OnClose can stop it by that name.
        ReplaceRoutine("fireworks", Fireworks());
    } else if (notice.event->name == "Effect2") {
        if (UIEffectLoader* left = GetRef<UIEffectLoader>("VFX_Left")) left->Reload();
    }
}

Routine ClaimRewardsDialog::Fireworks() {
    co_await Wait(0.3f);
    // The size is tested before each pick, so a list shorter than kFireworksAtLeast ends the loop
    // without a draw. Otherwise one random loader is restarted each second while the dialog is
    // active.
    while (IsActiveAndEnabled() && static_cast<int>(fireworkVfxArr.size()) >= kFireworksAtLeast) {
        const int pick = Random::Effects().Range(0, static_cast<int>(fireworkVfxArr.size()));
        if (UIEffectLoader* loader = fireworkVfxArr[static_cast<size_t>(pick)].TryGet()) loader->Reload();
        co_await Wait(1.f);
    }
}

std::vector<ClaimRewardsDialog::Bonus> ClaimRewardsDialog::ComputeBonus(int sceneType) const {
    const SkillManager& skills = SkillManager::Instance();
    const auto scene = static_cast<SceneType>(sceneType);
    int album = 0, pvp = 0, coopCoins = 0, coopGems = 0;
    auto raised = [](int boosted, int num, int& amount) {
        // The skill returns the whole boosted number, so the bonus is the difference: 100 coins
        // raised to 120 give an amount of 20.
        if (boosted != num) amount = boosted - num;
    };
    for (const ItemData& item : m_Rewards) {
        if (scene == SceneType::ALBUM && item.id == kGems) raised(skills.GetRewardDiamond(item.num, scene), item.num, album);
        else if (scene == SceneType::PVP_MATCH && item.id == kCoins) raised(skills.GetRewardStar(item.num, scene), item.num, pvp);
        else if (scene == SceneType::COOP_MATCH && item.id == kCoins) raised(skills.GetRewardStar(item.num, scene), item.num, coopCoins);
        else if (scene == SceneType::COOP_MATCH && item.id == kGems) raised(skills.GetRewardDiamond(item.num, scene), item.num, coopGems);
    }
    // Only the co-op scene can fill two amounts, so there are at most two steps, with coins before
    // gems. An amount of zero or less makes no step.
    std::vector<Bonus> steps;
    if (album > 0) steps.push_back({album, kMedalAlbumGems, kGems});
    if (pvp > 0) steps.push_back({pvp, kMedalPvpCoins, kCoins});
    if (coopCoins > 0) steps.push_back({coopCoins, kMedalCoopCoins, kCoins});
    if (coopGems > 0) steps.push_back({coopGems, kMedalCoopGems, kGems});
    return steps;
}

// Looks for the first entry of this item whose node is still alive. The result is null if there is
// none or if that node has no RewardItemOne, so callers must test it.
RewardItemOne* ClaimRewardsDialog::CellOf(int item) const {
    for (const FlyObject& fly : m_RewardGos)
        if (fly.itemId == item)
            if (Node* cell = fly.obj.TryGet()) return cell->GetComponent<RewardItemOne>();
    return nullptr;
}

// The steps are taken by value because the routine runs on after OnOpen has returned and its local
// list is gone.
Routine ClaimRewardsDialog::BonusRoutine(std::vector<Bonus> steps) {
    for (const Bonus& step : steps) {
        if (Image* medal = GetRef<Image>("Medal")) {
            const int shown = SkillManager::Instance().GetMaxMedalId(step.medal);
            medal->SetSprite(RewardSprites::Find(ItemData::GetSprite(shown)));
            medal->GetNode().SetActive(true);
        }
        RewardItemOne* cell = CellOf(step.item);
        co_await MedalFly(cell ? Ref<RewardItemOne>(*cell) : Ref<RewardItemOne>(), step);
    }
    // Set only after the last step, so a tap cannot reach OnClickMask while amounts are still
    // being raised. An owe made there from m_Rewards therefore includes the bonuses added before
    // it.
    showFinished = true;
}

Routine ClaimRewardsDialog::MedalFly(Ref<RewardItemOne> cell, Bonus step) {
    if (!cell.TryGet()) co_return;
    Node* medal = GetRef("Medal");
    if (medal) {
        medal->SetLocalScale({0.f, 0.f, 1.f});
        Tween::Scale(Ref<Node>(*medal), 1.f, 0.3f);
    }
    co_await Wait(1.f);
    // The medal hands its bonus over to the icon it raises.
    RewardItemOne* target = cell.TryGet();
    // The cell may have been destroyed during a wait, so it is resolved again from its Ref after
    // the pause here and after the flight. The position is copied now and stays usable for the
    // burst and the count even if the icon moves.
    Image* icon = target ? target->img.TryGet() : nullptr;
    const Vec3 iconAt = icon ? icon->GetNode().WorldPosition() : Vec3(0.f);
    if (EffectPool* fly = medal && icon ? SpawnFx(kFlyIconFx, GetNode()) : nullptr) {
        if (Image* picture = fly->GetNode().GetComponent<Image>()) picture->SetSprite(RewardSprites::Find(ItemData::GetSprite(step.item)));
        fly->GetNode().SetSizeDelta({kFlyIconSize, kFlyIconSize});
        fly->AttachFly(medal->WorldPosition(), iconAt, 0.6f, {}, Ease::InQuad).AttachAutoDestory(0.6f);
    }
    if (medal) medal->SetActive(false);
    // The flying icon takes 0.6 seconds, so after 0.7 it has arrived and the burst follows the
    // landing.
    co_await Wait(0.7f);
    target = cell.TryGet();
    icon = target ? target->img.TryGet() : nullptr;
    if (icon) {
        if (EffectPool* burst = SpawnFx(kLandingFx, GetNode())) burst->AttachSpawnPosition(iconAt).AttachAutoDestory(1.f);
        Ref<Node> iconNode(icon->GetNode());
        auto sequence = Tween::Sequence();
        sequence.Append(Tween::Scale(iconNode, 0.85f, 0.1f)).Append(Tween::Scale(iconNode, 1.f, 0.1f));
    }
    co_await Wait(0.15f);
    if (EffectPool* count = icon ? SpawnFx(kCountFx, GetNode()) : nullptr) {
        if (Label* text = count->GetNode().GetComponentInChildren<Label>()) text->SetText("+" + std::to_string(step.amount));
        const Vec3 from = iconAt + Vec3(0.f, 60.f, 0.f);
        count->AttachFly(from, from + Vec3(0.f, 50.f, 0.f), 0.6f, {}).AttachAutoDestory(0.8f);
    }
    SoundExtension::PlaySound(GameFramework::Instance().Sound(), kBonusSound);
    co_await Wait(0.2f);
    // The amount is added last, so the cell shows its new number only after the rising count has
    // been started.
    AddBonus(step.item, step.amount);
}

// Raises the first entry of the item and carries the new number to the cached copy and the cell.
// For a plain list that is enough, because OnClickMask builds its owe from m_Rewards. An adopted
// grant already holds its own items, so it has to be amended as well.
void ClaimRewardsDialog::AddBonus(int item, int amount) {
    auto it = std::find_if(m_Rewards.begin(), m_Rewards.end(), [item](const ItemData& i) { return i.id == item; });
    if (it == m_Rewards.end()) return;
    it->num += amount;
    (item == kGems ? rewardDiamondData : rewardStarData) = *it;
    if (RewardItemOne* cell = CellOf(item)) cell->SetData(*it);
    if (!m_adopting || m_adopted.empty()) return;
    // The bonus is part of what the adopted owe pays.
    const Origin origin = m_origins[static_cast<size_t>(it - m_Rewards.begin())];
    auto record = Grants::Find(origin.grant);
    // If the grant can no longer be found, or has no item at that index, the amendment is dropped
    // and only the display keeps the raised number.
    if (!record || origin.index >= record->items.size()) return;
    record->items[origin.index].num = it->num;
    Grants::Amend(origin.grant, std::move(record->items));
}

void ClaimRewardsDialog::OnClickMask(Node&) {
    if (!showFinished || isClaimed) return;
    Show(GetRef("TopBarClaim"), true);
    const GuiParams* bag = m_Params.get();
    const bool noPiggybank = bag && bag->GetBoolParams("NoPiggyBank");

    // Owed before anything flies, so a kill mid-flight still pays once at the next start.
    std::vector<GrantId> owes;
    if (m_adopting) {
        // Adopted grants are already on record, so their ids are reused; owing the list again
        // would pay it twice.
        owes = m_adopted;
    } else if (!m_Rewards.empty()) {
        owes.push_back(Grants::Owe(GrantRecord{m_Rewards, noPiggybank, bag ? bag->GetStringParams("source") : std::string(),
                                               bag ? bag->GetIntParams("source_num") : 0, {}}));
    }
    // From here a second tap returns early, and OnClose leaves the adopted grants to the
    // completion below.
    isClaimed = true;
    // The prompt goes with the tap: nothing is left to tap while the icons fly.
    Show(GetRef("Text"), false);
    SoundExtension::PlaySound(GameFramework::Instance().Sound(), kClaimSound);

    // The flight may land after the dialog closed: it holds values and the dialog by reference.
    auto bar = std::make_shared<RewardBar>(GetRef<HomeTopBar>("TopBarClaim"));
    Ref<ClaimRewardsDialog> self(*this);
    const float delay = CloseDelayOf(m_RewardGos);
    const double tappedAt = Clock::Instance().Time();
    // Copies the callback, the grant ids and the times, so a later opening that changes the
    // members does not affect this flight. Holding bar here also keeps the RewardBar alive, since
    // ShowRewardEffects receives only a raw pointer to it.
    auto completion = [self, opening = m_opening, owes, callback = claimCB, delay, tappedAt, bar] {
        auto sameOpening = [&]() -> ClaimRewardsDialog* {
            // Checked afresh at each use, because the settling and the callback run in between and
            // could close the dialog or open it again.
            ClaimRewardsDialog* dialog = self.TryGet();
            return dialog && dialog->m_opening == opening && dialog->IsActiveAndEnabled() ? dialog : nullptr;
        };
        if (ClaimRewardsDialog* dialog = sameOpening()) Show(dialog->GetRef("RewardList"), false);
        // Does not depend on the dialog: the grants are settled and the callback runs even if it
        // has been closed meanwhile.
        for (GrantId id : owes) Grants::Settle(id);
        if (callback) callback();
        const float sinceTap = static_cast<float>(Clock::Instance().Time() - tappedAt);
        if (ClaimRewardsDialog* dialog = sameOpening())
            dialog->ReplaceRoutine("close", dialog->CloseAfterCredit(CloseWaitAfterCredit(delay, sinceTap)));
    };
    EffectManager::Instance().ShowRewardEffects(m_RewardGos, std::move(completion), bar.get(), noPiggybank, false);
}

Routine ClaimRewardsDialog::CloseAfterCredit(float delay) {
    if (delay > 0.f) {
        Log::Info("==> Delay to close : {}", delay);
        co_await Wait(delay);
    }
    if (m_Params)
        if (auto handOver = m_Params->GetDelegage("CloseDelay")) {
            // A "CloseDelay" delegate takes over the closing: it is called once the wait is over,
            // and the dialog does not close itself.
            handOver({});
            co_return;
        }
    Close(true);
}

void ClaimRewardsDialog::OnClose(bool isShutdown, const UserData& userData) {
    // Closed before the tap: what the opener owed is paid now, once; a list nobody owed is not.
    if (!isClaimed && m_adopting)
        for (GrantId id : m_adopted) Grants::Settle(id);
    // Set on this path too, so a tap that arrives during or after the close cannot start a
    // payment.
    isClaimed = true;
    BaseDialog::OnClose(isShutdown, userData);
    if (RigRenderer* skel = GetRef<RigRenderer>("Skel"))
        if (RigState* state = skel->State(); state && m_ribbonListener >= 0) state->listeners.Remove(m_ribbonListener);
    // Marks that no listener is held. Both removals test for an index of 0 or more, so the stale
    // one is not removed again at the next opening.
    m_ribbonListener = -1;
    for (const char* tag : {"VFX_Left", "VFX_Right", "VFX_Top"})
        if (UIEffectLoader* loader = GetRef<UIEffectLoader>(tag)) loader->ClearEffect();
    for (const Ref<UIEffectLoader>& loader : fireworkVfxArr)
        if (UIEffectLoader* fx = loader.TryGet()) fx->ClearEffect();
    StopRoutines("fireworks");
    // The medal bonus's pooled effects stand on the dialog until their time is up, which stops
    // counting once it is hidden: back to their pool, so the next opening does not show them.
    if (PoolManager* pools = PoolManager::Instance()) {
        // The effects are gathered before any is despawned, so the child list is not changed while
        // it is being walked.
        std::vector<PoolPrefabBase*> spawned;
        for (const auto& child : GetNode().Children())
            if (auto* pooled = child->IsDestroyed() ? nullptr : child->GetComponent<PoolPrefabBase>()) spawned.push_back(pooled);
        for (PoolPrefabBase* pooled : spawned) pools->Despawn(pooled);
    }
    EventManager::Instance().NotifyEvent(Constant::Event::RedDotRefresh, {});
}

} // namespace brindle
