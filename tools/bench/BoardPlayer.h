// A bench player for the puzzle board: each time the board rests it makes the best swap the
// board offers (combos of specials first). The search for that swap is the bench's own cost,
// not the game's, so it runs between frames (Choose, from the case's beforeFrame) and only the
// swap itself is made inside the frame, at the point where the player's input has always landed.
// When the board comes to rest during the frame's own update the search has to run there; its
// time is counted (TakeSearchMs, the case's caseOwnMs) and taken off the frame's.
#pragma once

#include "game/match3/controller/PuzzleGame.h"

#include "engine/scene/Component.h"

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace brindle::bench {

class BoardPlayer final : public Component {
public:
    // The move limit is held up so the run never ends (a board that is played for ever).
    bool endless = false;
    int swaps = 0;
    // Swaps whose search had to run inside a frame: the board came to rest, or changed, after
    // the search between frames.
    int searchesInFrame = 0;
    // Processor milliseconds of the searches made inside the frame since the last call.
    double TakeSearchMs() { return std::exchange(m_searchMs, 0.0); }
    // A digest of every swap made and the frame it was made in, so two builds can be shown to
    // play the same game.
    uint64_t Digest() const { return m_digest; }

    // Between frames: looks for the swap to make if the board is still as it is now when the
    // next frame reaches this player.
    void Choose();

    std::string_view TypeName() const override { return "BenchBoardPlayer"; }

protected:
    void Update() override;

private:
    // What lies in one cell, as far as the search reads it.
    struct Cell {
        const Tile* tile = nullptr;
        TileKind kind = TileKind::Candy;
        PuzzleColor color = PuzzleColor::Blue;
        bool operator==(const Cell&) const = default;
    };
    struct Choice {
        TileRef a, b;
        std::vector<Cell> board;   // every cell when it was chosen
    };
    static bool ReadyToSwap(PuzzleGame& game);
    static std::vector<Cell> Cells(const PuzzleGame& game);
    static std::optional<PuzzleGame::Swap> Best(PuzzleGame& game);

    std::optional<Choice> m_choice;
    double m_searchMs = 0.0;
    uint64_t m_digest = 1469598103934665603ull;
};

} // namespace brindle::bench
