// What the game itself puts on the board: at the level's start, one after another, the timed five
// extra moves, the pre-level boosters chosen in the goal dialog and the win streak's gifts; and the
// drop that turns a random plain candy into a special, used by those and by the boosters bought
// after running out of moves or won from the balloon.
#include "game/match3/controller/PuzzleGame.h"

#include "game/match3/boosters/BoosterHelper.h"
#include "game/match3/controller/PuzzleMatchData.h"
#include "game/playerdata/ProxyManager.h"
#include "game/playerdata/UserProxy.h"
#include "game/services/VibrateManager.h"
#include "game/ui/GuiParams.h"
#include "game/ui/UIComponentExtend.h"

#include "framework/GameFramework.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <any>

namespace brindle {

namespace {
constexpr int kTimedFiveMoves = 106;
constexpr int kStreakGiftForm = 10013;
constexpr int kFallBoosterPool = 29;
// Longer than the 0.65 s a drop needs to place its special, so in a one-by-one run each special is
// down before the next drop begins.
constexpr float kDropSpacing = 0.9f;
constexpr float kDropTogether = 1.f;
// The candy has to go before the special is made in its cell, so the hit must stay earlier than
// the placing.
constexpr float kDropHit = 0.6f, kDropPlace = 0.65f;
constexpr float kDropStartScale = 2.2f, kDropPeakScale = 3.f, kDropEndScale = 0.6f;
constexpr float kDropPeak = 0.1f, kDropFall = 0.8f;
constexpr float kShake = 0.3f;
constexpr float kGiftFlight = 0.6f, kGiftPlace = 0.1f;
constexpr float kStepFlight = 1.8f;

// The special a board booster type becomes.
std::optional<std::pair<TileKind, RocketDirection>> SpecialOf(PuzzleBoosterType type) {
    // Only rockets have a meaningful direction; the Horizontal beside the other kinds just fills
    // the pair. Types with no piece on the board give nullopt.
    switch (type) {
    case PuzzleBoosterType::BoardRainbow: return std::pair{TileKind::Rainbow, RocketDirection::Horizontal};
    case PuzzleBoosterType::BoardHorizontalBomb: return std::pair{TileKind::Rocket, RocketDirection::Horizontal};
    case PuzzleBoosterType::BoardVerticalBomb: return std::pair{TileKind::Rocket, RocketDirection::Vertical};
    case PuzzleBoosterType::BoardRoundBomb: return std::pair{TileKind::Bomb, RocketDirection::Horizontal};
    case PuzzleBoosterType::BoardFirework: return std::pair{TileKind::Firework, RocketDirection::Horizontal};
    default: return std::nullopt;
    }
}
} // namespace

// ---- The check at rest ----------------------------------------------------------------------------

void PuzzleGame::CheeckAndShowExtra() {
    // Restarted, never doubled: at most one waiting check.
    m_extraPropCheckWaiting = true;
    // Only the flag is raised here. DelayCheckExtraPropAfterMatchFinish does the check once the
    // board is at rest.
    ClearSuggestedMatch();
}

void PuzzleGame::DelayCheckExtraPropAfterMatchFinish() {
    if (!m_extraPropCheckWaiting) return;
    // While something still moves or flies, the flag stays up and the next call tries again.
    const bool quiet = !isApplyGravity && Motionless() && matchFinish && !IsFlag(PuzzleConst::BIT_FlyingShoes) &&
                       !IsFlag(PuzzleConst::BIT_ExpandingCloud) && !IsFlag(PuzzleConst::BIT_FlyingMusicalNote);
    if (!quiet) return;
    // Lowered before the check, because a job started by it may ask for another one, and that
    // request must not be wiped.
    m_extraPropCheckWaiting = false;
    CheckAndShowExtraPropOnBoard();
}

// Each check queues at most one kind of extra, in the order moves, boosters, streak gifts. A
// finished one raises the flag again through CheeckAndShowExtra, and the following check moves on
// to the next kind.
void PuzzleGame::CheckAndShowExtraPropOnBoard() {
    const auto run = m_matchData;
    const UserProxy* user = ProxyManager::userProxy();
    if (run && !run->BeginAddSteps && user && user->GetTimelimitItem(kTimedFiveMoves) >= 1) {
        // Set now, so the next check cannot queue the moves twice.
        run->BeginAddSteps = true;
        AddExtraPropQueue.push_back([this] {
            SetFlag(PuzzleConst::BIT_AddingBoardBoosterAni, true);
            // Runs when the animation reports its end or, with no animation hooked up, after 1.8
            // s. Until then the adding flag stays set.
            auto landed = [this] {
                Continue(BoosterHelper::GetStepCount(PuzzleBoosterType::Step5), false, "timed_steps");
                VibrateManager::Instance().PlayOnce();
                SetFlag(PuzzleConst::BIT_AddingBoardBoosterAni, false);
                CheeckAndShowExtra();
            };
            if (showBoosterAnimation) showBoosterAnimation({PuzzleBoosterType::Step5}, landed);
            else DoActionDelay(kStepFlight, landed);
        });
    } else if (ShouldShowBoardBooster()) {
        // Raised when the job is queued, since ShouldShowBoardBooster refuses while it is set; the
        // same boosters are not queued again.
        SetFlag(PuzzleConst::BIT_NeedPutBoosterInBoard, true);
        AddExtraPropQueue.push_back([this] {
            const auto data = m_matchData;
            if (!data) return;
            SetFlag(PuzzleConst::BIT_AddingBoardBoosterAni, true);
            // AddBoardBooster works on its own copy of the list, made before UseBoardBooster is
            // called on the match data.
            AddBoardBooster(data->SpawnBoardBoosterListSingle);
            data->UseBoardBooster();
        });
    } else if (ShouldShowConsecutiveSucessAnimation(0)) {
        HasShowConsecutiveSuccessProp = true;
        AddExtraPropQueue.push_back([this] { ShowConsecutiveSuccessAnimation(); });
    }
    // Called even if this check added nothing, so a job still waiting from before gets its turn.
    MoveNextAddExtraPropQueue();
}

bool PuzzleGame::ShouldShowBoardBooster() const {
    const auto run = m_matchData;
    if (!run || run->CandyMode != PuzzleMode::Normal || run->IsBonusLevel() || run->SpawnBoardBoosterListSingle.empty()) return false;
    if (IsFlag(PuzzleConst::BIT_NeedPutBoosterInBoard) || IsFlag(PuzzleConst::BIT_Tutorial)) return false;
    // Every booster needs a plain candy of its own. With too few the answer is no, and nothing is
    // marked as done, so a later check can still drop them.
    return GetNormalPuzzleList(-1).size() >= run->SpawnBoardBoosterListSingle.size();
}

// More than a question: the gifts are fetched here on first need and kept in m_streakGifts, which
// the animation reads later. An empty list is asked for again on the next call.
bool PuzzleGame::ShouldShowConsecutiveSucessAnimation(int needIgnoreCount) {
    if (HasShowConsecutiveSuccessProp || !m_matchData) return false;
    if (m_streakGifts.empty()) m_streakGifts = m_matchData->GetContinueWinBoosters().value_or(std::vector<PuzzleBoosterType>{});
    if (m_streakGifts.empty()) return false;
    // needIgnoreCount sets candies aside for other uses: with 10 plain candies and 8 set aside, 2
    // are left, too few for 3 gifts. The cast to int lets the difference go below zero.
    return int(GetNormalPuzzleList(-1).size()) - needIgnoreCount >= int(m_streakGifts.size());
}

void PuzzleGame::MoveNextAddExtraPropQueue() {
    if (AddExtraPropQueue.empty()) return;
    // Moved out and taken off the queue before it runs, so the job may add to the queue itself.
    std::function<void()> next = std::move(AddExtraPropQueue.front());
    AddExtraPropQueue.pop_front();
    next();
}

// Lists the candies a special may replace, row by row. A limitLine of 3 keeps rows 0 to 2, and -1
// keeps all rows.
std::vector<Tile*> PuzzleGame::GetNormalPuzzleList(int limitLine) const {
    std::vector<Tile*> out;
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x) {
            Tile* t = GetTile(x, y);
            if (!t || !t->IsPuzzle() || IsTileCoverCurtain(x, y) || !CanHorizontalOrVerticalMatch(*t)) continue;
            const PuzzleLevelTile* cell = LevelTile(x, y);
            if (cell && cell->coverType != CoverType::None) continue;   // nail polish, ice, chain, cloud, balloon
            if (limitLine != -1 && y >= limitLine) continue;
            out.push_back(t);
        }
    return out;
}

// ---- Drops -----------------------------------------------------------------------------------------

void PuzzleGame::AddBoardBooster(const std::vector<PuzzleBoosterType>& useBoosters) {
    std::vector<Tile*> candies = GetNormalPuzzleList(-1);
    std::vector<PuzzleBoosterType> drop = useBoosters;
    // What does not fit goes to stock rather than being lost.
    if (drop.size() > candies.size()) {
        // With 5 boosters and 3 candies, entries 3 and 4 go to stock and the list is cut to the
        // first 3.
        for (size_t i = candies.size(); i < drop.size(); ++i) {
            BoosterHelper::AddAmount(drop[i], 1, "board_full");
            Log::Info("Board booster {} found no candy to land on; kept in stock", int(drop[i]));
        }
        drop.resize(candies.size());
    }
    // No animation will follow to lower the flag at its end, so it is lowered here.
    if (drop.empty()) {
        SetFlag(PuzzleConst::BIT_AddingBoardBoosterAni, false);
        return;
    }
    PlayAddExtraBoardProp(std::move(candies), std::move(drop), false, {}, true);
}

void PuzzleGame::PlayAddExtraBoardProp(std::vector<Tile*> target, std::vector<PuzzleBoosterType> spawnBoosterList, bool hasFxBg,
                                       std::function<void()> putCallback, bool oneByone) {
    // The animation takes candies from the front of the list, so this mixing is what makes the
    // landing places random.
    for (size_t i = 0; i < target.size(); ++i) std::swap(target[i], target[size_t(m_random.Range(0, int(target.size())))]);
    SetFlag(PuzzleConst::BIT_AddingBoardBoosterAni, true);
    PlayAddBoardBoosterAnimation(std::move(target), std::move(spawnBoosterList), hasFxBg,
                                 [this, putCallback] {
                                     // The flag goes down and the next check is asked for before
                                     // the caller's own callback runs.
                                     SetFlag(PuzzleConst::BIT_AddingBoardBoosterAni, false);
                                     CheeckAndShowExtra();
                                     if (putCallback) putCallback();
                                 },
                                 oneByone);
}

void PuzzleGame::PlayAddBoardBoosterAnimation(std::vector<Tile*> target, std::vector<PuzzleBoosterType> spawnBoosterList, bool hasFxBg,
                                              std::function<void()> completion, bool oneByone) {
    // Pairs the two lists by position; candies beyond the number of boosters are left alone.
    const size_t count = std::min(target.size(), spawnBoosterList.size());
    for (size_t i = 0; i < count; ++i) {
        // Held as a reference rather than a pointer, because the candy may leave the board before
        // its turn comes.
        const TileRef candy(target[i]);
        const PuzzleBoosterType type = spawnBoosterList[i];
        // One by one, the third drop starts at 2 * 0.9 = 1.8 s; otherwise all start at once.
        const float start = oneByone ? kDropSpacing * float(i) : 0.f;
        DoActionDelay(start, [this, candy, type, hasFxBg] {
            Tile* piece = candy.Get();
            if (!piece) return;
            // The booster's picture grows over the candy, then shrinks onto it.
            BoardEffect fall;
            fall.sprite = BoosterHelper::GetSpriteByBooster(type).name.empty() ? std::string() : "Item/" + BoosterHelper::GetSpriteByBooster(type).name;
            fall.from = fall.to = GetTilePos(piece->x, piece->y);
            fall.size = PuzzleConst::tileWidth * 0.5f;
            fall.scaleFrom = kDropStartScale;
            fall.scaleTo = kDropPeakScale;
            fall.flight = kDropPeak;
            fall.life = kDropPlace;
            fall.wobble = true;
            AddEffect(fall);
            // The same effect is used again for the second half. It starts at the peak, 0.1 s in,
            // and lives 0.55 s, which ends at 0.65 s, when the special is made.
            fall.start = m_now + kDropPeak;
            fall.scaleFrom = kDropPeakScale;
            fall.scaleTo = kDropEndScale;
            fall.flight = kDropFall;
            fall.life = kDropPlace - kDropPeak;
            AddEffect(fall);
            // Copied now, because the candy will already be gone when the special needs its cell.
            const int x = piece->x, y = piece->y;
            DoActionDelay(kDropHit, [this, candy] {
                Tile* hit = candy.Get();
                if (!hit) return;
                // Called while the candy is still in its cell; the Replace blast below then
                // empties it without scoring the candy or touching covers and neighbours.
                TargetDrapeActionWithoutAnim(hit);
                if (onShakeBoard) onShakeBoard(kShake);
                ExplodeTilesNonRecursive(ExplosionData{{hit}, ExplosionType::Replace, {}, false});
            });
            DoActionDelay(kDropPlace, [this, type, x, y, hasFxBg] {
                CreateChessboardBooster(type, x, y, hasFxBg);
                VibrateManager::Instance().PlayOnce();
            });
        });
    }
    // Three drops one by one end at 2.7 s. In both modes this falls after the last special is
    // placed, so the completion finds them all on the board.
    const float end = oneByone ? kDropSpacing * float(count) : kDropTogether;
    DoActionDelay(end, [completion] {
        if (completion) completion();
    });
}

// A type with no board special, or a cell outside the board, makes nothing.
void PuzzleGame::CreateChessboardBooster(PuzzleBoosterType type, int targetX, int targetY, bool hasFxBg) {
    const auto special = SpecialOf(type);
    if (!special || !InBoard(targetX, targetY)) return;
    Tile* tile = CreateSpecial(special->first, special->second, targetX, targetY, false, hasFxBg);
    redCandiesBoosters.emplace(Index(targetX, targetY), TileRef(tile));   // the first entry stays
}

// ---- The win streak's gifts -------------------------------------------------------------------------

void PuzzleGame::ShowConsecutiveSuccessAnimation() {
    // The same position is used in props and targets, so gift 2 belongs to target 2. If there are
    // fewer candies than gifts, the last gifts have no target.
    const std::vector<PuzzleBoosterType> props = m_streakGifts;
    if (props.empty()) return;
    std::vector<Tile*> candies = GetNormalPuzzleList(-1);
    for (size_t i = 0; i < candies.size(); ++i) std::swap(candies[i], candies[size_t(m_random.Range(0, int(candies.size())))]);
    std::vector<TileRef> targets;
    for (size_t i = 0; i < props.size() && i < candies.size(); ++i) targets.emplace_back(candies[i]);
    // Stays set until the form runs the callback below, which also asks for the next check.
    SetFlag(PuzzleConst::BIT_AddingBoardBoosterAni, true);
    GuiParamsRef bag = GuiParams::Create([] {
        // The board is looked up when the form calls back, not captured, since it may have gone by
        // then.
        if (PuzzleGame* board = PuzzleGame::Instance()) {
            board->SetFlag(PuzzleConst::BIT_AddingBoardBoosterAni, false);
            board->CheeckAndShowExtra();
        }
    });
    bag->AddValue("Boosters", props);
    // The form passes the gift's index and its starting position. The pointer form of any_cast
    // gives null on a wrong type instead of throwing: a bad index ends the call, a bad position
    // becomes zero.
    bag->AddDelegage("AddBooster", [props, targets](const std::vector<std::any>& args) {
        PuzzleGame* board = PuzzleGame::Instance();
        if (!board || args.size() < 2) return;
        const int* index = std::any_cast<int>(&args[0]);
        const Vec3* from = std::any_cast<Vec3>(&args[1]);
        if (!index || *index < 0 || size_t(*index) >= targets.size() || size_t(*index) >= props.size()) return;
        if (Tile* tile = targets[size_t(*index)].Get()) board->AddGiftBoosters(tile, props[size_t(*index)], from ? *from : Vec3{0.f});
    });
    UIComponentExtend::OpenUIForm(GameFramework::Instance().UI(), kStreakGiftForm, GuiParams::AsUserData(std::move(bag)));
}

// The tile must not be null. Its cell is copied at once, as the later steps run after the candy
// has been taken away.
void PuzzleGame::AddGiftBoosters(Tile* tile, PuzzleBoosterType boosterType, Vec3 startPos) {
    const int x = tile->x, y = tile->y;
    BoardEffect gift;
    gift.sprite = "Item/" + BoosterHelper::GetSpriteByBooster(boosterType).name;
    // The start comes from the form in world space and is converted if a converter is set;
    // otherwise the gift starts over its own target.
    gift.from = worldToBoard ? worldToBoard(startPos) : GetTilePos(x, y);
    gift.to = GetTilePos(x, y);
    gift.flight = gift.life = kGiftFlight;
    gift.size = PuzzleConst::tileWidth * 1.2f;
    gift.scaleTo = 0.85f;
    AddEffect(gift);
    const TileRef candy(tile);
    DoActionDelay(kGiftFlight, [this, candy, boosterType, x, y] {
        if (Tile* hit = candy.Get()) {
            TargetDrapeActionWithoutAnim(hit);
            if (onShakeBoard) onShakeBoard(kShake);
            ExplodeTilesNonRecursive(ExplosionData{{hit}, ExplosionType::Replace, {}, false});
        }
        // The special follows 0.1 s after the hit, 0.7 s from the start of the flight, so the cell
        // is cleared first.
        DoActionDelay(kGiftPlace, [this, boosterType, x, y] {
            CreateChessboardBooster(boosterType, x, y, false);
            VibrateManager::Instance().PlayOnce();
        });
    });
}

} // namespace brindle
