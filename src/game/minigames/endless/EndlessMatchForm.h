// The endless game's screen over the board (form 10100): the currency bar, the score with the
// best score, the stage bar with the stage's reward, the next piece, the rotate button, the
// booster buttons with their overlay, and the way back home.
#pragma once

#include "game/match3/board/BoardTypes.h"
#include "game/ui/GuiForm.h"
#include "game/tables/ItemType.h"

#include "engine/object/Ref.h"
#include "engine/tween/Tween.h"

#include <functional>
#include <vector>

namespace brindle {

class CasualCurrencyGroup;
class EndlessManager;
class FlipBooster;
class InEndlessBoosterPanel;

class EndlessMatchForm : public GuiForm {
public:
    static constexpr int kFormId = 10100;
    static constexpr float kCountSeconds = 0.3f;
    // The stage bar's marker runs along the bar (x from -240 to 240 while counting).
    static constexpr float kMarkerSpan = 480.f, kMarkerSpanStill = 470.f;
    // The boosters shown, in order; the undo must be among them.
    static constexpr ItemType kBoosters[] = {ItemType::endless_hammer, ItemType::endless_undo, ItemType::endless_refresh};

    EndlessMatchForm();

    Ref<EndlessManager> endless;
    int currentScore = 0;

    void OnScoreChange(int lastScore, int rewardedTime, bool anim, std::function<void()> callback);
    void OnStageFinish(int rewardedNum, int rndIndex);
    void ChangePreviewColor(const std::vector<PuzzleColor>& colors);
    void OnInitBooster();
    void UnlockBooster();
    FlipBooster* GetBooster(ItemType type) const;
    void CostItem(ItemType type);
    void OnClickBooster(ItemType type);
    void SetUndoEnabled(bool enabled);
    // Event 426: the guide granted boosters; every button shows its stock again.
    void OnFlipGameBoosterChange(const EventArgs& args);

    CasualCurrencyGroup* CurrencyBar() const;
    Node* ScorePos() const { return GetRef("ScorePos"); }
    Node* ShapeContainer() const { return GetRef("ShapeContainer"); }
    Node* RewardIcon() const { return GetRef("Reward"); }
    InEndlessBoosterPanel* BoosterPanel() const;

protected:
    void OnOpen(const UserData& userData) override;
    void OnClose(bool isShutdown, const UserData& userData) override;

private:
    void ShowScore(int number, int beginScore, int scoreStage, float markerSpan);
    void OnClickBack();
    Ref<CasualCurrencyGroup> m_CasualCurrency;
    TweenHandle m_count;
};

} // namespace brindle
