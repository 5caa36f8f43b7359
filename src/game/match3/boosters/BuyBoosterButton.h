// One in-level booster button of the heads-up display's bottom bar: the booster's picture, its
// stock as a badge (a plus badge at 0), a lock until the level of its "Puzzle.{type}" key, and a
// bounce the guides can start. A press on an unlocked button goes to the board controller, which
// arms the booster or opens its purchase form.
#pragma once

#include "game/core/EventManager.h"
#include "game/match3/boosters/IBuyBoosterButton.h"

#include "engine/object/Fields.h"
#include "engine/scene/Component.h"
#include "engine/tween/Tween.h"

#include <string>

namespace brindle {

class Image;
class Label;
class Node;

class BuyBoosterButton final : public Component, public IBuyBoosterButton {
public:
    BRINDLE_FIELDS(BuyBoosterButton);
    std::string_view TypeName() const override { return "BuyBoosterButton"; }
    static constexpr float kBounceHigh = 39.f, kBounceLow = 30.f, kBounceStep = 0.25f, kBouncePause = 0.5f;
    static constexpr float kBubbleSeconds = 5.f;

    PuzzleBoosterType candyBoosterType = PuzzleBoosterType::Hammer;
    Ref<Node> amountGroup, moreGroup;
    Ref<Label> amountText;
    Ref<Image> boosterIcon;
    Ref<Image> boosterBubble;
    Ref<Node> normalStatu, boosterLocked;

    std::string UnlockConfigKey2;
    int unlockStage = 0;
    float LocalY = 0.f;

    bool IsUnlock() const;
    void UpdateLocked();
    void RefreshAmount();
    void UpdateAmount(int amount) override;
    PuzzleBoosterType GetCandyBoosterType() const override { return candyBoosterType; }
    const std::shared_ptr<LifeToken>& Life() const override { return Object::Life(); }
    void StartAnimation();
    void StopAnimation();
    void HideMagicWandBubble();
    void HideMagicWandBubbleDelay();
    Node& RectTrans() { return GetNode(); }
    // The press: an unlocked button goes to the board being played.
    void OnClick();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnBoosterNumUpdate(const EventArgs&);
    SequenceHandle m_queue;
    bool m_bubbleTimer = false;
};

} // namespace brindle
