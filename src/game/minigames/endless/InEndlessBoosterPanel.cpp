/*
 * Fills the overlay for one booster, shows it, and passes its two taps on to EndlessManager. The
 * fade-in picks texts and buttons by item type; the click handlers change nothing in the panel
 * themselves, so hiding it is left to a call of FadeOutInGameBoosterOverlay. The item row held in
 * m_item is also what IsShown goes by.
 */
#include "game/minigames/endless/InEndlessBoosterPanel.h"

#include "game/minigames/common/FlipBooster.h"
#include "game/minigames/endless/EndlessManager.h"
#include "game/playerdata/ProxyManager.h"
#include "game/playerdata/UserProxy.h"
#include "game/tables/config/LocalizationUtils.h"
#include "game/tables/rows/DRItem.h"
#include "game/ui/UIExtension.h"

#include "engine/render/CanvasGroup.h"
#include "engine/render/Image.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "engine/tween/Tween.h"

namespace brindle {

// The strings are the names these references are bound under, so renaming one must be matched in
// the data that fills them.
void InEndlessBoosterPanel::Describe(FieldList<InEndlessBoosterPanel>& f) {
    f.Add("m_icon", &InEndlessBoosterPanel::m_icon)
        .Add("m_title", &InEndlessBoosterPanel::m_title)
        .Add("m_desc", &InEndlessBoosterPanel::m_desc)
        .Add("m_ButtonText", &InEndlessBoosterPanel::m_ButtonText)
        .Add("m_RefreshBtn", &InEndlessBoosterPanel::m_RefreshBtn)
        .Add("m_background", &InEndlessBoosterPanel::m_background)
        .Add("m_group", &InEndlessBoosterPanel::m_group);
}
BRINDLE_REGISTER_COMPONENT(InEndlessBoosterPanel, "InEndlessBoosterPanel");

namespace {
constexpr float kFadeSeconds = 0.2f;

// A key below 1 counts as no key: 0 gives the fallback without a lookup.
std::string TextOf(int key, const std::string& fallback) { return key >= 1 ? LocalizationUtils::GetString(key, fallback) : fallback; }
} // namespace

void InEndlessBoosterPanel::FadeInInGameBoosterOverlay(FlipBooster& boosterButton) { FadeInInGameBoosterOverlay(boosterButton.Type()); }

void InEndlessBoosterPanel::FadeInInGameBoosterOverlay(ItemType type) {
    const UserProxy* user = ProxyManager::userProxy();
    // Without user data there is no row, and the title and description below are set to empty
    // text.
    m_item = user ? user->GetDRItem(static_cast<int>(type)) : nullptr;
    if (Image* icon = m_icon.TryGet()) UIExtension::SetItemSprite(*icon, static_cast<int>(type));
    if (Label* title = m_title.TryGet()) title->SetText(m_item ? TextOf(m_item->NameLocalId(), m_item->Name()) : "");
    if (Label* desc = m_desc.TryGet()) desc->SetText(m_item ? TextOf(m_item->DescLocalId(), m_item->Desc()) : "");
    // True for each type but the hammer; it decides the button, the backdrop and the caption
    // together.
    const bool confirm = type != ItemType::endless_hammer;
    if (Node* button = m_RefreshBtn.TryGet()) button->SetActive(confirm);
    // The hammer takes its tap on the board itself: the dim backdrop steps aside (a tap beside
    // the board still ends the mode, as a miss).
    if (Node* bg = m_background.TryGet()) bg->SetActive(confirm);
    // Any confirmed type other than the refresh gets the undo caption.
    if (Label* caption = m_ButtonText.TryGet(); caption && confirm)
        caption->SetText(type == ItemType::endless_refresh ? LocalizationUtils::GetString(kRefreshTextKey, "Shuffle!")
                                                           : LocalizationUtils::GetString(kUndoTextKey, "Undo!"));
    GetNode().SetActive(true);
    if (CanvasGroup* group = m_group.TryGet()) {
        group->alpha = 0.f;
        // Taps count from the start of the fade, not from its end.
        group->interactable = group->blocksRaycasts = true;
        Tween::Fade(Ref<CanvasGroup>(*group), 1.f, kFadeSeconds).SetOwner(*this);
    }
}

// Hides at once, with no tween, despite its name. Clearing m_item makes IsShown false, and the
// alpha of 0 is where the next fade-in starts.
void InEndlessBoosterPanel::FadeOutInGameBoosterOverlay() {
    m_item = nullptr;
    if (CanvasGroup* group = m_group.TryGet()) {
        group->interactable = group->blocksRaycasts = false;
        group->alpha = 0.f;
    }
    GetNode().SetActive(false);
}

void InEndlessBoosterPanel::OnClickRefresh() {
    // The board may already be gone when the tap arrives; the tap is then dropped.
    if (EndlessManager* board = EndlessManager::Instance()) board->HandleConfirmBooster();
}

void InEndlessBoosterPanel::OnClickBg() {
    if (EndlessManager* board = EndlessManager::Instance()) board->DisableBoosterMode();
}

} // namespace brindle
