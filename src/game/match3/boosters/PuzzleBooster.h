// The in-level boosters' effects on the board. Each fired booster is one object whose `Resolve`
// plays the whole effect on the tapped piece (its flight, the blast, the gravity after) and says
// whether the tap was taken. Boosters hit what the booster test allows, protected new specials
// included, unlike swap combos.
#pragma once

#include "game/match3/board/BoardTypes.h"
#include "engine/math/Math.h"

#include <functional>
#include <vector>

namespace brindle {

class PuzzleGame;
class Tile;

namespace BoosterTypeUtils {
// The bottom-bar boosters: hammer, refresh and the two rockets.
bool IsBottomProp(PuzzleBoosterType type);
// The boosters that add moves.
bool IsStepProp(PuzzleBoosterType type);
} // namespace BoosterTypeUtils

// The swap booster's hand: (the selected piece, the piece under the finger, the move's seconds).
using OnSwap = std::function<void(Tile* tileA, Tile* tileB, float duration)>;

class PuzzleBooster {
public:
    static constexpr int STATE_RESOLVED = 0;
    static constexpr int STATE_NOT_RESOLVED = 1;
    static constexpr float RocketTime = 1.3f;

    virtual ~PuzzleBooster() = default;
    // The booster test: a piece that exists, is no gatherer and can be destroyed.
    virtual bool CanExplodeTile(const PuzzleGame& scene, const Tile* tile) const;
    static bool CanExplodeTile(const Tile* tile);
    virtual void Resolve(PuzzleGame& scene, Tile* tile, int& retState) = 0;

    // The rocket sweep effects: a trail crossing the board along a column or a row, starting at
    // the first piece of that line that passes the booster test.
    static void ShowVerticalRocketEffect(PuzzleGame& scene, int x);
    static void ShowVerticalRocketEffect(PuzzleGame& scene, const Tile& tile);
    static void ShowHorizontalRocketEffect(PuzzleGame& scene, int y);
    static void ShowHorizontalRocketEffect(PuzzleGame& scene, const Tile& tile);

protected:
    // The pieces of a row or column (parked pieces included) that pass the booster test.
    static std::vector<Tile*> BoosterLine(const PuzzleGame& scene, bool row, int index);
};

class HammerBooster final : public PuzzleBooster {
public:
    static constexpr float FlightTime = 0.6f;
    static constexpr float StrikeTime = 0.24f;   // from arrival to the blow
    void Resolve(PuzzleGame& scene, Tile* tile, int& retState) override;
};

class RefreshBooster final : public PuzzleBooster {
public:
    void Resolve(PuzzleGame& scene, Tile* tile, int& retState) override;
};

class CrossBombBooster final : public PuzzleBooster {
public:
    void Resolve(PuzzleGame& scene, Tile* tile, int& retState) override;
};

class SwapBooster final : public PuzzleBooster {
public:
    void Resolve(PuzzleGame& scene, Tile* tile, int& retState) override;
};

class RainbowBooster final : public PuzzleBooster {
public:
    void Resolve(PuzzleGame& scene, Tile* tileA, int& retState) override;
};

class BoardHorizontalBombBooster final : public PuzzleBooster {
public:
    void Resolve(PuzzleGame& scene, Tile* tile, int& retState) override;
};

class BoardVerticalBombBooster final : public PuzzleBooster {
public:
    void Resolve(PuzzleGame& scene, Tile* tile, int& retState) override;
};

class BombBooster final : public PuzzleBooster {
public:
    void Resolve(PuzzleGame& scene, Tile* tile, int& retState) override;
};

class BoardFireworkBooster final : public PuzzleBooster {
public:
    void Resolve(PuzzleGame& scene, Tile* tile, int& retState) override;
};

// Turns a plain, uncovered candy into the special of a board booster type, refusing any other.
class BoardItemBooster final : public PuzzleBooster {
public:
    explicit BoardItemBooster(PuzzleBoosterType type) : boosterType(type) {}
    void Resolve(PuzzleGame& scene, Tile* tile, int& retState) override;
    PuzzleBoosterType boosterType;
};

// Timed sweeps of a whole row or column, piece by piece, carrying a rug along from its first
// rug cell; no booster type selects them.
class HorizontalBombBooster final : public PuzzleBooster {
public:
    void Resolve(PuzzleGame& scene, Tile* tile, int& retState) override;
};

class VerticalBombBooster final : public PuzzleBooster {
public:
    void Resolve(PuzzleGame& scene, Tile* tile, int& retState) override;
};

} // namespace brindle
