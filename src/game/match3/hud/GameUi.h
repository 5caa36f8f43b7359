// The heads-up display of normal and bonus levels: the level headline, the moves left, the goal
// panel under its title, the score arc with three stars, the bottom booster bar and the booster
// overlays, the flight of granted boosters from the middle of the screen to their buttons, the
// count-up of bought moves and the lack-of-moves balloon (a rewarded advert that drops boosters on
// the board when few moves remain).
#pragma once

#include "game/match3/board/BoardTypes.h"
#include "game/match3/hud/GameUiBase.h"
#include "engine/routine/Timer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/PointerEvents.h"
#include "game/core/EventManager.h"

#include <array>
#include <functional>
#include <vector>

namespace brindle {

class CanvasGroup;
class DRLevelInfo;
class FallingVFXItem;
class LackMoves;
class ParticleSystem;
class PuzzleMatchData;
class UserProfile;
class AnimatedButton;

// The picture of a booster kind: the bottom bar's four, or the item icon of any other.
std::string BoosterSprite(PuzzleBoosterType type);

class GameUi final : public GameUiBase {
public:
    BRINDLE_FIELDS(GameUi);
    static constexpr int kBottomSlots = 4;

    // ---- Scene fields ------------------------------------------------------------------------
    Ref<Label> movesAmountText;
    Ref<Label> levelHeadlineText;
    Ref<Label> goalTitleText;
    Ref<Node> click2QuitAwardingText;   // the tap-to-skip hint of bonus time
    Ref<Node> targetStepsPos;           // where granted moves fly to
    // The four bottom booster slots (Refresh, HorRocket, Hammer, VerRocket); the booster buttons
    // stand on them.
    Ref<Node> BottomBtn0, BottomBtn1, BottomBtn2, BottomBtn3;
    Ref<Node> BottomPanel;
    Ref<Image> TopBarImg;
    Ref<Image> StepMovesImg;
    Ref<UserProfile> userProfile;
    Ref<ParticleSystem> MoveStepParticle;
    Ref<Node> InGameBoosterPanel, InGameBoosterPanel2;   // overlays while an in-level booster is armed
    Ref<LackMoves> BallonView;
    Ref<Node> goalTemplate;             // one goal entry, copied per goal
    Ref<Node> PauseBtn;                 // the pause button (its action is the level flow's)
    bool hasShowBallon = false;         // the balloon was shown in this run
    int ballonAdverts = 0;              // adverts paid out by the balloon in this run
    static constexpr int kBallonMoves = 3;

    // ---- The contract ------------------------------------------------------------------------
    bool IsUse() const override;
    void Check() override;
    void BeforePreBoard() override;
    void AfterPreBoard() override;
    void UpdateLimitText(int currentLimit) override;

    // ---- Its own operations ------------------------------------------------------------------
    // Rebuilds the goal panel (with `animation`, grows it in over `duration`, then `completion`).
    void SetGoals(const std::vector<PuzzleGoal>& goals, int levelNum, bool animation, float duration,
                  std::function<void()> completion);
    using GameUiBase::SetGoals;
    // Flies granted boosters from the middle of the screen to their buttons (moves to the moves
    // counter), then `addSuccess`.
    void ShowAnimation(const std::vector<PuzzleBoosterType>& boosterTypes, std::function<void()> addSuccess);
    // Counts the moves text up after bought moves.
    void AnimationUpdateMoveStep(int start, int end);
    // Bonus time: the goal panel turns into the gems the level pays, titled "Reward".
    void ShowBonusGoal();
    // The tap-to-skip hint of bonus time.
    void ShowSkipText(bool show);
    // The gems counted for skipped moves land: the gem goal bounces.
    void BounceBonusGems();
    // Where bonus time's sparks leave from: the moves counter.
    Vec3 MovesWorldPosition() const;
    // After every move: offers the balloon once a run, at 3 moves or fewer.
    void CheckShowBallon();
    bool BallonWanted() const;
    // The bottom button slot of a booster kind.
    static int GetBottomBtnIndex(PuzzleBoosterType type);
    Node* BottomBtn(int slot) const;
    AnimatedButton* PauseButton() const;

    // The booster bar (its buttons are the boosters' own).
    void RefreshBoosterButtons();
    void OnBooster1ButtonPressed();
    void OnBooster2ButtonPressed();
    void OnBoosterMagicButtonPressed();
    void OnBoosterSwapButtonPressed();
    void ShowDebugDialog();

protected:
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnMoneyBoxChanged(const EventArgs&);
    void SetMoves(int moves);
    void PressBottomButton(int slot);
    void ShowBottomPanel();
    std::vector<FallingVFXItem*> m_vfxItems;   // the pooled flying boosters
    void SetFlyingCount(size_t count);
    SequenceHandle m_boosterFly;
    TweenHandle m_moveCount;
};

// The score arc with three stars on a lower half circle; a star lights, with its sound, at each
// of the level's scores.
class UserProfile final : public Component {
public:
    BRINDLE_FIELDS(UserProfile);

    Ref<Image> m_UserIcon;
    Ref<Image> m_Process;      // the filled arc
    Ref<Image> m_Star1, m_Star2, m_Star3;   // each with its lit picture as first child
    Ref<Node> m_StarCenter;
    float m_Radius = 84.f;
    Ref<Node> m_Effect;        // the spark at the arc's tip
    Ref<Image> outProcess;     // the arc's frame
    int curStarNum = 0;        // the star count last announced by sound

    // Set-up for a level: its row's three scores and difficulty.
    void Reset(int levelId);
    void Reset(std::array<int, 3> scores, int difficulty);
    void UpdateProcess(int score);
    void UpdateStar(int starNum);
    float Fill() const { return m_fill; }

private:
    Image* Star(int i) const;
    std::array<int, 3> m_scores{};
    int m_difficulty = 0;
    float m_fill = 0.f;
};

// One offer of the balloon: the picture showing it, and the boosters it drops (their names,
// comma-separated, as the level file spells them).
class LackMovesOffer final : public Component {
public:
    BRINDLE_FIELDS(LackMovesOffer);
    std::string boosters;
    std::vector<PuzzleBoosterType> Boosters() const;
};

// The lack-of-moves balloon: a tap plays a rewarded advert whose reward drops the offer's boosters.
class LackMoves final : public Component, public IPointerClickHandler {
public:
    BRINDLE_FIELDS(LackMoves);
    static constexpr const char* kPlacement = "rv_lack_moves_get_booster";

    Ref<Node> offers;          // one child per offer, each with its LackMovesOffer
    Ref<CanvasGroup> canvasGroup;
    int selectIndex = 0;
    bool clicked = false;

    void Show();
    void Hide();
    void ClearAll();
    std::vector<LackMovesOffer*> MoveGroups() const;
    LackMovesOffer* SelectGroup() const;
    void OnClick();
    void OnPointerClick(PointerEventData&) override { OnClick(); }
    // The run's match data counts the balloon's paid adverts.
    std::function<void()> onRewarded;

private:
    TimerHandle m_timer;
    SequenceHandle m_show;
};

// One flying booster of the granted-booster flight.
class FallingVFXItem final : public Component {
public:
    BRINDLE_FIELDS(FallingVFXItem);
    Ref<Image> booster;
    Ref<Node> vfxBg;         // glow behind the icon while it waits
    Ref<Node> vfxTrailing;   // trail while it flies

    void ShowImage(PuzzleBoosterType type);
    void Ready2Fly();
    void Clear();
};

// The press-animated button of the board's bars: only the left button counts, one click in
// 0.5 s, the click 0.1 s after its press animation; during a board tutorial only tutorial buttons.
class AnimatedButton final : public Component, public IPointerClickHandler {
public:
    BRINDLE_FIELDS(AnimatedButton);
    bool IsTutorialBtn = false;
    bool interactable = true;
    bool blockInput = false;
    std::function<void()> onClick;

    // A tap on the button (one pointer, the finger: always the primary one).
    void Click();
    void OnPointerClick(PointerEventData& e) override;

private:
    TimerHandle m_click, m_unblock;
};

} // namespace brindle
