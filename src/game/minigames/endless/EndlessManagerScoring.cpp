// The board's resolution of a drop: the groups it clears, their bonus payments, the score, the
// bands and the board growing with them, the stage rewards, the next piece and the game's end.
#include "game/minigames/endless/EndlessManager.h"
#include "game/liveops/NPCGiftActivity.h"

#include "game/home/CasualCurrencyGroup.h"
#include "game/home/tutorial/TutorialManager.h"
#include "game/home/tutorial/TutorialTypes.h"
#include "game/match3/controller/MatchProxy.h"
#include "game/match3/flow/ThreeMatchUtils.h"
#include "game/match3/hud/FxPoolManager.h"
#include "game/minigames/endless/BubbleTiles.h"
#include "game/minigames/endless/EndlessMatchForm.h"
#include "game/playerdata/ProxyManager.h"
#include "game/ui/pool/RisingLabel.h"
#include "game/services/GLog.h"
#include "game/store/StoreUtils.h"
#include "game/tables/ItemUtils.h"
#include "game/tables/rows/DREndlessConfig.h"
#include "game/ui/EffectManager.h"
#include "game/ui/GuiParams.h"
#include "game/ui/UIComponentExtend.h"
#include "game/ui/UIFormType.h"
#include "game/ui/pool/PoolManager.h"

#include "framework/GameFramework.h"

#include "engine/random/Random.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tween.h"

namespace brindle {

namespace {
// A clear takes 0.15 s of growing plus 0.2 s of rest, so its callback, and with it the scoring,
// comes 0.35 s after the start.
constexpr float kClearGrow = 1.2f;
constexpr float kClearGrowSeconds = 0.15f;
constexpr float kAfterClearSeconds = 0.2f;
constexpr float kRewardDelaySeconds = 0.5f;
constexpr float kRefreshWaitSeconds = 0.2f;
constexpr int kBoosterGuideScore = 50;   // the stage's end opens the boosters only above this score

// The coroutine keeps its own copy of the action, so the caller's may go out of scope during the
// wait. An empty action is allowed.
Routine After(float seconds, std::function<void()> action) {
    co_await Wait(seconds);
    if (action) action();
}

// What a bonus cell pays, or nothing for a plain colour.
std::optional<ItemData> BonusOf(PuzzleColor color) {
    if (color == PuzzleColor::NStar) return ItemData(ItemType::coin, 1);
    if (color == PuzzleColor::Gems) {
        // While the NPC gift event runs a gem cell pays its token instead.
        const int weight = GameFramework::Instance().Config().GetInt("Endless.GemsWeight", 1);
        // A positive id means the event is running. The weight is the amount in both cases: at 3,
        // a gem cell pays 3 tokens during the event and 3 diamonds otherwise.
        const int token = NPCGiftActivity::RunningCurrency();
        return token > 0 ? ItemData(token, weight) : ItemData(ItemType::diamond, weight);
    }
    return std::nullopt;
}
} // namespace

// ---- A drop -------------------------------------------------------------------------------------

void EndlessManager::ExecuteMatch(std::vector<BubbleElement*> placed) {
    // The piece's colours now live on as the placed cells, which must already be in tiles: the
    // match below works on a snapshot of the board.
    if (BubbleShape* shape = currentShape.TryGet())
        if (PoolManager* pools = PoolManager::Instance()) pools->Despawn(shape);
    currentShape = Ref<BubbleShape>();
    // Stays set until NextPiece clears it, and ExecuteBooster refuses to start meanwhile. Both
    // paths below therefore have to end in NextPiece: directly when nothing matched, otherwise
    // through the callback of AddScore.
    m_resolving = true;

    std::vector<ElementData> own;
    std::vector<int> indexes;
    for (BubbleElement* cell : placed) {
        own.push_back({cell->tileIndex(), cell->Color});
        indexes.push_back(cell->tileIndex());
    }
    // The record has to exist before the clear, because DestoryTiles adds the cleared cells to it,
    // and before NextPiece, which replaces previewColors with a new draw.
    endlessInfo = std::make_unique<EndlessPlaceStep>(std::move(own), previewColors);

    const auto groups = endless::DetectMatches(Snapshot(), indexes);
    if (groups.Empty()) {
        PlaySound(kPlaceSound);
        NextPiece();
        return;
    }
    int points = 0;
    std::vector<Ref<BubbleElement>> cells;
    std::vector<int> at;
    for (const auto& [colour, group] : groups) {
        // Groups are scored one by one and summed: groups of 3 and 4 earn the score of 3 plus the
        // score of 4, not the score of 7.
        points += GetScoreByMatchTiels(static_cast<int>(group.size()));
        for (int index : group) {
            cells.push_back(tiles[static_cast<size_t>(index)]);
            at.push_back(index);
        }
    }
    Ref<EndlessManager> self(*this);
    // The callbacks hold a Ref and not this, since the scene can close while cells clear or the
    // score counts up. The order is clear, score, next piece, so the end check sees the board
    // after the clear.
    StartRoutine(DestoryTiles(self, std::move(cells), std::move(at), [self, points] {
        if (EndlessManager* board = self.TryGet()) board->AddScore(points, [self] {
            if (EndlessManager* b = self.TryGet()) b->NextPiece();
        });
    }), "clear");
}

// ---- Clearing -----------------------------------------------------------------------------------

Routine EndlessManager::DestoryTiles(Ref<EndlessManager> self, std::vector<Ref<BubbleElement>> cells, std::vector<int> indexes,
                                     std::function<void()> callback) {
    // owed runs parallel to cleared, not to cells. If the second of three cells is skipped, both
    // lists have two entries, and entry 1 belongs to the third cell. Plain cells push kNone to
    // keep the two in step.
    std::vector<Ref<BubbleElement>> cleared;
    std::vector<GrantId> owed;
    for (size_t i = 0; i < cells.size() && i < indexes.size(); ++i) {
        EndlessManager* board = self.TryGet();
        BubbleElement* cell = cells[i].TryGet();
        // A cell cleared meanwhile (a group, then the hammer's late strike) is not cleared twice.
        if (!board || !cell || board->GetTile(indexes[i]) != cell) continue;
        if (board->endlessInfo) board->endlessInfo->AddDestoryTile({indexes[i], cell->Color});
        // The slot is freed before the animation, not after it. That is what lets another clear
        // running at the same time see that this cell is already taken.
        board->tiles[static_cast<size_t>(indexes[i])] = Ref<BubbleElement>();
        // A bonus is owed as its cell clears, so a kill during the fly loses nothing.
        const auto bonus = BonusOf(cell->Color);
        owed.push_back(bonus ? Grants::Owe({*bonus}, "", false, kCellGrantTag) : Grants::kNone);
        Tween::Scale(Ref<Node>(cell->GetNode()), kClearGrow, kClearGrowSeconds).SetEase(Ease::OutBounce).SetOwner(*board);
        cleared.push_back(cells[i]);
    }
    co_await Wait(kClearGrowSeconds);
    for (size_t i = 0; i < cleared.size(); ++i) {
        EndlessManager* board = self.TryGet();
        BubbleElement* cell = cleared[i].TryGet();
        // A cell that is gone by now gets no fly, and its grant stays owed under kCellGrantTag.
        if (!board || !cell) continue;
        // The position is read before ReturnCell gives the node up, as both the fly and the burst
        // start from it.
        const Vec3 at = cell->GetNode().WorldPosition();
        if (owed[i] != Grants::kNone) {
            board->PayBonus(cell->Color, at, owed[i]);
        } else if (const auto effect = FxPoolManager::Check().GetPuzzleExplosionPool(cell->Color)) {
            FxPoolManager::Spawn(effect, board->tileRoot.TryGet(), at);
        }
        board->ReturnCell(cell);
    }
    if (EndlessManager* board = self.TryGet()) board->PlaySound(kClearSound);
    co_await Wait(kAfterClearSeconds);
    // Runs even if no cell was cleared or the board is gone, so a drop's chain is not cut short;
    // the callback checks its own Ref.
    if (callback) callback();
}

void EndlessManager::PayBonus(PuzzleColor color, Vec3 boardPosition, GrantId grant) {
    // Worked out again just for the picture and the count shown. What is paid was fixed when the
    // grant was made, even if the gift event has ended since.
    const auto bonus = BonusOf(color);
    if (!bonus) return;
    Node* slot = nullptr;
    if (EndlessMatchForm* form = UIForm.TryGet())
        if (CasualCurrencyGroup* bar = form->CurrencyBar()) slot = bar->GetItemTransform(bonus->id);
    // The payment is settled as the fly ends. The callback carries the grant id alone, so it does
    // not need the board to be alive.
    EffectManager::Instance().FlySingleElement(bonus->id, BoardToUi(boardPosition), slot, -1, [grant] { Grants::Settle(grant); }, 1,
                                               bonus->num);
}

// ---- Scoring ------------------------------------------------------------------------------------

void EndlessManager::AddScore(int points, std::function<void()> callback) {
    currentScore += points;
    if (MatchProxy* match = ProxyManager::matchProxy()) match->SetEndlessMaxScore(currentScore);
    // Stage n falls due at n times SCORE_STAGE. With a stage of 50 and one already paid, 99 points
    // give false and 100 give true. One call pays one stage at most, however far the score jumped.
    const bool hasReward = currentScore >= SCORE_STAGE * (rewardedTime + 1);
    ShowScoreLabel(points);
    bool changed = false;
    if (const endless::ConfigRow band = GetConfigByScore(); band && currentConfig && band->Id() != currentConfig->Id()) {
        // The band changes before the score counts up, so a larger board is in place when
        // NextPiece asks whether the game is over.
        OnConfigChange(band, hasReward);
        changed = true;
    }
    Ref<EndlessManager> self(*this);
    // The rest of the scoring waits for the form to finish counting. It moves the callback out, so
    // it may be run just once.
    auto counted = [self, hasReward, changed, callback = std::move(callback)]() mutable {
        EndlessManager* board = self.TryGet();
        if (!board) return;
        if (!hasReward) {
            if (callback) callback();
            return;
        }
        board->StartRoutine(After(kRewardDelaySeconds, [self, changed, callback = std::move(callback)] {
            if (EndlessManager* b = self.TryGet()) b->GiveStageReward(changed, callback);
        }), "stage");
    };
    // The next piece hangs on this continuation: the form gets it to run, and without a form it
    // runs at once so the game does not stall.
    if (EndlessMatchForm* form = UIForm.TryGet()) form->OnScoreChange(currentScore, rewardedTime, true, std::move(counted));
    else counted();
}

void EndlessManager::ShowScoreLabel(int points) {
    PoolManager* pools = PoolManager::Check();
    RisingLabel* label = pools ? pools->Spawn<RisingLabel>(kScoreLabelEffect) : nullptr;
    // The label is decoration; when the pool has none, the scoring goes on without it.
    if (!label) return;
    const EndlessMatchForm* form = UIForm.TryGet();
    const Node* from = form ? form->ScorePos() : nullptr;
    label->GetNode().SetParent(&GetNode(), false);
    // The score's place is in UI space while the label hangs under the board's node, hence the
    // conversion. Without a form the label starts at Offset.
    label->Play("+" + std::to_string(points), from ? ConvertToMainCameraPostion(from->WorldPosition()) : Vec3(Offset.x, Offset.y, 0.f),
                Vec3(0.f, 1.f, 0.f), RisingLabel::Fade{0.1f, 1.2f, kDefaultEase});
}

// ---- Bands --------------------------------------------------------------------------------------

void EndlessManager::OnConfigChange(const endless::ConfigRow& band, bool hasReward) {
    if (!band) return;
    // The board is rebuilt only when the size differs; a band of the same size just adds its
    // colours. When a stage reward is due, opening the boosters is left to the end of that reward.
    if (currentConfig && (band->Width() != currentConfig->Width() || band->Height() != currentConfig->Height())) {
        OnMapChange(band);
        if (!hasReward) OpenBoosterGuide();
    }
    currentConfig = band;
    // Colours are added to those of earlier bands, which stay. There is no check for duplicates,
    // so a colour listed again gets a further entry.
    for (PuzzleColor c : endless::ColoursOf(*band)) colorPools.push_back(c);
}

void EndlessManager::OnMapChange(const endless::ConfigRow& band) {
    // The old size is taken before the config and the map change, because the kept cells are still
    // numbered by it.
    const int oldWidth = Width(), oldHeight = Height();
    PoolManager* pools = PoolManager::Instance();
    for (Ref<BubbleTileBg>& bg : backgrounds)
        if (BubbleTileBg* b = bg.TryGet(); b && pools) pools->Despawn(b);
    // The cells are moved aside so that CreateMap can lay out the new slots; the loop then seats
    // them again.
    std::vector<Ref<BubbleElement>> kept = std::move(tiles);
    currentConfig = band;
    CreateMap(band->Width(), band->Height());
    for (size_t i = 0; i < kept.size(); ++i) {
        BubbleElement* cell = kept[i].TryGet();
        if (!cell) continue;
        // Indexes depend on the width: x 2, y 1 is index 7 on a board 5 wide and index 8 on one 6
        // wide. Each kept cell therefore needs a new index, a new position and a new slot; a
        // negative result means it has no place and goes back.
        const int index = endless::GrownIndex(static_cast<int>(i), oldWidth, oldHeight, band->Width(), band->Height());
        if (index < 0) {
            ReturnCell(cell);
            continue;
        }
        cell->Initial(*this, index % band->Width(), index / band->Width());
        cell->GetNode().SetLocalPosition(tilePositions[static_cast<size_t>(index)]);
        tiles[static_cast<size_t>(index)] = kept[i];
    }
    // The record names cells by their old indexes, which point at other cells now, so the latest
    // step can no longer be undone.
    endlessInfo.reset();
    if (EndlessMatchForm* form = UIForm.TryGet()) form->SetUndoEnabled(false);
}

// Moves the guide from step 7 to step 8 and unlocks the boosters. At another step it does nothing,
// so it may be called after each band change.
void EndlessManager::OpenBoosterGuide() {
    TutorialManager& guide = TutorialManager::Instance();
    if (guide.GetIntVariable(BlackboardKey::Int_stepEndless) != kBoosterGuideStep) return;
    guide.SetVariableValue(BlackboardKey::Int_stepEndless, kBoostersOpenStep);
    if (EndlessMatchForm* form = UIForm.TryGet()) form->UnlockBooster();
}

// ---- Stage rewards ------------------------------------------------------------------------------

void EndlessManager::GiveStageReward(bool changedBand, std::function<void()> callback) {
    // Two scorings close together (a hammer's strike and a drop) both see the same stage due;
    // the first to pay counts it, so the second pays nothing until the score reaches the next.
    if (currentScore < SCORE_STAGE * (rewardedTime + 1)) {
        if (changedBand && currentScore > kBoosterGuideScore) OpenBoosterGuide();
        if (callback) callback();
        return;
    }
    // Reads the row and the reward index before both move on. This index is the one FinishStage
    // gave the form after the previous stage; the new draw below is for the stage that follows.
    const endless::ConfigRow row = GetCurrentRewardConfig(rewardedTime);
    std::vector<ItemData> list = row ? StoreUtils::GetItems(row->GetRewardAt(m_rewardRndIndex)) : std::vector<ItemData>{};
    // The stage is counted as paid when its payment starts: a second scoring during the fly
    // pays the next stage, never this one again.
    ++rewardedTime;
    m_rewardRndIndex = Random::Stream("endless.pieces").Range(0, 3);
    // A stage without a reward still counts as finished, so the form moves on and the callback
    // runs.
    if (list.empty()) {
        FinishStage(changedBand);
        if (callback) callback();
        return;
    }
    // An index outside the list falls back to the first item; the list is known not to be empty
    // here.
    const ItemData item = multRewardRndIndex >= 0 && multRewardRndIndex < static_cast<int>(list.size())
                              ? list[static_cast<size_t>(multRewardRndIndex)]
                              : list.front();
    EndlessMatchForm* form = UIForm.TryGet();
    CasualCurrencyGroup* bar = form ? form->CurrencyBar() : nullptr;
    const bool hasCell = bar && bar->GetCurrencyCell(item.id);
    Ref<EndlessManager> self(*this);
    // An item flies from the reward icon unless it is a card, or a top bar item whose cell the bar
    // lacks. Those two go through the claim dialog instead.
    if (!ItemUtils::IsCardItem(item.id) && (!ItemUtils::IsTopbarItem(item.id) || hasCell)) {
        const std::vector<ItemData> paid = StoreUtils::GetItemDataWithSkinFilter({item});
        const GrantId grant = Grants::Owe(paid, "", false, kStageGrantTag);
        std::vector<FlyObject> flies;
        FlyObject fly;
        fly.itemId = item.id;
        fly.count = item.num;
        if (Node* icon = form ? form->RewardIcon() : nullptr) fly.obj = Ref<Node>(*icon);
        flies.push_back(fly);
        // The grant is settled before the board is looked up, so the reward is paid even if the
        // scene closed during the fly. FinishStage needs the board and is skipped then.
        EffectManager::Instance().ShowRewardEffects(std::move(flies), [self, grant, changedBand] {
            Grants::Settle(grant);
            if (EndlessManager* board = self.TryGet()) board->FinishStage(changedBand);
        }, bar, true);
    } else {
        // Owed before the dialog opens and settled by the dialog's callback, so the reward is on
        // record while the dialog is up.
        const GrantId grant = Grants::Owe({item}, "", false, kStageGrantTag);
        GuiParamsRef bag = GuiParams::Create([self, grant, changedBand] {
            Grants::Settle(grant);
            if (EndlessManager* board = self.TryGet()) board->FinishStage(changedBand);
        });
        bag->AddValue("Type", std::any(0));
        bag->AddValue("NoPiggyBank", true);
        bag->AddValue("Rewards", std::vector<ItemData>{item});
        bag->AddValue("Grant", grant);
        UIComponentExtend::OpenUIForm(GameFramework::Instance().UI(), UIFormType::ClaimRewardsDialog, GuiParams::AsUserData(bag));
    }
    // Play goes on at once, without waiting for the fly or the dialog.
    if (callback) callback();
}

// Runs after the payment, when rewardedTime already counts this stage, so the form is given the
// next stage and its reward index. The second call passes no callback, because play has gone on
// already.
void EndlessManager::FinishStage(bool changedBand) {
    if (EndlessMatchForm* form = UIForm.TryGet()) {
        form->OnStageFinish(rewardedTime, m_rewardRndIndex);
        form->OnScoreChange(currentScore, rewardedTime, false, {});
    }
    if (changedBand && currentScore > kBoosterGuideScore) OpenBoosterGuide();
}

// ---- The next piece and the end -----------------------------------------------------------------

void EndlessManager::NextPiece() {
    // Cleared before the early returns, so the flag does not stay set when the game ends or the
    // guide takes over.
    m_resolving = false;
    if (!currentConfig) return;
    if (CheckGameOver()) {
        GameOver();
        return;
    }
    SwitchUndoBooster(true);
    // In the guided game the guide supplies the next piece through ExecuteTutorial, so nothing is
    // dealt or drawn here.
    if (IsTutorial) {
        TutorialManager::Instance().EndlessChessboardHandle();
        return;
    }
    // The preview becomes the piece in hand first and a new preview is drawn after it; swapped,
    // the player would get colours that were never shown.
    CreateNewShape(previewColors, true);
    const int size = endless::NextPreviewSize(currentConfig->TileNum(), currentConfig->Gap2TileNum(), shape2TileSpawnNum);
    previewColors = GetRndColors(size);
    if (EndlessMatchForm* form = UIForm.TryGet()) form->ChangePreviewColor(previewColors);
}

void EndlessManager::GameOver() {
    IsGameOver = true;
    GLog::activity_endless_end("end_game", currentScore);
    Ref<EndlessManager> self(*this);
    GuiParamsRef bag = GuiParams::Create();
    bag->AddValue("CostTickets", 1);
    bag->AddValue("FinalScore", currentScore);
    bag->AddDelegage("OnCloseDel", [self](const std::vector<std::any>& args) {
        // The pointer form of any_cast gives null for another type, where the value form would
        // throw. No arguments, or a first one that is not a bool, therefore count as no retry and
        // lead home.
        const bool retry = !args.empty() && std::any_cast<bool>(&args.front()) && std::any_cast<bool>(args.front());
        if (retry) {
            GLog::activity_endless_open("endless_board");
            if (EndlessManager* board = self.TryGet()) board->StartGame();
        } else {
            // The endless scene's own way home, so the scene left is recorded as the endless one.
            ThreeMatchUtils::EndlessBackToMain(false);
        }
    });
    UIComponentExtend::OpenUIForm(GameFramework::Instance().UI(), UIFormType::EndlessMatchFinish, GuiParams::AsUserData(bag));
}

// ---- Refresh resolution (a booster) -------------------------------------------------------------

Routine EndlessManager::ResolveRefresh(Ref<EndlessManager> self, std::vector<std::vector<int>> groups) {
    co_await Wait(kRefreshWaitSeconds);
    EndlessManager* board = self.TryGet();
    if (!board) co_return;
    int points = 0;
    std::vector<Ref<BubbleElement>> cells;
    std::vector<int> at;
    for (const auto& group : groups) {
        // Scored group by group as in a drop, so a shuffle that forms several groups earns the sum
        // of their scores.
        points += board->GetScoreByMatchTiels(static_cast<int>(group.size()));
        for (int index : group) {
            cells.push_back(board->tiles[static_cast<size_t>(index)]);
            at.push_back(index);
        }
    }
    // No next piece is dealt afterwards: a refresh leaves the current piece in hand, so the chain
    // ends with the score.
    board->StartRoutine(DestoryTiles(self, std::move(cells), std::move(at), [self, points] {
        if (EndlessManager* b = self.TryGet()) b->AddScore(points, {});
    }), "clear");
}

} // namespace brindle
