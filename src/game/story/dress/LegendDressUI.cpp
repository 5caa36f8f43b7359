/*
 * Runs the outfit choice of a story speech. StartPrefab takes the LegendDress from the speech,
 * fills the panels in the picture or the rig form and hooks their buttons. A confirm goes through
 * OnConfirmClicked, straight or by way of a purchase, into Apply, which saves the look; the free
 * way out skips the saving, and both end in Leave. Leave names the following speech and, after a
 * delay, runs the end action stored by StartPrefab. These paths share m_chosen, so one answer
 * counts, and it is reopened when a purchase cannot start or fails.
 */
#include "game/story/dress/LegendDressUI.h"

#include "game/playerdata/ProxyManager.h"
#include "game/playerdata/UserProxy.h"
#include "game/story/LegendManager.h"
#include "game/story/speech/LegendSpeechUI.h"
#include "game/store/LumoIAPManager.h"
#include "game/store/StoreUtils.h"
#include "game/tables/DRExcelExtend.h"
#include "game/tables/config/LocalizationUtils.h"
#include "game/tables/io/DataTable.h"
#include "game/tables/io/DataTables.h"
#include "game/tables/rows/DRItemIAP.h"
#include "game/tables/rows/DRSkinInfo.h"
#include "game/ui/RouterManger.h"
#include "game/ui/widgets/PageView2.h"

#include "engine/object/Fields.h"
#include "engine/render/Image.h"
#include "engine/render/Sprites.h"
#include "engine/rig/RigLibrary.h"
#include "engine/rig/RigRenderer.h"
#include "engine/rig/RigSkin.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"

#include <fmt/format.h>

#include <stdexcept>

namespace brindle {

BRINDLE_REGISTER_COMPONENT(LegendDressPanel, "LegendDressPanel", [](FieldList<LegendDressPanel>& f) {
    using C = LegendDressPanel;
    // The strings are the names the fields are registered under, apart from the member names:
    // renaming a member in C++ leaves its string as it is.
    f.Add("img", &C::img).Add("skel", &C::skel).Add("confirmBtn", &C::confirmBtn).Add("nochangeBtn", &C::nochangeBtn)
        .Add("closeBtn", &C::closeBtn).Add("prize", &C::prize).Add("diamond", &C::diamond).Add("title", &C::title)
        .Add("tips", &C::tips).Add("skin", &C::skin);
});
BRINDLE_REGISTER_COMPONENT(LegendDressUI, "LegendDressUI", [](FieldList<LegendDressUI>& f) {
    f.Add("skelPages", &LegendDressUI::skelPages).Add("panelRoot", &LegendDressUI::panelRoot)
        .Add("leftBtn", &LegendDressUI::leftBtn).Add("rightBtn", &LegendDressUI::rightBtn);
});

namespace {

// Clearing first keeps one handler per button, so filling the same panel again does not make a
// press fire twice. An empty click leaves the button with no handler, and a button the template
// lacks is skipped.
void Bind(Button* button, const Component& owner, std::function<void()> click) {
    if (!button) return;
    button->onClick.Clear();
    if (click) button->onClick.Add(owner, std::move(click));
}

// Null when no user proxy is registered. Callers read that as nothing bought and nothing to save,
// and the choice still runs.
UserProxy* User() { return ProxyManager::Instance().HasProxy(UserProxy::kName) ? ProxyManager::userProxy() : nullptr; }

} // namespace

// ---- Panel -----------------------------------------------------------------------------------

void LegendDressPanel::SetConfirmClicked(std::function<void()> click) { Bind(confirmBtn.TryGet(), *this, std::move(click)); }
void LegendDressPanel::SetNoChangeClicked(std::function<void()> click) { Bind(nochangeBtn.TryGet(), *this, std::move(click)); }
void LegendDressPanel::SetCloseClicked(std::function<void()> click) { Bind(closeBtn.TryGet(), *this, std::move(click)); }

// ---- Outfit choice ---------------------------------------------------------------------------

HeroModel LegendDressUI::LookOf(const std::vector<int>& skinList) {
    HeroModel look;
    // An id without a row in the skin table is skipped, so the look may hold fewer skins than the
    // list.
    for (int skinId : skinList)
        if (const auto skin = DataTables::Main().GetDataRow<DRSkinInfo>(skinId)) look.Models.Set(skin->BodyType(), skinId);
    return look;
}

// Children without the component are skipped, so an index counts panels, not children: an ornament
// followed by two panels gives the first panel index 0. The rig form pairs this index with the
// selection of the same index.
std::vector<LegendDressPanel*> LegendDressUI::Panels() const {
    std::vector<LegendDressPanel*> panels;
    if (Node* root = panelRoot.TryGet())
        for (size_t i = 0; i < root->ChildCount(); ++i)
            if (auto* panel = root->Child(i).GetComponent<LegendDressPanel>()) panels.push_back(panel);
    return panels;
}

void LegendDressUI::StartPrefab(const LegendSpeech& speech, const LegendSpeech*, std::function<void()> endAction) {
    m_endAction = std::move(endAction);
    // A speech without a foreground and prefab data of another type both come out null here, and
    // both end in the throw below.
    m_dress = speech.foreground ? std::dynamic_pointer_cast<const LegendDress>(speech.foreground->prefabData) : nullptr;
    if (!m_dress) throw std::runtime_error("an outfit choice's prefabData must be a LegendDress");
    // Reset for each speech, or a component started a second time would ignore its buttons.
    m_chosen = false;
    if (LegendManager::Instance().isReplaying) {
        // A replay follows the paid outfit bought before, without showing the choice again.
        const UserProxy* user = User();
        for (const LegendDressSelection& selection : m_dress->selections) {
            // An id below 1 marks an outfit with nothing to buy. The first owned outfit in list
            // order wins; if none is owned, the loop falls through and the panels are shown as in
            // a first play.
            if (selection.itemIapId < 1 || !user || !user->HasBuyNpcSkin(selection.itemIapId)) continue;
            m_chosen = true;
            if (LegendSpeechUI* player = SpeechUI.TryGet()) player->SetNextSpeech(selection.nextSpeech.lock());
            if (auto end = std::move(m_endAction)) end();
            return;
        }
    }
    if (m_dress->isSkeleton) UpdateUI4Skeleton();
    else UpdateUI4Img();
    PageView2* pages = skelPages.TryGet();
    // The lambda holds a Ref and looks the page view up at each press, so a press after the view
    // is gone does nothing.
    Bind(leftBtn.TryGet(), *this, [pages = skelPages] {
        if (PageView2* view = pages.TryGet()) view->MoveRight(true);
    });
    Bind(rightBtn.TryGet(), *this, [pages = skelPages] {
        if (PageView2* view = pages.TryGet()) view->MoveLeft(true);
    });
    if (pages) pages->Refresh();
}

// The picture form reads its selections by position: 0 is the offered outfit and 1 is the way out
// that keeps the present look. With fewer than two selections, or no panel, nothing is filled in.
void LegendDressUI::UpdateUI4Img() {
    const auto panels = Panels();
    if (panels.empty() || m_dress->selections.size() < 2) return;
    LegendDressPanel& panel = *panels.front();
    const LegendDressSelection& offer = m_dress->selections[0];
    const LegendDressSelection& keep = m_dress->selections[1];
    if (Image* image = panel.img.TryGet()) {
        image->GetNode().SetActive(true);
        if (!offer.imgData.empty()) image->SetSprite(Sprites::Find(offer.imgData));
    }
    if (RigRenderer* rig = panel.skel.TryGet()) rig->GetNode().SetActive(false);
    if (Label* title = panel.title.TryGet()) title->GetNode().SetActive(false);
    const UserProxy* user = User();
    const bool bought = offer.itemIapId > 0 && user && user->HasBuyNpcSkin(offer.itemIapId);
    if (Label* price = panel.prize.TryGet()) price->SetText(bought ? LocalizationUtils::GetString(kChooseKey, "Choose") : offer.LocalizationPrize());
    // The gem hint shows only for a positive count; at zero its label and icon keep what the
    // template gave them.
    if (Node* tips = panel.tips.TryGet()) tips->SetActive(offer.gemsNum > 0);
    if (offer.gemsNum > 0) {
        if (Label* gems = panel.diamond.TryGet()) gems->SetText(fmt::format("{}", offer.gemsNum));
        if (Image* icon = panel.skin.TryGet(); icon && !offer.skinIcon.empty()) icon->SetSprite(Sprites::Find(offer.skinIcon));
    }
    panel.SetConfirmClicked([this] { OnConfirmClicked(0); });
    // Both ways out get a copy of this lambda, and m_chosen lets only the first press through. The
    // keep reference points into the record that m_dress holds, so it stays valid while that
    // record is held. Apply is not called, so the saved look is untouched.
    auto freePath = [this, &keep] {
        if (m_chosen) return;
        m_chosen = true;
        Leave(keep, kFreePathDelay);
    };
    panel.SetNoChangeClicked(freePath);
    panel.SetCloseClicked(freePath);
    StartRoutine(ShowWayOut(&panel));
}

Routine LegendDressUI::ShowWayOut(LegendDressPanel* panel) {
    // The panel may be destroyed during the wait, so it is held by Ref and its buttons are looked
    // up afresh afterwards.
    Ref<LegendDressPanel> ref(*panel);
    for (Button* button : {panel->nochangeBtn.TryGet(), panel->closeBtn.TryGet()})
        if (button) button->GetNode().SetActive(false);
    co_await Wait(kWayOutDelay);
    if (LegendDressPanel* shown = ref.TryGet())
        for (Button* button : {shown->nochangeBtn.TryGet(), shown->closeBtn.TryGet()})
            if (button) button->GetNode().SetActive(true);
}

void LegendDressUI::UpdateUI4Skeleton() {
    const auto panels = Panels();
    const UserProxy* user = User();
    // The smallest of the three limits decides: two selections with one panel fill one page.
    for (size_t i = 0; i < 2 && i < panels.size() && i < m_dress->selections.size(); ++i) {
        LegendDressPanel& panel = *panels[i];
        const LegendDressSelection& selection = m_dress->selections[i];
        if (Image* image = panel.img.TryGet()) image->GetNode().SetActive(false);
        if (RigRenderer* rig = panel.skel.TryGet()) rig->GetNode().SetActive(true);
        LoadSkel(panel, selection);
        if (Label* title = panel.title.TryGet()) title->SetText(selection.LocalizationText());
        // The template prices the page; an outfit already bought reads "Choose" instead.
        if (Label* price = panel.prize.TryGet(); price && selection.itemIapId > 0 && user && user->HasBuyNpcSkin(selection.itemIapId))
            price->SetText(LocalizationUtils::GetString(kChooseKey, "Choose"));
        // The index is captured by value, so each button keeps the number of its own selection
        // after the loop ends.
        panel.SetConfirmClicked([this, i] { OnConfirmClicked(i); });
    }
}

void LegendDressUI::LoadSkel(LegendDressPanel& panel, const LegendDressSelection& selection) {
    RigRenderer* rig = panel.skel.TryGet();
    if (!rig || m_dress->skelData.empty()) return;
    rig->GetNode().SetLocalScale(Vec3(m_dress->skelScale, m_dress->skelScale, 1.f));
    rig->SetData(RigLibrary::Get(m_dress->skelData));
    Rig* skeleton = rig->GetRig();
    if (!skeleton) return;
    // Outfit pieces are separate skins in the rig data, while the rig wears one skin at a time, so
    // they are merged into this one. Paths that are empty or not found in the data add nothing.
    RigSkin base("base");
    for (int skinId : selection.skinList)
        if (const auto row = DataTables::Main().GetDataRow<DRSkinInfo>(skinId))
            for (const std::string& path : DRExcelExtend::GetSkinPath(*row))
                if (!path.empty())
                    if (const RigSkin* skin = rig->Data()->FindSkin(path)) base.AddSkin(*skin);
    skeleton->SetSkin(base);
    // Has to follow SetSkin: the slots go back to their setup state with the new skin in place.
    skeleton->SetSlotsToSetupPose();
    rig->Play("wink", true);
}

void LegendDressUI::OnConfirmClicked(size_t index) {
    // The first press wins: a second one, or one during the purchase, changes nothing.
    if (m_chosen || !m_dress || index >= m_dress->selections.size()) return;
    // Taken before the purchase starts, so the other panels are closed while it runs.
    m_chosen = true;
    const LegendDressSelection& selection = m_dress->selections[index];
    UserProxy* user = User();
    // A free or already owned outfit skips the store and is applied at once.
    if (selection.itemIapId < 1 || (user && user->HasBuyNpcSkin(selection.itemIapId))) {
        Apply(selection);
        return;
    }
    // The goods id names the product row (id + 1000).
    const auto product = StoreUtils::GetItemIAP(selection.itemIapId);
    // Without a product row there is nothing to buy, so the choice opens again.
    if (!product) {
        m_chosen = false;
        return;
    }
    // The store may answer after this component is gone. The callbacks therefore capture a Ref,
    // the record's shared pointer and plain numbers instead of the raw this.
    Ref<LegendDressUI> self(*this);
    const int goods = selection.itemIapId;
    LumoIAPManager::Instance().BuyProductID(
        product, IAPSourceType::dialog,
        [self, product, goods, dress = m_dress, index](const std::string&) {
            // Bought and pending as the payment succeeds, committed with the purchase: a kill before
            // the claim dialog closes keeps the outfit owned and never charges twice.
            if (UserProxy* buyer = User()) {
                buyer->AddBuyNpcSkin(goods);
                buyer->AddPendingNpcSkin(goods);
            }
            RouterManger::Instance().Goto(
                RouterManger::GetDlgClaimRewardsURL(product->Rewards(), ClaimRewardType::Purchase, true, SceneType::OTHER, false, 0, "", 0),
                [self, dress, index] {
                    // Runs from the claim dialog's callback. If the view is gone by then, the
                    // purchase stays recorded by the two calls above, and only saving the look and
                    // moving on are skipped.
                    if (LegendDressUI* view = self.TryGet()) view->Apply(dress->selections[index]);
                });
        },
        [self](const std::string&, const std::string&) {
            // Not bought: the panels stay and may be pressed again.
            if (LegendDressUI* view = self.TryGet()) view->m_chosen = false;
        },
        0, true);
}

void LegendDressUI::Apply(const LegendDressSelection& selection) {
    // Without a user proxy the look is not saved, but the story still moves on.
    if (UserProxy* user = User()) user->AddHeroData(m_dress->heroId, LookOf(selection.skinList));
    Leave(selection, kAppliedDelay);
}

void LegendDressUI::Leave(const LegendDressSelection& selection, float delay) {
    // The next speech is set before the wait, and only the delay goes into the routine, so the
    // selection need not outlive this call.
    if (LegendSpeechUI* player = SpeechUI.TryGet()) player->SetNextSpeech(selection.nextSpeech.lock());
    StartRoutine(LeaveAfter(delay));
}

Routine LegendDressUI::LeaveAfter(float delay) {
    co_await Wait(delay);
    if (auto end = std::move(m_endAction)) {
        // A moved-from std::function has no guaranteed state, so it is emptied by hand. Doing so
        // before the call matters: an action stored while end() runs is not wiped afterwards, and
        // the old one cannot run twice.
        m_endAction = nullptr;
        end();
    }
}

// The choice has no closing animation, so the end is reported at once.
void LegendDressUI::EndPrefab(const LegendSpeech&, const LegendSpeech*, std::function<void()> endCompletedAction) {
    if (endCompletedAction) endCompletedAction();
}

} // namespace brindle
