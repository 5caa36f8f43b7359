/*
 * Shows an item's count and rolls the number to a new value when it changes. SetData picks the
 * item and whether the player's stock feeds the count; the two change handlers read the stock or
 * the minigame manager and hand the target to CountTo, whose tween calls Show at each step. Show
 * records the number on screen, where the next count starts.
 */
#include "game/home/CasualCurrencyCell.h"

#include "game/minigames/flip/CasualGameManager.h"
#include "game/playerdata/ProxyManager.h"
#include "game/playerdata/UserProxy.h"
#include "game/ui/ItemIcons.h"

#include "engine/fx/ParticleSystem.h"
#include "engine/object/Fields.h"
#include "engine/render/Image.h"
#include "engine/rig/ClipAnimator.h"
#include "engine/text/Label.h"
#include "engine/time/Clock.h"

#include <string>

namespace brindle {

namespace {

int PlayerCount(int itemId) {
    const UserProxy* user = ProxyManager::userProxy();
    return user ? user->ItemCount(itemId) : 0;
}

} // namespace

BRINDLE_REGISTER_COMPONENT(CasualCurrencyCell, "CasualCurrencyCell", [](FieldList<CasualCurrencyCell>& f) {
    f.Add("currency", &CasualCurrencyCell::m_currenty).Add("icon", &CasualCurrencyCell::m_icon).Add("CD", &CasualCurrencyCell::CD)
        .Add("punchAnimator", &CasualCurrencyCell::punchAnimator).Add("iconEff", &CasualCurrencyCell::iconEff);
});

void CasualCurrencyCell::SetData(int itemId, bool usingSystemValue) {
    m_type = itemId;
    m_usingSystemValue = usingSystemValue;
    // Gems show the single-gem picture, every other item its own icon.
    if (Node* icon = m_icon.TryGet())
        if (Image* image = icon->GetComponent<Image>()) ItemIcons::Show(*image, itemId);
    if (usingSystemValue) Show(PlayerCount(itemId));
}

void CasualCurrencyCell::ClearData() {
    m_usingSystemValue = false;
    m_type = -1;
    m_tweener.Kill();
}

// Must come before SetData if the stock is to be followed, since it clears that flag. Stamping the
// time also holds the particle effect back for the first CD seconds.
void CasualCurrencyCell::OnRefresh() {
    m_tweener.Kill();
    Show(0);
    m_usingSystemValue = false;
    m_lastTimstemp = static_cast<float>(Clock::Instance().Time());
}

void CasualCurrencyCell::OnCurrencyChange() {
    if (!m_usingSystemValue) return;
    CountTo(PlayerCount(m_type));
}

void CasualCurrencyCell::OnCurrencyCausalGameChange() {
    CountTo(CasualGameManager::Instance().OnGetGameCurrencyCount(m_type));
}

void CasualCurrencyCell::Punch(bool withEff) {
    if (ClipAnimator* animator = punchAnimator.TryGet()) animator->SetTrigger("punch");
    ParticleSystem* effect = iconEff.TryGet();
    if (!withEff || !effect) return;
    const float now = static_cast<float>(Clock::Instance().Time());
    // With CD at 2, a punch 1.5 seconds after the last effect still animates but restarts no
    // particles.
    if (now - m_lastTimstemp < CD) return;
    m_lastTimstemp = now;
    effect->Restart();
}

void CasualCurrencyCell::CountTo(int target) {
    // Stopped where it stands: the new count starts from the number on screen.
    m_tweener.Kill();
    // Stopped at 14 on the way from 10 to 20, a target of 30 counts from 14, while a target of 14
    // needs no tween.
    if (target == m_currentCurrencyCount) return;
    // Held as a Ref so that a step arriving after the cell is gone does nothing.
    const Ref<CasualCurrencyCell> self(*this);
    m_tweener = Tween::Count(m_currentCurrencyCount, target, kCountSeconds, [self](int value) {
                    if (CasualCurrencyCell* cell = self.TryGet()) cell->Show(value);
                })
                    .SetEase(Ease::Linear)
                    .SetOwner(*this);
}

void CasualCurrencyCell::Show(int count) {
    m_currentCurrencyCount = count;
    if (Label* text = m_currenty.TryGet()) text->SetText(std::to_string(count));
}

} // namespace brindle
