/*
 * Keeps an in-level booster button's lock, count and bounce in step with the player's saved data.
 * The unlock stage and rest height are read once at creation; each enable then subscribes to the
 * stock event and redraws, which catches up with changes made while the button was disabled.
 * Counts from the event and from outside callers both pass through UpdateAmount, which rechecks
 * the lock as well. A press ends at PuzzleGame: the button itself neither spends nor buys a
 * booster.
 */
#include "game/match3/boosters/BuyBoosterButton.h"

#include "game/match3/boosters/BoosterHelper.h"
#include "game/match3/controller/MatchProxy.h"
#include "game/match3/controller/PuzzleGame.h"
#include "game/playerdata/ProxyManager.h"
#include "game/tables/Constant.h"
#include "game/ui/UIExtension.h"

#include "framework/GameFramework.h"

#include "engine/core/Log.h"
#include "engine/render/Image.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "engine/ui/Button.h"

#include <string>

namespace brindle {

namespace {
// Level 1 is assumed when there is no match proxy, so only boosters with an unlock stage of 1 or
// less are open then.
int SavedCurrentLevel() {
    const MatchProxy* match = ProxyManager::matchProxy();
    return match ? match->Model().CurrentLevel : 1;
}
} // namespace

void BuyBoosterButton::Describe(FieldList<BuyBoosterButton>& f) {
    f.Add("candyBoosterType", &BuyBoosterButton::candyBoosterType, BoardNames::PuzzleBoosterType)
        .Add("amountGroup", &BuyBoosterButton::amountGroup)
        .Add("moreGroup", &BuyBoosterButton::moreGroup)
        .Add("amountText", &BuyBoosterButton::amountText)
        .Add("boosterIcon", &BuyBoosterButton::boosterIcon)
        .Add("boosterBubble", &BuyBoosterButton::boosterBubble)
        .Add("normalStatu", &BuyBoosterButton::normalStatu)
        .Add("boosterLocked", &BuyBoosterButton::boosterLocked);
}
BRINDLE_REGISTER_COMPONENT(BuyBoosterButton, "BuyBoosterButton");

void BuyBoosterButton::OnCreate() {
    LocalY = GetNode().LocalPosition().y;
    // candyBoosterType has to be set by now, because the key and the stage are not worked out
    // again later. A type without a config entry gets stage 0, which leaves it unlocked.
    UnlockConfigKey2 = "Puzzle." + std::string(BoardNames::Name(BoardNames::PuzzleBoosterType, int(candyBoosterType)));
    unlockStage = GameFramework::Instance().Config().GetInt(UnlockConfigKey2, 0);
    if (Button* button = GetNode().GetComponent<Button>()) button->onClick.Add(*this, [this] { OnClick(); });
}

void BuyBoosterButton::OnEnable() {
    EventManager::Instance().AddEventListener(Constant::Event::CandyBoosterNumUpdate, EventDelegate::Bind(*this, &BuyBoosterButton::OnBoosterNumUpdate));
    if (Image* icon = boosterIcon.TryGet()) UIExtension::SetItemSprite(*icon, int(candyBoosterType));
    UpdateLocked();
    RefreshAmount();
}

void BuyBoosterButton::OnDisable() {
    // The binding must name the same object and method as the one added in OnEnable, so that the
    // two match.
    EventManager::Instance().RemoveEventListener(Constant::Event::CandyBoosterNumUpdate, EventDelegate::Bind(*this, &BuyBoosterButton::OnBoosterNumUpdate));
}

void BuyBoosterButton::OnBoosterNumUpdate(const EventArgs&) { RefreshAmount(); }

bool BuyBoosterButton::IsUnlock() const {
    const int level = SavedCurrentLevel();
    Log::Debug("UnlockConfigKey={0},  curLV={1}  lockLv={2}", UnlockConfigKey2, level, unlockStage);
    return level >= unlockStage;
}

void BuyBoosterButton::UpdateLocked() {
    const bool unlocked = IsUnlock();
    if (Node* locked = boosterLocked.TryGet()) locked->SetActive(!unlocked);
    if (Node* normal = normalStatu.TryGet()) normal->SetActive(unlocked);
}

void BuyBoosterButton::RefreshAmount() { UpdateAmount(BoosterHelper::GetNum(candyBoosterType)); }

void BuyBoosterButton::UpdateAmount(int amount) {
    UpdateLocked();
    if (Node* badge = amountGroup.TryGet()) badge->SetActive(amount != 0);
    if (Node* more = moreGroup.TryGet()) more->SetActive(amount == 0);
    // At 0 the text keeps its old number, as the plus badge takes over from the count.
    if (Label* text = amountText.TryGet(); text && amount != 0) text->SetText(std::to_string(amount));
}

// One lap is four moves of 0.25 s and a rest of 0.5 s, 1.5 s in all. With LocalY at 100 the button
// goes to 139, 100, 130 and back to 100. The heights are absolute, so laps do not drift, and a
// call while the bounce plays is ignored.
void BuyBoosterButton::StartAnimation() {
    if (m_queue.IsPlaying()) return;
    Ref<Node> node(GetNode());
    auto to = [&](float y) {
        const Vec3 at = GetNode().LocalPosition();
        return Tween::MoveLocal(node, {at.x, y, at.z}, kBounceStep);
    };
    m_queue = Tween::Sequence();
    m_queue.Append(to(LocalY + kBounceHigh)).Append(to(LocalY)).Append(to(LocalY + kBounceLow)).Append(to(LocalY)).AppendInterval(kBouncePause);
    m_queue.SetLoops(-1).SetId(int(InstanceId())).SetOwner(*this);
}

void BuyBoosterButton::StopAnimation() { m_queue.Kill(); }

void BuyBoosterButton::HideMagicWandBubble() {
    if (Image* bubble = boosterBubble.TryGet()) bubble->GetNode().SetActive(false);
    m_bubbleTimer = false;
}

void BuyBoosterButton::HideMagicWandBubbleDelay() {
    m_bubbleTimer = true;
    Ref<BuyBoosterButton> self(*this);
    // Hiding the bubble early does not cancel this wait; it clears m_bubbleTimer, and the callback
    // then does nothing. The Ref covers a button destroyed in the meantime.
    Tween::Sequence().AppendInterval(kBubbleSeconds).AppendCallback([self] {
        if (BuyBoosterButton* b = self.TryGet(); b && b->m_bubbleTimer) b->HideMagicWandBubble();
    }).SetOwner(*this);
}

void BuyBoosterButton::OnClick() {
    // The bubble goes before the lock check, so a press on a locked hammer button hides it too.
    if (candyBoosterType == PuzzleBoosterType::Hammer) HideMagicWandBubble();
    if (!IsUnlock()) return;
    if (PuzzleGame* game = PuzzleGame::Instance()) game->OnBoosterButtonPressed(*this);
}

} // namespace brindle
