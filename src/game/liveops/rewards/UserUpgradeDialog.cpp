/*
 * Opening picks the badge, finds the owed grant and its items, draws them and starts the
 * claim-button routine. That routine or an advert answer sets canClaimNormal, after which a tap on
 * the mask starts the reward flight; the end of the flight settles the grant and closes the
 * dialog. isClaimed blocks a second claim, and OnClose settles a grant that was not claimed. The
 * advert and flight callbacks hold a Ref, because they can arrive after the dialog is gone.
 */
#include "game/liveops/rewards/UserUpgradeDialog.h"

#include "game/liveops/GradeManager.h"
#include "game/liveops/rewards/RewardListPanel.h"
#include "game/services/GLog.h"
#include "game/services/LumoAdManager.h"
#include "game/services/LumoSDK.h"
#include "game/store/StoreUtils.h"
#include "game/tables/config/LocalizationUtils.h"
#include "game/tables/rows/DRGradeInfo.h"
#include "game/ui/EffectManager.h"
#include "game/ui/SoundExtension.h"
#include "game/ui/pool/UIEffectLoader.h"

#include "framework/GameFramework.h"

#include "engine/core/Format.h"
#include "engine/object/Fields.h"
#include "engine/render/Image.h"
#include "engine/rig/RigLibrary.h"
#include "engine/rig/RigRenderer.h"
#include "engine/rig/RigTrackEntry.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "engine/tween/Tween.h"

#include <fmt/format.h>

namespace brindle {

BRINDLE_REGISTER_COMPONENT(UserUpgradeDialog, "UserUpgradeDialog", [](FieldList<UserUpgradeDialog>&) {});

namespace {

// The loader tags OnOpen can reload. OnClose walks this list, so a tag newly returned by
// LeagueEffectLoader must be added here too, or its effect is not cleared on close.
constexpr const char* kEffectLoaders[] = {"VFX_Normal", "VFX_Boom", "VFX_Bronze", "VFX_Silver_Gold",
                                          "VFX_Platinum", "VFX_Diamond", "VFX_Master", "VFX_Elite"};

void Show(Node* node, bool on) {
    if (node) node->SetActive(on);
}

// A name id below 1 means the row has no localized name, so its own text is used directly;
// otherwise that text goes along with the id as the second argument.
std::string GradeName(const DRGradeInfo& row) {
    return row.NameLocalId() >= 1 ? LocalizationUtils::GetString(row.NameLocalId(), row.Name()) : row.Name();
}

} // namespace

UserUpgradeDialog::UserUpgradeDialog() {
    HandleClick("AdBuyBtn", [this](Node*) {
        // Stops the countdown first: its last step would otherwise make the rewards claimable
        // while the advert is still up. From here on an advert answer has to unlock the claim.
        StopRoutines("claimBtn");
        Ref<UserUpgradeDialog> self(*this);
        // A reward may come after the fail answer, once the advert has loaded within the wait.
        LumoSDK::Ads().showRewardedAD(
            std::string(kAdvertPlacement), {}, {},
            [self](const std::string&, const std::optional<AdInfo>&) {
                if (UserUpgradeDialog* dialog = self.TryGet()) dialog->OnAdvertClosed();
            },
            [self](const std::string&, const AdReward&, const std::optional<AdInfo>&) {
                if (UserUpgradeDialog* dialog = self.TryGet()) dialog->OnAdvertRewarded();
            },
            [self](const std::string&, const std::optional<AdError>&, const std::optional<AdInfo>&) {
                if (UserUpgradeDialog* dialog = self.TryGet()) dialog->OnAdvertClosed();
            });
    });
    HandleClick("CloseBtn", [this](Node*) { Close(true); });
}

// League 1 and any id outside 2 to 9 take the default skin.
std::string_view UserUpgradeDialog::LeagueSkin(int leagueId) {
    switch (leagueId) {
    case 2: return "Silver";
    case 3: return "Gold";
    case 4: return "Platinum";
    case 5: return "Diamond";
    case 6: return "Master";
    case 7: return "Elite";
    case 8: return "Supreme";
    case 9: return "Champion";
    default: return "Bronze";
    }
}

// Leagues 2 and 3 share one loader.
std::string_view UserUpgradeDialog::LeagueEffectLoader(int leagueId) {
    switch (leagueId) {
    case 2:
    case 3: return "VFX_Silver_Gold";
    case 4: return "VFX_Platinum";
    case 5: return "VFX_Diamond";
    case 6: return "VFX_Master";
    case 7: return "VFX_Elite";
    default: return "VFX_Bronze";
    }
}

void UserUpgradeDialog::OnOpen(const UserData& userData) {
    BaseDialog::OnOpen(userData);
    ++m_opening;
    const GuiParams* bag = m_Params.get();
    const std::string type = bag ? bag->GetStringParams("Type") : std::string();
    const int to = bag ? bag->GetIntParams("To") : 0;
    const auto row = GradeManager::GetGradeInfo(to);

    Node* badge = GetRef("LeagueSkel");
    Node* plain = GetRef("Normal");
    if (type == kLeagueType) {
        Show(badge, true);
        Show(plain, false);
        if (Label* desc = GetRef<Label>("LevelDesc"))
            desc->SetText(fmt::format("{} {}", row ? GradeName(*row) : std::string(), LocalizationUtils::GetString(kLeagueTextKey, "League")));
        // A rig with neither loaded data nor an asset path is left untouched; data that is already
        // loaded is reused rather than fetched again.
        if (RigRenderer* rig = GetRef<RigRenderer>("LeagueSkel"); rig && (rig->Data() || !rig->rigAsset.IsEmpty())) {
            rig->SetData(rig->Data() ? rig->Data() : RigLibrary::Get(rig->rigAsset.path));
            rig->SetSkin(LeagueSkin(row ? row->League() : 1));
            rig->Play("Show", false);
            rig->Queue("Idle", true);
        }
        StartRoutine(ReloadAfter(0.3f, {"VFX_Boom", std::string(LeagueEffectLoader(row ? row->League() : 1))}), "fx");
    } else {
        Show(badge, false);
        Show(plain, true);
        if (plain) {
            // Starts flat at zero so that the elastic tween has something to grow from.
            plain->SetLocalScale({0.f, 0.f, 1.f});
            Tween::Scale(Ref<Node>(*plain), 1.f, 1.6f).SetEase(Ease::OutElastic);
        }
        StartRoutine(ReloadAfter(0.3f, {"VFX_Normal"}), "fx");
        if (Label* level = GetRef<Label>("Level")) level->SetText(std::to_string(to));
        if (Label* desc = GetRef<Label>("LevelDesc"))
            desc->SetText(Format(LocalizationUtils::GetString(kLevelTextKey, "Level {0}"), to));
    }
    if (Node* light = GetRef("Light")) {
        light->SetLocalScale({1.f, 0.f, 0.f});
        Tween::Scale(Ref<Node>(*light), Vec3(1.f, 1.f, 1.f), 0.4f).SetEase(Ease::Linear);
    }

    // The grade-up owed this grade's rewards when it raised the grade; pay exactly that.
    m_grant = Grants::kNone;
    // Ids named by the opener come first, then those owed under this grade's tag, and the first
    // that Find still knows is adopted. With 7 named and 9 tagged, 7 wins; if 7 has no record any
    // more, 9 is taken. Amounts come from the record, not from the grade row.
    std::vector<GrantId> named = bag ? Grants::ParseIds(bag->GetStringParams("Grant")) : std::vector<GrantId>{};
    for (GrantId id : Grants::OwedWithTag(GradeManager::GrantTag(to))) named.push_back(id);
    for (GrantId id : named)
        if (auto record = Grants::Find(id)) {
            m_grant = id;
            m_Rewards = record->items;
            break;
        }
    // With no grant the row's rewards are only displayed; m_grant stays kNone, which tells
    // OnClickMask to owe them itself.
    if (m_grant == Grants::kNone) m_Rewards = row ? StoreUtils::GetItems(row->Rewards()) : std::vector<ItemData>{};
    DrawRewards();

    isClaimed = false;
    canClaimNormal = false;
    ReplaceRoutine("claimBtn", IShowClaimBtn());
    SoundExtension::PlaySound(GameFramework::Instance().Sound(), kOpenSound);
    GLog::popup_show("feature_show", "user_upgrade");
}

// The returned fly objects are what the claim flight later launches, so this has to run again
// after any change to m_Rewards.
void UserUpgradeDialog::DrawRewards() {
    RewardListPanel* panel = GetRef<RewardListPanel>("RewardList");
    m_RewardGos = panel ? panel->UpdateRewardInfo(m_Rewards) : std::vector<FlyObject>{};
}

Routine UserUpgradeDialog::ReloadAfter(float seconds, std::vector<std::string> loaders) {
    co_await Wait(seconds);
    for (const std::string& tag : loaders)
        if (UIEffectLoader* loader = GetRef<UIEffectLoader>(tag)) loader->Reload();
}

void UserUpgradeDialog::ShowTapToClaim() {
    Show(GetRef("AdBuyBtn"), false);
    Show(GetRef("Tap2Claim"), true);
    canClaimNormal = true;
}

// Neither button shows for the first second, then the advert button shows for five while its fill
// drains from 1 to 0, then the tap unlocks. Left alone, the dialog becomes claimable about six
// seconds after opening.
Routine UserUpgradeDialog::IShowClaimBtn() {
    canClaimNormal = false;
    Show(GetRef("AdBuyBtn"), false);
    Show(GetRef("Tap2Claim"), false);
    co_await Wait(kClaimLockSeconds);
    Show(GetRef("AdBuyBtn"), true);
    if (Image* fill = GetRef<Image>("AdBuyImg")) {
        fill->SetFillAmount(1.f);
        Tween::Fill(Ref<Image>(*fill), 0.f, kAdvertOfferSeconds).SetEase(Ease::Linear);
    }
    co_await Wait(kAdvertOfferSeconds);
    ShowTapToClaim();
}

void UserUpgradeDialog::OnAdvertRewarded() {
    // A reward that arrives after the claim or the close changes nothing, since the grant may
    // already be settled.
    if (isClaimed) return;
    for (ItemData& item : m_Rewards) item.num *= 2;
    // The grant is rewritten before the redraw, so whichever path settles it later works from the
    // doubled list: an item with num 3 is owed as 6.
    if (m_grant != Grants::kNone) Grants::Amend(m_grant, m_Rewards);
    if (RewardListPanel* panel = GetRef<RewardListPanel>("RewardList")) panel->Clear();
    DrawRewards();
    ShowTapToClaim();
}

void UserUpgradeDialog::OnAdvertClosed() { ShowTapToClaim(); }

void UserUpgradeDialog::OnClickMask(Node&) {
    if (!canClaimNormal || isClaimed) return;
    // Set before the flight starts, so a second tap cannot launch another one and a late advert
    // reward cannot double items already in the air.
    isClaimed = true;
    // Without an owe from the grade-up (a route opened by hand), the claim owes before it flies.
    GrantId grant = m_grant;
    if (grant == Grants::kNone && !m_Rewards.empty())
        grant = Grants::Owe(m_Rewards, std::string(GradeManager::kGrantSource));
    Ref<UserUpgradeDialog> self(*this);
    EffectManager::Instance().ShowRewardEffects(m_RewardGos, [self, opening = m_opening, grant] {
        // Settling comes first and does not depend on the dialog, so the rewards are paid even if
        // it was destroyed or reopened during the flight. Only the close needs the same opening.
        if (grant != Grants::kNone) Grants::Settle(grant);
        UserUpgradeDialog* dialog = self.TryGet();
        if (dialog && dialog->m_opening == opening && dialog->IsActiveAndEnabled()) dialog->Close(true);
    });
}

void UserUpgradeDialog::OnClose(bool isShutdown, const UserData& userData) {
    // Closed before the claim: the owed rewards are paid now, once.
    if (!isClaimed && m_grant != Grants::kNone) Grants::Settle(m_grant);
    // Also makes a late advert reward return early, after the grant has been settled here.
    isClaimed = true;
    BaseDialog::OnClose(isShutdown, userData);
    for (const char* tag : kEffectLoaders)
        if (UIEffectLoader* loader = GetRef<UIEffectLoader>(tag)) loader->ClearEffect();
}

} // namespace brindle
