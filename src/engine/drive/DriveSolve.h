// `solve WHAT ...`: a player's play of the open game to its end, by real input. Each game that
// can be solved adds its solver under a word of its own (`solve level`, `solve flip` ...); the
// solver chooses the moves and `SolveMove` makes them, each as the script line a player's finger
// would be (a `tap` or `drag` with its cover checks), appended as it is made to the run's replay
// script, OUT/solve-replay.play, so a failing run replays line for line.
#pragma once

#include "engine/drive/DriveRegistry.h"

#include <optional>
#include <string>

namespace brindle {

namespace DriveSolve {

constexpr const char* kReplayFile = "solve-replay.play";

// Registers `solve WORD`: the factory reads the words after WORD. The first call also registers
// the `solve` command itself with the driver.
void Add(std::string word, CommandFactory factory);

// One move under way: the line, parsed as a real command and run frame by frame.
class SolveMove {
public:
    // Starts the move; false with `why` set when the line is not a command.
    bool Start(std::string line, std::string& why);
    bool Active() const { return static_cast<bool>(m_task); }
    // Runs the move one frame on. When it ends well the line goes to the replay script.
    DriveStep Step(DriveContext& ctx);
    // A solver's turn: the step to hand back while a move runs, or when it failed (naming it by
    // its count and line); nothing when no move is under way or one has just ended well, which
    // `made` then counts.
    std::optional<DriveStep> Continue(DriveContext& ctx, int& made);
    const std::string& Line() const { return m_line; }

private:
    DriveTask m_task;
    std::string m_line;
};

} // namespace DriveSolve

} // namespace brindle
