// The puzzle scene's board on the design canvas: it runs the board controller every frame,
// draws each cell, floor, cover and piece as a picture at its cell (80 canvas units a cell),
// polls the pointer over the drawn cells, and keeps the moves counter and the goal entries of
// the heads-up bar current.
#pragma once

#include "game/match3/controller/PuzzleGame.h"
#include "engine/object/Fields.h"
#include "engine/scene/Component.h"

#include <array>
#include <map>
#include <memory>
#include <optional>

namespace brindle {

class Image;
class Label;

class PuzzleBoardView final : public Component {
public:
    static constexpr float kCellUnits = 80.f;   // one cell on the design canvas
    BRINDLE_FIELDS(PuzzleBoardView);

    // The run the next puzzle scene plays (the scene switch sets it before loading).
    static void SetNextRun(PuzzleRunSetup setup);
    static PuzzleBoardView* Current();

    PuzzleGame& Game() { return *m_game; }
    // Sets the board up again in place for a new run (the next level, a plain reload).
    void Restart(PuzzleRunSetup setup);
    // The canvas point (in the board node's space) of a cell's centre.
    Vec2 CellPoint(int x, int y) const;

    void OnCreate() override;
    void OnStart() override;
    void Update() override;
    void OnDestroy() override;

private:
    // A drawn picture and the sprite it shows, so a sprite is looked up only when it changes.
    struct Drawn {
        Ref<Node> node;
        std::string sprite;
        void Show(const std::string& name);
    };
    void SetUp(const PuzzleRunSetup& setup);
    void BuildCells();
    void SyncPieces();
    void SyncHud();
    void ShowCompliment(ComplimentType type);
    void BuildStars();
    void SyncScore();
    Vec2 ArcPoint(float along) const;
    std::optional<Vec2> CellUnderPointer() const;
    Drawn& PieceImage(const Tile* tile);
    static std::string SpriteOf(const Tile& tile);

    Ref<Node> m_cells;        // cell backdrops, floors
    Ref<Node> m_pieces;       // candies, specials, blockers
    Ref<Node> m_covers;       // chains, ice, curtains over the pieces
    Ref<Label> m_moves;
    Ref<Label> m_title;       // "Level 6"
    Ref<Node> m_goals;        // one entry per goal: icon and count
    Ref<Image> m_compliment;  // the compliment word of a long cascade
    float m_complimentLeft = 0.f;
    Ref<Image> m_tick;        // the picture a finished goal shows in place of its count
    std::vector<bool> m_goalDone;
    // The score arc: its fill, the three stars and the scores that light them.
    Ref<Image> m_scoreFill;
    Ref<Node> m_stars;
    std::array<int, 3> m_starScores{};
    int m_litStars = 0;
    std::unique_ptr<PuzzleGame> m_game;
    std::map<const Tile*, Drawn> m_pieceNodes;
    std::vector<Drawn> m_floorNodes, m_coverNodes;
    float m_scale = 1.f;      // canvas units per board unit
};

} // namespace brindle
