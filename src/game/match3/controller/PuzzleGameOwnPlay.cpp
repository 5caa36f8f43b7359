// Blockers with a play of their own: the phonograph, played by three hits, sends notes onto
// candies at the next turn end; a note takes two hits to go to its goal; the book box opens hit
// by hit and throws blue candies over the board once empty; the guitar sends a note to its goal
// per hit and leaves the board when that goal is met; the eye-shadow case fills one pan a hit,
// with the colour of the candy beside it, and goes when every pan is full.
#include "game/match3/controller/PuzzleGame.h"

#include "game/match3/hud/GoalUi.h"

#include "engine/core/Log.h"
#include "game/tables/io/DataTables.h"
#include "game/tables/rows/DRPuzzleScore.h"

#include <algorithm>

namespace brindle {

namespace {
// The disabled value 4 sits just above a full charge of 3, so the range test in HitPhonograph and
// the guard in ChangePhonographLayer both recognise it without a flag of its own.
constexpr int kPhonographLayers = 3, kPhonographDisabled = 4, kBookBoxLayers = 3, kNoteLayers = 2;
// A phonograph is recharged 0.15 s after it plays, well before its notes land at 1 s; its spawning
// flag is what keeps it from playing again in between.
constexpr float kNoteFlight = 1.f, kRechargeAfter = 0.15f;
constexpr float kThrowWait = 0.5f, kShoeFlight = 1.f, kCloseAfter = 0.3f, kCloseLength = 0.5f, kRefillAfter = 0.2f;
constexpr int kShoesLeast = 3, kShoesMost = 6;
constexpr float kFillLength = 0.4f;   // a pan's "Eliminate"
constexpr float kGravityAfterRemoval = 0.6f;
constexpr int kBlockScoreRow = 200, kNoteScoreRow = 108;

int Score(int row) { return PuzzleGame::RowScore(row); }
// blockType holds values of several enums, movable and special alike, so the number means nothing
// until the tile's kind has been tested. Null is a plain no, which lets callers pass empty cells.
bool IsBlock(const Tile* t, SpecialBlockType kind) { return t && t->IsSpecialBlock() && t->blockType == int(kind); }
} // namespace

int PuzzleGame::LayersOf(const Tile& tile) {
    if (tile.IsSpecialBlock() && tile.blockType == int(SpecialBlockType::Phonograph)) return kPhonographLayers;
    if (tile.IsSpecialBlock() && tile.blockType == int(SpecialBlockType::BookBox)) return kBookBoxLayers;
    if (tile.kind == TileKind::MovableBlock && tile.blockType == int(MovableBlockType::MusicalNote)) return kNoteLayers;
    return 1;
}

// The mask names colours to leave out, one bit per colour value, so 0 leaves out none. Candies
// already awaiting a landing in allReplaceingList are skipped too; without that, two flights could
// choose the same candy and one new piece would be lost.
std::vector<Tile*> PuzzleGame::GetCanReplacePuzzle(int filterColorMask) const {
    std::vector<Tile*> out;
    for (int i = 0; i < int(tiles.size()); ++i) {
        Tile* t = tiles[size_t(i)];
        if (!t || !t->IsPuzzle() || !CanHorizontalOrVerticalMatch(*t)) continue;
        if (IsTileAllCover(t->x, t->y) || cachedTiles[size_t(i)]) continue;
        if (std::any_of(allReplaceingList.begin(), allReplaceingList.end(), [t](const TileRef& r) { return r.Get() == t; })) continue;
        if (filterColorMask & (1 << int(t->color))) continue;
        out.push_back(t);
    }
    return out;
}

const PuzzleGoal* PuzzleGame::ObstacleGoal(ObstacleType type) const {
    const PuzzleGoal* found = nullptr;
    for (const PuzzleGoal& g : m_level.goals)
        if (g.goalClass == GoalClass::Obstacle && g.kind == int(type)) found = &g;
    return found;
}

// The cell is emptied only while it still holds this piece, so another piece that has taken the
// cell is left alone. ReturnObject runs either way.
void PuzzleGame::TakeOffBoard(Tile* piece) {
    const int index = CellOf(piece);
    if (index >= 0 && tiles[size_t(index)] == piece) tiles[size_t(index)] = nullptr;
    ReturnObject(piece);
}

// Drawing removes the entry, so repeated calls give different candies. The list must not be empty;
// callers cap their count at its size first.
Tile* PuzzleGame::TakeRandom(std::vector<Tile*>& list) {
    const size_t pick = size_t(m_random.Range(0, int(list.size())));
    Tile* taken = list[pick];
    list.erase(list.begin() + std::ptrdiff_t(pick));
    return taken;
}

// Dead references are dropped along with the given candy, so passing nullptr is a plain clean-up
// of entries whose candy is gone.
void PuzzleGame::ForgetReplacing(const Tile* candy) {
    std::erase_if(allReplaceingList, [candy](const TileRef& r) { return !r || r.Get() == candy; });
}

// A flight from a blocker onto a candy that becomes another piece on landing. A candy whose
// cell took a cloud meanwhile stays as it is, on the board.
void PuzzleGame::ReplaceCandyByFlight(Vec2 from, Tile* candy, const std::string& sprite, float seconds, std::function<Tile*()> make,
                                      std::function<void()> landed) {
    allReplaceingList.emplace_back(candy);
    BoardEffect flight;
    flight.sprite = sprite;
    flight.from = from;
    flight.to = candy->position;
    flight.flight = seconds;
    flight.life = seconds;
    flight.easeInOut = true;
    AddEffect(flight);
    // The candy can leave the board during the flight, so the landing holds a TileRef and tests it
    // instead of relying on the pointer.
    const TileRef target(candy);
    DoActionDelay(seconds, [this, target, make = std::move(make), landed = std::move(landed)] {
        if (Tile* c = target.Get(); c && c->x >= 0) {
            const int x = c->x, y = c->y;
            const PuzzleLevelTile* cell = LevelTile(x, y);
            ForgetReplacing(c);
            if (!(cell && cell->coverType == CoverType::Cloud) && GetTile(x, y) == c) {
                tiles[size_t(Index(x, y))] = nullptr;
                ReturnObject(c);
                OnCreateTile(make(), x, y);
            }
        }
        ForgetReplacing(nullptr);
        // Runs even when nothing was replaced: the callers count their flights down in it, and a
        // skipped call would leave the flying flag raised for good.
        landed();
    });
}

// ---- Phonograph and notes -------------------------------------------------------------------

bool PuzzleGame::HitPhonograph(Tile* phonograph) {
    // Hits count while it has charge to lose; a played or disabled one takes none.
    if (phonograph->layer < 1 || phonograph->layer > kPhonographLayers) return false;
    phonograph->isBreaking = true;
    gameState.AddSpecialBlock(SpecialBlockType::Phonograph);
    UpdatePVPScore();
    --phonograph->layer;
    AddGameScore(Score(kBlockScoreRow + int(SpecialBlockType::Phonograph)));
    Burst(PuzzleConst::kBurstSpecialBlocks, int(SpecialBlockType::Phonograph), phonograph->position);
    return true;
}

// A recharge is scheduled when notes go out, but the same play may disable the phonograph at once.
// Refusing here keeps the late recharge from turning 4 back into 3.
void PuzzleGame::ChangePhonographLayer(Tile* phonograph, int layer) {
    if (phonograph->layer > kPhonographLayers) {
        Log::Info("phonograph at {},{} is disabled; charge {} refused", phonograph->x, phonograph->y, layer);
        return;
    }
    phonograph->layer = layer;
}

// Returns true only when the notes sent so far, over all phonographs, reach the goal amount; the
// caller then disables every phonograph.
bool PuzzleGame::SpawnMusicalNotes(Tile* phonograph, int musicalNum) {
    const PuzzleGoal* goal = m_level.GetMovableBlockGoal(MovableBlockType::MusicalNote);
    if (!goal) return false;
    std::vector<Tile*> candidates = GetCanReplacePuzzle(0);
    // With musicalNum 3, a goal of 10, 8 already sent and 20 candidates, count is 2: the goal's
    // remainder is the limit.
    const int count = std::min({musicalNum, goal->amount - TotalSpawnMusicalNoteCnt, int(candidates.size())});
    // No flight means no landing callback, so the spawning flag is cleared and the charge restored
    // here by hand.
    if (count < 1) {
        phonograph->spawning = false;
        ChangePhonographLayer(phonograph, kPhonographLayers);
        return false;
    }
    const TileRef self(phonograph);
    for (int i = 0; i < count; ++i) {
        Tile* candy = TakeRandom(candidates);
        ++CurrentFlyingMusicalNoteCount;
        SetFlag(PuzzleConst::BIT_FlyingMusicalNote, true);
        ReplaceCandyByFlight(
            phonograph->position, candy, "PuzzleTile/MusicalNote2", kNoteFlight,
            [this] {
                Tile* note = m_pool.GetObject(TileKind::MovableBlock);
                note->blockType = int(MovableBlockType::MusicalNote);
                return note;
            },
            [this, self] {
                if (--CurrentFlyingMusicalNoteCount < 1) {
                    CurrentFlyingMusicalNoteCount = 0;
                    SetFlag(PuzzleConst::BIT_FlyingMusicalNote, false);
                }
                if (Tile* p = self.Get()) p->spawning = false;
            });
    }
    PlaySound("MusicalNote");
    DoActionDelay(kRechargeAfter, [this, self] {
        if (Tile* p = self.Get()) ChangePhonographLayer(p, kPhonographLayers);
    });
    // Counted at launch, so another phonograph playing at the same turn end already sees the
    // smaller remainder.
    TotalSpawnMusicalNoteCnt += count;
    return TotalSpawnMusicalNoteCnt >= goal->amount;
}

void PuzzleGame::PhonographTurnEnd(Tile* phonograph) {
    if (phonograph->layer != 0 || phonograph->spawning) return;
    const PuzzleLevelTile* cell = LevelTile(phonograph->x, phonograph->y);
    // Without notes to play it stays played.
    if (!cell || cell->recordClass != LevelTileClass::SpecialBlock || cell->musicalNum < 1) return;
    phonograph->spawning = true;
    phonograph->lastTrigger = "Falling";
    if (!SpawnMusicalNotes(phonograph, cell->musicalNum)) return;
    // Every note the goal wants is out: no phonograph plays again.
    for (Tile* t : tiles)
        if (IsBlock(t, SpecialBlockType::Phonograph)) t->layer = kPhonographDisabled;
}

// The first hit only scores and takes the layer from 2 to 1; the second also counts towards the
// goal and takes the note off the board.
void PuzzleGame::HitMusicalNote(Tile* note) {
    if (note->layer < 1) return;
    note->isBreaking = true;
    --note->layer;
    AddGameScore(Score(kNoteScoreRow));
    Burst(PuzzleConst::kBurstMovableBlocks, int(MovableBlockType::MusicalNote), note->position);
    if (note->layer > 0) return;
    gameState.AddMovableBlock(MovableBlockType::MusicalNote);
    UpdatePVPScore();
    const int index = Index(note->x, note->y);
    if (tiles[size_t(index)] == note) tiles[size_t(index)] = nullptr;
    TargetPieceAction(*note);
    PlaySound("MusicalNote");
    ReturnObject(note);
    RefreshGoals();
}

// ---- Book box --------------------------------------------------------------------------------

void PuzzleGame::HitBookBox(Tile* box) {
    gameState.AddSpecialBlock(SpecialBlockType::BookBox);
    UpdatePVPScore();
    Burst(PuzzleConst::kBurstSpecialBlocks, int(SpecialBlockType::BookBox), box->position);
    if (box->layer < 1) return;
    --box->layer;
    if (box->layer == 0 && !box->triggered) {
        // Empty: it throws at the next turn end; a last move's throw holds the level's end.
        box->triggered = true;
        if (currentLimit == 0) delayTime = 1.f;
        PlaySound("BookBox");
        FlyEffect(kFlyBookBag, box->position);
    }
}

// triggered marks a throw that is owed, spawning one that is under way; the second flag keeps the
// next turn end from starting another before a shoe has landed.
void PuzzleGame::BookBoxTurnEnd(Tile* box) {
    if (box->layer != 0 || !box->triggered || box->spawning) return;
    box->spawning = true;
    const TileRef self(box);
    DoActionDelay(kThrowWait, [this, self] {
        if (Tile* b = self.Get()) ThrowShoes(b);
    });
}

void PuzzleGame::ThrowShoes(Tile* box) {
    const PuzzleLevelTile* cell = LevelTile(box->x, box->y);
    int count = 0;
    if (cell && cell->shoeBoxNum.size() >= 2 && cell->shoeBoxNum[0] >= 1 && cell->shoeBoxNum[1] >= 1) {
        const int a0 = cell->shoeBoxNum[0], a1 = cell->shoeBoxNum[1];
        // A pair such as {5, 3} or {3, 3} gives exactly 3; only a rising pair such as {2, 5} is
        // drawn at random.
        count = a0 >= a1 ? a1 : m_random.Range(std::min(a0, a1), a1);
    } else {
        count = m_random.Range(kShoesLeast, kShoesMost + 1);
    }
    // Blue candies are left out because a thrown shoe lands as a blue candy and would change
    // nothing there.
    std::vector<Tile*> targets = GetCanReplacePuzzle(1 << int(PuzzleColor::Blue));
    count = std::min(count, int(targets.size()));
    const TileRef self(box);
    auto settle = [self] {
        if (Tile* b = self.Get()) b->spawning = b->triggered = false;
    };
    if (count < 1) {
        // Nothing to throw at: the end test it held back runs now.
        settle();
        CheckGameState();
    }
    for (int i = 0; i < count; ++i) {
        Tile* target = TakeRandom(targets);
        ++CurrentFlyingBoxCount;
        SetFlag(PuzzleConst::BIT_FlyingShoes, true);
        ReplaceCandyByFlight(
            box->position, target, "PuzzleGame/Blue", kShoeFlight, [this] { return SpawnCandy(PuzzleColor::Blue); },
            [this, settle] {
                if (--CurrentFlyingBoxCount < 1) {
                    CurrentFlyingBoxCount = 0;
                    ClearSuggestedMatch();
                    // The new blues are matched only once every shoe has landed, while
                    // BIT_FlyingShoes is still up; CheckGameState follows when the flag is down.
                    HandleMatches(false, false, true);
                    SetFlag(PuzzleConst::BIT_FlyingShoes, false);
                    CheckGameState();
                }
                settle();
            });
    }
    AddGameScore(Score(kBlockScoreRow + int(SpecialBlockType::BookBox)));
    // Emptied, it closes and fills up again: open once more three hits later.
    DoActionDelay(kCloseAfter + kCloseLength + kRefillAfter, [self] {
        if (Tile* b = self.Get()) b->layer = kBookBoxLayers;
    });
}

// ---- Guitar ------------------------------------------------------------------------------------

void PuzzleGame::HitGuitar(Tile* guitar) {
    const PuzzleGoal* goal = ObstacleGoal(ObstacleType::GuitarNote);
    // With its goal met (or none), a guitar answers nothing.
    if (!goal || goal->IsComplete(gameState)) return;
    guitar->isBreaking = true;
    ++guitar->hits;
    PlaySound("Guitar");
    AddGameScore(Score(kBlockScoreRow + int(SpecialBlockType::Guitar)));
    Burst(PuzzleConst::kBurstSpecialBlocks, int(SpecialBlockType::Guitar), guitar->position);
    // The note is counted here, at the hit; the completeness test at the end of the method relies
    // on it, so the two cannot change places.
    gameState.AddObstacle(ObstacleType::GuitarNote);
    UpdatePVPScore();
    GoalUi* panel = goalUi();
    TargetGoalAction(panel ? panel->GetGoalUiElement(ObstacleType::GuitarNote) : nullptr, guitar->position, {.part = ObstacleType::GuitarNote});
    if (goal->IsComplete(gameState) && puzzleMode == PuzzleMode::Normal) DestroyAllGuitar();
}

void PuzzleGame::DestroyAllGuitar() {
    for (Tile*& t : tiles)
        if (IsBlock(t, SpecialBlockType::Guitar)) {
            Burst(PuzzleConst::kBurstSpecialBlocks, int(SpecialBlockType::Guitar), t->position);
            Tile* guitar = t;
            t = nullptr;
            ReturnObject(guitar);
        }
    ApplyGravity(kGravityAfterRemoval);
}

// ---- Eye-shadow case ---------------------------------------------------------------------------

void PuzzleGame::SetUpEyeShadowPalettes() {
    // Pans refer to their case by index into palettes, so a rebuild has to set the indices anew.
    // Rows run from top to bottom and cells from left to right, which registers a top-left pan
    // before the pans that join it.
    palettes.clear();
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x) {
            Tile* t = GetTile(x, y);
            const PuzzleLevelTile* cell = LevelTile(x, y);
            if (!IsBlock(t, SpecialBlockType::EyeShadowPalette) || !cell) continue;
            EyeShadowCase::Slot slot{EyeShadowPosition::LeftTop, cell->color, false};
            int owner = -1;
            if (cell->eyeShadowType == GeneratorEyeShadowType::LeftTop) {
                palettes.push_back({});
                owner = int(palettes.size()) - 1;
            } else {
                // A pan joins the case whose top-left pan is beside, above or above-left of it.
                const std::pair<Offset, EyeShadowPosition> kJoins[] = {
                    {{-1, 0}, EyeShadowPosition::RightTop}, {{0, -1}, EyeShadowPosition::LeftBottom}, {{-1, -1}, EyeShadowPosition::RightBottom}};
                // The pan at (4, 3) tries (3, 3), then (4, 2), then (3, 2) for a top-left pan; the
                // first found gives both its case and its own position in it.
                for (auto [o, position] : kJoins) {
                    const Tile* other = GetTile(x + o.dx, y + o.dy);
                    const PuzzleLevelTile* otherCell = LevelTile(x + o.dx, y + o.dy);
                    if (IsBlock(other, SpecialBlockType::EyeShadowPalette) && otherCell && otherCell->eyeShadowType == GeneratorEyeShadowType::LeftTop) {
                        owner = other->palette;
                        slot.position = position;
                        break;
                    }
                }
            }
            if (owner < 0) continue;
            t->palette = owner;
            // Taken before the push, so it is this pan's index. blocks and slots grow together:
            // entry i of one belongs to entry i of the other, and HitEyeShadow depends on that.
            t->paletteSlot = int(palettes[size_t(owner)].slots.size());
            palettes[size_t(owner)].blocks.emplace_back(t);
            palettes[size_t(owner)].slots.push_back(slot);
        }
    // A case of more than two pans is drawn as one case over them; a smaller one is not drawn.
    for (EyeShadowCase& c : palettes) {
        Vec2 sum{0.f};
        for (const TileRef& b : c.blocks) sum += b.Get()->position;
        // Never a division by zero: a case is created by its top-left pan, which joins it in the
        // same pass.
        c.center = sum / float(c.blocks.size());
        c.shown = c.blocks.size() > 2;
    }
}

// Each colour appears once however many pans share it, in slot order. An empty result doubles as
// the sign that the case is full.
std::vector<PuzzleColor> PuzzleGame::EyeShadowCase::OpenColors() const {
    std::vector<PuzzleColor> out;
    for (const Slot& s : slots)
        if (!s.filled && std::find(out.begin(), out.end(), s.color) == out.end()) out.push_back(s.color);
    return out;
}

void PuzzleGame::HitEyeShadow(Tile* pan, bool isNeighbourEffect, const Tile* ruin) {
    // A neighbour fills only with a candy that can match, in a cell nothing covers.
    if (isNeighbourEffect && (!ruin || !ruin->IsPuzzle() || !CanHorizontalOrVerticalMatch(*ruin) || IsCoveredTile(ruin->x, ruin->y))) return;
    if (pan->palette < 0 || pan->palette >= int(palettes.size())) return;
    pan->isBreaking = true;
    EyeShadowCase& palette = palettes[size_t(pan->palette)];
    const std::vector<PuzzleColor> open = palette.OpenColors();
    // One pan fills at a time: hits within the 0.4 s of a filling are dropped, not queued.
    if (palette.filling || open.empty()) return;
    // ruin may be null on a direct hit, which is why its colour is read only for a neighbour; a
    // direct hit draws one of the open colours.
    const PuzzleColor color = isNeighbourEffect ? ruin->color : open[size_t(m_random.Range(0, int(open.size())))];
    std::vector<int> slots;
    for (int i = 0; i < int(palette.slots.size()); ++i)
        if (!palette.slots[size_t(i)].filled && palette.slots[size_t(i)].color == color) slots.push_back(i);
    // With open pans in red and blue, a green neighbour ends here and the goal is not touched.
    if (slots.empty()) return;
    gameState.AddObstacle(ObstacleType::EyeShadow);
    UpdatePVPScore();
    palette.filling = true;
    const int slot = slots[size_t(m_random.Range(0, int(slots.size())))];
    // The action keeps the index, not the reference, because palettes can be rebuilt before it
    // runs; a reference into the old vector would dangle.
    const int index = pan->palette;
    DoActionDelay(kFillLength, [this, index, slot] {
        if (index >= int(palettes.size())) return;
        EyeShadowCase& c = palettes[size_t(index)];
        c.slots[size_t(slot)].filled = true;
        c.filling = false;
        PlaySound("EyeShadowPalette");
        const Tile* slotTile = c.blocks[size_t(slot)].Get();
        if (slotTile) Burst(PuzzleConst::kBurstSpecialBlocks, int(SpecialBlockType::EyeShadowPalette), slotTile->position);
        GoalUi* panel = goalUi();
        TargetGoalAction(panel ? panel->GetGoalUiElement(ObstacleType::EyeShadow) : nullptr, slotTile ? slotTile->position : c.center);
        if (!c.OpenColors().empty()) return;
        // Every pan is full: the case leaves the board.
        for (const TileRef& ref : c.blocks)
            if (Tile* b = ref.Get()) {
                TakeOffBoard(b);
            }
        // The emptied case keeps its place in palettes and its filled slots: removing it would
        // shift the indices stored in the other cases' pans.
        c.blocks.clear();
        c.shown = false;
        AddGameScore(Score(kBlockScoreRow + int(SpecialBlockType::EyeShadowPalette)));
        ApplyGravity(kGravityAfterRemoval);
    });
}

// ---- Turn end ----------------------------------------------------------------------------------

void PuzzleGame::OnOwnPlayTurnEnd() {
    // Iterates over a copy, so handlers may change tiles without upsetting the loop.
    for (Tile* t : std::vector<Tile*>(tiles)) {
        if (IsBlock(t, SpecialBlockType::Phonograph)) PhonographTurnEnd(t);
        else if (IsBlock(t, SpecialBlockType::BookBox)) BookBoxTurnEnd(t);
    }
}

} // namespace brindle
