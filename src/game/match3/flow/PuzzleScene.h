// The puzzle scene: its builder (the scene template with the board and its heads-up bar) and
// the script word `puzzle LEVEL [SEED]`, which opens the scene on a shipped level.
#pragma once

namespace brindle {

class DriveRegistry;

class PuzzleScene {
public:
    static constexpr const char* kSceneName = "Puzzle";
    static constexpr const char* kTemplate = "match3/PuzzleScene";
    static void Register();
    static void RegisterDrive(DriveRegistry& registry);
    // Plays a normal level: closes the home form and loads the scene on it.
    static bool OpenLevel(int levelId, unsigned long long seed);
};

} // namespace brindle
