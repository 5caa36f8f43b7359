/*
 * Plays the board through its pointer input, in two steps that share m_choice. Choose stores the
 * best swap together with a snapshot of the cells; the next Update takes that choice, uses it if
 * the snapshot still matches, and otherwise searches again and adds the time to m_searchMs. Both
 * steps do nothing unless the board is ready for a swap.
 */
#include "BoardPlayer.h"
#include "FrameStats.h"

#include "game/match3/flow/PuzzleBoardView.h"

#include "engine/scene/World.h"

#include <algorithm>

namespace brindle::bench {

namespace {

constexpr int kEndlessLimit = 99;

PuzzleGame* CurrentGame() {
    PuzzleBoardView* view = PuzzleBoardView::Current();
    return view ? &view->Game() : nullptr;
}

// FNV-1a over the eight bytes of the value, lowest byte first. Each step depends on the one
// before, so the same swaps in another order give another digest.
uint64_t Mix(uint64_t digest, uint64_t value) {
    constexpr uint64_t kPrime = 1099511628211ull;
    for (int i = 0; i < 8; ++i) digest = (digest ^ ((value >> (8 * i)) & 0xFF)) * kPrime;
    return digest;
}

} // namespace

BRINDLE_REGISTER_COMPONENT(BoardPlayer, "BenchBoardPlayer", [](FieldList<BoardPlayer>&) {});

bool BoardPlayer::ReadyToSwap(PuzzleGame& game) {
    return game.Motionless() && !game.isApplyGravity && !game.Forbidden() && !game.rainbowStatus;
}

// Row by row, so cell (x, y) is at y * Width + x. A place without a tile still gets a default
// Cell, which keeps the positions aligned when two snapshots are compared.
std::vector<BoardPlayer::Cell> BoardPlayer::Cells(const PuzzleGame& game) {
    std::vector<Cell> cells;
    cells.reserve(size_t(game.Width() * game.Height()));
    for (int y = 0; y < game.Height(); ++y)
        for (int x = 0; x < game.Width(); ++x) {
            const Tile* tile = game.GetTile(x, y);
            cells.push_back(tile ? Cell{tile, tile->kind, tile->color} : Cell{});
        }
    return cells;
}

std::optional<PuzzleGame::Swap> BoardPlayer::Best(PuzzleGame& game) {
    std::vector<PuzzleGame::Swap> swaps = game.GetPossibleSwaps();
    if (swaps.empty()) return std::nullopt;
    // max_element returns the first of equal priorities, so ties go to the swap the game listed
    // first.
    const auto best = std::max_element(swaps.begin(), swaps.end(), [](const auto& a, const auto& b) { return int(a.priority) < int(b.priority); });
    return std::move(*best);
}

void BoardPlayer::Choose() {
    m_choice.reset();
    PuzzleGame* game = CurrentGame();
    if (!game || !ReadyToSwap(*game)) return;
    const std::optional<PuzzleGame::Swap> best = Best(*game);
    if (!best) return;
    m_choice = Choice{best->tileA, best->tileB, Cells(*game)};
}

void BoardPlayer::Update() {
    // Taken out before any early return, so a choice is tried in one frame at most.
    std::optional<Choice> chosen = std::exchange(m_choice, std::nullopt);
    PuzzleGame* game = CurrentGame();
    if (!game) return;
    if (endless) game->currentLimit = kEndlessLimit;
    if (!ReadyToSwap(*game)) return;
    Tile* a = nullptr;
    Tile* b = nullptr;
    if (chosen && chosen->board == Cells(*game)) {
        a = chosen->a.Get();
        b = chosen->b.Get();
    } else {
        // The board came to rest in this frame's own update: the search runs here, as it must.
        ++searchesInFrame;
        const double start = ThreadCpuMs();
        const std::optional<PuzzleGame::Swap> best = Best(*game);
        m_searchMs += ThreadCpuMs() - start;
        if (!best) return;
        a = best->tileA.Get();
        b = best->tileB.Get();
    }
    if (!a || !b) return;
    // Four 16-bit fields hold the coordinates: a swap from (2, 3) to (3, 3) becomes
    // 0x0002000300030003.
    m_digest = Mix(Mix(m_digest, World::Instance().FrameCount()), uint64_t(a->x) << 48 | uint64_t(a->y) << 32 | uint64_t(b->x) << 16 | uint64_t(b->y));
    // Press, drag and release all happen in this frame, each aimed half a unit past the tile's
    // coordinates: tile (2, 3) is pressed at (2.5, 3.5).
    game->PointerDown(Vec2{float(a->x) + 0.5f, float(a->y) + 0.5f});
    game->PointerHeld(Vec2{float(b->x) + 0.5f, float(b->y) + 0.5f});
    game->PointerUp();
    ++swaps;
}

} // namespace brindle::bench
