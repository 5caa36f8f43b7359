/*
 * Ties each goal's icon and number to the level's counters and finds the entry that a tile, a kind
 * or another entry belongs to. Filling an entry stores its own copy of the goal and sets the
 * target; updates then compare the counters with the count last shown, redraw what changed and
 * swap the number for a tick at the target. The panel keeps no index: its lookups walk the active
 * children of the layout and take the first match. The arrival burst needs two calls, one to arm
 * the entry and one when the piece lands, and its time limit is shared by the entries.
 */
#include "game/match3/hud/GoalUi.h"

#include "game/core/boot/GameEntry.h"
#include "game/match3/board/PuzzleGameState.h"
#include "game/match3/board/Tile.h"
#include "game/match3/controller/PuzzleGame.h"
#include "game/match3/hud/GameUiBase.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/render/Image.h"
#include "engine/render/Sprites.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "engine/time/Clock.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/LinearLayout.h"

#include <algorithm>

namespace brindle {

namespace {
// The last arrival burst of any entry: at most one in 100 ms.
double g_lastReachGoalTime = -1.0;
constexpr double kReachGoalGap = 0.1;

// Counts the cells covered by a cloud. Cells of the level may be null, so that is tested before
// the cover is read.
int CloudsOf(const PuzzleLevel& level) {
    return int(std::count_if(level.tiles.begin(), level.tiles.end(),
                             [](const auto& cell) { return cell && cell->coverType == CoverType::Cloud; }));
}
} // namespace

// The entry's fields, shared by the two kinds that only count differently.
template <class T> void DescribeEntry(FieldList<T>& f) {
    // The member pointers name the base class because the fields live there; a field added here
    // appears in all three kinds.
    f.Add("initScale", &GoalUiElement::initScale)
        .Add("image", &GoalUiElement::image)
        .Add("amountText", &GoalUiElement::amountText)
        .Add("tickImage", &GoalUiElement::tickImage);
}
void GoalUiElement::Describe(FieldList<GoalUiElement>& f) { DescribeEntry(f); }
BRINDLE_REGISTER_COMPONENT(GoalUiElement, "GoalUiElement");
// The derived kinds declare no field list of their own, so the shared one is handed to the
// registration.
BRINDLE_REGISTER_COMPONENT(LeftUIElement, "LeftUIElement", DescribeEntry<LeftUIElement>);
BRINDLE_REGISTER_COMPONENT(GoalUiElement4DlgStep, "GoalUiElement4DlgStep", DescribeEntry<GoalUiElement4DlgStep>);

std::string GoalUiElement::IconPath(const PuzzleGoal& goal) {
    switch (goal.goalClass) {
    // The coin goal's path names its prefix twice; the atlas holds the coin under its plain name.
    case GoalClass::Star:
    case GoalClass::ExtraStar: return "PuzzleGame/Star";
    case GoalClass::ExtraDiamond: return "PuzzleGame/Diamond";
    case GoalClass::Cloud: return "PuzzleGame/Cloud";
    default: return "PuzzleGame/" + goal.GetTypeString();
    }
}

// Safe to call before any board runs, since it reads only the goal and the level. It leaves
// isCompleted, the tick and showCompleteStick as they were; the level number is kept so that
// GetCloudAmount can load the same level again.
void GoalUiElement::Fill(const PuzzleGoal& goal, const PuzzleLevel& candyLevel) {
    curGoal = goal;
    hasGoal = true;
    currentLevel = candyLevel.id;
    // Only the node is hidden on these boards; the text is still written. On other boards this
    // also brings back a number that a tick had hidden.
    const bool match = candyLevel.levelType == LevelType::PVP || candyLevel.levelType == LevelType::CoOp;
    if (Label* text = amountText.TryGet()) text->GetNode().SetActive(!match);
    // A kind without its picture shows an empty icon.
    SetHudSprite(image.TryGet(), IconPath(goal));
    // Cloud goals without an amount of their own take the number of clouds in the level. A target
    // of 0 marks an entry that starts with no text, as coins and diamonds do.
    if (goal.HasAmount()) targetAmount = goal.amount;
    else if (goal.goalClass == GoalClass::Cloud) targetAmount = CloudsOf(candyLevel);
    else targetAmount = 0;
    // UpdateGoal returns early while the count is still 0, so the first text has to be written
    // here: a target of 12 shows 12 before anything is collected.
    currentAmount = 0;
    if (Label* text = amountText.TryGet()) text->SetText(targetAmount < 1 ? std::string() : GetAmountText(goal, targetAmount));
}

// If the level can't be loaded, the entry keeps its previous goal, icon and count.
void GoalUiElement::Fill(const PuzzleGoal& goal, int level) {
    if (auto file = PuzzleLevelReader::Load(level)) Fill(goal, *file);
}

std::string GoalUiElement::GetAmountText(const PuzzleGoal&, int amount) const { return std::to_string(amount); }

// Only the first mark in the localized text is replaced; a text without the mark is shown
// unchanged.
std::string LeftUIElement::GetAmountText(const PuzzleGoal&, int amount) const {
    std::string text = GameEntry::Localization().GetString("30087");
    const std::string mark = "{number}";
    if (auto at = text.find(mark); at != std::string::npos) text.replace(at, mark.size(), std::to_string(amount));
    return text;
}

// Takes the full target, as Fill passes it, and subtracts the board's progress itself: 20 wanted
// and 14 done reads "6 Left". With no game running nothing is subtracted, and the result stops at
// 0.
std::string GoalUiElement4DlgStep::GetAmountText(const PuzzleGoal& goal, int amount) const {
    const PuzzleGame* game = PuzzleGame::Instance();
    const int done = game ? goal.GetGoalNum(game->gameState) : 0;
    return Format("{0} Left", std::max(0, amount - done));
}

// The running board is asked only once its game has started. Otherwise the level is loaded on each
// call, which is too costly for every frame, and a failed load counts as 0.
int GoalUiElement::GetCloudAmount(bool isGameSceneCloud) const {
    if (const PuzzleGame* game = PuzzleGame::Instance(); isGameSceneCloud && game && game->gameStarted) return CloudsOf(game->Level());
    auto file = PuzzleLevelReader::Load(currentLevel);
    return file ? CloudsOf(*file) : 0;
}

// currentAmount is the count at the last redraw and decides whether there is work to do.
// hasAnimAndSound governs only the pop of coins and diamonds; the tick plays its pop and sound
// regardless.
void GoalUiElement::UpdateGoal(const PuzzleGameState& state, bool hasAnimAndSound) {
    if (!hasGoal) return;
    Label* text = amountText.TryGet();
    int counted = 0;
    switch (curGoal.goalClass) {
    case GoalClass::Cloud: {
        counted = state.collectedCovers[size_t(CoverType::Cloud)];
        if (counted == currentAmount) return;
        currentAmount = counted;
        // The completed flag sits in the entry's own copy of the goal, so it holds the tick to one
        // per filled goal. This path doesn't read showCompleteStick, so clouds tick even after
        // Clear.
        if (counted >= targetAmount && !curGoal.completed) {
            curGoal.completed = true;
            SetCompletedTick(true);
            return;
        }
        if (text) text->SetText(GetAmountText(curGoal, GetCloudAmount(true)));
        break;
    }
    case GoalClass::Star:
    case GoalClass::ExtraStar:
    case GoalClass::ExtraDiamond: {
        // Coins and diamonds count up, and never tick.
        const auto key = curGoal.goalClass == GoalClass::ExtraDiamond ? DroppableBlockType::Diamond : DroppableBlockType::Star;
        const int n = state.collectedDroppableBlocks[size_t(key)];
        if (n == currentAmount) return;
        currentAmount = n;
        // Leaving here matters: with a target of 0, the comparison further down would tick the
        // entry at the first coin.
        if (text) text->SetText(GetAmountText(curGoal, n));
        if (text && text->GetNode().ActiveSelf() && hasAnimAndSound) PlayAchieved(&text->GetNode());
        return;
    }
    default: break;
    }
    // Once the count has reached the target nothing is redrawn, not even with forceUpdate, until
    // the target grows.
    if (targetAmount == currentAmount && curGoal.goalClass != GoalClass::Cloud) return;   // done
    const int a = curGoal.HasAmount() ? curGoal.GetGoalNum(state) : curGoal.goalClass == GoalClass::Cloud ? counted : 0;
    if (curGoal.goalClass != GoalClass::Cloud && a == currentAmount && !forceUpdate) return;
    currentAmount = a;
    if (a >= targetAmount) {
        // Clamped so that an overshoot leaves no negative remainder: 23 collected of 20 is stored
        // as 20, and the next call stops at the equality test above. With showCompleteStick off,
        // the entry then reads 0 instead of ticking.
        currentAmount = targetAmount;
        if (showCompleteStick && !isCompleted) SetCompletedTick(true);
    }
    if (text && !isCompleted) text->SetText(GetAmountText(curGoal, targetAmount - currentAmount));
    forceUpdate = false;
}

// Covers goals that a tile can answer for by itself. Element, cover, top cover, cloud and obstacle
// goals end in the default and are found through the panel's lookups by type.
bool GoalUiElement::IsTargetGoal(const Tile& tile) const {
    if (!hasGoal) return false;
    const PuzzleGame* game = PuzzleGame::Instance();
    switch (curGoal.goalClass) {
    case GoalClass::ColorPuzzle:
        // On a running board the colour alone isn't enough: the tile must also be able to match in
        // a row or column. With no game, the colour decides.
        return tile.IsPuzzle() && int(tile.color) == curGoal.kind && (!game || game->CanHorizontalOrVerticalMatch(tile));
    case GoalClass::SpecialPuzzle:
        if (tile.kind != TileKind::SpecialBlock) return false;
        // A goal for Carton takes all three cartons, while a goal for Carton2 takes just that one.
        if (curGoal.kind == int(SpecialBlockType::Carton))
            return tile.blockType == int(SpecialBlockType::Carton) || tile.blockType == int(SpecialBlockType::Carton2) ||
                   tile.blockType == int(SpecialBlockType::Carton3);
        return tile.blockType == curGoal.kind;
    case GoalClass::MovablePuzzle:
        // A Flower tile never counts; a Flower2 tile counts for a goal of either kind.
        if (tile.kind != TileKind::MovableBlock || tile.blockType == int(MovableBlockType::Flower)) return false;
        if (tile.blockType == int(MovableBlockType::Flower2))
            return curGoal.kind == int(MovableBlockType::Flower) || curGoal.kind == int(MovableBlockType::Flower2);
        return tile.blockType == curGoal.kind;
    case GoalClass::Gatherer: return tile.kind == TileKind::Gatherer && curGoal.kind == int(GathererType::Perfume);
    case GoalClass::Star:
    case GoalClass::ExtraStar: return tile.kind == TileKind::Droppable && tile.blockType == int(DroppableBlockType::Star);
    case GoalClass::ExtraDiamond: return tile.kind == TileKind::Droppable && tile.blockType == int(DroppableBlockType::Diamond);
    default: return false;
    }
}

// Replaces the goal only. Icon, text, target and count stay, so use Fill when these must follow.
void GoalUiElement::SetCurrentCandyGoal(const PuzzleGoal& goal) {
    curGoal = goal;
    hasGoal = true;
}

// The text is emptied but its node stays as it is, so a later update can write a number again.
void GoalUiElement::HideAmount() {
    if (Label* text = amountText.TryGet()) text->SetText({});
    if (Image* tick = tickImage.TryGet()) tick->GetNode().SetActive(false);
}

// Showing a number again also switches the tick off for amount goals until showCompleteStick is
// set back. The goal and its counts are kept.
void GoalUiElement::Clear() {
    isCompleted = false;
    showCompleteStick = false;
    if (Label* text = amountText.TryGet()) text->GetNode().SetActive(true);
}

// Both values hide the number; false stops there and doesn't touch the tick image. Clear is what
// turns the number on again.
void GoalUiElement::SetCompletedTick(bool completed) {
    isCompleted = completed;
    if (Label* text = amountText.TryGet()) text->GetNode().SetActive(false);
    if (!completed) return;
    if (Image* tick = tickImage.TryGet()) {
        tick->GetNode().SetActive(true);
        PlayAchieved(&tick->GetNode());
    }
    if (Image* icon = image.TryGet()) PlayAchieved(&icon->GetNode());
    PlayBoardSound("target_complete");
}

// The target and the goal's copy must grow together. The label isn't redrawn here: with 5 of 20
// counted, adding 5 still shows 15 until the count moves or forceUpdate is set.
void GoalUiElement::AddTargetAmout(int n) {
    targetAmount += n;
    curGoal.AddAmount(n);
}

void GoalUiElement::ReadyForReachGoal(const Tile& tile) {
    if (tile.kind == TileKind::Droppable) reachGoalArmed = true;
}

bool GoalUiElement::ReachGoal(Vec3 worldPosition) {
    const double now = Clock::Instance().Time();
    // A refused burst leaves the entry armed: after one at 5.00 s, a landing at 5.06 s returns
    // false, and another call at 5.12 s can still play it.
    if (!reachGoalArmed || (g_lastReachGoalTime >= 0.0 && now - g_lastReachGoalTime < kReachGoalGap)) return false;
    reachGoalArmed = false;
    g_lastReachGoalTime = now;
    // The burst: a spark where the coin lands.
    if (GameUiBase* hud = PuzzleGame::Instance() ? PuzzleGame::Instance()->UseingGameUi() : nullptr)
        hud->PlayBurst(worldPosition);
    return true;
}

void GoalUiElement::PlayAchieved(Node* part) {
    if (!part) return;
    // A pop cut short would leave the part at some in-between scale, so it is put back to 1 before
    // the next punch starts.
    Tweens::KillTarget(*part);
    part->SetLocalScale(Vec3{1.f});
    Tween::Punch(Ref<Node>(*part), Vec3{0.35f, 0.35f, 0.f}, 0.35f, 6);
}

void GoalUiElement::Bounce() {
    // The running bounce is stopped first and the steps are built from initScale, not the current
    // scale, so quick repeats don't add up.
    m_scaleSequence.Kill();
    const Ref<Node> self(GetNode());
    const float s = initScale;
    struct Step {
        float scale, seconds;
        Ease ease;
    };
    // At a resting scale of 1 this runs 1.25, 1, 0.9, 1, 1.05, 1, 0.97, 1 in 0.36 s. The first
    // swing is a factor, the later ones fixed offsets, so they weigh more on smaller entries.
    const Step steps[] = {{s * 1.25f, 0.06f, Ease::OutCirc}, {s, 0.06f, Ease::InCirc},      {s - 0.1f, 0.05f, Ease::OutCirc},
                          {s, 0.05f, Ease::InCirc},          {s + 0.05f, 0.04f, Ease::OutCirc}, {s, 0.04f, Ease::InCirc},
                          {s - 0.03f, 0.03f, Ease::OutCirc}, {s, 0.03f, Ease::InOutCirc}};
    SequenceHandle sequence = Tween::Sequence();
    for (const Step& step : steps) sequence.Append(Tween::Scale(self, step.scale, step.seconds).SetEase(step.ease));
    sequence.SetOwner(*this);
    m_scaleSequence = sequence;
}

// ---- The panel --------------------------------------------------------------------------------

void GoalUi::Describe(FieldList<GoalUi>& f) { f.Add("group", &GoalUi::group); }
BRINDLE_REGISTER_COMPONENT(GoalUi, "GoalUi");

// Built anew on each call, so entries added or hidden since are respected. Children already being
// destroyed are skipped, and a missing group gives an empty list, which makes the lookups return
// null.
std::vector<GoalUiElement*> GoalUi::Elements() const {
    std::vector<GoalUiElement*> out;
    const HorizontalLayout* layout = group.TryGet();
    if (!layout) return out;
    for (const auto& child : layout->GetNode().Children()) {
        if (!child->ActiveSelf() || child->IsDestroying()) continue;
        if (auto* element = child->GetComponent<GoalUiElement>()) out.push_back(element);
    }
    return out;
}

template <class Pred> GoalUiElement* GoalUi::FindFirst(Pred pred) const {
    for (GoalUiElement* element : Elements())
        if (element->hasGoal && pred(element->curGoal)) return element;
    return nullptr;
}

GoalUiElement* GoalUi::GetGoalUiElement(const Tile& tile) const {
    for (GoalUiElement* element : Elements())
        if (element->IsTargetGoal(tile)) return element;
    return nullptr;
}

GoalUiElement* GoalUi::GetGoalUiElement(ElementType type) const {
    return FindFirst([type](const PuzzleGoal& g) {
        if (g.goalClass != GoalClass::Element) return false;
        // A plank goal takes every plank layer.
        if (g.kind == int(ElementType::Board)) return type == ElementType::Board || type == ElementType::Board2 || type == ElementType::Board3;
        // Other kinds must match exactly, so a goal for Board2 takes only Board2.
        return g.kind == int(type);
    });
}

GoalUiElement* GoalUi::GetGoalUiElement(CoverType type) const {
    // A cloud goal is recognised by its class alone; its kind isn't read.
    return FindFirst([type](const PuzzleGoal& g) {
        return (g.goalClass == GoalClass::Cover && g.kind == int(type)) || (g.goalClass == GoalClass::Cloud && type == CoverType::Cloud);
    });
}

GoalUiElement* GoalUi::GetGoalUiElement(TopCoverType type) const {
    return FindFirst([type](const PuzzleGoal& g) { return g.goalClass == GoalClass::TopCover && g.kind == int(type); });
}
GoalUiElement* GoalUi::GetGoalUiElement(PuzzleColor color) const {
    return FindFirst([color](const PuzzleGoal& g) { return g.goalClass == GoalClass::ColorPuzzle && g.kind == int(color); });
}
// Compares the exact kind; the wider carton rule applies only to the lookup by tile.
GoalUiElement* GoalUi::GetGoalUiElement(SpecialBlockType type) const {
    return FindFirst([type](const PuzzleGoal& g) { return g.goalClass == GoalClass::SpecialPuzzle && g.kind == int(type); });
}
GoalUiElement* GoalUi::GetGoalUiElement(GathererType type) const {
    return FindFirst([type](const PuzzleGoal& g) { return g.goalClass == GoalClass::Gatherer && g.kind == int(type); });
}
GoalUiElement* GoalUi::GetGoalUiElement(MovableBlockType type) const {
    return FindFirst([type](const PuzzleGoal& g) { return g.goalClass == GoalClass::MovablePuzzle && g.kind == int(type); });
}
GoalUiElement* GoalUi::GetGoalUiElement(ObstacleType type) const {
    return FindFirst([type](const PuzzleGoal& g) { return g.goalClass == GoalClass::Obstacle && g.kind == int(type); });
}

// Finds the panel's counterpart of an entry shown elsewhere, such as in the goal banner. Amounts
// aren't compared, so different targets still match.
GoalUiElement* GoalUi::GetGoalUiElement(const GoalUiElement& other) const {
    if (!other.hasGoal) return nullptr;
    const PuzzleGoal& want = other.curGoal;
    switch (want.goalClass) {
    case GoalClass::Star:
    case GoalClass::ExtraStar:
    case GoalClass::ExtraDiamond: return nullptr;   // coins and diamonds never match
    case GoalClass::Cloud: return FindFirst([](const PuzzleGoal& g) { return g.goalClass == GoalClass::Cloud; });
    case GoalClass::Element: {
        // Goes through the lookup by type so that a plank layer also finds the general plank goal.
        GoalUiElement* found = GetGoalUiElement(ElementType(want.kind));
        return found && found->curGoal.goalClass == GoalClass::Element ? found : nullptr;
    }
    default:
        return FindFirst([&want](const PuzzleGoal& g) { return g.goalClass == want.goalClass && g.kind == want.kind; });
    }
}

GoalUiElement* GoalUi::GetCollectCoinGoalUiElement() const {
    return FindFirst([](const PuzzleGoal& g) { return g.goalClass == GoalClass::Star; });
}
// Kept apart from the plain coin goal, though both share an icon and accept the same tiles.
GoalUiElement* GoalUi::GetExtraCoinElement() const {
    return FindFirst([](const PuzzleGoal& g) { return g.goalClass == GoalClass::ExtraStar; });
}
GoalUiElement* GoalUi::GetExtraDiamondElement() const {
    return FindFirst([](const PuzzleGoal& g) { return g.goalClass == GoalClass::ExtraDiamond; });
}

// Compares class and kind literally, so the wider plank and cloud rules of the lookups above don't
// apply.
bool GoalUi::HasGoalFor(int goalClass, int kind) const {
    return FindFirst([goalClass, kind](const PuzzleGoal& g) { return int(g.goalClass) == goalClass && g.kind == kind; }) != nullptr;
}

} // namespace brindle
