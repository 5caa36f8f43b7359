#include "game/merge/screen/MergeSolver.h"

#include "game/home/tutorial/TutorialManager.h"
#include "game/merge/board/MergeGame.h"
#include "game/merge/board/Tiles.h"
#include "game/merge/MergeProxy.h"
#include "game/merge/screen/MergeOrderCell.h"
#include "game/playerdata/ProxyManager.h"
#include "game/tables/io/DataTables.h"
#include "game/tables/rows/DRMergeCell.h"

#include "engine/drive/DriveContext.h"
#include "engine/drive/DriveSolve.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <memory>

namespace brindle::MergeSolver {

namespace {
// After each move the board settles (a merge's pop, a new piece's flight) before the next look.
constexpr int kSettleFrames = 40;
constexpr int kBusyFrames = 30 * 60;
// Frames Toffee's bag hint stands before the solver does what it asks: its form opens first.
constexpr int kHintFrames = 90;
constexpr const char* kBagButton = "UIRoot/UI Group - Default-0/UIMergeForm/Bottom/BtnBag";
// Moves without the board coming closer to the order (a maker cooling down, a tap that did
// nothing) before the solver gives up.
constexpr int kMaxIdleMoves = 12;
// How far back the solver goes for a chain with no maker on the board: the maker's own chain.
constexpr int kMaxMakerDepth = 1;

struct Piece {
    int cell = -1;
    int id = 0;
    int group = 0;
    int level = 0;
    bool maxLevel = false;
};

// The cards of the order strip are named "mergeOrder_N" after the order's place N in the board's
// list. The Winner Share order's card carries a name of its own, so with no card of that name the
// card showing the board's order N is taken. A card leaving the strip is passed over.
const MergeOrderCell* OrderCard(const DriveLocator& locator, int index) {
    const std::string name = fmt::format("mergeOrder_{}", index);
    const MergeOrderCell* found = nullptr;
    World::Instance().ForEachNode([&](Node& node) {
        if (found || node.Name() != name || !locator.HiddenReason(node).empty()) return;
        if (const auto* card = node.GetComponent<MergeOrderCell>(); card && card->mergeOrderData()) found = card;
    });
    const MergeProxy* merge = ProxyManager::Merge();
    if (found || !merge || index < 0 || index >= static_cast<int>(merge->Model().orders.size())) return found;
    const auto& order = merge->Model().orders[static_cast<size_t>(index)];
    World::Instance().ForEachNode([&](Node& node) {
        if (found || !locator.HiddenReason(node).empty()) return;
        if (const auto* card = node.GetComponent<MergeOrderCell>(); card && order && card->mergeOrderData() == order) found = card;
    });
    return found;
}

// The free pieces on the board (not under fog, not in a bubble, free to move) and the makers among them.
void ReadBoard(const MergeGame& game, std::vector<Piece>& pieces, std::vector<Piece>& makers) {
    for (const TileMovable* tile : game.tiles) {
        if (!tile || !tile->MergeData() || !tile->Row() || tile->MaskLayer() > 0) continue;
        const Piece piece{tile->tileIndex(), tile->MergeData()->Id, tile->mergeType(), tile->Level(), tile->IsMaxLv()};
        if (tile->MergeData()->IsBubble() || !tile->CanMove()) continue;
        pieces.push_back(piece);   // makers merge up their own chain like any piece
        if (dynamic_cast<const MBuilder*>(tile) && tile->CanBuild()) makers.push_back(piece);
    }
}

// A maker's main or side outputs hold a piece of the chain.
bool MakesGroup(const DRMergeCell& maker, int group) {
    for (const auto* ids : {&maker.BBuildIds(), &maker.ViceBBuildIds()})
        for (const int id : *ids)
            if (const auto row = DataTables::Main().GetDataRow<DRMergeCell>(id); row && row->Group() == group) return true;
    return false;
}

std::string CellPath(int cell) { return fmt::format("MergeScene/TileRoot/Cell{}", cell); }

// The cell of the piece Toffee's bag hint points at while the hint stands on a full board, else -1.
int BagHintCell() {
    const TutorialManager& guide = TutorialManager::Instance();
    if (guide.GetIntVariable(BlackboardKey::Int_MergeStep) != MergeGame::kBagGuideStep) return -1;
    return guide.GetIntVariable(BlackboardKey::Int_MergeElementId);
}

// The cell of the bubble Toffee's first bubble hint points at while it stands over the board
// (its tap ends it), else -1.
int BubbleHintCell() {
    const TutorialManager& guide = TutorialManager::Instance();
    if (guide.GetIntVariable(BlackboardKey::Int_CommonStep) != MergeGame::kBubbleGuideStep) return -1;
    return guide.GetIntVariable(BlackboardKey::Int_MergeElementId);
}

// The makers of the chain in the merge table, the lowest of each of their own chains, in table
// order: the first piece each can be merged up to.
std::vector<std::shared_ptr<const DRMergeCell>> MakersOf(int group) {
    std::vector<std::shared_ptr<const DRMergeCell>> makers;
    if (const auto* table = DataTables::Main().GetDataTable<DRMergeCell>())
        for (const auto& row : *table) {
            if (!row || !MakesGroup(*row, group)) continue;
            auto same = std::find_if(makers.begin(), makers.end(), [&](const auto& m) { return m->Group() == row->Group(); });
            if (same == makers.end()) makers.push_back(row);
            else if (row->Level() < (*same)->Level()) *same = row;
        }
    return makers;
}

// One move toward a piece of `target`: two pieces of its chain below it merge, the highest
// first; else a maker of the chain is tapped; else the same toward a maker of the chain whose
// own pieces stand on the board, merged up to it.
std::string Toward(const MergeGame& game, const std::vector<Piece>& pieces, const std::vector<bool>& kept,
                   const std::vector<Piece>& makers, const DRMergeCell& target, int depth, std::string& why) {
    std::map<int, std::vector<int>, std::greater<>> byLevel;
    for (size_t i = 0; i < pieces.size(); ++i)
        if (!kept[i] && pieces[i].group == target.Group() && pieces[i].level < target.Level()) byLevel[pieces[i].level].push_back(pieces[i].cell);
    for (const auto& [level, cells] : byLevel)
        if (cells.size() >= 2) return fmt::format("drag {} {} over 0.4", CellPath(cells[0]), CellPath(cells[1]));
    if (game.HasEmptyPlace())
        for (const Piece& maker : makers) {
            const auto row = DataTables::Main().GetDataRow<DRMergeCell>(maker.id);
            if (row && MakesGroup(*row, target.Group())) return "tap " + CellPath(maker.cell);
        }
    if (depth < kMaxMakerDepth)
        for (const auto& maker : MakersOf(target.Group()))
            if (std::string line = Toward(game, pieces, kept, makers, *maker, depth + 1, why); !line.empty()) {
                why.clear();
                return line;
            }
    if (why.empty())
        why = game.HasEmptyPlace() ? fmt::format("no maker of item {}'s chain (group {}) can be had on the board", target.Id(), target.Group())
                                   : "the board is full";
    return {};
}

// The next move toward the order, as a script line; empty with `why` set when there is none.
std::string NextMove(const MergeGame& game, const MergeOrderData& order, std::string& why) {
    std::vector<Piece> pieces, makers;
    ReadBoard(game, pieces, makers);
    // The wanted items the board holds already are kept for the order.
    std::vector<bool> kept(pieces.size(), false);
    std::shared_ptr<const DRMergeCell> missing;
    for (const int wanted : order.orderItems) {
        bool found = false;
        for (size_t i = 0; i < pieces.size() && !found; ++i)
            if (!kept[i] && pieces[i].id == wanted) found = kept[i] = true;
        if (!found && !missing) missing = DataTables::Main().GetDataRow<DRMergeCell>(wanted);
    }
    if (!missing) return {};   // all there: the card turns ready as it counts them
    std::string line = Toward(game, pieces, kept, makers, *missing, 0, why);
    if (!line.empty() || game.HasEmptyPlace()) return line;
    // A full board makes room as a player would: two like pieces the order does not want merge
    // into one, the lowest first.
    std::map<int, std::vector<int>> alike;   // level * 1,000,000 + id -> cells
    for (size_t i = 0; i < pieces.size(); ++i)
        if (!kept[i] && !pieces[i].maxLevel) alike[pieces[i].level * 1'000'000 + pieces[i].id].push_back(pieces[i].cell);
    for (const auto& [key, cells] : alike)
        if (cells.size() >= 2) {
            why.clear();
            return fmt::format("drag {} {} over 0.4", CellPath(cells[0]), CellPath(cells[1]));
        }
    why = "the board is full, with no two like pieces to merge";
    return {};
}
} // namespace

void RegisterDrive(DriveRegistry&) {
    DriveSolve::Add("merge", [](DriveArgs& args) -> DriveTask {
        if (args.Word("order") != "order") args.Fail("solve merge order N");
        const int card = args.Integer("an order card, from 0");
        args.End();
        struct State {
            DriveSolve::SolveMove move;
            int moves = 0, settle = 0, waited = 0, idle = 0, hint = 0;
        };
        auto state = std::make_shared<State>();
        return [state, card](DriveContext& ctx) -> DriveStep {
            State& s = *state;
            const bool moving = s.move.Active();
            if (auto step = s.move.Continue(ctx, s.moves)) return *step;
            if (moving) {
                s.settle = kSettleFrames;
                s.waited = 0;
            }
            if (s.settle > 0) {
                --s.settle;
                return DriveStep::Running();
            }
            const MergeGame* game = MergeGame::Instance();
            const MergeOrderCell* order = OrderCard(ctx.Locator(), card);
            if (!game || !game->IsBuilt() || !order) {
                if (++s.waited < kBusyFrames) return DriveStep::Running();
                return DriveStep::Fail(game ? fmt::format("no order card {} on the board", card) : std::string("the merge board is not up"));
            }
            // A board that fills up brings Toffee's hint to put a piece in the bag, over the whole
            // board: the piece she points at goes into the bag, as a player does.
            if (const int cell = BagHintCell(); cell >= 0) {
                if (++s.hint < kHintFrames) return DriveStep::Running();
                s.hint = 0;
                std::string why;
                if (!s.move.Start(fmt::format("drag {} \"{}\" over 0.6", CellPath(cell), kBagButton), why)) return DriveStep::Fail(why);
                return DriveStep::Running();
            }
            // A merge that brings a bubble copy brings, the first time, Toffee's hint over the
            // whole board pointing at the bubble: she taps it, as the hint asks, and goes on.
            if (const int cell = BubbleHintCell(); cell >= 0) {
                if (++s.hint < kHintFrames) return DriveStep::Running();
                s.hint = 0;
                std::string why;
                if (!s.move.Start("tap " + CellPath(cell), why)) return DriveStep::Fail(why);
                return DriveStep::Running();
            }
            s.hint = 0;
            // Ready to hand in: the card counted every item on the board and its button has popped up.
            const MergeOrderData& data = *order->mergeOrderData();
            const Button* claim = order->ClaimButton.TryGet();
            if (!data.orderItems.empty() && data.finishCount == static_cast<int>(data.orderItems.size()) && claim &&
                claim->GetNode().ActiveInHierarchy() && claim->GetNode().LocalScale().x >= 1.f)
                return DriveStep::Done();
            if (game->IsDragging()) return DriveStep::Running();
            std::string why;
            const std::string line = NextMove(*game, data, why);
            if (line.empty()) {
                if (!why.empty()) return DriveStep::Fail(why);
                if (++s.waited > kBusyFrames)
                    return DriveStep::Fail(fmt::format("the order's items are on the board but its card ({}) is not ready", order->GetNode().Path()));
                return DriveStep::Running();
            }
            if (++s.idle > kMaxIdleMoves) return DriveStep::Fail(fmt::format("{} moves came no closer to order {}", kMaxIdleMoves, card));
            if (line.starts_with("drag")) s.idle = 0;   // a merge always comes closer
            if (!s.move.Start(line, why)) return DriveStep::Fail(why);
            return DriveStep::Running();
        };
    });
}

} // namespace brindle::MergeSolver
