// The normal display's booster bar: its four bottom buttons and the developer panel's control.
#include "game/match3/hud/GameUi.h"

#include "game/ui/UIComponentExtend.h"
#include "framework/GameFramework.h"

namespace brindle {

void GameUi::RefreshBoosterButtons() {
    // PENDING(match3/boosters): refreshes the held amount shown on every bottom button.
}

void GameUi::PressBottomButton(int slot) {
    // PENDING(match3/boosters): when the slot's button is unlocked, hands it to PuzzleGame::OnBoosterButtonPressed.
    (void)slot;
}

void GameUi::OnBooster1ButtonPressed() { PressBottomButton(0); }
void GameUi::OnBooster2ButtonPressed() { PressBottomButton(1); }
void GameUi::OnBoosterMagicButtonPressed() { PressBottomButton(2); }
void GameUi::OnBoosterSwapButtonPressed() { PressBottomButton(3); }

void GameUi::ShowDebugDialog() {
    // PENDING(debug): opens the developer debug panel (form 10998).
}

} // namespace brindle
