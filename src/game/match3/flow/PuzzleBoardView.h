// The puzzle scene's board on the design canvas: it runs the board controller every frame,
// draws each cell, floor, cover and piece as a picture at its cell (80 canvas units a cell),
// polls the pointer over the drawn cells, and hands the board its heads-up displays, which it
// keeps told of the moves and the score. Pictures are written only where something changed.
#pragma once

#include "engine/tween/Tween.h"

#include "game/match3/controller/PuzzleGame.h"
#include "engine/object/Fields.h"
#include "engine/scene/Component.h"

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brindle {

class GameUi;
class SuggestedMatchLine;
class GameUiBase;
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
    // A drawn picture and what it shows, so each property is written only when it changes.
    struct Drawn {
        Ref<Node> node;
        std::string sprite;
        Vec2 at{1e9f};
        float size = -1.f;
        Color tint{-1.f, -1.f, -1.f, -1.f};
        bool shown = false;
        int cellX = -1, cellY = -1;
        Ref<Node> token;          // the NPC gift token the candy carries, made when first needed
        bool tokenShown = false;
        Ref<Node> look;           // a hairdryer's colour, charge and count, made when first needed
        bool turned = false;      // the picture is turned or mirrored (a hairdryer, a garland piece)
        Ref<Node> rig;            // the piece's rig over its picture, for pieces drawn as rigs
        int rigPool = 0;          // the tile pool the rig came from
        std::string rigKey;       // the idle and skins it wears, empty until dressed
        void Show(const std::string& name);
        void SetShown(bool on);
        void Place(Vec2 position, float side);
        void Tint(Color color);
    };
public:
    // How a rigged piece or cover is drawn: its pool, the skins of the layers it has left,
    // its idle, and what it plays when it comes to this look from another of the same rig.
    struct PieceRig {
        int pool = 0;   // the tile pool it is drawn from ("PuzzlePoolInfo")
        std::vector<std::string> skins;
        const char* idle = "Idle";
        const char* change = "Eliminate";
        int beat = 0;   // hits taken by a piece that stays: each new one plays its change again
    };
    // None for what is drawn as a picture (PuzzleBoardViewRigs.cpp).
    static std::optional<PieceRig> PieceRigOf(const Tile& tile);
    static std::optional<PieceRig> CoverRigOf(const PuzzleLevelTile* cell);
    static std::optional<PieceRig> FloorRigOf(const PuzzleLevelTile* cell);
    static std::optional<PieceRig> CoverRigOf(CoverType cover);
    static std::optional<PieceRig> FloorRigOf(ElementType floor);
    // An eye-shadow case: it plays its change as each pan fills.
    static std::optional<PieceRig> EyeShadowCaseRig(int filled);
    // What a copy flying to its goal shows: the rig of its piece, cover, floor or part.
    static std::optional<PieceRig> FlightRigOf(const PuzzleGame::FlightLook& look);

private:
    void SyncRig(Drawn& picture, const PieceRig* look, float side);
    // A flying copy of a rigged piece shows its rig, springing back ("Recovery") as it leaves.
    static void DressFlightCopy(Node& copy, const PuzzleGame::FlightLook& look, float cellUnits);
    void SetUp(const PuzzleRunSetup& setup);
    void BuildCells();
    void BuildOutline();
    bool IsBoardCell(int x, int y) const;
    void SyncPieces();
    void SyncToken(Drawn& picture, const Tile& tile);
    void WireHuds();
    void WireBonusTime();
    void FlyBonusSpark(int x, int y);
    void ShowCollectRise(Vec2 boardPoint, PuzzleGame::CollectRise kind);
    void PlayFlyEffect(int effectId, Vec2 boardPoint);
    void ShakeBoard(float seconds);
    void StartLevelHud();
    void ShowCompliment(ComplimentType type);
    void PlayBurst(const PuzzleGame::BoardBurst& burst);
    void PlayRainbowBurst(const PuzzleGame::BoardBurst& burst);
    // The rainbow's swirls and lightning bolts, kept under the effect layer once made and used
    // again. Each taking counts a use, and a burst's end puts its node away only while that use
    // lasts, so the late end of an earlier burst (its swirl's clip and its timer both end it)
    // cannot put away a later one.
    struct BurstFx {
        Ref<Node> node;
        bool lightning = false;
        bool busy = false;
        int use = 0;
    };
    static constexpr size_t kNoBurstFx = size_t(-1);
    size_t TakeBurstFx(bool lightning);
    size_t MakeBurstFx(bool lightning);
    void PutAwayBurstFx(size_t index, int use);
    // One swirl ready before play, so the first rainbow does not load its rig mid-level.
    void PrepareBurstFx();
    void SyncHintLine(const Tile* hinted);
    std::optional<Vec2> CellUnderPointer() const;
    Drawn& PieceImage(const Tile* tile);
    // Keeps a piece's picture among the pictures of its sprite's atlas (see m_pieceLayers).
    void KeepInAtlasLayer(Drawn& picture);
    std::string SpriteOf(const Tile& tile) const;
    void SyncHairdryer(Drawn& picture, const Tile& tile);
    void SyncEyeShadowCases();

    Ref<Node> m_outline;      // the frame around the playable cells
    Ref<Node> m_cells;        // cell backdrops, floors
    Ref<Node> m_pieces;       // candies, specials, blockers
    // Under the pieces, one layer per atlas the pieces are drawn from (candies and blockers, then
    // specials), so a board of mixed pieces is drawn in a few batches instead of one a change of
    // atlas. Made with the first piece after each set-up, so multi-cell objects stay below.
    std::array<Ref<Node>, 2> m_pieceLayers;
    Ref<Node> m_covers;       // chains, ice, curtains over the pieces
    Ref<Node> m_fx;           // bursts of hit pieces
    std::vector<BurstFx> m_burstFx;
    Ref<SuggestedMatchLine> m_hintLine;
    Ref<Image> m_compliment;  // the compliment word of a long cascade
    float m_complimentLeft = 0.f;
    // The scene's heads-up displays, one per mode.
    Ref<GameUi> m_hud;
    Ref<GameUiBase> m_hudPVP, m_hudCoOp, m_hudHighScore, m_hudRush;
    int m_shownScore = -1;
    int m_shownLimit = -1;
    std::unique_ptr<PuzzleGame> m_game;
    std::map<const Tile*, Drawn> m_pieceNodes;
    std::vector<const Tile*> m_drawnLastFrame;
    std::vector<Drawn> m_floorNodes, m_coverNodes;
    std::vector<Drawn> m_caseNodes;   // eye-shadow cases, under their pans
    std::vector<Ref<Node>> m_curtains; // one a curtain of the level, over its cells
    // The objects over several cells (PuzzleBoardViewObjects.cpp): one node each, drawn from
    // its template, with what it last showed so only changes are written.
    struct ObjectLook {
        Ref<Node> node;
        std::vector<Ref<Node>> ties;   // a garland's bows between its pieces
        int shown = -1;                // the layer, products or rat state last drawn
    };
    std::vector<ObjectLook> m_objects;
    void BuildObjects();
    void SyncObjects();
    void SyncObject(ObjectLook& look, const PuzzleGame::MultiTile& object);
    void SyncGarland(ObjectLook& look, const PuzzleGame::MultiTile& object);
    void SyncRuler(ObjectLook& look, const PuzzleGame::MultiTile& object);
    static float DirectionAngle(int direction);
    void BuildCurtains();
    void SyncCurtains();
    // Rugs and nail polish, each drawn as one shape over its cells (PuzzleBoardViewJoins.cpp).
    struct Joined {
        Ref<Node> copy;                  // the cell's pieces, from the pool while it has the shape
        std::vector<Ref<Node>> pieces;   // the copy's pieces, in the order of JoinShape's names
        int mask = 0;                    // the pieces shown, bit 0 set when it has the shape
    };
    std::vector<Joined> m_rugJoins, m_polishJoins;
    Ref<Node> m_rugLayer, m_polishLayer;
    void BuildJoins();
    void SyncJoins();
    void SyncJoined(std::vector<Joined>& joins, const Ref<Node>& layer, int poolId, bool (*has)(const PuzzleLevelTile*));
    void ReleaseJoins();
    int JoinedMask(int x, int y, bool (*has)(const PuzzleLevelTile*)) const;
    float m_scale = 1.f;      // canvas units per board unit
    TweenHandle m_shake;      // the board's shake when a dropped booster hits its candy
};

} // namespace brindle
