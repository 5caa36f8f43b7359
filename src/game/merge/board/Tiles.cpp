/*
 * Draws and animates the board's cells and pieces and rolls what a builder puts out. Data enters
 * through SetMergeData, which takes the fog layer for the tile's cell from MergeProxy and then
 * runs RefreshTile; the builder and element versions call the shared one first and add their own
 * badges. The cell must therefore be set by Initial beforehand. Fog layer, raise and cell data are
 * the state these steps share, and OnDeSpawn resets them because pieces return to a pool. Output
 * counts are kept per merge type across tiles, not per piece.
 */
#include "game/merge/board/Tiles.h"

#include "game/core/GameManager.h"
#include "game/merge/MergeTypeUtils.h"
#include "game/playerdata/ProxyManager.h"
#include "game/tables/DRExcelExtend.h"
#include "game/tables/rows/DRMergeCell.h"
#include "game/ui/pool/PoolManager.h"

#include "engine/core/Format.h"
#include "engine/physics/Collider2D.h"
#include "engine/random/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Sprites.h"
#include "engine/scene/Node.h"
#include "engine/text/Label.h"

#include <algorithm>

namespace brindle {

void TileBg::Describe(FieldList<TileBg>& f) { f.Add("_render", &TileBg::_render).Add("AssetId", &TileBg::AssetId); }
BRINDLE_REGISTER_COMPONENT(TileBg, "TileBg");

namespace {
template <class T> void DescribeMovable(FieldList<T>& f) {
    f.Add("AssetId", &T::AssetId)
        .Add("body", &T::body)
        .Add("mainRender", &T::mainRender)
        .Add("layerRender", &T::layerRender)
        .Add("layerRender2", &T::layerRender2)
        .Add("maxLevelRender", &T::maxLevelRender)
        .Add("lv", &T::lv);
}

constexpr std::string_view kBoardAtlas = "MergeBoard/";
constexpr std::string_view kElementAtlas = "MergeElement/";
constexpr int kThinFogOrder = 0;
constexpr int kFullFogOrder = 5;
constexpr int kLabelOrder = 8;
// A builder type with a side table is owed a side item once its count passes 9: after ten outputs
// without one, the eleventh is forced.
constexpr int kSideOutputAfter = 9;
constexpr float kNudge = 0.16f;
constexpr float kNudgeSeconds = 0.35f;

MergeProxy* Merge() { return ProxyManager::Merge(); }

SpritePtr BoardSprite(std::string_view name) { return Sprites::Find(std::string(kBoardAtlas) + std::string(name)); }

void Show(const Ref<SpriteRenderer>& render, bool show) {
    if (SpriteRenderer* r = render.TryGet()) r->GetNode().SetActive(show);
}

int Now() { return GameManager::Instance().GetTimeStampOfSeconds(); }

// The unit offset of a hint direction (1 up, clockwise to 8 up-left).
Vec3 DirectionOffset(TileAnimationState state) {
    // Each part is about 1/√2, so 0.5 + 0.5 gives length 1 and a diagonal nudge travels as far as
    // a straight one.
    constexpr float d = 0.7071f;
    switch (state) {
        case TileAnimationState::Up: return {0, 1, 0};
        case TileAnimationState::UpRight: return {d, d, 0};
        case TileAnimationState::Right: return {1, 0, 0};
        case TileAnimationState::DownRight: return {d, -d, 0};
        case TileAnimationState::Down: return {0, -1, 0};
        case TileAnimationState::DownLeft: return {-d, -d, 0};
        case TileAnimationState::Left: return {-1, 0, 0};
        case TileAnimationState::UpLeft: return {-d, d, 0};
        default: return {0, 0, 0};
    }
}
} // namespace

void MBuilder::Describe(FieldList<MBuilder>& f) {
    DescribeMovable(f);
    f.Add("energyRender", &MBuilder::energyRender)
        .Add("timerRender", &MBuilder::timerRender)
        .Add("timerHand", &MBuilder::timerHand)
        .Add("exClaimRender", &MBuilder::exClaimRender)
        .Add("vFx", &MBuilder::vFx);
}
BRINDLE_REGISTER_COMPONENT(MBuilder, "MBuilder");

void MElement::Describe(FieldList<MElement>& f) {
    DescribeMovable(f);
    f.Add("compRender", &MElement::compRender)
        .Add("compRenderBg", &MElement::compRenderBg)
        .Add("bubbleRender", &MElement::bubbleRender)
        .Add("starRender", &MElement::starRender);
}
BRINDLE_REGISTER_COMPONENT(MElement, "MElement");


// ---- Tile --------------------------------------------------------------------------------

void MergeTile::OnInit(PoolManager& ppm) {
    ActivatablePoolPrefabBase::OnInit(ppm);
    // A board piece lives in the board's world, outside any canvas.
    GetNode().SetRect(false);
    if (auto* collider = GetNode().GetComponent<BoxCollider2D>()) m_collider = Ref<BoxCollider2D>(*collider);
}

void MergeTile::Initial(int column, int row) {
    x = column;
    y = row;
    GetNode().SetName("Cell" + std::to_string(tileIndex()));
}

void TileBg::SetBackground(bool hightlight) {
    if (SpriteRenderer* render = _render.TryGet()) render->SetSprite(BoardSprite(hightlight ? "tile_bg1" : "tile_bg2"));
}

// ---- TileMovable -------------------------------------------------------------------------

void TileMovable::OnInit(PoolManager& ppm) {
    MergeTile::OnInit(ppm);
    std::vector<SpriteRenderer*> renders;
    GetNode().GetComponentsInChildren<SpriteRenderer>(renders, true);
    for (SpriteRenderer* render : renders) {
        // The two lists run in step, one order per renderer. They are filled before a raise can
        // alter the orders, and ApplyDepth relies on them as its base.
        allRender.emplace_back(*render);
        initialRenderLayer.push_back(render->sortingOrder);
    }
}

void TileMovable::OnSpawn(PoolManager& ppm) {
    MergeTile::OnSpawn(ppm);
    SetInteger(TileAnimationState::Idle);
}

void TileMovable::OnDeSpawn(PoolManager& ppm) {
    // The tween goes first, or a looping one would go on moving the body after it is reset below.
    // ResetDepth runs while the cell data is still there, because the element's version reads it.
    m_stateTween.Kill();
    ResetDepth();
    if (BoxCollider2D* collider = Collider2D()) collider->SetEnabled(true);
    SetMaskLayer(0);
    m_CellData = nullptr;
    GetNode().SetLocalScale({1, 1, 1});
    if (Node* picture = body.TryGet()) {
        picture->SetLocalScale({1, 1, 1});
        picture->SetLocalPosition({0, 0, 0});
    }
    m_CurrentState = TileAnimationState::Idle;
    MergeTile::OnDeSpawn(ppm);
}

// Orders are rebuilt from the captured base plus the raise, not added to the current value, so
// raising twice by 10 still gives 10. Fog and label come after the loop so that their fixed orders
// win: the label of a tile raised by 10 sits at 18.
void TileMovable::ApplyDepth() {
    for (size_t i = 0; i < allRender.size(); ++i)
        if (SpriteRenderer* render = allRender[i].TryGet()) render->sortingOrder = initialRenderLayer[i] + m_raise;
    // The full fog sits above the item whatever the raise.
    if (SpriteRenderer* fog = layerRender.TryGet())
        fog->sortingOrder = (m_MaskLayer == 2 ? kFullFogOrder : kThinFogOrder) + m_raise;
    if (Label* level = lv.TryGet()) level->sortingOrder = kLabelOrder + m_raise;
}

void TileMovable::RaiseDepth(int defaultRaise) {
    m_raise = defaultRaise;
    ApplyDepth();
}

void TileMovable::ResetDepth() {
    m_raise = 0;
    ApplyDepth();
}

std::shared_ptr<const DRMergeCell> TileMovable::Row() const { return m_CellData ? m_CellData->MergeCell() : nullptr; }

int TileMovable::mergeType() const {
    const auto row = Row();
    return row ? row->Group() : 0;
}

int TileMovable::Level() const {
    const auto row = Row();
    return row ? row->Level() : 0;
}

bool TileMovable::IsMaxLv() const { return m_CellData && Level() >= m_CellData->MaxLv(); }

void TileMovable::SetMergeData(std::shared_ptr<MergeCellData> cellData) {
    m_CellData = std::move(cellData);
    const MergeProxy* merge = Merge();
    // The layer goes in before the refresh, since RefreshTile decides by m_MaskLayer what to show.
    // Without a proxy the tile counts as unfogged.
    SetMaskLayer(merge ? merge->GetMergeLayer(tileIndex()) : 0);
    RefreshTile();
}

// Layer 1 is half fog over a visible item, 2 is full cover, and other values clear both overlays.
// Only the overlays and orders change here; the picture, level label and badges follow on the next
// RefreshTile.
void TileMovable::SetMaskLayer(int layer) {
    m_MaskLayer = layer;
    SpriteRenderer* fog = layerRender.TryGet();
    if (layer == 1) {
        if (fog) fog->SetSprite(BoardSprite("SandHalf"));
        Show(layerRender, true);
        Show(layerRender2, true);
    } else if (layer == 2) {
        // The cover picture is chosen per cell, with 1 as the fallback when the level data or the
        // index is missing; icon 3 gives "Sand03".
        int icon = 1;
        if (const MergeProxy* merge = Merge(); merge && merge->mergeLevel) {
            const auto& icons = merge->mergeLevel->LayerIcon;
            if (tileIndex() >= 0 && tileIndex() < static_cast<int>(icons.size())) icon = icons[static_cast<size_t>(tileIndex())];
        }
        if (fog) fog->SetSprite(BoardSprite(Format("Sand0{0}", icon)));
        Show(layerRender, true);
        Show(layerRender2, false);
    } else {
        Show(layerRender, false);
        Show(layerRender2, false);
    }
    ApplyDepth();
}

void TileMovable::RefreshTile() {
    const auto row = Row();
    if (!row) return;
    if (SpriteRenderer* main = mainRender.TryGet()) main->SetSprite(Sprites::Find(std::string(kElementAtlas) + row->Icon()));
    // The top badge and the level number exclude each other. With a maximum of 8, level 7 shows
    // its number and level 8 the badge, while a pick-one type at 8 keeps the number.
    const bool top = row->Level() >= m_CellData->MaxLv() && !MergeTypeUtils::IsPickOne(row->Group());
    Show(maxLevelRender, top && m_MaskLayer < 2);
    if (Label* level = lv.TryGet()) {
        level->SetText(std::to_string(row->Level()));
        level->GetNode().SetActive(m_MaskLayer < 2 && !top);
    }
    // Under full fog only the cover shows.
    if (SpriteRenderer* main = mainRender.TryGet()) main->GetNode().SetActive(m_MaskLayer < 2);
}

// Starts the animation for a state on the body node, leaving the tile's own node free for board
// moves. Click, Generate, Merge and Bubble_Die return to Idle when finished; Bubble_Idle, Scale
// and the direction nudges loop until the next call. Without a body the state is only recorded.
void TileMovable::SetInteger(TileAnimationState state) {
    m_CurrentState = state;
    m_stateTween.Kill();
    Node* picture = body.TryGet();
    if (!picture) return;
    const Ref<Node> ref(*picture);
    Ref<TileMovable> self(*this);
    auto toIdle = [self] {
        if (TileMovable* tile = self.TryGet()) tile->m_CurrentState = TileAnimationState::Idle;
    };
    // The previous tween may have been cut off midway, so the rest pose is restored before the
    // next one starts from it.
    picture->SetLocalPosition({0, 0, 0});
    picture->SetLocalScale({1, 1, 1});
    switch (state) {
        case TileAnimationState::Idle: return;
        case TileAnimationState::Click:
            m_stateTween = Tween::Punch(ref, Vec3(-0.12f, 0.14f, 0.f), 0.3f, 4, 0.6f, TweenChannel::Scale).OnComplete(toIdle);
            break;
        case TileAnimationState::Generate:
            picture->SetLocalScale({0.7f, 0.7f, 1.f});
            m_stateTween = Tween::Scale(ref, 1.f, 0.25f).SetEase(Ease::OutBack).OnComplete(toIdle);
            break;
        case TileAnimationState::Merge:
            m_stateTween = Tween::Punch(ref, Vec3(0.22f, 0.22f, 0.f), 0.35f, 5, 0.5f, TweenChannel::Scale).OnComplete(toIdle);
            break;
        case TileAnimationState::Bubble_Idle:
            m_stateTween = Tween::Scale(ref, Vec3(1.04f, 0.96f, 1.f), 0.9f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
            break;
        case TileAnimationState::Bubble_Die:
            m_stateTween = Tween::Punch(ref, Vec3(0.3f, 0.3f, 0.f), 0.4f, 6, 0.4f, TweenChannel::Scale).OnComplete(toIdle);
            break;
        case TileAnimationState::Scale:
            m_stateTween = Tween::Scale(ref, 1.1f, 0.4f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
            break;
        default:
            m_stateTween = Tween::MoveLocal(ref, DirectionOffset(state) * kNudge, kNudgeSeconds)
                               .SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo);
            break;
    }
    m_stateTween.SetOwner(*this);
}

int TileMovable::BuildTileId() const {
    const auto row = Row();
    if (!row) return 0;
    RandomStream& rules = Random::Stream("merge");
    const int roll = rules.Range(0, 100);
    const int sideRoll = rules.Range(0, std::max<int>(1, static_cast<int>(row->ViceBBuildIds().size())));
    return BuildTileId(*row, roll, sideRoll);
}

// Picks an output id from the row and the given rolls, or 0 when the main table is empty. A forced
// side item comes first; otherwise the main table is read by running total. The count sits in a
// map keyed by merge type, so builders of one type advance it together.
int TileMovable::BuildTileId(const DRMergeCell& row, int roll, int sideRoll) {
    const int type = row.Group();
    const auto& main = row.BBuildIds();
    const auto& rates = row.BBuildRates();
    const auto& side = row.ViceBBuildIds();
    const bool hasSide = !DRExcelExtend::IsEmptyArray(side);
    if (main.empty()) return 0;
    if (hasSide) {
        const auto counted = builderCountMap.find(type);
        if (counted != builderCountMap.end() && counted->second > kSideOutputAfter) {
            counted->second = 0;
            return side[static_cast<size_t>(std::clamp(sideRoll, 0, static_cast<int>(side.size()) - 1))];
        }
    }
    // With rates 60, 30 and 10, a roll of 60 takes the first item, 61 to 90 the second and 91 or
    // more the third. Missing rates add 0.
    int sum = 0;
    for (size_t i = 0; i < main.size(); ++i) {
        sum += i < rates.size() ? rates[i] : 0;
        if (sum < roll) continue;
        const int result = main[i];
        int& count = builderCountMap.try_emplace(type, 0).first->second;
        if (!hasSide) return result;
        if (std::find(side.begin(), side.end(), result) != side.end()) count = 0;
        else ++count;
        return result;
    }
    // Reached when the rates add up to less than the roll; the first item is given and the count
    // stays as it was.
    return main.front();
}

// A negative result favours t1. Half-fogged tiles lead, then normal builders, then the higher
// level: levels 3 and 5 give 2, which favours the second. A fully fogged tile ties with one that
// is not half-fogged.
int TileMovable::SortSuggest(const TileMovable& t1, const TileMovable& t2) {
    const bool thin1 = t1.m_MaskLayer == 1, thin2 = t2.m_MaskLayer == 1;
    if (thin1 || thin2) return thin1 && thin2 ? 0 : (thin1 ? -1 : 1);
    if (t1.m_MaskLayer != 0 || t2.m_MaskLayer != 0) return 0;
    const bool gen1 = MergeTypeUtils::IsNormalBuilder(t1.mergeType()), gen2 = MergeTypeUtils::IsNormalBuilder(t2.mergeType());
    if (gen1 != gen2) return gen1 ? -1 : 1;
    return t2.Level() - t1.Level();
}

// ---- MBuilder ----------------------------------------------------------------------------

bool MBuilder::CanBuild() const {
    const auto row = Row();
    return row && !DRExcelExtend::IsEmptyArray(row->BBuildIds());
}

// An amount of 1 puts the hand at 0 degrees; 0.25 left turns it to -270.
void MBuilder::SetAmount(float amount) {
    m_amount = std::clamp(amount, 0.f, 1.f);
    // The hand sweeps the dial as the time runs out.
    if (Node* hand = timerHand.TryGet()) hand->SetLocalEuler({0, 0, -360.f * (1.f - m_amount)});
}

void MBuilder::RefreshTile() {
    TileMovable::RefreshTile();
    const auto row = Row();
    if (!row || !m_CellData) return;
    const MergeCellData& cell = *m_CellData;
    const bool visible = m_MaskLayer < 2;
    Show(timerRender, visible && (cell.IsColddown() || cell.IsOpening()));
    Show(exClaimRender, visible && cell.Waiting2Open());
    const bool closed = row->OpeningTime() > 0 && !cell.IsOpend();
    // The effect marks a builder that can put something out now: unfogged, not cooling down, with
    // an output table, and opened if its row asks for opening time. The energy badge builds on the
    // same test.
    const bool sparkle = visible && m_MaskLayer == 0 && !cell.IsColddown() && CanBuild() && !closed;
    if (Node* fx = vFx.TryGet()) fx->SetActive(sparkle);
    const int type = row->Group();
    const bool energyBadge = sparkle && (MergeTypeUtils::IsNormalBuilder(type) || (MergeTypeUtils::IsSpecialBuilder(type) && row->UseEnergy()));
    Show(energyRender, energyBadge);
    const int now = Now();
    // Time is the start of the wait, so the share left is the end minus now, over the length: 150
    // seconds into a 600 second cooldown leaves 450 / 600 = 0.75. The test for a positive length
    // guards the division.
    if (cell.IsColddown() && row->BColddown() > 0)
        SetAmount(static_cast<float>(cell.Time + row->BColddown() - now) / static_cast<float>(row->BColddown()));
    else if (cell.IsOpening() && row->OpeningTime() > 0)
        SetAmount(static_cast<float>(cell.Time + row->OpeningTime() - now) / static_cast<float>(row->OpeningTime()));
    if (SpriteRenderer* energy = energyRender.TryGet()) {
        const MergeProxy* merge = Merge();
        const bool boosted = merge && (merge->BoosterX2() || merge->BoosterX4());
        energy->SetSprite(Sprites::Find(boosted ? "Item/energyx4" : "Item/energy"));
    }
}

// ---- MElement ----------------------------------------------------------------------------

void MElement::RefreshTile() {
    TileMovable::RefreshTile();
    if (!m_CellData) return;
    const bool bubble = m_CellData->IsBubble();
    Show(bubbleRender, bubble);
    Show(starRender, m_CellData->IsStar() && m_MaskLayer < 2);
    // Cleared first, so without a proxy no order marks from the previous item remain.
    isInOrder = false;
    isAllInOrder = false;
    if (const MergeProxy* merge = Merge()) merge->CheckItemIsInOrder(m_CellData->Id, isInOrder, isAllInOrder);
    Show(compRender, !bubble && m_MaskLayer == 0 && isInOrder);
    // The raise test keeps this backing hidden if a refresh comes while the piece is lifted.
    Show(compRenderBg, !bubble && m_MaskLayer == 0 && isAllInOrder && m_raise == 0);
}

void MElement::RaiseDepth(int defaultRaise) {
    TileMovable::RaiseDepth(defaultRaise);
    Show(compRenderBg, false);
}

void MElement::ResetDepth() {
    TileMovable::ResetDepth();
    // Uses the answer stored by the last refresh rather than asking the proxy again, and brings
    // back the backing that RaiseDepth hid.
    if (m_CellData) Show(compRenderBg, !m_CellData->IsBubble() && m_MaskLayer == 0 && isAllInOrder);
}

} // namespace brindle
