// The small cells the displays of the other puzzle modes are built from: a move (`StepCell`), a
// round number (`RoundTitleCell`), a pending re-ordering of the knockout's player cells
// (`ScorePath`), a score stage marker with its first reward (`HighScoreReward`) and a rush stage
// flag (`RushFlag`). The knockout and co-op displays use them too.
#pragma once

#include "engine/object/Fields.h"
#include "engine/object/Ref.h"
#include "engine/scene/Component.h"

#include <memory>
#include <vector>

namespace brindle {

class DRDiscoverMatch;
class Image;
class Label;
class MatchPlayerData;
class Toggle;
class UIEffectLoader;

// One move of the run: lit while it is still to be played.
class StepCell final : public Component {
public:
    BRINDLE_FIELDS(StepCell);
    static constexpr float kBoomScale = 1.35f, kBoomSeconds = 0.08f;

    Ref<UIEffectLoader> loader;   // the burst when the cell lights
    Ref<Toggle> toggle;

    bool isOn() const;
    void SetOn(bool on);
    void ShowStepBoom();
    void HideStepBoom();
    // The burst and a quick swell, then the cell lights.
    void Pop(bool lightAfter);

protected:
    void OnCreate() override;
};

// A round's number in the round row; the current round stands a little larger.
class RoundTitleCell final : public Component {
public:
    BRINDLE_FIELDS(RoundTitleCell);
    static constexpr float kUnSelectW = 35.f, kUnSelectH = 40.f, kSelectW = 42.f, kSelectH = 48.f;

    Ref<Label> m_RoundNum;
    Ref<Toggle> m_Toggle;

    void UpdateUI(int round, int currentRound);
};

// One pending re-ordering of the knockout's player cells.
struct ScorePath {
    std::vector<std::shared_ptr<MatchPlayerData>> datas;
    std::vector<Vec2> targetPoss;
    std::vector<int> NewIndexs;
    bool AniFinished = false;
    bool Valid() const { return !datas.empty() && datas.size() == targetPoss.size(); }
};

// A score stage on the high-score bar: its score, its first reward, and whether it was reached.
class HighScoreReward final : public Component {
public:
    BRINDLE_FIELDS(HighScoreReward);
    static constexpr int kHighScoreType = 3;

    Ref<Image> rewardImage;
    Ref<Label> rewardText;
    Ref<Label> scoreText;
    Ref<Node> selected;
    int index = 0;
    int itemId = 0, itemNum = 0;   // the stage's first reward

    void UpdateReward(const DRDiscoverMatch& rewardMatch, int stageIndex);
};

// A rush stage's flag: gold with its tick once the stage is passed, grey before.
class RushFlag final : public Component {
public:
    BRINDLE_FIELDS(RushFlag);

    Ref<Image> flag;
    Ref<Node> completed;

    void RefreshUI(int stageIndex, int finishStage);
};

} // namespace brindle
