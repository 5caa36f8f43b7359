// Plays a level headless on the board's own hints: waits for each hint, makes that swap (or
// taps the special it pulses) and goes on until the goals are done, the moves are spent or the
// board has nothing left to offer. The level bot and the level tests stand on it.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace brindle {

class PuzzleGame;

struct PuzzleRunResult {
    int moves = 0;
    bool goalsDone = false;
    bool outOfMoves = false;
    bool stuck = false;   // no hint came within the wait
    float seconds = 0.f;
};

class PuzzleRunner {
public:
    static constexpr float kFrame = 1.f / 60.f;
    // Steps the board until it rests (no path, no pending gravity); false when it never does.
    static bool Settle(PuzzleGame& game, float maxSeconds = 60.f);
    static PuzzleRunResult PlayOnHints(PuzzleGame& game, int maxMoves = 1000, const std::function<void(int move)>& afterMove = {});
    // A swap by dragging the piece at (x, y) onto its neighbour (tx, ty), as a finger would.
    static void Drag(PuzzleGame& game, int x, int y, int tx, int ty);
    static void Tap(PuzzleGame& game, int x, int y);
    static void Step(PuzzleGame& game, float seconds);
    // How one frame of the runner is played: by default the board alone steps one frame; a scene
    // that draws the board passes its own frame (which steps the board through its view).
    // Empty restores the default.
    static void SetFrame(std::function<void(PuzzleGame&)> frame);
    static void Frame(PuzzleGame& game);
};

} // namespace brindle
