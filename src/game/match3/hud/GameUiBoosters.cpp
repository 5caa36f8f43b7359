// The normal display's booster bar: its four bottom buttons and the developer panel's control.
#include "game/match3/hud/GameUi.h"
#include "game/debug/DebugDialog.h"

#include "game/match3/boosters/BuyBoosterButton.h"
#include "game/ui/UIComponentExtend.h"
#include "framework/GameFramework.h"

#include "engine/scene/Node.h"

namespace brindle {

namespace {
BuyBoosterButton* ButtonIn(Node* slot) {
    if (!slot) return nullptr;
    std::vector<BuyBoosterButton*> found;
    slot->GetComponentsInChildren<BuyBoosterButton>(found, true);
    return found.empty() ? nullptr : found.front();
}
} // namespace

void GameUi::RefreshBoosterButtons() {
    for (int slot = 0; slot < kBottomSlots; ++slot)
        if (BuyBoosterButton* button = ButtonIn(BottomBtn(slot))) button->RefreshAmount();
}

void GameUi::PressBottomButton(int slot) {
    // The button puts its tip away (the hammer's), tests its lock and hands itself to the board.
    if (BuyBoosterButton* button = ButtonIn(BottomBtn(slot))) button->OnClick();
}

void GameUi::OnBooster1ButtonPressed() { PressBottomButton(0); }
void GameUi::OnBooster2ButtonPressed() { PressBottomButton(1); }
void GameUi::OnBoosterMagicButtonPressed() { PressBottomButton(2); }
void GameUi::OnBoosterSwapButtonPressed() { PressBottomButton(3); }

void GameUi::ShowDebugDialog() { DebugDialog::OpenFromTestButton(); }

} // namespace brindle
