/*
 * Drives the board's heads-up display: level texts, moves or time left, goals, score arc with
 * stars, booster flights, the low-moves balloon and animated buttons. A level first passes through
 * `BeforePreBoard`, which sets its look and clears the balloon's counters, then `AfterPreBoard`,
 * which fills in the level's data. Score changes move the arc and may announce a star. Moves won
 * by a booster are counted up on screen before the board receives them, and a rewarded advert on
 * the balloon adds its boosters to the running game.
 */
#include "game/match3/hud/GameUi.h"

#include "game/core/boot/GameEntry.h"
#include "game/core/EventManager.h"
#include "game/services/VibrateManager.h"
#include "game/services/LumoSDK.h"
#include "game/services/LumoAdManager.h"
#include "game/liveops/ADStrategyActivity.h"
#include "game/liveops/ActivityManager.h"
#include "game/competitions/MatchActivity.h"
#include "game/ui/GuiForm.h"
#include "game/ui/SoundExtension.h"
#include "framework/GameFramework.h"
#include "game/match3/controller/PuzzleGame.h"
#include "game/match3/hud/GoalUi.h"
#include "game/tables/Constant.h"
#include "game/tables/io/DataTables.h"
#include "game/tables/rows/DRLevelInfo.h"
#include "engine/core/Format.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/random/Random.h"
#include "engine/object/Clone.h"
#include "engine/render/CanvasGroup.h"
#include "engine/render/Image.h"
#include "engine/render/Sprites.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/LinearLayout.h"

#include <cmath>

namespace brindle {

namespace {
constexpr float kPi = 3.14159265f;

// Gathers what changes with difficulty, so the top bar, the moves counter, the score arc and the
// stars take their look from the same table.
struct DifficultyLook {
    const char* topBar;
    Color movesTint;
    const char* arc;
    const char* star;
};
// By the level row's difficulty: 0 normal, 1 hard, anything else super hard.
const DifficultyLook& LookOf(int difficulty) {
    static const DifficultyLook kLooks[] = {
        {"PuzzleGame/bg_top_normal", {13 / 255.f, 171 / 255.f, 174 / 255.f, 1.f}, "Match/img_starprocess", "Match/icon_star"},
        {"PuzzleGame/bg_top_hard", {217 / 255.f, 71 / 255.f, 114 / 255.f, 1.f}, "Match/img_starprocess_hard", "Match/icon_star_hard"},
        {"PuzzleGame/bg_top_superhard", {154 / 255.f, 63 / 255.f, 214 / 255.f, 1.f}, "Match/img_starprocess_superhard", "Match/icon_star_superhard"},
    };
    return kLooks[difficulty == 0 ? 0 : difficulty == 1 ? 1 : 2];
}

// Null when the table has no such level; the callers then fall back to difficulty 0 and zero
// scores.
std::shared_ptr<const DRLevelInfo> LevelRow(int levelId) { return DataTables::Main().GetDataRow<DRLevelInfo>(levelId); }
} // namespace

// ---- GameUi -------------------------------------------------------------------------------------

void GameUi::Describe(FieldList<GameUi>& f) {
    DescribeBase(f);
    f.Add("movesAmountText", &GameUi::movesAmountText)
        .Add("levelHeadlineText", &GameUi::levelHeadlineText)
        .Add("goalTitleText", &GameUi::goalTitleText)
        .Add("click2QuitAwardingText", &GameUi::click2QuitAwardingText)
        .Add("targetStepsPos", &GameUi::targetStepsPos)
        .Add("BottomBtn0", &GameUi::BottomBtn0)
        .Add("BottomBtn1", &GameUi::BottomBtn1)
        .Add("BottomBtn2", &GameUi::BottomBtn2)
        .Add("BottomBtn3", &GameUi::BottomBtn3)
        .Add("BottomPanel", &GameUi::BottomPanel)
        .Add("TopBarImg", &GameUi::TopBarImg)
        .Add("StepMovesImg", &GameUi::StepMovesImg)
        .Add("userProfile", &GameUi::userProfile)
        .Add("MoveStepParticle", &GameUi::MoveStepParticle)
        .Add("InGameBoosterPanel", &GameUi::InGameBoosterPanel)
        .Add("InGameBoosterPanel2", &GameUi::InGameBoosterPanel2)
        .Add("BallonView", &GameUi::BallonView)
        .Add("goalTemplate", &GameUi::goalTemplate)
        .Add("PauseBtn", &GameUi::PauseBtn);
}
BRINDLE_REGISTER_COMPONENT(GameUi, "GameUi");

// Without a scene the display is unused. The known modes other than `Normal` answer false, which
// switches this display off in `Check` and makes the level hooks return early.
bool GameUi::IsUse() const {
    if (!scene) return false;
    const PuzzleMode mode = scene->puzzleMode;
    // A mode outside the known ones plays on the normal display.
    return mode == PuzzleMode::Normal || int(mode) < 0 || int(mode) > int(PuzzleMode::Rush);
}

// Returns the display to rest: balloon hidden, mask transparent, no flying boosters. The mask's
// node follows `use`, so it is active but invisible while the display is in use.
void GameUi::Check() {
    SetMask(false);
    const bool use = IsUse();
    GetNode().SetActive(use);
    if (LackMoves* ballon = BallonView.TryGet()) ballon->Hide();
    if (Image* mask = maskImg.TryGet()) {
        mask->GetNode().SetActive(use);
        mask->SetAlpha(0.f);
    }
    SetFlyingCount(0);
    if (Node* root = vfxRoot.TryGet()) root->SetActive(false);
}

// Resets the balloon's once-per-level flag and its advert count, so the limits in `BallonWanted`
// start afresh with the level.
void GameUi::BeforePreBoard() {
    if (!IsUse()) return;
    hasShowBallon = false;
    ballonAdverts = 0;
    const PuzzleLevel& level = scene->Level();
    if (Label* title = goalTitleText.TryGet()) title->SetText(GameEntry::Localization().GetString(level.levelType == LevelType::Bonus ? "130" : "93"));
    const auto row = LevelRow(level.id);
    const DifficultyLook& look = LookOf(row ? row->Difficulty() : 0);
    SetHudSprite(TopBarImg.TryGet(), look.topBar);
    if (Image* moves = StepMovesImg.TryGet()) Tween::ColorTo(Ref<Graphic>(*moves), look.movesTint, 0.f);
}

// Level types other than `Normal` and `Bonus` leave the headline text as it was.
void GameUi::AfterPreBoard() {
    if (!IsUse()) return;
    RefreshScore();
    const PuzzleLevel& level = scene->Level();
    if (Label* headline = levelHeadlineText.TryGet()) {
        if (level.levelType == LevelType::Normal) headline->SetText(GameEntry::Localization().GetString("20051") + "  " + std::to_string(level.id));
        else if (level.levelType == LevelType::Bonus) headline->SetText(GameEntry::Localization().GetString("30070"));
    }
    if (UserProfile* profile = userProfile.TryGet()) profile->Reset(level.id);
    UpdateLimitText(scene->currentLimit);
}

// Time levels show minutes and seconds, so 125 becomes "02:05", and a negative time shows as
// "00:00". Other levels show the plain number of moves.
void GameUi::UpdateLimitText(int currentLimit) {
    Label* text = movesAmountText.TryGet();
    if (!text) return;
    if (scene && scene->Level().limitType == LimitType::Time) {
        const int seconds = std::max(0, currentLimit);
        text->SetText(Format("{0:D2}:{1:D2}", (seconds / 60) % 60, seconds % 60));
    } else {
        text->SetText(Format("{0}", currentLimit));
    }
}

void GameUi::OnStart() {
    GameUiBase::OnStart();
    if (Node* test = TestButton.TryGet())
        if (Button* button = test->GetComponent<Button>()) button->onClick.Add(*this, [this] { ShowDebugDialog(); });
    RefreshBoosterButtons();
}

void GameUi::OnEnable() {
    EventManager::Instance().AddEventListener(Constant::Event::MoneyBoxStatusChanged, EventDelegate::Bind(*this, &GameUi::OnMoneyBoxChanged));
    ShowBottomPanel();
}

void GameUi::OnDisable() {
    // Mirrors the registration in `OnEnable` with the same event and method; without it, a
    // disabled display would still be registered for money box changes.
    EventManager::Instance().RemoveEventListener(Constant::Event::MoneyBoxStatusChanged, EventDelegate::Bind(*this, &GameUi::OnMoneyBoxChanged));
}

void GameUi::OnMoneyBoxChanged(const EventArgs&) { ShowBottomPanel(); }

void GameUi::ShowBottomPanel() {
    if (Node* panel = BottomPanel.TryGet()) panel->SetActive(true);
}

// Rebuilds the goal row from the template. `completion` runs at once when a needed part is missing
// or no animation is wanted, and otherwise when the row has grown to full size, so a caller may
// wait on it in each case.
void GameUi::SetGoals(const std::vector<PuzzleGoal>& goals, int, bool animation, float duration, std::function<void()> completion) {
    GoalUi* panel = goalUi.TryGet();
    Node* templ = goalTemplate.TryGet();
    if (!panel || !panel->group || !templ) {
        if (completion) completion();
        return;
    }
    Node& group = panel->group->GetNode();
    group.DestroyChildren(true);
    if (animation) group.SetLocalScale(Vec3{0.f, 0.f, 1.f});
    const float spacing = GetSpace(int(goals.size()));
    // Many goals share the row: each entry's slot narrows to fit it, and its picture with it.
    const float slot = templ->SizeDelta().x;
    // With a row 360 wide, 4 goals and a spacing of 20, the room is (360 - 60) / 4 = 75. A slot of
    // 100 at scale 0.8 needs 80, so that entry gets scale 0.75 and width 75. An empty list keeps
    // the slot width and avoids dividing by zero.
    const float room = goals.empty() ? slot : (group.GetRect().width - spacing * float(goals.size() - 1)) / float(goals.size());
    for (const PuzzleGoal& goal : goals) {
        Node& entry = Instantiate(*templ, &group);
        entry.SetActive(true);
        float scale = goal.goalClass == GoalClass::Star ? 0.9f : 0.8f;
        if (slot > 0.f && slot * scale > room) {
            scale = room / slot;
            entry.SetSizeDelta({room, templ->SizeDelta().y});
        }
        entry.SetLocalScale(Vec3{scale, scale, 1.f});
        if (GoalUiElement* element = entry.GetComponent<GoalUiElement>()) {
            element->Fill(goal, scene ? scene->Level() : PuzzleLevel{});
            element->initScale = scale;
        }
    }
    panel->group->spacing = spacing;
    if (!animation) {
        if (completion) completion();
        return;
    }
    Tween::Scale(Ref<Node>(group), 1.f, duration).SetOwner(*this).OnComplete(std::move(completion));
    if (Label* title = goalTitleText.TryGet()) {
        title->GetNode().SetLocalScale(Vec3{0.f, 0.f, 1.f});
        Tween::Scale(Ref<Node>(title->GetNode()), 1.f, duration).SetOwner(*this);
    }
}

// The cheap local conditions come first: not a test run, not shown yet in this level, and at most
// `kBallonMoves` left. Then an advert must be in stock, the match's advert limit not reached and
// the level at or past the configured start.
bool GameUi::BallonWanted() const {
    if (!IsUse() || !scene || scene->IsTestRun() || hasShowBallon || scene->currentLimit > kBallonMoves) return false;
    const ADStrategyActivity* adverts = ActivityManager::ADStrategy();
    if (!adverts || !adverts->HasADStock() || ballonAdverts >= adverts->GetOneMatchADLimit()) return false;
    return scene->Level().id >= GameFramework::Instance().Config().GetInt("Ad.Ballon.StartLevel", 0);
}

void GameUi::CheckShowBallon() {
    LackMoves* ballon = BallonView.TryGet();
    if (!ballon || !BallonWanted()) return;
    // Set when the balloon appears, not when it is tapped, so an ignored balloon does not come
    // back in the same level.
    hasShowBallon = true;
    // The reward may arrive long after the tap, so the callback holds a `Ref` and counts the
    // advert only if this display still exists.
    ballon->onRewarded = [self = Ref<GameUi>(*this)] {
        if (GameUi* hud = self.TryGet()) ++hud->ballonAdverts;
    };
    ballon->Show();
}

// Types without a case of their own, `Refresh` among them, use slot 0.
int GameUi::GetBottomBtnIndex(PuzzleBoosterType type) {
    switch (type) {
    case PuzzleBoosterType::Hammer: return 2;
    case PuzzleBoosterType::HorRocket: return 1;
    case PuzzleBoosterType::VerRocket: return 3;
    default: return 0;
    }
}

// Answers null for a slot outside the range as well as for an unset button, so callers need only
// one check.
Node* GameUi::BottomBtn(int slot) const {
    const Ref<Node>* slots[] = {&BottomBtn0, &BottomBtn1, &BottomBtn2, &BottomBtn3};
    return slot >= 0 && slot < kBottomSlots ? slots[slot]->TryGet() : nullptr;
}

AnimatedButton* GameUi::PauseButton() const {
    const Node* node = PauseBtn.TryGet();
    return node ? node->GetComponent<AnimatedButton>() : nullptr;
}

// Grows the list of items up to `count` and never shrinks it; surplus items are only hidden and
// serve the next flight. A copy without the component is stored as null, which still counts
// towards the size and so lets the loop end.
void GameUi::SetFlyingCount(size_t count) {
    Node* root = vfxRoot.TryGet();
    Node* templ = vfsItem.TryGet();
    if (!root || !templ) return;
    while (m_vfxItems.size() < count) {
        Node& item = Instantiate(*templ, root);
        m_vfxItems.push_back(item.GetComponent<FallingVFXItem>());
    }
    for (size_t i = 0; i < m_vfxItems.size(); ++i)
        if (FallingVFXItem* item = m_vfxItems[i]) item->GetNode().SetActive(i < count);
}

// Shows the won boosters over a dark mask, then sends them to their places. With nothing to show,
// or no root to show it in, `addSuccess` runs at once so that the boosters are still granted.
void GameUi::ShowAnimation(const std::vector<PuzzleBoosterType>& boosterTypes, std::function<void()> addSuccess) {
    Node* root = vfxRoot.TryGet();
    if (!root || boosterTypes.empty()) {
        if (addSuccess) addSuccess();
        return;
    }
    m_boosterFly.Kill();
    root->SetActive(true);
    SetFlyingCount(boosterTypes.size());
    Ref<Image> mask = maskImg;
    auto setMaskAlpha = [mask](float a) {
        if (Image* image = mask.TryGet()) {
            image->SetColor(Color{0.f, 0.f, 0.f, a});
        }
    };
    setMaskAlpha(0.9f);
    // Each booster waits in the middle with its glow, then flies to its button (moves to the
    // moves counter).
    std::vector<Vec3> targets;
    // Targets are read once, before the wait, so a button that moves later is not followed. A
    // missing target falls back to the root's own position.
    for (size_t i = 0; i < boosterTypes.size(); ++i) {
        const PuzzleBoosterType type = boosterTypes[i];
        Node* target = type == PuzzleBoosterType::Step5 || type == PuzzleBoosterType::Step3 ? targetStepsPos.TryGet() : BottomBtn(GetBottomBtnIndex(type));
        targets.push_back(target ? target->WorldPosition() : root->WorldPosition());
        if (FallingVFXItem* item = m_vfxItems[i]) item->ShowImage(type);
    }
    SequenceHandle sequence = Tween::Sequence();
    // The flight starts after 1 s and lasts 0.8 s, which is why the closing callback below sits at
    // 1.8 s. Changing one of these times means changing the others.
    sequence.InsertCallback(1.f, [this, setMaskAlpha, targets, count = boosterTypes.size()] {
        setMaskAlpha(0.f);
        for (size_t i = 0; i < count && i < m_vfxItems.size(); ++i) {
            FallingVFXItem* item = m_vfxItems[i];
            if (!item || !item->booster) continue;
            item->Ready2Fly();
            Tween::MoveWorld(Ref<Node>(item->booster->GetNode()), targets[i], 0.8f).SetEase(Ease::InOutCubic).SetOwner(*this);
        }
    });
    // `addSuccess` runs while the icons still stand on their targets; only then are the items
    // cleared and hidden for reuse.
    sequence.InsertCallback(1.8f, [this, setMaskAlpha, addSuccess = std::move(addSuccess)] {
        setMaskAlpha(0.f);
        if (addSuccess) addSuccess();
        for (FallingVFXItem* item : m_vfxItems)
            if (item) item->Clear();
        SetFlyingCount(0);
        if (Node* r = vfxRoot.TryGet()) r->SetActive(false);
    });
    sequence.SetOwner(*this);
    m_boosterFly = sequence;
}

// Counts the moves text from `start` to `end` and hands the new total to the board only when the
// count has finished. Without the text there is nothing to wait for, so the board gets it at once.
void GameUi::AnimationUpdateMoveStep(int start, int end) {
    Label* text = movesAmountText.TryGet();
    if (ParticleSystem* burst = MoveStepParticle.TryGet()) burst->Play();
    if (!text) {
        SetMoves(end);
        return;
    }
    Node& node = text->GetNode();
    node.SetLocalScale(Vec3{1.f});
    m_moveCount.Kill();
    Ref<Label> label(*text);
    // Rounds down while counting, so going from 5 to 10 shows 7 at the value 7.5. The completion
    // writes `end` itself, so the last number does not depend on rounding.
    m_moveCount = Tween::Count(float(start), float(end), 0.5f, [label](float v) {
                      if (Label* l = label.TryGet()) l->SetText(std::to_string(int(std::floor(v))));
                  })
                      .SetOwner(*this)
                      .OnComplete([this, label, end] {
                          if (Label* l = label.TryGet()) l->SetText(std::to_string(end));
                          SetMoves(end);
                      });
    // The pop takes 0.1 s up and 0.15 s down, so the second burst comes at 0.25 s, halfway through
    // the count.
    SequenceHandle pop = Tween::Sequence();
    pop.Append(Tween::Scale(Ref<Node>(node), 1.2f, 0.1f).SetEase(Ease::Linear))
        .Append(Tween::Scale(Ref<Node>(node), 1.f, 0.15f).SetEase(Ease::Linear))
        .AppendCallback([particle = MoveStepParticle] {
            if (ParticleSystem* burst = particle.TryGet()) burst->Play();
        });
    pop.SetOwner(*this);
}

// The count-up has landed: the board plays on with these moves.
void GameUi::SetMoves(int moves) {
    if (scene) scene->ResetMove(moves);
    else UpdateLimitText(moves);
}

// ---- UserProfile --------------------------------------------------------------------------------

void UserProfile::Describe(FieldList<UserProfile>& f) {
    f.Add("m_UserIcon", &UserProfile::m_UserIcon)
        .Add("m_Process", &UserProfile::m_Process)
        .Add("m_Star1", &UserProfile::m_Star1)
        .Add("m_Star2", &UserProfile::m_Star2)
        .Add("m_Star3", &UserProfile::m_Star3)
        .Add("m_StarCenter", &UserProfile::m_StarCenter)
        .Add("m_Radius", &UserProfile::m_Radius)
        .Add("m_Effect", &UserProfile::m_Effect)
        .Add("outProcess", &UserProfile::outProcess);
}
BRINDLE_REGISTER_COMPONENT(UserProfile, "UserProfile");

Image* UserProfile::Star(int i) const {
    const Ref<Image>* stars[] = {&m_Star1, &m_Star2, &m_Star3};
    return i >= 0 && i < 3 ? stars[i]->TryGet() : nullptr;
}

// A level without a row gets three zero scores, which `UpdateProcess` treats as an empty arc with
// no stars.
void UserProfile::Reset(int levelId) {
    const auto row = LevelRow(levelId);
    Reset(row ? std::array<int, 3>{row->Score1(), row->Score2(), row->Score3()} : std::array<int, 3>{}, row ? row->Difficulty() : 0);
}

// The scores have to be stored before `UpdateProcess` runs, because it measures the fill against
// the third one.
void UserProfile::Reset(std::array<int, 3> scores, int difficulty) {
    m_scores = scores;
    m_difficulty = difficulty;
    UpdateProcess(0);
    // Winner Share dresses the heroine's head for the evening.
    const MatchActivity* match = ActivityManager::Match();
    const bool winnerShare = match && match->IsWinnerShare();
    if (Image* icon = m_UserIcon.TryGet()) {
        SetHudSprite(icon, winnerShare ? "Match/icon_head_winner_HD" : "Match/icon_head_HD");
        // The native size is restored before halving; halving alone would shrink the icon further
        // on every reset.
        icon->SetNativeSize();
        icon->GetNode().SetSizeDelta(icon->GetNode().SizeDelta() * 0.5f);
    }
    // The stars stand on the lower half circle at their scores' share of the top score.
    const float r = m_Radius;
    for (int k = 0; k < 3; ++k) {
        Image* star = Star(k);
        if (!star) continue;
        // With scores 1000, 2000 and 4000 and a radius of 100, the first share is 0.25, so 225
        // degrees and about (-70.7, -70.7); the second is 0.5, so 270 degrees and (0, -100). The
        // third star always stands at the right end, (100, 0). A top score of 0 gives share 1 and
        // avoids the division.
        const float share = k < 2 && m_scores[2] > 0 ? float(m_scores[size_t(k)]) / float(m_scores[2]) : 1.f;
        const float angle = (share * 180.f + 180.f) * kPi / 180.f;
        star->GetNode().SetAnchoredPosition(k < 2 ? Vec2{r * std::cos(angle), r * std::sin(angle)} : Vec2{r, 0.f});
        SetHudSprite(star, LookOf(m_difficulty).star);
    }
    SetHudSprite(outProcess.TryGet(), LookOf(m_difficulty).arc);
}

// Sets the arc's fill from the score's share of the top score, moves the spark to the arc's end
// and then updates the stars. The fill is clamped, so scores past the top keep the arc full.
void UserProfile::UpdateProcess(int score) {
    const float top = float(m_scores[2]);
    m_fill = top > 0.f ? std::clamp(float(score) / top, 0.f, 1.f) : 0.f;
    if (Image* arc = m_Process.TryGet()) arc->SetFillAmount(m_fill);
    if (Node* spark = m_Effect.TryGet()) {
        // Uses the same half circle as the stars: fill 0 is the left end, 0.5 the bottom and 1 the
        // right end. The spark is hidden at both ends.
        const float angle = (m_fill * 180.f + 180.f) * kPi / 180.f;
        spark->SetAnchoredPosition({m_Radius * std::cos(angle), m_Radius * std::sin(angle)});
        spark->SetLocalEuler({0.f, 0.f, m_fill * 180.f + 90.f});
        spark->SetActive(m_fill > 0.f && m_fill < 1.f);
    }
    if (m_scores[2] <= 0 || score < m_scores[0]) return;   // no star yet: the count announced stays
    // Reaching a threshold exactly earns its star. With 1000, 2000 and 4000, a score of 2500 gives
    // 2 stars and 4000 gives 3.
    const int stars = score < m_scores[1] ? 1 : score < m_scores[2] ? 2 : 3;
    UpdateStar(stars);
    // The sound plays only when the count changes, so further points within the same star stay
    // silent. A jump over two thresholds plays only the higher star's sound.
    if (stars != curStarNum) {
        curStarNum = stars;
        PlayBoardSound(Format("star_0{0}", stars));
    }
}

// The star's own image is the unearned look and its first child the earned one, so the two are
// switched in opposite ways.
void UserProfile::UpdateStar(int starNum) {
    for (int i = 0; i < 3; ++i) {
        Image* star = Star(i);
        if (!star) continue;
        star->SetEnabled(i >= starNum);
        if (star->GetNode().ChildCount() > 0) star->GetNode().Child(0).SetActive(i < starNum);
    }
}

// ---- LackMoves ----------------------------------------------------------------------------------

void LackMovesOffer::Describe(FieldList<LackMovesOffer>& f) { f.Add("boosters", &LackMovesOffer::boosters); }
BRINDLE_REGISTER_COMPONENT(LackMovesOffer, "LackMovesOffer");

// Splits the comma-separated names and skips those the enum table does not know; spaces are not
// trimmed. For "A,B" the cut falls at 1, the next name starts at 2, and the end at 3 moves `at` to
// 4, which stops the loop. An empty string yields one empty name.
std::vector<PuzzleBoosterType> LackMovesOffer::Boosters() const {
    std::vector<PuzzleBoosterType> out;
    size_t at = 0;
    while (at <= boosters.size()) {
        const size_t comma = std::min(boosters.find(',', at), boosters.size());
        const std::string name = boosters.substr(at, comma - at);
        if (const EnumName* found = FindEnumName(BoardNames::PuzzleBoosterType, name)) out.push_back(PuzzleBoosterType(found->value));
        at = comma + 1;
    }
    return out;
}

void LackMoves::Describe(FieldList<LackMoves>& f) {
    f.Add("offers", &LackMoves::offers).Add("canvasGroup", &LackMoves::canvasGroup);
}
BRINDLE_REGISTER_COMPONENT(LackMoves, "LackMoves");

// Only direct children with an offer component are listed, so `selectIndex` counts offers and not
// child positions.
std::vector<LackMovesOffer*> LackMoves::MoveGroups() const {
    std::vector<LackMovesOffer*> out;
    if (const Node* root = offers.TryGet())
        for (const auto& child : root->Children())
            if (auto* offer = child->GetComponent<LackMovesOffer>()) out.push_back(offer);
    return out;
}

LackMovesOffer* LackMoves::SelectGroup() const {
    const auto groups = MoveGroups();
    return selectIndex >= 0 && selectIndex < int(groups.size()) ? groups[size_t(selectIndex)] : nullptr;
}

// Starts from a clean state, with `clicked` cleared and the offers hidden, then grows into view
// with one offer picked at random. A timer hides the balloon again after the configured time, 5 s
// by default.
void LackMoves::Show() {
    clicked = false;
    ClearAll();
    Node& node = GetNode();
    node.SetActive(true);
    node.SetLocalScale(Vec3{0.f, 0.f, 1.f});
    m_show.Kill();
    SequenceHandle show = Tween::Sequence();
    if (CanvasGroup* group = canvasGroup.TryGet()) {
        group->alpha = 0.f;
        show.Append(Tween::Fade(Ref<CanvasGroup>(*group), 1.f, 0.4f));
    }
    SequenceHandle grow = Tween::Sequence();
    grow.Append(Tween::Scale(Ref<Node>(node), 1.2f, 0.3f).SetEase(Ease::OutQuart)).Append(Tween::Scale(Ref<Node>(node), 1.f, 0.2f).SetEase(Ease::OutQuart));
    // The fade of 0.4 s and the growth of 0.3 + 0.2 s run together, so the balloon is opaque just
    // before it settles at full size.
    show.Join(grow);
    show.SetOwner(*this);
    m_show = show;
    const auto groups = MoveGroups();
    // The offer is drawn from the display's own stream: the board's stays the same, drawn or not.
    selectIndex = Random::Stream("match3-hud").Range(0, int(groups.size()));
    if (LackMovesOffer* offer = SelectGroup()) offer->GetNode().SetActive(true);
    const float seconds = GameFramework::Instance().Config().GetFloat("Puzzle.BallonDuration", 5.f);
    m_timer = Timer::Once(*this, seconds, [this] { Hide(); });
}

// Stops the hide timer first, so the balloon does not vanish while the advert is being shown. The
// boosters are granted only in the reward callback, not on the tap.
void LackMoves::OnClick() {
    if (clicked) return;
    m_timer.Cancel();
    Ref<LackMoves> self(*this);
    LumoSDK::Ads().showRewardedAD(kPlacement, {}, {}, {}, [self](const std::string&, const AdReward&, const std::optional<AdInfo>&) {
        LackMoves* ballon = self.TryGet();
        // The balloon may be gone by the time the reward comes, and a second reward for the same
        // showing is turned away by `clicked`.
        if (!ballon || ballon->clicked) return;
        const LackMovesOffer* offer = ballon->SelectGroup();
        if (PuzzleGame* game = PuzzleGame::Instance(); game && offer) game->AddBoardBooster(offer->Boosters());
        ballon->Hide();
        ballon->clicked = true;
        if (ballon->onRewarded) ballon->onRewarded();
    });
}

void LackMoves::ClearAll() {
    for (LackMovesOffer* offer : MoveGroups()) offer->GetNode().SetActive(false);
}

// Ends both the timer and the opening animation, so neither acts on the balloon after it is
// hidden.
void LackMoves::Hide() {
    m_timer.Cancel();
    m_show.Kill();
    GetNode().SetActive(false);
}

// ---- FallingVFXItem -----------------------------------------------------------------------------

void FallingVFXItem::Describe(FieldList<FallingVFXItem>& f) {
    f.Add("booster", &FallingVFXItem::booster).Add("vfxBg", &FallingVFXItem::vfxBg).Add("vfxTrailing", &FallingVFXItem::vfxTrailing);
}
BRINDLE_REGISTER_COMPONENT(FallingVFXItem, "FallingVFXItem");

// Four boosters have pictures with fixed names; the others are found by their number, so the enum
// values must keep matching the sprite names.
std::string BoosterSprite(PuzzleBoosterType type) {
    switch (type) {
    case PuzzleBoosterType::Refresh: return "General/booster_Refresh";
    case PuzzleBoosterType::HorRocket: return "General/booster_HorRocket";
    case PuzzleBoosterType::Hammer: return "General/booster_Hammer";
    case PuzzleBoosterType::VerRocket: return "General/booster_VerRocket";
    default: return "Item/booster_" + std::to_string(int(type));
    }
}

void FallingVFXItem::ShowImage(PuzzleBoosterType type) {
    SetHudSprite(booster.TryGet(), BoosterSprite(type));
    if (Node* glow = vfxBg.TryGet()) glow->SetActive(true);
}

void FallingVFXItem::Ready2Fly() {
    if (Node* glow = vfxBg.TryGet()) glow->SetActive(false);
    if (Node* trail = vfxTrailing.TryGet()) trail->SetActive(true);
}

// Puts the item back to its resting state for reuse. The flight leaves the icon at its target, so
// its local position has to return to zero or the next booster would appear there.
void FallingVFXItem::Clear() {
    if (Node* glow = vfxBg.TryGet()) glow->SetActive(false);
    if (Node* trail = vfxTrailing.TryGet()) trail->SetActive(false);
    if (Image* icon = booster.TryGet()) icon->GetNode().SetLocalPosition(Vec3{0.f});
}

// ---- AnimatedButton -----------------------------------------------------------------------------

void AnimatedButton::Describe(FieldList<AnimatedButton>& f) {
    f.Add("IsTutorialBtn", &AnimatedButton::IsTutorialBtn).Add("interactable", &AnimatedButton::interactable);
}
BRINDLE_REGISTER_COMPONENT(AnimatedButton, "AnimatedButton");

void AnimatedButton::OnPointerClick(PointerEventData&) { Click(); }

// Handles a press in order: ignored if not interactable, ignored during the tutorial unless this
// is a tutorial button, then feedback, then the click itself.
void AnimatedButton::Click() {
    if (!interactable) return;
    if (const PuzzleGame* game = PuzzleGame::Instance(); game && game->IsFlag(PuzzleConst::BIT_Tutorial) && !IsTutorialBtn) return;
    // UI click sound and a short buzz.
    SoundExtension::PlaySound(GameFramework::Instance().Sound(), GuiForm::UIClickSound);
    VibrateManager::Instance().PlayOnce();
    // Checked after the sound and buzz, so a press within the blocked half second still gives
    // feedback but does not click again.
    if (blockInput) return;
    blockInput = true;
    if (IsActiveAndEnabled()) {
        // The press: a quick squash, then the click.
        Node& node = GetNode();
        // Stops a press animation still under way and restores full scale, so quick presses do not
        // start from a half-squashed size.
        Tweens::KillTarget(node);
        node.SetLocalScale(Vec3{1.f});
        SequenceHandle press = Tween::Sequence();
        press.Append(Tween::Scale(Ref<Node>(node), 0.9f, 0.08f)).Append(Tween::Scale(Ref<Node>(node), 1.f, 0.12f).SetEase(Ease::OutBack));
        press.SetOwner(*this);
        // The click fires at 0.1 s, just after the 0.08 s squash and before the bounce ends at 0.2
        // s.
        m_click = Timer::Once(*this, 0.1f, [this] {
            if (onClick) onClick();
        });
    }
    // Set outside the active check, so `blockInput` is released even when the button was inactive
    // and no click was scheduled. The `Ref` covers a button destroyed within that time.
    m_unblock = Timer::OnceGlobal(0.5f, [self = Ref<AnimatedButton>(*this)] {
        if (AnimatedButton* button = self.TryGet()) button->blockInput = false;
    });
}

} // namespace brindle
