#include "game/minigames/endless/EndlessSolver.h"

#include "game/minigames/endless/BubbleTiles.h"
#include "game/minigames/endless/EndlessManager.h"
#include "game/minigames/endless/EndlessRules.h"

#include "game/playerdata/ProxyManager.h"
#include "game/playerdata/UserProxy.h"
#include "game/tables/io/DataTables.h"
#include "game/tables/rows/DRDiscoverTicket.h"
#include "game/ui/UIComponentExtend.h"

#include "framework/GameFramework.h"

#include "engine/drive/DriveContext.h"
#include "engine/drive/DriveLocator.h"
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

// A game over short of the score: the finish dialog's Try again, the ticket shop's gem bundle of
// the endless ticket when none is left, and the medal a new best may bring over them. Each is
// tapped once it has stood a second; one still open three seconds after its tap is tapped again.
constexpr int kFinishForm = 10101;
constexpr int kTicketShopForm = 10067;
constexpr int kMedalForm = 10656;
constexpr const char* kTryAgain = "UIRoot/UI Group - Dialog-0/EndlessMatchFinish/Panel/Card/Buttons/TryAgain";
constexpr int kTicketGemsRow = 7;   // the endless ticket's bundle for gems in the shop's table
constexpr const char* kTicketGems = "UIRoot/UI Group - Dialog-0/BuyDiscoverTicketDialog/Dialog/Layout/Ticket7/Gems";
constexpr const char* kMedalTap = "375,300";   // the medal goes on at a tap anywhere
constexpr int kDialogSettleFrames = 60;
constexpr int kAnswerAgainFrames = 3 * 60;
constexpr int kAgainFrames = 60 * 60;   // from the game over to the next game's board
constexpr int kMostGames = 6;
constexpr int kMostTicketBuys = 4;

bool FormOpen(int formId) { return UIComponentExtend::HasUIForm(GameFramework::Instance().UI(), formId); }

bool Uncovered(DriveContext& ctx, const char* path) {
    try {
        return ctx.Locator().AimAt(TargetSpec{TargetSpec::Kind::Path, path}).node.TryGet() != nullptr;
    } catch (const DriveError&) {
        return false;
    }
}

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

// A game's play under way, and the road to the next game after a game over short of the score.
struct State {
    DriveSolve::SolveMove move;
    std::vector<int> before;   // the board's cells before the last drop, until it sets down
    int scoreBefore = 0;
    bool dropped = false;
    Vec3 lastSeen{0.f};
    int still = 0, waited = 0, turns = 0, moves = 0;
    int games = 1, buys = 0;
    int shown = 0;                     // frames the dialog to answer has stood
    int answered = 0, answeredFor = 0;   // the form last tapped, and frames it stayed open since
    bool over = false;                 // on the road to the next game
};

// After a game over short of the score, one step of a player's way to the next game: a medal the
// game brought answered first, then Try again; a ticket bought with gems when the shop opens for
// want of one (the finish dialog waits under it, and is tapped again once it closes).
DriveStep PlayAgain(DriveContext& ctx, State& s, int score, int goal) {
    if (!s.over) {
        if (s.games >= kMostGames)
            return DriveStep::Fail(fmt::format("{} games ended short of {} points, the last at {}", kMostGames, goal, score));
        s.over = true;
        s.waited = s.shown = s.answered = s.answeredFor = 0;
    }
    if (++s.waited > kAgainFrames) return DriveStep::Fail(fmt::format("the game ended at {} points, and no new game began within a minute", score));
    if (s.answered && (!FormOpen(s.answered) || ++s.answeredFor > kAnswerAgainFrames)) s.answered = s.answeredFor = 0;
    auto tapAfterSettle = [&](const char* target, int form) -> DriveStep {
        if (s.answered == form) return DriveStep::Running();
        if (++s.shown < kDialogSettleFrames) return DriveStep::Running();
        s.shown = 0;
        s.answered = form;
        std::string why;
        const std::string line = target[0] >= '0' && target[0] <= '9' ? fmt::format("tap {}", target) : fmt::format("tap \"{}\"", target);
        if (!s.move.Start(line, why)) return DriveStep::Fail(why);
        return DriveStep::Running();
    };
    if (FormOpen(kMedalForm)) return tapAfterSettle(kMedalTap, kMedalForm);
    if (FormOpen(kTicketShopForm)) {
        if (s.answered == kTicketShopForm || !Uncovered(ctx, kTicketGems)) return DriveStep::Running();
        if (s.buys >= kMostTicketBuys) return DriveStep::Fail("the ticket shop kept opening: tickets or gems run short");
        const auto bundle = DataTables::Main().GetDataRow<DRDiscoverTicket>(kTicketGemsRow);
        const UserProxy* user = ProxyManager::userProxy();
        if (bundle && user && user->DiamondCount() < bundle->CostGems())
            return DriveStep::Fail(fmt::format("no endless ticket left for another game, and {} gems are too few for one ({})",
                                               user->DiamondCount(), bundle->CostGems()));
        const DriveStep step = tapAfterSettle(kTicketGems, kTicketShopForm);
        if (s.move.Active()) ++s.buys;
        return step;
    }
    if (FormOpen(kFinishForm) && Uncovered(ctx, kTryAgain)) return tapAfterSettle(kTryAgain, kFinishForm);
    s.shown = 0;
    return DriveStep::Running();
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
            if (game->IsGameOver) return PlayAgain(ctx, s, game->currentScore, goal);
            if (s.over) {
                // The new game's board: its first piece is waited for as any other.
                s.over = false;
                ++s.games;
                s.dropped = false;
                s.waited = s.still = s.turns = 0;
            }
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
                    // A piece that fits nowhere, turned any way, is the end the game is about to
                    // call: the board filled, or a game to play again.
                    return ++s.waited > kBusyFrames ? DriveStep::Fail("the piece fits nowhere, turned any way, yet the game goes on")
                                                    : DriveStep::Running();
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
