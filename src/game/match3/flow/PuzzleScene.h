// The puzzle scene: its builder (the scene template with the board and its heads-up bar), the
// board's run made from the level run's match data, the in-place rebuild, and the script word
// `puzzle LEVEL [SEED]`, which plays a shipped level from home.
#pragma once

#include "game/liveops/ActivityType.h"

#include <memory>
#include <optional>
#include <vector>

namespace brindle {

class DriveRegistry;
class PuzzleMatchData;
struct PuzzleRunSetup;

class PuzzleScene {
public:
    static constexpr const char* kSceneName = "Scenes/Puzzle.scene";
    static constexpr const char* kTemplate = "match3/PuzzleScene";
    static void Register();
    static void RegisterDrive(DriveRegistry& registry);

    // The board's run of a level run: its own copy of the model, the seed, what the saves say.
    static std::optional<PuzzleRunSetup> RunSetupOf(const std::shared_ptr<PuzzleMatchData>& data);
    // The seed of the next board; a script fixes it, else each board draws its own.
    static inline std::optional<unsigned long long> nextSeed;
    // Under the transition's cover: the board is set up again for the current match data.
    static void OnSceneTransition(bool customMatchData);
    // The quit road offered these stakes: the level record marks them.
    static void MarkStakesOffered(const std::vector<ActivityType>& stakes);
    // Plays a normal level from home, charging nothing: the match data and the way in.
    static bool OpenLevel(int levelId, unsigned long long seed);
};

} // namespace brindle
