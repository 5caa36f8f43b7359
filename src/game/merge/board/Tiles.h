// The pooled pieces of the merge board: the background cell, the movable tile that shows one
// saved item (a generator or box as `MBuilder`, a plain item, currency or token as `MElement`).
// Tiles only show their item and say whether they may be selected, moved or tapped; the board
// controller changes them. A delivered item's picture flies to its card in the interface's own
// layer (MergeGameOrders.cpp), so it stays above the order strip all the way.
#pragma once

#include "game/merge/MergeCellData.h"
#include "game/merge/MergeProxy.h"
#include "game/merge/board/MergeConst.h"
#include "game/ui/pool/PoolPrefabBase.h"

#include "engine/object/Fields.h"
#include "engine/render/Graphic.h"
#include "engine/object/Ref.h"
#include "engine/tween/Tween.h"

#include <map>
#include <memory>
#include <vector>

namespace brindle {

class BoxCollider2D;
class DRMergeCell;
class Label;
class SpriteRenderer;

// The pooled board object on a cell (named apart from the match-3 board's Tile).
class MergeTile : public ActivatablePoolPrefabBase {
public:
    int x = 0;
    int y = 0;
    int tileIndex() const { return x + y * MergeConst::Width; }
    // Places the tile on a cell; its object is named after the cell ("Cell30").
    void Initial(int column, int row);
    void Initial(int index) { Initial(index % MergeConst::Width, index / MergeConst::Width); }
    BoxCollider2D* Collider2D() const { return m_collider.TryGet(); }

    void OnInit(PoolManager& ppm) override;

protected:
    Ref<BoxCollider2D> m_collider;
};

class TileBg : public MergeTile {
public:
    BRINDLE_FIELDS(TileBg);
    std::string_view TypeName() const override { return "TileBg"; }
    Ref<SpriteRenderer> _render;
    // The checkerboard: "tile_bg1" when true, "tile_bg2" when false.
    void SetBackground(bool hightlight);
};

class TileMovable : public MergeTile, public MergeTileView {
public:
    // Per generator type, main outputs since the last side output; memory only.
    static inline std::map<int, int> builderCountMap;

    Ref<Node> body;                      // the animated picture group
    Ref<SpriteRenderer> mainRender;
    Ref<SpriteRenderer> layerRender;
    Ref<SpriteRenderer> layerRender2;
    Ref<SpriteRenderer> maxLevelRender;
    Ref<Label> lv;

    void OnInit(PoolManager& ppm) override;
    void OnSpawn(PoolManager& ppm) override;
    void OnDeSpawn(PoolManager& ppm) override;

    virtual bool CanMove() const { return false; }
    virtual bool CanSelected() const { return false; }
    virtual bool CanClick() const { return false; }
    virtual bool CanBuild() const { return false; }
    virtual void RaiseDepth(int defaultRaise);
    virtual void ResetDepth();

    // MergeTileView
    std::shared_ptr<MergeCellData> CellData() const override { return m_CellData; }
    int MaskLayer() const override { return m_MaskLayer; }
    void SetMaskLayer(int layer) override;
    void RefreshTile() override;

    void SetMergeData(std::shared_ptr<MergeCellData> cellData);
    const std::shared_ptr<MergeCellData>& MergeData() const { return m_CellData; }
    std::shared_ptr<const DRMergeCell> Row() const;
    int mergeType() const;
    int Level() const;
    bool IsMaxLv() const;
    TileAnimationState CurrentState() const { return m_CurrentState; }
    // Plays a state; the states that reset themselves return to Idle when they end.
    void SetInteger(TileAnimationState state);
    // Plays the current state again from its start.
    void RestartState() { SetInteger(m_CurrentState); }

    // The generator output rule: a weighted draw of the main outputs, a side output after ten.
    int BuildTileId() const;
    static int BuildTileId(const DRMergeCell& row, int roll, int sideRoll);
    // The merge hint's order: thin fog first, then generators, then the higher level.
    static int SortSuggest(const TileMovable& t1, const TileMovable& t2);

protected:
    void ApplyDepth();
    std::shared_ptr<MergeCellData> m_CellData;
    int m_MaskLayer = 0;
    int m_raise = 0;
    TileAnimationState m_CurrentState = TileAnimationState::Idle;
    std::vector<Ref<SpriteRenderer>> allRender;
    std::vector<int> initialRenderLayer;
    TweenHandle m_stateTween;
};

class MBuilder : public TileMovable {
public:
    BRINDLE_FIELDS(MBuilder);
    std::string_view TypeName() const override { return "MBuilder"; }
    Ref<SpriteRenderer> energyRender;
    Ref<SpriteRenderer> timerRender;
    Ref<Node> timerHand;
    Ref<SpriteRenderer> exClaimRender;
    Ref<Node> vFx;

    bool CanMove() const override { return m_MaskLayer < 1; }
    bool CanSelected() const override { return m_MaskLayer < 2; }
    bool CanBuild() const override;
    void RefreshTile() override;
    // The timer's share left, 0 to 1.
    void SetAmount(float amount);
    float Amount() const { return m_amount; }

private:
    float m_amount = 0.f;
};

class MElement : public TileMovable {
public:
    BRINDLE_FIELDS(MElement);
    std::string_view TypeName() const override { return "MElement"; }
    Ref<SpriteRenderer> compRender;
    Ref<SpriteRenderer> compRenderBg;
    Ref<SpriteRenderer> bubbleRender;
    Ref<SpriteRenderer> starRender;
    bool isInOrder = false;
    bool isAllInOrder = false;
    bool IsInOrder() const { return isInOrder; }

    bool CanMove() const override { return m_MaskLayer < 1; }
    bool CanSelected() const override { return m_MaskLayer < 2; }
    void RefreshTile() override;
    void RaiseDepth(int defaultRaise) override;
    void ResetDepth() override;
};

} // namespace brindle
