/*
 * Checks whether a mode has medals to claim, then presents them one after another and records each
 * on a tap. OpenIfDue packs the mode, the target and the follow-up into a parameter bag, and
 * OnOpen unpacks it, builds the list and starts the Present routine. Present and Claim hand
 * control to each other through two flags: canClaim lets a tap through, and goNext lets the
 * routine move on. The claim count decides whether a finished flight leads to the next medal or
 * closes the dialog.
 */
#include "game/competitions/MatchMedalDialog.h"

#include "game/competitions/MatchForms.h"
#include "game/match3/controller/MatchProxy.h"
#include "game/playerdata/ProxyManager.h"
#include "game/tables/config/LocalizationUtils.h"
#include "game/ui/EffectManager.h"
#include "game/ui/ItemIcons.h"

#include "engine/object/Fields.h"
#include "engine/render/Image.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "engine/tween/Tween.h"

namespace brindle {

BRINDLE_REGISTER_COMPONENT(MatchMedalDialog, "MatchMedalDialog", [](FieldList<MatchMedalDialog>&) {});

namespace {

// Takes a null node so that callers can pass GetRef results straight in; a layout without that
// node just skips the step.
void Show(Node* node, bool shown) {
    if (node) node->SetActive(shown);
}

void Picture(Node* node, int itemId) {
    if (!node) return;
    if (auto* image = node->GetComponent<Image>()) ItemIcons::Show(*image, itemId);
}

} // namespace

void MatchMedalDialog::OpenIfDue(MatchMedalType type, int target, std::function<void()> onDone) {
    // With nothing to claim, the follow-up runs here directly, so a caller's sequence continues
    // without a dialog. Otherwise it travels in the bag.
    if (!MatchMedalManager::Instance().HasUnlockMatchMedal(type, target)) {
        if (onDone) onDone();
        return;
    }
    GuiParamsRef bag = GuiParams::Create(std::move(onDone));
    bag->AddValue("Type", static_cast<int>(type));
    bag->AddValue("Target", target);
    MatchForms::Open(FormId, std::move(bag));
}

void MatchMedalDialog::OnOpen(const UserData& userData) {
    BaseDialog::OnOpen(userData);
    matchType = m_Params && m_Params->HasKey("Type") ? static_cast<MatchMedalType>(m_Params->GetIntParams("Type")) : MatchMedalType::None;
    target = m_Params && m_Params->HasKey("Target") ? m_Params->GetIntParams("Target") : 0;
    unlockList = MatchMedalManager::Instance().GetUnlockMatchMedal(matchType, target);
    claimCnt = 0;
    canClaim = goNext = false;
    ResetView();
    // The list is built afresh from the claimed medals at opening, so it can be empty even though
    // a dialog was requested.
    if (unlockList.empty()) return Close();
    StartRoutine(Present());
}

void MatchMedalDialog::ResetView() {
    Show(GetRef("Title"), true);
    Show(GetRef("Progress"), true);
    for (const char* tag : {"Reward", "RewardMedal", "Desc", "Tap2Claim"}) Show(GetRef(tag), false);
    // Present moves this node to the reward's position, so it must be put back before the next
    // medal is shown.
    if (Node* cur = GetRef("CurLevel"))
        if (Node* unlock = GetRef("UnlockLevel")) cur->SetAnchoredPosition(unlock->AnchoredPosition());
}

Routine MatchMedalDialog::Present() {
    for (std::size_t index = claimCnt; index < unlockList.size(); ++index) {
        // A copy, so the medal on show does not depend on the list while the routine is suspended.
        const MatchMedalGroup group = unlockList[index];
        canClaim = goNext = false;
        ResetView();
        curMedal = group.cur;
        Show(GetRef("LastLevel"), group.last.has_value());
        if (group.last) Picture(GetRef("LastLevel"), group.last->itemId);
        Show(GetRef("UnlockLevel"), true);
        Show(GetRef("CurLevel"), false);
        Picture(GetRef("CurLevel"), curMedal.itemId);
        Picture(GetRef("RewardMedal"), curMedal.itemId);
        // The counter it will fly to shows the mode's medal, not another mode's.
        Picture(GetRef("TopBarMedal"), curMedal.itemId);
        Image* fill = GetRef<Image>("ProgressFill");
        // The bar starts from the same 0.2 for each medal; it is an animation and does not show
        // the player's real counter.
        if (fill) fill->SetFillAmount(0.2f);
        if (Node* desc = GetRef("Desc"))
            if (auto* label = desc->GetComponent<Label>())
                label->SetText(LocalizationUtils::GetString(1008, "Congratulations! New medal achieved!"));
        if (fill) co_await Tween::Fill(Ref<Image>(*fill), 0.8f, 1.f).SetOwner(*this);
        Show(GetRef("UnlockLevel"), false);
        Show(GetRef("CurLevel"), true);
        co_await Wait(0.5f);
        if (Node* cur = GetRef("CurLevel"))
            if (Node* reward = GetRef("RewardMedal"))
                co_await Tween::MoveAnchored(Ref<Node>(*cur), reward->AnchoredPosition(), 0.3f).SetOwner(*this);
        Show(GetRef("Title"), false);
        Show(GetRef("Progress"), false);
        if (Node* reward = GetRef("Reward")) {
            reward->SetActive(true);
            reward->SetLocalScale(Vec3(0.f));
            co_await Tween::Scale(Ref<Node>(*reward), 1.f, 0.3f).SetOwner(*this);
        }
        Show(GetRef("RewardMedal"), true);
        Show(GetRef("CurLevel"), false);
        Show(GetRef("Desc"), true);
        Show(GetRef("Tap2Claim"), true);
        canClaim = true;
        // The routine rests here until the flight started by Claim has ended, which keeps curMedal
        // unchanged while Claim uses it.
        co_await Until([this] { return goNext; });
    }
}

void MatchMedalDialog::Claim() {
    if (!canClaim) return;
    // Cleared before anything else, so further taps during the flight cannot claim the same medal
    // twice.
    canClaim = false;
    ++claimCnt;
    // The medal is recorded before the flight begins, so the claim does not depend on the
    // animation finishing.
    if (MatchProxy* match = ProxyManager::matchProxy()) match->AddDoneMedal(curMedal.itemId);
    // The dialog may be gone when the flight ends, so the callback holds a reference it can test
    // instead of a bare this.
    Ref<MatchMedalDialog> self(*this);
    EffectManager::Instance().FlySingleElement(curMedal.itemId, GetRef("RewardMedal"), GetRef("TopBarMedal"), 0,
                                               [self] {
                                                   MatchMedalDialog* dialog = self.TryGet();
                                                   if (!dialog) return;
                                                   // With two medals, the first tap makes the count 1
                                                   // and lets the routine go on; the second makes it 2
                                                   // and closes the dialog.
                                                   if (dialog->claimCnt >= static_cast<int>(dialog->unlockList.size())) dialog->Close();
                                                   else dialog->goNext = true;
                                               },
                                               1);
}

} // namespace brindle
