// The entrance of an activity with a progress goal on the merge screen's strip (the NPC gift event
// and the match event's races): its picture, a bar with current/goal, the time left, a red dot and a
// turning glow at the goal, the player's place in a race, and a short animation when collected items
// fly in. A rival who finishes a race on the podium is announced by the ranking toast.
#pragma once

#include "game/home/BaseEntrance.h"

#include "engine/object/Fields.h"
#include "engine/object/Ref.h"
#include "engine/tween/Tween.h"

#include <functional>
#include <optional>

namespace brindle {

class Button;
class Image;
class Label;
class ParticleLoader;
class UIProcess;
struct TusslePlayer;

class ActivityEntrance : public BaseEntrance {
public:
    static constexpr int ActivityRankingAssetId = 12007;
    static constexpr int kToastFormId = 11007;
    static constexpr float kBarSeconds = 0.5f;
    static constexpr float kCountSeconds = 0.3f;
    static constexpr float kGlowGrowSeconds = 0.3f;
    static constexpr float kGlowTurnSeconds = 6.f;

    std::string_view TypeName() const override { return "ActivityEntrance"; }

    Ref<Button> btn;
    Ref<Node> redPoint, lightImage;
    Ref<UIProcess> m_UIProcess;
    Ref<Image> activityIcon, bg, processBg, collectIcon, rewardIcon;
    Ref<Label> processText, timeText, redPointText, rankText, addValue;
    Ref<Node> eff, processEff;
    Ref<Node> rewardAnchor;   // the bar's parent, moved aside while a reward icon shows

    void OnSpawn(PoolManager& ppm) override;
    void OnDeSpawn(PoolManager& ppm) override;
    Node* FlyPoint() override;
    void SetData(std::shared_ptr<const DRActivityInfo> info, bool isLeft, bool isCopyComponent, RedDotType redDotType) override;
    void OnOneMinuteEvent(std::function<void()> onComplete) override;

    // Plays the bar's rise by `count` collected items; the completion runs `dealy` seconds after it.
    void PlayPorcessAnimation(int count, std::function<void()> completeAction, float dealy);
    // Plays that activity's entrance on the open merge screen. False, and the completion never
    // runs, when the screen or the entrance is not there.
    static bool PlayActivityProcess(int id, int count, std::function<void()> onCompleteAction, float delay);
    // Opens the ranking toast for a podium finish of the star hunt or the red carpet race.
    static void OnPlayRanking(int activityId, int rank, int finishCount, const TusslePlayer& tusslePlayer);

    int goalNum = 0, curNum = 0, m_rank = -1, lastRank = 0;
    bool isAniming = false;

protected:
    void OnEnable() override;

private:
    void UpdateIcon();
    void GetGoalAndCurNum();
    void CheckRedPoint();
    void UpdateProcessText(int cur, int total);
    void SetBar(float value);

    SequenceHandle sequence;
    TweenHandle m_glowGrow, m_glowTurn;
    bool isRegister = false;
};

} // namespace brindle
