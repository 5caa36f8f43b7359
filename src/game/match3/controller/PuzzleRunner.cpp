#include "game/match3/controller/PuzzleRunner.h"

#include "game/match3/controller/PuzzleGame.h"

#include <cmath>

namespace brindle {

namespace {
// Long enough for a reshuffle (about 2.3 s), the fall after it and the 3.5 s to the next hint.
constexpr float kHintWait = 20.f;
Vec2 CellCentre(int x, int y) { return {float(x) + 0.5f, float(y) + 0.5f}; }
std::function<void(PuzzleGame&)> g_frame;
} // namespace

void PuzzleRunner::SetFrame(std::function<void(PuzzleGame&)> frame) { g_frame = std::move(frame); }

void PuzzleRunner::Frame(PuzzleGame& game) {
    if (g_frame) g_frame(game);
    else game.Update(kFrame);
}

void PuzzleRunner::Step(PuzzleGame& game, float seconds) {
    const int frames = int(std::lround(seconds / kFrame));
    for (int i = 0; i < frames; ++i) Frame(game);
}

bool PuzzleRunner::Settle(PuzzleGame& game, float maxSeconds) {
    for (float t = 0.f; t < maxSeconds; t += kFrame) {
        if (game.Motionless() && !game.isApplyGravity && !game.regenerating && game.PendingActionCount() == 0) return true;
        Frame(game);
    }
    return false;
}

void PuzzleRunner::Drag(PuzzleGame& game, int x, int y, int tx, int ty) {
    game.PointerDown(CellCentre(x, y));
    Frame(game);
    game.PointerHeld(CellCentre(tx, ty));
    Frame(game);
    game.PointerUp();
}

void PuzzleRunner::Tap(PuzzleGame& game, int x, int y) {
    game.PointerDown(CellCentre(x, y));
    Frame(game);
    game.PointerUp();
}

PuzzleRunResult PuzzleRunner::PlayOnHints(PuzzleGame& game, int maxMoves, const std::function<void(int)>& afterMove) {
    PuzzleRunResult result;
    const float start = game.Now();
    while (result.moves < maxMoves) {
        Settle(game);
        if (game.goalCompleted) {
            result.goalsDone = true;
            break;
        }
        if (game.currentLimit < 1) {
            result.outOfMoves = true;
            break;
        }
        // Wait for the hint the player would see.
        // A hint shown while the last move's blasts were still pending may name a piece that
        // has gone since; the board clears it with the next gravity run, the runner at once.
        if (!game.SuggestedMatch().empty() && !game.SuggestedMatch().front().Get()) game.ClearSuggestedMatch();
        float waited = 0.f;
        while (game.SuggestedMatch().empty() && waited < kHintWait) {
            Frame(game);
            waited += kFrame;
        }
        const auto& hint = game.SuggestedMatch();
        Tile* first = hint.empty() ? nullptr : hint.front().Get();
        if (!first) {
            result.stuck = true;
            break;
        }
        const int x = first->x, y = first->y;
        switch (first->hintDirection) {
        case 1: Drag(game, x, y, x - 1, y); break;
        case 2: Drag(game, x, y, x + 1, y); break;
        case 3: Drag(game, x, y, x, y - 1); break;
        case 4: Drag(game, x, y, x, y + 1); break;
        default: Tap(game, x, y); break;
        }
        ++result.moves;
        if (afterMove) afterMove(result.moves);
    }
    Settle(game);
    result.goalsDone = game.goalCompleted;
    result.seconds = game.Now() - start;
    return result;
}

} // namespace brindle
