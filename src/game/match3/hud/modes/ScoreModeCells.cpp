/*
 * Small widgets that the score displays fill in: a step light, a round number, a reward marker and
 * a stage flag. Their owners push state in through a refresh call, and toggles are set without
 * notifying, so a refresh does not look like a player's tap. Only StepCell has timing: Pop starts
 * the burst and the swell, and lighting the cell and clearing the burst follow separately.
 */
#include "game/match3/hud/modes/ScoreModeCells.h"

#include "game/match3/controller/MatchProxy.h"
#include "game/match3/hud/GameUiBase.h"
#include "game/playerdata/ProxyManager.h"
#include "game/store/StoreUtils.h"
#include "game/tables/ItemData.h"
#include "game/tables/rows/DRDiscoverMatch.h"
#include "game/ui/ItemIcons.h"
#include "game/ui/pool/UIEffectLoader.h"

#include "engine/render/Image.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Toggle.h"

namespace brindle {

void StepCell::Describe(FieldList<StepCell>& f) { f.Add("loader", &StepCell::loader).Add("toggle", &StepCell::toggle); }
BRINDLE_REGISTER_COMPONENT(StepCell, "StepCell");

void StepCell::OnCreate() {
    // A toggle that is already assigned wins over the one on the cell's own node. With neither,
    // the cell reads as off and SetOn does nothing.
    if (!toggle)
        if (Toggle* own = GetNode().GetComponent<Toggle>()) toggle = Ref<Toggle>(*own);
}

bool StepCell::isOn() const { return toggle && toggle->IsOn(); }

void StepCell::SetOn(bool on) {
    if (Toggle* t = toggle.TryGet()) t->SetIsOnWithoutNotify(on);
}

void StepCell::ShowStepBoom() {
    if (UIEffectLoader* burst = loader.TryGet()) burst->Reload();
}

void StepCell::HideStepBoom() {
    if (UIEffectLoader* burst = loader.TryGet()) burst->ClearEffect();
}

void StepCell::Pop(bool lightAfter) {
    ShowStepBoom();
    const Ref<Node> self(GetNode());
    SequenceHandle swell = Tween::Sequence();
    swell.Append(Tween::Scale(self, kBoomScale, kBoomSeconds).SetEase(Ease::OutCirc));
    swell.Append(Tween::Scale(self, 1.f, kBoomSeconds).SetEase(Ease::InCirc));
    // Without lightAfter the caller must call SetOn and HideStepBoom itself, as the display's step
    // routine does.
    if (lightAfter)
        swell.AppendCallback([cell = Ref<StepCell>(*this)] {
            // The cell may be destroyed before the swell ends, so it is looked up again.
            if (StepCell* c = cell.TryGet()) {
                c->SetOn(true);
                c->HideStepBoom();
            }
        });
    swell.SetOwner(*this);
}

void RoundTitleCell::Describe(FieldList<RoundTitleCell>& f) {
    f.Add("m_RoundNum", &RoundTitleCell::m_RoundNum).Add("m_Toggle", &RoundTitleCell::m_Toggle);
}
BRINDLE_REGISTER_COMPONENT(RoundTitleCell, "RoundTitleCell");

// Position, toggle and size are written for both states, so a cell that was current returns to its
// plain look when the round moves on.
void RoundTitleCell::UpdateUI(int round, int currentRound) {
    const bool current = round == currentRound;
    if (Label* number = m_RoundNum.TryGet()) {
        number->SetText(std::to_string(round));
        number->GetNode().SetAnchoredPosition(current ? Vec2{0.f, -4.f} : Vec2{0.f, 0.f});
    }
    if (Toggle* t = m_Toggle.TryGet()) t->SetIsOnWithoutNotify(current);
    GetNode().SetSizeDelta(current ? Vec2{kSelectW, kSelectH} : Vec2{kUnSelectW, kUnSelectH});
}

void HighScoreReward::Describe(FieldList<HighScoreReward>& f) {
    f.Add("rewardImage", &HighScoreReward::rewardImage).Add("rewardText", &HighScoreReward::rewardText)
        .Add("scoreText", &HighScoreReward::scoreText).Add("selected", &HighScoreReward::selected);
}
BRINDLE_REGISTER_COMPONENT(HighScoreReward, "HighScoreReward");

void HighScoreReward::UpdateReward(const DRDiscoverMatch& rewardMatch, int stageIndex) {
    index = stageIndex;
    const std::vector<int>& stages = rewardMatch.ScoreStage();
    // The score text is blank for an index beyond the stages.
    if (Label* score = scoreText.TryGet()) score->SetText(size_t(stageIndex) < stages.size() ? std::to_string(stages[size_t(stageIndex)]) : "");
    // Stages count from 0 here but rewards from 1, so stage 0 reads GetRewards(1). Only the first
    // item of a reward is shown.
    const std::vector<ItemData> items = StoreUtils::GetItems(rewardMatch.GetRewards(stageIndex + 1));
    itemId = items.empty() ? 0 : items.front().id;
    itemNum = items.empty() ? 0 : items.front().num;
    if (Label* count = rewardText.TryGet()) count->SetText(items.empty() ? "" : items.front().StyleNum());
    // An empty reward leaves the icon as it was; only its count is blanked.
    if (Image* icon = rewardImage.TryGet(); icon && itemId) ItemIcons::Show(*icon, itemId);
    const MatchProxy* match = ProxyManager::matchProxy();
    const int reached = !match ? 0 : rewardMatch.Type() == kHighScoreType ? match->HighScoreStage() : match->RushStage();
    // The reached stage is a count: 2 marks the stages 0 and 1. Without a proxy it is 0 and
    // nothing is marked.
    if (Node* mark = selected.TryGet()) mark->SetActive(stageIndex < reached);
}

void RushFlag::Describe(FieldList<RushFlag>& f) { f.Add("flag", &RushFlag::flag).Add("completed", &RushFlag::completed); }
BRINDLE_REGISTER_COMPONENT(RushFlag, "RushFlag");

// finishStage is a count of passed stages, so 0 turns the flag grey and hides its tick.
void RushFlag::RefreshUI(int stageIndex, int finishStage) {
    const bool passed = stageIndex < finishStage;
    if (Image* picture = flag.TryGet()) SetHudSprite(picture, passed ? "Puzzle/icon_flag" : "Puzzle/icon_flaggray");
    if (Node* tick = completed.TryGet()) tick->SetActive(passed);
}

} // namespace brindle
