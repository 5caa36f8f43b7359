// The pooled pieces of the endless board: a board cell's background (the target a dropped piece
// aims at, on layer "EndlessTarget"), a coloured cell (on the board or in a piece) and the piece
// the player drags, with its two or three cells laid out as a domino or a corner of a 2 x 2
// square and turned in quarter turns.
#pragma once

#include "game/match3/board/BoardTypes.h"
#include "game/ui/pool/PoolPrefabBase.h"

#include "engine/math/Math.h"
#include "engine/object/Fields.h"
#include "engine/object/Ref.h"

#include <string>
#include <vector>

namespace brindle {

class BoxCollider2D;
class EndlessManager;
class Label;
class SpriteRenderer;

class BubbleTile : public ActivatablePoolPrefabBase {
public:
    int x = 0;
    int y = 0;
    Ref<EndlessManager> endless;

    // Places it on a cell; its object is named after the cell ("Cell_2_5", "Bg_2_5").
    void Initial(EndlessManager& owner, int column, int row);
    int tileIndex() const;
    virtual const char* NamePrefix() const { return "Cell"; }
    BoxCollider2D* Collider() const { return _collider2D.TryGet(); }

    void OnInit(PoolManager& ppm) override;
    void OnDeSpawn(PoolManager& ppm) override;

protected:
    Ref<BoxCollider2D> _collider2D;
};

class BubbleElement final : public BubbleTile {
public:
    static constexpr int kAssetId = 13001;
    BRINDLE_FIELDS(BubbleElement);
    std::string_view TypeName() const override { return "BubbleElement"; }

    PuzzleColor Color = PuzzleColor::Blue;
    Ref<SpriteRenderer> Renderer;

    // The picture of a colour: "PuzzleGame/" and the colour's name.
    static std::string SpriteName(PuzzleColor color);
    void SetColor(PuzzleColor color, int orderLayer, bool useCollider);

    void OnSpawn(PoolManager& ppm) override;
};

class BubbleTileBg final : public BubbleTile {
public:
    static constexpr int kAssetId = 13002;
    BRINDLE_FIELDS(BubbleTileBg);
    std::string_view TypeName() const override { return "BubbleTileBg"; }
    const char* NamePrefix() const override { return "Bg"; }
    Ref<SpriteRenderer> Renderer;
};

class BubbleShape final : public ActivatablePoolPrefabBase {
public:
    // Not 13003: that asset id is the guide's portrait.
    static constexpr int kAssetId = 13004;
    static constexpr float kPitch = 1.28f;
    BRINDLE_FIELDS(BubbleShape);
    std::string_view TypeName() const override { return "BubbleShape"; }

    std::vector<Ref<BubbleElement>> bubbles;
    std::vector<Vec3> bubblesPosition;
    float shapeRotate = 0.f;
    Vec3 mouseOffsetWithShape{0.f};
    bool hasMouseOffset = false;
    Ref<BoxCollider2D> Collider;
    Ref<EndlessManager> endless;

    void InitShape(EndlessManager& owner, const std::vector<PuzzleColor>& colors, bool canDrag);
    // Turns the piece by `angle` degrees clockwise; turns add up.
    void DoRotate(float angle);
    std::vector<PuzzleColor> GetShapeColors() const;
    // Returns its cells to their pool.
    void ReleaseCells();

    void OnInit(PoolManager& ppm) override;
    void OnDeSpawn(PoolManager& ppm) override;
};

// The floating "+N" of a scoring: rises a unit in a second while it fades, then goes back.

} // namespace brindle
