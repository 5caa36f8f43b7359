/*
 * Keeps a booster button's state in a few flags and redraws from them. Refresh reads the player's
 * stock and ends in Look, which sets the lock and tint; setters that cannot affect the stock
 * display call Look alone. SetData gives the type and picture, while SetClick supplies the handler
 * that OnClicked runs.
 */
#include "game/minigames/common/FlipBooster.h"

#include "game/playerdata/ProxyManager.h"
#include "game/playerdata/UserProxy.h"
#include "game/ui/UIExtension.h"

#include "engine/render/Image.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"

#include <string>

namespace brindle {

void FlipBooster::Describe(FieldList<FlipBooster>& f) {
    f.Add("m_icon", &FlipBooster::m_icon)
        .Add("m_count", &FlipBooster::m_count)
        .Add("m_countBg", &FlipBooster::m_countBg)
        .Add("m_more", &FlipBooster::m_more)
        .Add("m_lock", &FlipBooster::m_lock);
}
BRINDLE_REGISTER_COMPONENT(FlipBooster, "FlipBooster");

namespace {
const Color kGrey{0.55f, 0.55f, 0.55f, 1.f};
const Color kWhite{1.f, 1.f, 1.f, 1.f};
} // namespace

void FlipBooster::OnClicked() {
    // A disabled or locked button ignores taps.
    if (!m_enabled || m_locked || !m_onClick) return;
    // A copy is called, so the handler may replace m_onClick without destroying the function being
    // run.
    auto click = m_onClick;
    click(m_type);
}

void FlipBooster::SetData(ItemType type, bool enabled) {
    m_type = type;
    m_enabled = enabled;
    if (Image* icon = m_icon.TryGet()) UIExtension::SetItemSprite(*icon, static_cast<int>(type));
    Refresh();
}

void FlipBooster::SetEnabled(bool enabled) {
    m_enabled = enabled;
    Look();
}

void FlipBooster::SetLock(bool locked) {
    m_locked = locked;
    Look();
}

void FlipBooster::SetCountVisible(bool visible) {
    m_countVisible = visible;
    Refresh();
}

// While counts are visible exactly one sign shows: stock 3 gives the count, stock 0 or no user
// gives "more". Empty stock neither greys the button nor blocks the tap.
void FlipBooster::Refresh() {
    const UserProxy* user = ProxyManager::userProxy();
    const int stock = user ? user->ItemCount(m_type) : 0;
    if (Label* count = m_count.TryGet()) count->SetText(std::to_string(stock));
    if (Node* bg = m_countBg.TryGet()) bg->SetActive(m_countVisible && stock > 0);
    if (Node* more = m_more.TryGet()) more->SetActive(m_countVisible && stock <= 0);
    Look();
}

void FlipBooster::Look() {
    if (Node* lock = m_lock.TryGet()) lock->SetActive(m_locked);
    const bool live = m_enabled && !m_locked;
    if (Image* icon = m_icon.TryGet()) icon->SetColor(live ? kWhite : kGrey);
    if (Image* face = GetNode().GetComponent<Image>()) face->SetColor(live ? kWhite : kGrey);
}

} // namespace brindle
