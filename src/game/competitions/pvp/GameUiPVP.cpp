/*
 * Drives the in-game displays of the two match modes, knockout and co-op, over shared parts for
 * the round row, step pips, timer, goals and emotes. BeforePreBoard takes the match data from the
 * scene, and the other calls work on that data and skip nodes that aren't bound. In knockout,
 * score changes reach the cells as queued paths: CheckAddPlayerPath compares the sorted players
 * with their last slots, ExecutePlayerPath moves the cells, and OnMoveFinished checks again until
 * order and slots agree. Co-op has two fixed cells and a bar for their summed scores.
 */
#include "game/competitions/pvp/GameUiPVP.h"

#include "game/competitions/pvp/MatchPlayerCell.h"
#include "game/match3/controller/PuzzleGame.h"
#include "game/match3/controller/PuzzleMatchData.h"
#include "game/match3/flow/PuzzleLevelFlow.h"
#include "game/match3/hud/GameUi.h"
#include "game/match3/hud/GoalUi.h"
#include "game/playerdata/CommonProxy.h"
#include "game/playerdata/ProxyManager.h"
#include "game/tables/config/LocalizationUtils.h"

#include "engine/core/Format.h"
#include "engine/object/Clone.h"
#include "engine/object/Fields.h"
#include "engine/render/Image.h"
#include "engine/render/Sprites.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "engine/routine/Routine.h"
#include "engine/ui/LinearLayout.h"

#include <algorithm>
#include <cmath>

namespace brindle {

BRINDLE_REGISTER_COMPONENT(GameUiPVP, "GameUiPVP", [](FieldList<GameUiPVP>& f) {
    GameUiMatchBase::DescribeMatch(f);
    f.Add("playerRow", &GameUiPVP::playerRow).Add("playerCell", &GameUiPVP::playerCell).Add("boosterBtn", &GameUiPVP::boosterBtn);
});
BRINDLE_REGISTER_COMPONENT(GameUiCoOp, "GameUiCoOp", [](FieldList<GameUiCoOp>& f) {
    GameUiMatchBase::DescribeMatch(f);
    f.Add("ownCell", &GameUiCoOp::ownCell)
        .Add("partnerCell", &GameUiCoOp::partnerCell)
        .Add("partnerGoals", &GameUiCoOp::partnerGoals)
        .Add("targetFill", &GameUiCoOp::targetFill)
        .Add("targetText", &GameUiCoOp::targetText);
});

namespace {

// One pip takes 0.08 + 0.08 + 0.16 = 0.32 seconds, so five take 1.6, just inside the 1.8 seconds
// of the timer's fill. The two run side by side, so more pips or a longer gap make the steps
// outlast the timer.
constexpr float kStepPunch = 1.35f, kStepHalf = 0.08f, kStepGap = 0.16f;
constexpr float kTimerFillSeconds = 1.8f;
constexpr float kBubbleSeconds = 2.f;
constexpr float kPvpMaskBottom = -640.f, kCoopMaskBottom = -588.f;

// A pip is lit by showing its "On" child; one without that child stays as it is.
void SetStep(Node& pip, bool on) {
    if (Node* lit = pip.Find("On")) lit->SetActive(on);
}

// The emote's name: the configured list ("Expression") by index, its first entry outside it.
std::string EmoteName(int emoji) {
    const CommonProxy* common = ProxyManager::common();
    return common ? common->GetExpressionName(emoji) : std::string();
}

// Shows an emote over a participant's cell for a while; a newer one on the same cell replaces it.
void ShowBubble(Component& owner, Node* anchor, int emoji) {
    if (!anchor) return;
    Node* bubble = anchor->Find("Bubble");
    if (!bubble) return;
    bubble->SetActive(true);
    if (Node* icon = bubble->Find("Icon"))
        if (Image* image = icon->GetComponent<Image>()) {
            const std::string sprite = "Knockout/icon_emoji_" + EmoteName(emoji);
            // An emote without a sprite leaves the icon's present picture in place rather than
            // blanking it.
            if (Sprites::Exists(sprite)) image->SetSprite(Sprites::Find(sprite));
        }
    // The hide callback runs seconds later, when the cell may have been destroyed with its row, so
    // it holds a Ref and checks it instead of keeping the raw pointer.
    const Ref<Node> ref(*bubble);
    bubble->SetLocalScale(Vec3{0.4f, 0.4f, 1.f});
    Tweens::KillTarget(*bubble);
    SequenceHandle play = Tween::Sequence();
    play.Append(Tween::Scale(ref, 1.f, 0.2f).SetEase(Ease::OutBack)).AppendInterval(kBubbleSeconds).AppendCallback([ref] {
        if (Node* n = ref.TryGet()) n->SetActive(false);
    });
    play.SetOwner(owner);
}

} // namespace

// ---- The shared parts ---------------------------------------------------------------------------------

float GameUiMatchBase::GoalScale(int goals) {
    // Scale and spacing shrink together as goals are added: up to two goals stand at 0.8 with a
    // gap of 8, three at about 0.73 and four or more at about 0.66. From three on the spacing is
    // negative, so the entries' boxes overlap. Change these steps together with those in
    // GoalSpacing.
    if (goals <= 2) return 0.8f;
    if (goals == 3) return 8.f / 11.f;
    return 29.f / 44.f;
}

float GameUiMatchBase::GoalSpacing(int goals) {
    if (goals <= 2) return 8.f;
    if (goals == 3) return -6.f;
    return -24.f;
}

void GameUiMatchBase::OnStart() {
    GameUiBase::OnStart();
    // Pause offers the quit dialog, as on the normal display.
    if (Node* pause = GetNode().Find("Top/PauseBtn"))
        if (AnimatedButton* button = pause->GetComponent<AnimatedButton>())
            button->onClick = [self = Ref<GameUiMatchBase>(*this)] {
                // Taps do nothing while this display isn't the one in use.
                if (GameUiMatchBase* hud = self.TryGet(); hud && hud->IsUse()) PuzzleLevelFlow::OnBackButtonClick();
            };
    // The emote list, one icon a configured emote; a tap records it and shows it on the player.
    if (Node* panel = emojiPanel.TryGet())
        for (size_t i = 0; i < panel->ChildCount(); ++i) {
            // The child's position in the panel is the emote's index, so the order of the icons
            // must follow the configured list.
            Node& icon = panel->Child(i);
            if (Image* image = icon.GetComponent<Image>()) {
                const std::string sprite = "Knockout/icon_emoji_" + EmoteName(static_cast<int>(i));
                if (Sprites::Exists(sprite)) image->SetSprite(Sprites::Find(sprite));
            }
            if (AnimatedButton* button = icon.GetComponent<AnimatedButton>())
                button->onClick = [self = Ref<GameUiMatchBase>(*this), emoji = static_cast<int>(i)] {
                    GameUiMatchBase* hud = self.TryGet();
                    if (!hud || !hud->scene) return;
                    hud->ShowExpressionPanel(false);
                    hud->scene->AddEmoji(emoji);
                    // Id 0 stands for the player on this device, here as in
                    // GameUiCoOp::GetPlayerById.
                    hud->PlayEmoji(0, emoji);
                };
        }
    if (Node* button = emojiButton.TryGet())
        if (AnimatedButton* tap = button->GetComponent<AnimatedButton>())
            tap->onClick = [self = Ref<GameUiMatchBase>(*this)] {
                GameUiMatchBase* hud = self.TryGet();
                if (!hud || !hud->scene) return;
                const Node* panel = hud->emojiPanel.TryGet();
                // Asks for the opposite of what the panel shows now, so the same button opens and
                // closes it. The request goes through the scene, not straight to
                // ShowExpressionPanel.
                hud->scene->OnClickExpression(!(panel && panel->ActiveSelf()));
            };
}

void GameUiMatchBase::OnPause(bool paused) {
    if (IsUse() && scene) scene->OnPauseStatus(paused);
}

void GameUiMatchBase::BuildSteps(int count) {
    Node* row = stepRow.TryGet();
    Node* templ = stepCell.TryGet();
    // Pips are rebuilt only when their number changes. Otherwise the old ones stay with whatever
    // was lit, which is why BeforePreBoard follows this call with UpdateLimitText.
    if (!row || !templ || m_stepsShown == count) return;
    row->DestroyChildren(true);
    for (int i = 0; i < count; ++i) Instantiate(*templ, row).SetActive(true);
    m_stepsShown = count;
}

void GameUiMatchBase::UpdateLimitText(int remainSteps) {
    Node* row = stepRow.TryGet();
    if (!row) return;
    // Lights the first remainSteps pips: with 3 steps left of 5, children 0, 1 and 2 are on and 3
    // and 4 off. Zero turns the whole row off.
    for (size_t i = 0; i < row->ChildCount(); ++i) SetStep(row->Child(i), remainSteps >= static_cast<int>(i) + 1);
}

// The argument is the time already used, not the time left. In a 20 second round a duration of 5
// leaves 15, so the fill is 0.75 and the text shows 15; at 20 the text goes blank instead of
// showing zero. Without match data the total is 0, which gives an empty bar and no text.
void GameUiMatchBase::UpdateCountDownTime(int duration) {
    const int total = m_MatchData ? m_MatchData->TimesPerRound : 0;
    const int left = total - duration;
    if (Image* fill = timerFill.TryGet()) fill->SetFillAmount(total > 0 ? std::clamp(static_cast<float>(left) / static_cast<float>(total), 0.f, 1.f) : 0.f);
    if (Label* text = timerText.TryGet()) text->SetText(left < 1 ? std::string() : Format(LocalizationUtils::GetString(kTimerKey, "{0}s"), left));
}

void GameUiMatchBase::UpdateRoundTitle(int currentRound) {
    Node* row = roundRow.TryGet();
    Node* templ = roundCell.TryGet();
    if (!row || !templ || !m_MatchData) return;
    row->DestroyChildren(true);
    // Rounds count from 1, like currentRound. The current round's cell is lit and full size, the
    // others stand at 0.8.
    for (int i = 1; i <= m_MatchData->TotalRound; ++i) {
        Node& cell = Instantiate(*templ, row);
        cell.SetActive(true);
        if (Node* text = cell.Find("Text"))
            if (Label* label = text->GetComponent<Label>()) label->SetText(std::to_string(i));
        if (Node* on = cell.Find("On")) on->SetActive(i == currentRound);
        cell.SetLocalScale(Vec3{i == currentRound ? 1.f : 0.8f, i == currentRound ? 1.f : 0.8f, 1.f});
    }
}

void GameUiMatchBase::PlayStepsAnimation() {
    // The round row moves on with the round's intro, so the round's banner never stands over the
    // last round's number.
    if (scene) UpdateRoundTitle(scene->currentRound);
    Node* row = stepRow.TryGet();
    if (row) {
        // Each pip pops in turn and lights.
        SequenceHandle steps = Tween::Sequence();
        for (size_t i = 0; i < row->ChildCount(); ++i) {
            const Ref<Node> pip(row->Child(i));
            // Every pip goes dark at once, while the loop is still building the sequence; each
            // lights again only after its own punch and gap have played.
            SetStep(row->Child(i), false);
            steps.Append(Tween::Scale(pip, kStepPunch, kStepHalf).SetEase(Ease::OutCirc))
                .Append(Tween::Scale(pip, 1.f, kStepHalf).SetEase(Ease::InCirc))
                .AppendInterval(kStepGap)
                .AppendCallback([pip] {
                    if (Node* n = pip.TryGet()) SetStep(*n, true);
                });
        }
        steps.SetOwner(*this);
    }
    const int total = m_MatchData ? m_MatchData->TimesPerRound : 0;
    // The timer fills from empty to full as its count runs down to the round's start.
    Tween::Count(total, 0, kTimerFillSeconds, [self = Ref<GameUiMatchBase>(*this)](int v) {
        if (GameUiMatchBase* hud = self.TryGet()) hud->UpdateCountDownTime(v);
    }).SetOwner(*this);
}

void GameUiMatchBase::ClearRound() {
    if (Image* fill = timerFill.TryGet()) fill->SetFillAmount(0.f);
    if (Label* text = timerText.TryGet()) text->SetText("");
    UpdateLimitText(0);
}

void GameUiMatchBase::ShowExpressionPanel(bool show) {
    if (Node* panel = emojiPanel.TryGet()) panel->SetActive(show);
}

// Rebuilds one goal panel from the template, sized by the number of goals. Co-op calls it once for
// each of its two panels with the same goals, so the shared m_goalSize fits both.
void GameUiMatchBase::FillGoals(GoalUi* panel, const std::vector<PuzzleGoal>& goals) {
    Node* templ = goalTemplate.TryGet();
    if (!panel || !panel->group || !templ) return;
    Node& group = panel->group->GetNode();
    group.DestroyChildren(true);
    const int count = static_cast<int>(goals.size());
    m_goalSize = GoalScale(count);
    panel->group->spacing = GoalSpacing(count);
    for (const PuzzleGoal& goal : goals) {
        Node& entry = Instantiate(*templ, &group);
        entry.SetActive(true);
        entry.SetLocalScale(Vec3{m_goalSize, m_goalSize, 1.f});
        if (GoalUiElement* element = entry.GetComponent<GoalUiElement>()) {
            element->Fill(goal, scene ? scene->Level() : PuzzleLevel{});
            element->initScale = m_goalSize;
        }
    }
}

void GameUiMatchBase::SetGoals(const std::vector<PuzzleGoal>& goals) {
    FillGoals(goalUi.TryGet(), goals);
    // The entries were just made anew, so the game's present state is applied to them straight
    // away.
    if (scene) UpdateGoals(scene->gameState, false);
}

// ---- The knockout display ---------------------------------------------------------------------------

int GameUiPVP::OwnMode() const { return static_cast<int>(PuzzleMode::PVP); }

// Null for an id that has no cell, or whose cell has since been destroyed; callers must check.
PVPPlayerCell* GameUiPVP::CellOf(int playerId) const {
    const auto it = m_AllPlayerMap.find(playerId);
    return it == m_AllPlayerMap.end() ? nullptr : it->second.TryGet();
}

void GameUiPVP::BeforePreBoard() {
    if (!IsUse() || !scene) return;
    // The old cells are about to be destroyed, so their refs go first; PlacePlayers fills the map
    // again. The match data must be set before the calls below, since the round row and the
    // players are skipped without it.
    m_AllPlayerMap.clear();
    m_MatchData = scene->MatchData();
    UpdateRoundTitle(scene->currentRound);
    const bool tutorial = m_MatchData && m_MatchData->IsTutorial;
    BuildSteps(m_MatchData ? m_MatchData->TotalMoves : 0);
    // A tutorial match starts with all its steps lit and the timer full; any other starts with
    // both empty.
    UpdateLimitText(tutorial && m_MatchData ? m_MatchData->TotalMoves : 0);
    if (Image* fill = timerFill.TryGet()) fill->SetFillAmount(tutorial ? 1.f : 0.f);
    PlacePlayers();
    SetMask(false);
    if (PVPBoosterBtn* button = boosterBtn.TryGet()) {
        button->InitBtn(m_MatchData);
        button->SetRedCandy(scene->redCandyNum, false, {});
        button->onClick = [self = Ref<GameUiPVP>(*this)] {
            if (GameUiPVP* hud = self.TryGet(); hud && hud->scene) hud->scene->OnClickPVPBooster();
        };
    }
    ShowExpressionPanel(false);
    if (Node* mask = Mask.TryGet()) mask->SetSizeDelta(Vec2{0.f, kPvpMaskBottom});
}

void GameUiPVP::PlacePlayers() {
    if (!m_MatchData) return;
    // Sorts the match data's own list in place, so other users of PlayersWithYou see the new order
    // too.
    SortByScore(m_MatchData->PlayersWithYou);
    // Queued and running paths belong to the cells being replaced. Left in place, m_ExecutingPath
    // would keep ExecutePlayerPath from ever starting a path for the new ones.
    m_PlayerPaths.clear();
    m_ExecutingPath.reset();
    IsPlayingPath = false;
    Node* row = playerRow.TryGet();
    Node* templ = playerCell.TryGet();
    if (!row || !templ) return;
    row->DestroyChildren(true);
    FitPlayerRow(*row);
    auto place = [&](const std::shared_ptr<MatchPlayerData>& player) {
        Node& node = Instantiate(*templ, row);
        node.SetActive(true);
        if (PVPPlayerCell* cell = node.GetComponent<PVPPlayerCell>()) {
            cell->UpdateUI(player);
            m_AllPlayerMap[player->PlayerId] = Ref<PVPPlayerCell>(*cell);
        }
    };
    // The player's own cell is made first, then the rivals in the order of Players, so child order
    // in the row is not the ranking.
    if (m_MatchData->You) place(m_MatchData->You);
    for (const auto& rival : m_MatchData->Players) place(rival);
}

void GameUiPVP::FitPlayerRow(Node& row) {
    // The eight cells are laid out for the full canvas width; a narrower (taller) screen shrinks
    // the whole row, so the last cell never runs off the edge.
    const float needed = row.AnchoredPosition().x + static_cast<float>(PuzzleMatchData::MaxMatchPlayers) * PuzzleMatchData::OpponentWidth +
                         PuzzleMatchData::YouWidth;
    const float width = GetNode().GetRect().width;
    // Remembered so that LateUpdate fits the row again only when the width has changed.
    m_fittedWidth = width;
    // If the row needs 1200 units and the canvas has 1080, the scale is 0.9. It never grows above
    // 1, and a width of 0, before the canvas has a size, leaves it at 1.
    const float scale = width > 0.f && needed > width ? width / needed : 1.f;
    row.SetLocalScale(Vec3{scale, scale, 1.f});
}

void GameUiPVP::LateUpdate() {
    // The canvas settles its size after the display is set up, and again when the window changes.
    if (!IsUse()) return;
    if (Node* row = playerRow.TryGet(); row && GetNode().GetRect().width != m_fittedWidth) FitPlayerRow(*row);
}

void GameUiPVP::UpdateSinglePlayer(int playerId) {
    if (PVPPlayerCell* cell = CellOf(playerId)) cell->UpdatePlayer();
}

// Queues the moves that bring the cells in line with the scores. While a path plays, ordinary
// calls return at once and nothing is lost: OnMoveFinished calls again with cycleCheck set and
// picks up whatever changed meanwhile.
void GameUiPVP::CheckAddPlayerPath(bool cycleCheck) {
    if (!m_MatchData || (!cycleCheck && IsPlayingPath)) return;
    SortByScore(m_MatchData->PlayersWithYou);
    ScorePath path;
    for (size_t i = 0; i < m_MatchData->PlayersWithYou.size(); ++i) {
        const auto& player = m_MatchData->PlayersWithYou[i];
        // IndexOf is the slot last given to the player, so only those whose rank changed join the
        // path. If the third of three overtakes the second, the sorted list holds slots 0, 2 and
        // 1; the last two players join, and the first stays where it is.
        if (player->IndexOf == static_cast<int>(i)) continue;
        int index = 0;
        path.players.push_back(player);
        path.indexes.push_back(static_cast<int>(i));
        path.targets.push_back(PuzzleMatchData::GetPlayerAnchoredPos(*player, index));
    }
    if (!path.players.empty()) {
        // Slots are updated when the path is queued, not when the cells arrive, so the next check
        // compares against where the cells are heading and doesn't queue the same move twice.
        for (size_t k = 0; k < path.players.size(); ++k) path.players[k]->IndexOf = path.indexes[k];
        m_PlayerPaths.push_back(std::move(path));
    }
    // Called even when nothing new was queued, since an earlier path may still be waiting for its
    // turn.
    ExecutePlayerPath();
}

void GameUiPVP::ExecutePlayerPath() {
    // One path at a time: a set m_ExecutingPath means cells are still moving, and OnMoveFinished
    // clears it.
    if (m_PlayerPaths.empty() || m_ExecutingPath) return;
    m_ExecutingPath = std::move(m_PlayerPaths.front());
    m_PlayerPaths.pop_front();
    if (!m_ExecutingPath->Valid()) {
        m_ExecutingPath.reset();
        return;
    }
    IsPlayingPath = true;
    for (size_t k = 0; k < m_ExecutingPath->players.size(); ++k)
        if (PVPPlayerCell* cell = CellOf(m_ExecutingPath->players[k]->PlayerId))
            cell->DoPath(m_ExecutingPath->targets[k], [self = Ref<GameUiPVP>(*this)] {
                if (GameUiPVP* hud = self.TryGet()) hud->OnMoveFinished();
            });
}

void GameUiPVP::OnMoveFinished() {
    // Runs for each cell that reports its arrival, and goes on only when no cell is still under
    // way. Eliminated players are left out of the wait, so a knocked-out cell can't hold up the
    // queue.
    for (const auto& [id, ref] : m_AllPlayerMap) {
        const PVPPlayerCell* cell = ref.TryGet();
        if (cell && !cell->MoveFinish && cell->Player() && !cell->Player()->Eliminate) return;
    }
    m_ExecutingPath.reset();
    // Cleared before the check below, which sets it again if it starts another path.
    if (m_PlayerPaths.empty()) IsPlayingPath = false;
    // Orders that changed while the cells moved are played next, until the cells and the list agree.
    CheckAddPlayerPath(true);
}

void GameUiPVP::SetRedCandy(int candyNum, bool useAnimation, std::function<void()> onFinish) {
    if (PVPBoosterBtn* button = boosterBtn.TryGet()) button->SetRedCandy(candyNum, useAnimation, std::move(onFinish));
    else if (onFinish) onFinish();
}

void GameUiPVP::EliminatePlayer(const MatchPlayers& players) { StartRoutine(KnockOut(players)); }

// Takes the list by value because the routine outlives the call that started it; a reference could
// dangle after the first wait. Players go out one second apart, and one without a cell is skipped
// without a pause.
Routine GameUiPVP::KnockOut(MatchPlayers players) {
    for (const auto& player : players) {
        PVPPlayerCell* cell = CellOf(player->PlayerId);
        if (!cell) continue;
        cell->DoEliminate();
        co_await Wait(1.f);
    }
}

void GameUiPVP::PlayEmoji(int playerId, int emoji) {
    if (PVPPlayerCell* cell = CellOf(playerId)) ShowBubble(*this, cell->ExPoint(), emoji);
}

// Hides the bubbles directly instead of leaving it to the callback that ends each bubble's
// sequence.
void GameUiPVP::OnLeave() {
    for (const auto& [id, ref] : m_AllPlayerMap)
        if (PVPPlayerCell* cell = ref.TryGet())
            if (Node* point = cell->ExPoint())
                if (Node* bubble = point->Find("Bubble")) bubble->SetActive(false);
}

// ---- The co-op display --------------------------------------------------------------------------------

int GameUiCoOp::OwnMode() const { return static_cast<int>(PuzzleMode::CoOp); }

// Any id other than 0 means the partner, as this display has just two cells.
CoOpPlayerCell* GameUiCoOp::GetPlayerById(int playerId) const { return playerId == 0 ? ownCell.TryGet() : partnerCell.TryGet(); }

void GameUiCoOp::BeforePreBoard() {
    if (!IsUse() || !scene) return;
    m_MatchData = scene->MatchData();
    UpdateRoundTitle(scene->currentRound);
    BuildSteps(m_MatchData ? m_MatchData->TotalMoves : 0);
    UpdateLimitText(0);
    if (Image* fill = timerFill.TryGet()) fill->SetFillAmount(0.f);
    if (m_MatchData) {
        if (CoOpPlayerCell* own = ownCell.TryGet(); own && m_MatchData->You) own->UpdateUI(m_MatchData->You);
        if (CoOpPlayerCell* partner = partnerCell.TryGet(); partner && !m_MatchData->Players.empty()) partner->UpdateUI(m_MatchData->Players.front());
        // Refreshes the shared target bar as well as the player's own score, so the bar is right
        // before the first move.
        UpdateSinglePlayer(0);
    }
    ShowExpressionPanel(false);
    if (Node* mask = Mask.TryGet()) mask->SetSizeDelta(Vec2{0.f, kCoopMaskBottom});
    SetMask(false);
}

// Whichever player changed, the bar is worked out again from both scores, not by adding a
// difference.
void GameUiCoOp::UpdateSinglePlayer(int playerId) {
    if (CoOpPlayerCell* cell = GetPlayerById(playerId)) cell->UpdateScore();
    int sum = 0, target = 0;
    if (m_MatchData && m_MatchData->puzzleLevel) {
        for (const auto& player : m_MatchData->PlayersWithYou) sum += player->Score;
        // The scene's level comes first; the match data's own level gives the target only when
        // there is no scene.
        target = scene ? scene->Level().GetTargetScore() : m_MatchData->puzzleLevel->GetTargetScore();
    } else {
        sum = 0;
    }
    const TargetBar bar = TargetOf(sum, target);
    if (Image* fill = targetFill.TryGet()) fill->SetFillAmount(bar.fill);
    if (Label* text = targetText.TryGet()) text->SetText(bar.text);
}

GameUiCoOp::TargetBar GameUiCoOp::TargetOf(int sum, int target) {
    // The fill is held between 0 and 1, but the text is not: 4500 of 3000 gives a full bar that
    // reads "4500/3000". A target of 0 gives an empty bar instead of a division by zero.
    const float fill = target > 0 ? std::clamp(static_cast<float>(sum) / static_cast<float>(target), 0.f, 1.f) : 0.f;
    return {fill, Format("{0}/{1}", sum, target)};
}

void GameUiCoOp::SetGoals(const std::vector<PuzzleGoal>& goals) {
    FillGoals(goalUi.TryGet(), goals);
    FillGoals(partnerGoals.TryGet(), goals);
    // Both panels must be filled before this, so that the update finds the new entries.
    if (scene) UpdateGoals(scene->gameState, false);
}

void GameUiCoOp::ShowExpressionPanel(bool show) {
    GameUiMatchBase::ShowExpressionPanel(show);
    // The emote button and the panel take turns here: opening the panel hides the button, and
    // choosing an emote closes the panel and brings it back.
    if (Node* button = emojiButton.TryGet()) button->SetActive(!show);
}

void GameUiCoOp::PlayEmoji(int playerId, int emoji) {
    if (CoOpPlayerCell* cell = GetPlayerById(playerId)) ShowBubble(*this, cell->ExPoint(), emoji);
}

} // namespace brindle
