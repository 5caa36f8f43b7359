// The board view's joined floors and covers: a rug and a coat of nail polish are drawn as one
// shape over all their cells. Each cell shows the pieces of its own outer corners and of its
// joins towards the right and below, so every join between two cells is drawn exactly once. A
// cell's pieces come as one copy from the rug's or the polish's tile pool and go back when the
// cell loses its shape or the board is set up again.
#include "game/match3/flow/PuzzleBoardView.h"

#include "game/match3/board/JoinShape.h"
#include "game/match3/hud/TilePoolManager.h"

#include "engine/scene/Node.h"

#include <fmt/format.h>

#include <string>
#include <string_view>

namespace brindle {

namespace {
bool HasRug(const PuzzleLevelTile* cell) { return cell && cell->elementType == ElementType::Rug; }
bool HasPolish(const PuzzleLevelTile* cell) {
    return cell && cell->coverType == CoverType::NailPolish && !cell->coverBreaking;
}
} // namespace

int PuzzleBoardView::JoinedMask(int x, int y, bool (*has)(const PuzzleLevelTile*)) const {
    const PuzzleGame& game = *m_game;
    if (!has(game.LevelTile(x, y))) return 0;
    auto at = [&](int dx, int dy) { return game.InBoard(x + dx, y + dy) && has(game.LevelTile(x + dx, y + dy)); };
    const JoinShape::Around around{at(-1, 0), at(1, 0), at(0, -1), at(0, 1), at(-1, -1), at(1, -1), at(-1, 1), at(1, 1)};
    // Bit 0 says the cell has the shape at all, the others which pieces it shows.
    return 1 | (JoinShape::Pieces(around) << 1);
}

void PuzzleBoardView::BuildJoins() {
    const size_t cells = size_t(m_game->Width() * m_game->Height());
    // Over every cell of its layer, so a join reaching into the next cell is not drawn under it.
    auto build = [cells](Node* layer, const char* name, std::vector<Joined>& joins) {
        joins.assign(cells, Joined{});
        if (!layer) return Ref<Node>();
        Node& node = layer->AddChild(name);
        node.SetAnchors({0.f, 0.f}, {1.f, 1.f});
        node.SetSizeDelta({0.f, 0.f});
        return Ref<Node>(node);
    };
    m_rugLayer = build(m_cells.TryGet(), "rugs", m_rugJoins);
    m_polishLayer = build(m_covers.TryGet(), "polish", m_polishJoins);
}

void PuzzleBoardView::SyncJoins() {
    SyncJoined(m_rugJoins, m_rugLayer, TilePoolManager::ElementRugPool, HasRug);
    SyncJoined(m_polishJoins, m_polishLayer, TilePoolManager::NailPolishPool, HasPolish);
}

void PuzzleBoardView::SyncJoined(std::vector<Joined>& joins, const Ref<Node>& layerRef, int poolId,
                                 bool (*has)(const PuzzleLevelTile*)) {
    Node* layer = layerRef.TryGet();
    if (!layer) return;
    TilePoolManager& pools = TilePoolManager::Check();
    const int w = m_game->Width();
    for (int i = 0; i < int(joins.size()); ++i) {
        Joined& joined = joins[size_t(i)];
        const int mask = JoinedMask(i % w, i / w, has);
        if (mask == joined.mask) continue;
        joined.mask = mask;
        Node* copy = joined.copy.TryGet();
        if (mask == 0) {
            // The cell lost its shape: its pieces go back to the pool for the next cell that needs them.
            if (copy) pools.Release(copy);
            joined.copy = Ref<Node>();
            joined.pieces.clear();
            continue;
        }
        if (!copy) {
            BoardObjectPool* pool = pools.GetObjectPoolById(poolId);
            copy = pool ? pool->GetObject(*layer) : nullptr;
            if (!copy) continue;
            copy->SetName(fmt::format("{}_{}", i % w, i / w));
            copy->SetAnchoredPosition(CellPoint(i % w, i / w));
            joined.copy = Ref<Node>(*copy);
            joined.pieces.clear();
            for (std::string_view piece : JoinShape::kPieceNames) {
                Node* part = copy->FindChild(piece);
                joined.pieces.push_back(part ? Ref<Node>(*part) : Ref<Node>());
            }
        }
        for (size_t p = 0; p < joined.pieces.size(); ++p)
            if (Node* node = joined.pieces[p].TryGet()) node->SetActive((mask & (2 << p)) != 0);
    }
}

void PuzzleBoardView::ReleaseJoins() {
    TilePoolManager& pools = TilePoolManager::Check();
    for (auto* list : {&m_rugJoins, &m_polishJoins}) {
        for (Joined& joined : *list)
            if (Node* copy = joined.copy.TryGet()) pools.Release(copy);
        list->clear();
    }
}

} // namespace brindle
