// The knockout as a player sees it in a match: the game started over the "home" start point (its
// data copied to a temporary folder, no game server, no guides), a knockout made as matchmaking
// makes one (seven rivals, robots replaying their records, as when no server answers) and
// entered from home the way the matchmaking dialog enters it, through the scene change. Then the
// in-match display over the board with all eight players: their cells re-ranked as the rivals'
// replayed moves score, the move pips, the round clock, the red-candy meter, and the board under
// a player (BoardPlayer.h) making the best swap each time it rests. The game's own start owns
// the process, so the case runs alone in a child of the bench.
#include "BoardPlayer.h"
#include "FrameRun.h"
#include "GameServices.h"

#include "game/competitions/pvp/GameUiPVP.h"
#include "game/core/procedures/ProcedureLaunch.h"
#include "game/home/UIHomeForm.h"
#include "game/home/tutorial/TutorialManager.h"
#include "game/match3/controller/PuzzleGame.h"
#include "game/match3/controller/PuzzleMatchData.h"
#include "game/match3/flow/PuzzleBoardView.h"
#include "game/match3/flow/ThreeMatchUtils.h"

#include "engine/core/Log.h"
#include "engine/net/Http.h"
#include "engine/scene/Node.h"
#include "framework/GameFramework.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>

namespace brindle::bench {

namespace {

constexpr const char* kStartPoint = "tests/saves/home/data";
constexpr int kPlayers = 8;   // the player and seven rivals

bool RoundInPlay(const PuzzleGame& game) {
    return game.gameStarted && !game.gameFinished && !game.gameRoundFinish && game.IsFlag(PuzzleConst::BIT_ChessboardReady);
}

int PlayersLeft(const PuzzleMatchData& data) {
    return static_cast<int>(std::count_if(data.PlayersWithYou.begin(), data.PlayersWithYou.end(),
                                          [](const auto& player) { return player && !player->Eliminate; }));
}

// Steps through the start to home, makes the knockout there, enters it and waits for its first
// round on the board.
struct KnockoutRun {
    enum class Stage { Home, Entering, Round } stage = Stage::Home;
    BoardPlayer* player = nullptr;
    std::shared_ptr<PuzzleMatchData> match;

    bool Ready() {
        switch (stage) {
        case Stage::Home: {
            if (!UIHomeForm::Current()) return false;
            // The matchmaking dialog's steps: no boosters chosen, the match made, the rivals bound
            // to robot records (no server in a bench), and the board entered from home.
            PuzzleMatchData::SelectedBoostersTemp = std::vector<PuzzleBoosterType>{};
            match = PuzzleMatchData::CreatePVPMatchData();
            if (!match || static_cast<int>(match->PlayersWithYou.size()) != kPlayers) {
                Log::Error("knockout-display: the knockout was not made with {} players", kPlayers);
                return true;   // the case's check below ends it
            }
            match->BindRobat({});
            // A player past her first knockout: the guided one stops for lessons the bench runs without.
            match->IsTutorial = false;
            // The match's clock runs only while the network is reachable, as a player's phone is
            // online for a knockout. No request goes out in the match: the rivals are bound.
            Http::SetOffline(false);
            if (!ThreeMatchUtils::EnterMatch({}, nullptr, true)) {
                Log::Error("knockout-display: the knockout's board was refused");
                match.reset();
                return true;
            }
            stage = Stage::Entering;
            return false;
        }
        case Stage::Entering: {
            PuzzleGame* game = PuzzleGame::Instance();
            if (!game || !RoundInPlay(*game) || !dynamic_cast<GameUiPVP*>(game->ModeUi())) return false;
            PuzzleBoardView* view = PuzzleBoardView::Current();
            if (!view) return false;
            player = &view->GetNode().AddComponent<BoardPlayer>();
            stage = Stage::Round;
            return true;
        }
        case Stage::Round: return true;
        }
        return false;
    }
};

FrameStats RunHere() {
    TempFolder data;
    std::error_code failed;
    std::filesystem::copy(kStartPoint, data.Path(), std::filesystem::copy_options::recursive, failed);
    if (failed) {
        Log::Error("knockout-display: cannot copy the start point {} ({})", kStartPoint, failed.message());
        return {};
    }
    UseHeadlessEnvironment();
    AttachOfflineGameServices(data.Path());
    TutorialManager::guidesOff = true;
    ProcedureLaunch::PackStore() = "";

    KnockoutRun run;
    FrameRunOptions options;
    options.ready = [&run] { return run.Ready(); };
    options.beforeFrame = [&run] {
        if (run.player) run.player->Choose();
    };
    options.caseOwnMs = [&run] { return run.player ? run.player->TakeSearchMs() : 0.0; };
    FrameStats stats = RunFrameCase(
        "knockout-display",
        [] {
            GameFramework::Instance().Setting().SetBool("EULA", true);
            StartGame();
            return true;
        },
        [&run] {
            const PuzzleGame* game = PuzzleGame::Instance();
            if (run.player && run.match && game)
                fmt::print("knockout-display: {} swaps (digest {:x}), {} searched inside a frame; round {}, {} of {} players left\n",
                           run.player->swaps, run.player->Digest(), run.player->searchesInFrame, game->currentRound,
                           PlayersLeft(*run.match), kPlayers);
            GameFramework::Instance().Procedure().Shutdown();
        },
        options);
    if (!run.player) return FrameStats{"knockout-display"};
    return stats;
}

FrameStats RunKnockoutDisplay() { return InChildCase() ? RunHere() : RunCaseInChild("knockout-display"); }

const RegisterFrameCase kKnockoutDisplay{"knockout-display", &RunKnockoutDisplay, 12};

} // namespace

} // namespace brindle::bench
