#include "game/minigames/endless/EndlessSolver.h"

#include "game/minigames/endless/BubbleTiles.h"
#include "game/minigames/endless/EndlessManager.h"
#include "game/minigames/endless/EndlessRules.h"

#include "engine/drive/DriveContext.h"
#include "engine/drive/DriveSolve.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"

#include <fmt/format.h>

#include <charconv>
#include <limits>
#include <memory>
#include <optional>

namespace brindle::EndlessSolver {

namespace {
// A piece is taken up when it has lain still this long; a drop shows within the next limit.
constexpr int kRestFrames = 30;
constexpr int kDropFrames = 3 * 60;
constexpr int kBusyFrames = 30 * 60;
constexpr int kMaxTurns = 3;

struct Drop {
    int target = -1;      // the board cell under the piece's first cell
    int cleared = -1;
};

// The board's cells where they are drawn (world space), and the room between two of them.
struct BoardCells {
    std::vector<Vec3> at;
    float pitch = 0.f;

    explicit BoardCells(const EndlessManager& game) {
        for (const Ref<BubbleTileBg>& ref : game.backgrounds) {
            const BubbleTileBg* bg = ref.TryGet();
            at.push_back(bg ? bg->GetNode().WorldPosition() : Vec3(std::numeric_limits<float>::infinity()));
        }
        if (at.size() > 1) pitch = glm::length(Vec2(at[1] - at[0]));
    }
    // The cell within a third of a cell of a world point, or -1.
    int At(Vec3 world) const {
        for (size_t i = 0; i < at.size(); ++i)
            if (glm::length(Vec2(at[i] - world)) < pitch / 3.f) return static_cast<int>(i);
        return -1;
    }
};

// Where the piece, as turned now, clears the most cells (or, to fill the board, the fewest).
std::optional<Drop> BestDrop(const EndlessManager& game, const BubbleShape& shape, bool fewest) {
    std::vector<Vec3> offsets;
    const BubbleElement* first = shape.bubbles.empty() ? nullptr : shape.bubbles.front().TryGet();
    if (!first) return std::nullopt;
    for (const Ref<BubbleElement>& ref : shape.bubbles) {
        const BubbleElement* cell = ref.TryGet();
        if (!cell) return std::nullopt;
        offsets.push_back(cell->GetNode().WorldPosition() - first->GetNode().WorldPosition());
    }
    const std::vector<PuzzleColor> colours = shape.GetShapeColors();
    const endless::Grid board = game.Snapshot();
    const BoardCells cells(game);
    if (cells.pitch <= 0.f || cells.at.size() != board.cells.size()) return std::nullopt;
    std::optional<Drop> best;
    for (size_t t = 0; t < cells.at.size(); ++t) {
        endless::Grid grid = board;
        std::vector<int> placed;
        for (size_t i = 0; i < offsets.size(); ++i) {
            const int cell = cells.At(cells.at[t] + offsets[i]);
            if (cell < 0 || grid.cells[static_cast<size_t>(cell)] != endless::kEmpty) break;
            grid.cells[static_cast<size_t>(cell)] = static_cast<int>(colours[i]);
            placed.push_back(cell);
        }
        if (placed.size() != offsets.size()) continue;
        int cleared = 0;
        for (const auto& [colour, group] : endless::DetectMatches(grid, placed)) cleared += static_cast<int>(group.size());
        if (!best || (fewest ? cleared < best->cleared : cleared > best->cleared)) best = Drop{static_cast<int>(t), cleared};
    }
    return best;
}

Node* FindNamed(std::string_view name) {
    Node* found = nullptr;
    World::Instance().ForEachNode([&](Node& node) {
        if (!found && node.ActiveInHierarchy() && !node.IsDestroying() && node.Name() == name) found = &node;
    });
    return found;
}
} // namespace

void RegisterDrive(DriveRegistry&) {
    // `solve endless SCORE` plays well until the score reaches SCORE; `solve endless over` fills
    // the board, each piece where it clears the fewest cells, until the game is over.
    DriveSolve::Add("endless", [](DriveArgs& args) -> DriveTask {
        const std::string word = args.Word("the score to reach, or over");
        const bool toEnd = word == "over";
        int goal = std::numeric_limits<int>::max();
        if (!toEnd) {
            const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), goal);
            if (error != std::errc() || end != word.data() + word.size() || goal < 0) args.Fail("'" + word + "' is neither a score nor over");
        }
        args.End();
        struct State {
            DriveSolve::SolveMove move;
            std::vector<int> before;   // the board's cells before the last drop, until it sets down
            int scoreBefore = 0;
            bool dropped = false;
            Vec3 lastSeen{0.f};
            int still = 0, waited = 0, turns = 0, moves = 0;
        };
        auto state = std::make_shared<State>();
        return [state, goal, toEnd](DriveContext& ctx) -> DriveStep {
            State& s = *state;
            const bool moving = s.move.Active();
            if (auto step = s.move.Continue(ctx, s.moves)) return *step;
            if (moving) {
                s.waited = 0;
                s.still = 0;
            }
            EndlessManager* game = EndlessManager::Instance();
            if (!game) {
                if (++s.waited < kBusyFrames) return DriveStep::Running();
                return DriveStep::Fail("no endless game is open");
            }
            if (!toEnd && game->currentScore >= goal) return DriveStep::Done();
            if (game->IsGameOver && toEnd) return DriveStep::Done();
            if (game->IsGameOver) return DriveStep::Fail(fmt::format("the game ended at {} points, short of {}", game->currentScore, goal));
            if (s.dropped) {
                // The drop sets the piece's cells down on the board, or it failed.
                if (game->Snapshot().cells == s.before && game->currentScore == s.scoreBefore) {
                    if (++s.waited > kDropFrames) return DriveStep::Fail("the piece did not set down where it was dropped");
                    return DriveStep::Running();
                }
                s.dropped = false;
            }
            const BubbleShape* shape = game->currentShape.TryGet();
            if (!shape || game->IsUsingBooster) {
                if (++s.waited > kBusyFrames) return DriveStep::Fail("the board took no piece for half a minute");
                return DriveStep::Running();
            }
            // Taken up only when it lies still in the tray.
            const Vec3 at = shape->GetNode().WorldPosition();
            s.still = at == s.lastSeen ? s.still + 1 : 0;
            s.lastSeen = at;
            if (s.still < kRestFrames) {
                ++s.waited;
                return DriveStep::Running();
            }
            std::string line, why;
            if (const auto drop = BestDrop(*game, *shape, toEnd)) {
                const Node* first = shape->bubbles.front().TryGet() ? &shape->bubbles.front().TryGet()->GetNode() : nullptr;
                const BubbleTileBg* target = game->backgrounds[static_cast<size_t>(drop->target)].TryGet();
                if (!first || !target) return DriveStep::Fail("the board's cells are not drawn");
                line = fmt::format("drag \"{}\" \"{}\" over 0.3", first->Path(), target->GetNode().Path());
                s.before = game->Snapshot().cells;
                s.scoreBefore = game->currentScore;
                s.dropped = true;
                s.turns = 0;
            } else {
                Node* turn = FindNamed("BtnRotate");
                if (!turn || s.turns >= kMaxTurns) {
                    // Filling the board, a piece that fits nowhere is the end the game is about to call.
                    if (toEnd) return ++s.waited > kBusyFrames ? DriveStep::Fail("the piece fits nowhere, yet the game goes on")
                                                               : DriveStep::Running();
                    return DriveStep::Fail("the piece fits nowhere, turned any way");
                }
                line = fmt::format("tap \"{}\"", turn->Path());
                ++s.turns;
            }
            if (!s.move.Start(line, why)) return DriveStep::Fail(why);
            return DriveStep::Running();
        };
    });
}

} // namespace brindle::EndlessSolver
