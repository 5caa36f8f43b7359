// The story, makeover, album, tutorial and purchase progress kept in the user save.
#include "game/playerdata/UserProxy.h"

#include "game/makeover/rig/SkinHelper.h"

#include "game/makeover/TaskManager.h"

#include "game/story/LegendManager.h"

#include "game/playerdata/PlayerDataLinks.h"

#include "game/tables/Constant.h"
#include "game/tables/io/DataTables.h"
#include "game/tables/rows/DRSkinInfo.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace brindle {

namespace {

// The outfits of hero 5999's first look, in the order a later one of the same body type wins.
constexpr int kDefaultLook[] = {100001, 3183, 100010, 4169, 12091, 15181, 5159, 7164, 340001};
// CreateHeroData copies these into ExcludeSkins of the default look; both ids also appear in
// kDefaultLook.
constexpr int kDefaultExcluded[] = {100001, 100010};
// HasBuyNpcSkin accepts a stored id that lies this far above the one asked for.
constexpr int kNpcSkinOffset = 1000;

bool Contains(const std::vector<int>& list, int value) { return std::find(list.begin(), list.end(), value) != list.end(); }

// Appends once; true when it was appended.
bool AddOnce(std::vector<int>& list, int value) {
    if (Contains(list, value)) return false;
    list.push_back(value);
    return true;
}

// Erases the first match only, which is enough for lists filled through AddOnce, as they hold no
// duplicates. The result tells callers whether anything changed, so they can skip a needless Save.
bool RemoveFirst(std::vector<int>& list, int value) {
    auto it = std::find(list.begin(), list.end(), value);
    if (it == list.end()) return false;
    list.erase(it);
    return true;
}

// The index wraps at 32 to keep the shift in range: 33 selects the same bit as 1, and -1 converts
// to the largest unsigned value and selects bit 31.
unsigned BitOf(int mask) { return 1u << (static_cast<unsigned>(mask) % 32u); }

} // namespace

// Returns null both when no look was ever stored and when this hero has none. The pointer leads to
// the stored look, so don't keep it across AddHeroData or ClearHeroData.
const HeroModel* UserProxy::GetHeroData(int heroId) const {
    if (!m_model.HeroDatas) return nullptr;
    return m_model.HeroDatas->Find(std::to_string(heroId));
}

// Looks are keyed by the hero id as decimal text, and the map is created on first use. A look
// already stored under the id is replaced.
void UserProxy::AddHeroData(int heroId, HeroModel data) {
    if (!m_model.HeroDatas) m_model.HeroDatas.emplace();
    m_model.HeroDatas->Set(std::to_string(heroId), std::move(data));
    Save();
}

void UserProxy::ClearHeroData(int heroId) {
    if (!m_model.HeroDatas) return;
    m_model.HeroDatas->Erase(std::to_string(heroId));
    Save();
}

void UserProxy::SaveHeroImg(int heroId, std::string img) {
    if (!m_model.HeroDatas) return;
    HeroModel* look = m_model.HeroDatas->Find(std::to_string(heroId));
    if (!look) return;
    look->img = std::move(img);
    Save();
}

// Does nothing for any hero but the default one, or when that hero already has a look, so calling
// it again can't overwrite the player's changes. Outfits without a table row are left out.
// AddHeroData does the saving.
void UserProxy::CreateHeroData(int heroId) {
    if (heroId != kDefaultHeroId || HasHeroData(heroId)) return;
    HeroModel look;
    for (int skinId : kDefaultLook) {
        const auto row = SkinHelper::GetSkinInfoById(skinId);
        if (row) look.Models.Set(row->BodyType(), skinId);
    }
    look.ExcludeSkins.assign(std::begin(kDefaultExcluded), std::end(kDefaultExcluded));
    AddHeroData(kDefaultHeroId, std::move(look));
    Log::Info("==> CreateHeroData : {}", heroId);
}

// Searches the worn outfits of the stored looks first, then the pending list if asked, then the
// done list. Bought skins in BuyExSkins don't count here; HasHeroExSkin checks those but ignores
// the looks.
bool UserProxy::HasHeroSkin(int skinId, bool includePending, bool includeCurModel) const {
    if (m_model.HeroDatas) {
        for (const auto& [heroKey, look] : *m_model.HeroDatas) {
            // The look being made over in the story is not the player's yet.
            if (!includeCurModel && m_model.LegendData && m_model.LegendData->LegendStatus == 1 &&
                heroKey == std::to_string(TaskManager::Instance().GetCurHeroAssetId()))
                continue;
            for (const auto& [bodyType, outfit] : look.Models)
                if (outfit == skinId) return true;
        }
    }
    if (includePending && Contains(m_model.PendingExSkins, skinId)) return true;
    return Contains(m_model.DoneExSkins, skinId);
}

bool UserProxy::HasHeroExSkin(int skinId, bool includePending) const {
    return (includePending && Contains(m_model.PendingExSkins, skinId)) || Contains(m_model.DoneExSkins, skinId) ||
           Contains(m_model.BuyExSkins, skinId);
}

// Moves a skin from pending to done. Both lists change before the single Save, so no save catches
// the skin missing from both.
void UserProxy::AddDoneExSkin(int skinId) {
    if (Contains(m_model.DoneExSkins, skinId)) return;
    RemoveFirst(m_model.PendingExSkins, skinId);
    m_model.DoneExSkins.push_back(skinId);
    Save();
}

// As with the other AddOnce setters, a repeated id changes nothing and so writes no save.
void UserProxy::AddBuyExSkin(int skinId) {
    if (AddOnce(m_model.BuyExSkins, skinId)) Save();
}
void UserProxy::AddRewardAlbum(int albumId) {
    if (AddOnce(m_model.RwAlbums, albumId)) Save();
}
void UserProxy::RemoveRewardAlbum(int albumId) {
    if (RemoveFirst(m_model.RwAlbums, albumId)) Save();
}
void UserProxy::AddRewardChangeSet(int setId) {
    if (AddOnce(m_model.RwChangeSets, setId)) Save();
}
void UserProxy::SetProfileChangeSet(int setId) {
    m_model.ProfileChangeSet = setId;
    Save();
}
void UserProxy::SetAutoDress(bool enable) {
    m_model.AutoDress = enable;
    Save();
}

void UserProxy::AddBuyNpcSkin(int itemIapId) {
    if (AddOnce(m_model.BuyNpcSkins, itemIapId)) Save();
}
// True for the id itself or its offset twin: a stored 1205 answers yes for 1205 and also for 205,
// but a stored 205 doesn't answer for 1205.
bool UserProxy::HasBuyNpcSkin(int itemIapId) const {
    return Contains(m_model.BuyNpcSkins, itemIapId) || Contains(m_model.BuyNpcSkins, itemIapId + kNpcSkinOffset);
}
void UserProxy::AddPendingNpcSkin(int itemIapId) {
    if (!AddOnce(m_model.PendingNpcSkins, itemIapId)) return;
    Save();
    // Sent after the save and only for a newly added id, so repeated calls don't trigger more
    // refreshes.
    PlayerDataLinks::NotifyEvent(Constant::Event::RedDotRefresh);
}
bool UserProxy::IsPendingNpcSkin(int itemIapId) const { return Contains(m_model.PendingNpcSkins, itemIapId); }
void UserProxy::RemovePendingNpcSkin(int itemIapId) {
    if (RemoveFirst(m_model.PendingNpcSkins, itemIapId)) Save();
}
bool UserProxy::HasFinishNpcHero(int heroId) const { return Contains(m_model.FinishNpc, heroId); }
void UserProxy::AddFinishNpcHero(int heroId) {
    if (AddOnce(m_model.FinishNpc, heroId)) Save();
}
bool UserProxy::IsPendingNpcHero(int heroId) const { return Contains(m_model.PendingNpc, heroId); }
void UserProxy::AddPendingNpcHero(int heroId) {
    if (!AddOnce(m_model.PendingNpc, heroId)) return;
    Save();
    PlayerDataLinks::NotifyEvent(Constant::Event::RedDotRefresh);
}
void UserProxy::RemovePendingNpcHero(int heroId) {
    if (RemoveFirst(m_model.PendingNpc, heroId)) Save();
}

void UserProxy::SetLegendData(std::shared_ptr<LegendModel> data) {
    // Null becomes an empty model, so LegendData is set after this call. JumpPartAfterLogin
    // depends on that, since it uses the pointer directly.
    m_model.LegendData = data ? std::move(data) : std::make_shared<LegendModel>();
    Save();
}
// An empty optional clears the stored task.
void UserProxy::SetTaskData(std::optional<TaskModel> data) {
    m_model.TaskData = std::move(data);
    Save();
}
void UserProxy::SetSceneStatus(SceneStatus status) {
    m_model.sceneStatus = static_cast<int>(status);
    Save();
}
// Records the section once: 0 means not yet recorded, and later calls leave a recorded value
// alone. The + 1 keeps section 0 apart from that marker, so section 0 is stored as 1 and section 4
// as 5.
void UserProxy::CheckAndSetR11Task() {
    const auto& file = TaskManager::Instance().curJsonModel;
    if (m_model.r11task != 0 || !file) return;
    m_model.r11task = file->sectionId + 1;
    Save();
}
// Moves the story to the given part. The old task list goes first, then the part id, history, line
// and end flag are set for the new part; SwitchPartOrTask comes last because it acts on that
// state. LegendData must already be set.
void UserProxy::JumpPartAfterLogin(int partId) {
    TaskManager::Instance().curTaskList.clear();
    LegendManager& legend = LegendManager::Instance();
    legend.SetPartID(partId);
    m_model.LegendData->CheckLineConfig();
    Save();
    LegendManager::ReplaceLegendHistroy(LegendManager::GetPartListInConfigBefore(partId));
    legend.UpdateLegendLine(partId);
    legend.SetIsAllLegendEnd(legend.IsLastPart(LegendManager::_GetLegendPart(partId).get()));
    TaskManager::Instance().SwitchPartOrTask(true);
}

void UserProxy::SetGrade(int grade) {
    m_model.Grade = grade;
    Save();
}
// Adds to the total, whereas SetGrade overwrites; the grade isn't recalculated from the experience
// here.
void UserProxy::AddExp(int count) {
    m_model.Exp += count;
    Save();
}
void UserProxy::SetCorePlayer(bool core) {
    m_model.isCorePlayer = core;
    Save();
}
void UserProxy::SetVip(bool vip) {
    m_model.isVip = vip;
    Save();
}
void UserProxy::UpdateVipRewardClaimTime() {
    m_model.claimVipTS = PlayerDataLinks::GameTimeSeconds();
    Save();
}
void UserProxy::SetBuyGems(bool buy) {
    m_model.buyGems = buy;
    Save();
}
// Adds to the running totals in both amounts and to the payment count, while payCurrency keeps
// only the currency of the latest payment.
void UserProxy::AddPayment(float prize, float prizeUsd, std::string currency) {
    m_model.totalPayAmountUsd += prizeUsd;
    m_model.totalPayAmount += prize;
    m_model.totalPayNum += 1;
    m_model.payCurrency = std::move(currency);
    Save();
}
void UserProxy::SetPackModel(std::optional<RecommendPackModel> packModel) {
    m_model.PackModel = std::move(packModel);
    Save();
}

void UserProxy::SetTutorialIsComplete(bool complete) {
    m_model.TutorialComplete = complete;
    Save();
}
void UserProxy::SetWeakGuideStatus(int status) {
    m_model.WeakGuideStatus = status;
    Save();
}
// Sets or clears one bit and leaves the rest. With 5 stored, mask 3 and domask true give 5 | 8 =
// 13; the same mask with false gives 5 again. The work is done unsigned because bit 31 would be
// the sign bit of the stored int.
void UserProxy::SetUnlockAnimationMask(int mask, bool domask) {
    unsigned bits = static_cast<unsigned>(m_model.UnlockAnimationMask);
    bits = domask ? bits | BitOf(mask) : bits & ~BitOf(mask);
    m_model.UnlockAnimationMask = static_cast<int>(bits);
    Save();
}
bool UserProxy::IsUnlockAnimation(int mask) const {
    return (static_cast<unsigned>(m_model.UnlockAnimationMask) & BitOf(mask)) != 0;
}
// Creates the list when missing but doesn't save, so merely asking never writes to disk.
bool UserProxy::CheckGuideNormalPuzzle(int lv) {
    if (!m_model.HasGuidedLvs) m_model.HasGuidedLvs.emplace();
    return Contains(*m_model.HasGuidedLvs, lv);
}
// Saves even when the level was already listed, unlike the setters that check the result of
// AddOnce.
void UserProxy::CompleteNormalPuzzleGuide(int lv) {
    if (!m_model.HasGuidedLvs) m_model.HasGuidedLvs.emplace();
    AddOnce(*m_model.HasGuidedLvs, lv);
    Save();
}

} // namespace brindle
