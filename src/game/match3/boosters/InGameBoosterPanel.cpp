/*
 * Shows and hides one booster overlay by switching its CanvasGroup between opaque with input and
 * transparent without, in a single step. Opening from a pressed button first clones that button
 * into the overlay, then continues through the type-only opening, which fills in the picture and
 * texts and decides whether the refresh button and the glow appear. The item row held while the
 * overlay is up also tells which booster it stands for: the click handlers check it, and hiding
 * drops it.
 */
#include "game/match3/boosters/InGameBoosterPanel.h"

#include "game/match3/boosters/BuyBoosterButton.h"
#include "game/match3/controller/PuzzleGame.h"
#include "game/playerdata/ProxyManager.h"
#include "game/playerdata/UserProxy.h"
#include "game/tables/rows/DRItem.h"
#include "game/ui/UIExtension.h"

#include "framework/GameFramework.h"

#include "engine/object/Clone.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/Image.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"

#include <string>

namespace brindle {

namespace {
// A row's text: the dictionary's for its key when it has one, else the row's own.
std::string RowText(int key, const std::string& own) {
    // Keys below 1 stand for no dictionary entry. A key of 25 is looked up under the string "25".
    if (key < 1) return own;
    return GameFramework::Instance().Localization().GetString(std::to_string(key));
}
} // namespace

void InGameBoosterPanel::Describe(FieldList<InGameBoosterPanel>& f) {
    f.Add("m_icon", &InGameBoosterPanel::m_icon)
        .Add("m_title", &InGameBoosterPanel::m_title)
        .Add("m_desc", &InGameBoosterPanel::m_desc)
        .Add("m_RefreshBtn", &InGameBoosterPanel::m_RefreshBtn)
        .Add("m_copyParent", &InGameBoosterPanel::m_copyParent)
        .Add("m_glow", &InGameBoosterPanel::m_glow);
}
BRINDLE_REGISTER_COMPONENT(InGameBoosterPanel, "InGameBoosterPanel");

void InGameBoosterPanel::OnCreate() {
    if (CanvasGroup* group = GetNode().GetComponent<CanvasGroup>()) m_group = Ref<CanvasGroup>(*group);
}

void InGameBoosterPanel::OnStart() {
    // The input flags go off together with the alpha; otherwise the invisible overlay could go on
    // catching touches.
    if (CanvasGroup* group = m_group.TryGet()) group->alpha = 0.f, group->blocksRaycasts = false, group->interactable = false;
    if (Button* refresh = m_RefreshBtn.TryGet()) {
        refresh->GetNode().SetActive(false);
        refresh->onClick.Add(*this, [this] { OnClickRefresh(); });
    }
    if (Button* bg = GetNode().GetComponent<Button>()) bg->onClick.Add(*this, [this] { OnClickBg(); });
}

bool InGameBoosterPanel::Shown() const {
    const CanvasGroup* group = m_group.TryGet();
    // The alpha doubles as the shown state, since the fades set it to 1 or 0. A panel without a
    // CanvasGroup reads as hidden.
    return group && group->alpha > 0.f;
}

void InGameBoosterPanel::FadeInInGameBoosterOverlay(IBuyBoosterButton& boosterButton, Node& buttonNode) {
    // A second opening may come without a fade-out in between, so the earlier copy is destroyed
    // first and does not pile up.
    if (Node* old = m_button.TryGet()) old->Destroy();
    m_button = Ref<Node>();
    Node* parent = m_copyParent.TryGet() ? m_copyParent.TryGet() : &GetNode();
    // The copy shows the button alone: no count, no shadow, no press of its own.
    Node& copy = Instantiate(buttonNode, parent);
    if (Button* press = copy.GetComponent<Button>()) press->SetEnabled(false);
    if (BuyBoosterButton* button = copy.GetComponent<BuyBoosterButton>()) {
        if (Node* badge = button->amountGroup.TryGet()) badge->SetActive(false);
        if (Node* more = button->moreGroup.TryGet()) more->SetActive(false);
        button->SetEnabled(false);
    }
    if (Node* shadow = copy.Find("Shadow")) shadow->SetActive(false);
    copy.SetLocalScale(Vec3(1.f));
    // The copy has a different parent from the original, so it is placed by world position; the
    // original's local position could land elsewhere.
    copy.SetWorldPosition(buttonNode.WorldPosition());
    m_button = Ref<Node>(copy);
    if (Node* glow = m_glow.TryGet()) glow->SetWorldPosition(buttonNode.WorldPosition());
    // m_button must be set before this call, because the type-only opening lights the glow only
    // when that reference is valid.
    FadeInInGameBoosterOverlay(boosterButton.GetCandyBoosterType());
}

void InGameBoosterPanel::FadeInInGameBoosterOverlay(PuzzleBoosterType type) {
    const UserProxy* user = ProxyManager::userProxy();
    // The booster type's number serves as the item id. When no row is found the texts keep their
    // previous content and both click handlers ignore clicks, though the overlay still opens.
    m_DRCandyBooster = user ? user->GetDRItem(int(type)) : nullptr;
    if (Image* icon = m_icon.TryGet()) UIExtension::SetItemSprite(*icon, int(type));
    if (const DRItem* row = m_DRCandyBooster.get()) {
        if (Label* title = m_title.TryGet()) title->SetText(RowText(row->NameLocalId(), row->Name()));
        if (Label* desc = m_desc.TryGet()) desc->SetText(RowText(row->DescLocalId(), row->Desc()));
    }
    if (Button* refresh = m_RefreshBtn.TryGet()) refresh->GetNode().SetActive(type == PuzzleBoosterType::Refresh);
    if (Node* glow = m_glow.TryGet()) glow->SetActive(m_button.IsValid());
    if (CanvasGroup* group = m_group.TryGet()) group->alpha = 1.f, group->blocksRaycasts = true, group->interactable = true;
}

void InGameBoosterPanel::FadeOutInGameBoosterOverlay() {
    if (CanvasGroup* group = m_group.TryGet()) group->alpha = 0.f, group->blocksRaycasts = false, group->interactable = false;
    if (Node* copy = m_button.TryGet()) copy->Destroy();
    m_button = Ref<Node>();
    if (Node* glow = m_glow.TryGet()) glow->SetActive(false);
    // From here until the next opening that finds a row, both click handlers return at once.
    m_DRCandyBooster.reset();
}

void InGameBoosterPanel::OnClickRefresh() {
    // The null test comes first because the row is empty before the first opening and after every
    // fade-out.
    if (!m_DRCandyBooster || m_DRCandyBooster->Id() != int(PuzzleBoosterType::Refresh)) return;
    if (PuzzleGame* game = PuzzleGame::Instance()) game->HandleRefreshBooster(PuzzleBoosterType::Refresh);
}

void InGameBoosterPanel::OnClickBg() {
    if (!m_DRCandyBooster || m_DRCandyBooster->Id() != int(PuzzleBoosterType::Refresh)) return;
    if (PuzzleGame* game = PuzzleGame::Instance()) game->DisableBoosterMode();
}

} // namespace brindle
