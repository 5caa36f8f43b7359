#include "game/match3/flow/PuzzleScene.h"

#include "game/match3/board/PuzzleLevel.h"
#include "game/match3/controller/MatchProxy.h"
#include "game/match3/flow/PuzzleBoardView.h"
#include "game/match3/hud/PuzzleToastManager.h"
#include "game/playerdata/ProxyManager.h"
#include "game/ui/UIComponentExtend.h"
#include "framework/GameFramework.h"
#include "engine/drive/DriveRegistry.h"
#include "engine/drive/DriveScript.h"
#include "engine/io/Template.h"
#include "engine/io/TemplateLibrary.h"
#include "engine/object/Clone.h"
#include "engine/scene/World.h"

namespace brindle {

namespace {
constexpr int kHomeForm = 10000;
constexpr int kHomeCoverForm = 10502;   // the home bar's copy above every dialog
} // namespace

void PuzzleScene::Register() {
    World::Instance().RegisterScene(kSceneName, [](Scene& scene) {
        auto board = TemplateLibrary::Instance().Load(kTemplate);
        if (!board) return;
        auto copy = CloneDetached(board->Prototype());
        TemplateLibrary::Instance().ResolveTexts(*copy);
        scene.AdoptRoot(std::move(copy));
    });
}

bool PuzzleScene::OpenLevel(int levelId, unsigned long long seed) {
    PuzzleRunSetup setup;
    setup.level = PuzzleLevelReader::Load(levelId);
    if (!setup.level) return false;
    setup.seed = seed;
    setup.countPlay = true;
    if (MatchProxy* match = ProxyManager::matchProxy()) setup.wonBefore = match->GetLevelSuccessTimes(levelId) >= 1;
    setup.historyMatchGems = GameFramework::Instance().Config().GetInt("HistoryMatchGems", 0);
    PuzzleBoardView::SetNextRun(std::move(setup));
    UIComponentExtend::CloseUIForm(GameFramework::Instance().UI(), kHomeForm);
    UIComponentExtend::CloseUIForm(GameFramework::Instance().UI(), kHomeCoverForm);
    GameFramework::Instance().Scene().LoadScene(kSceneName);
    return true;
}

void PuzzleScene::RegisterDrive(DriveRegistry& registry) {
    // `puzzle LEVEL [SEED]`: opens the puzzle scene on that shipped level, as the way in from
    // the level map will.
    registry.AddCommand("puzzle", [](DriveArgs& args) -> DriveTask {
        const int level = args.Integer("a level id");
        const int seed = args.AtEnd() ? 1 : args.Integer("a seed");
        args.End();
        return [level, seed](DriveContext&) {
            if (!ProxyManager::matchProxy()) return DriveStep::Running();   // the saves are still loading
            if (!OpenLevel(level, static_cast<unsigned long long>(seed))) return DriveStep::Fail("level " + std::to_string(level) + " did not open");
            return DriveStep::Done();
        };
    });
    // `puzzle-toast NAME`: shows one of the scene's toasts ("OutOfMoves", "Rank1", ...) for 1.2 s,
    // as the round-based modes do.
    registry.AddCommand("puzzle-toast", [](DriveArgs& args) -> DriveTask {
        const std::string name = args.Word("a toast name");
        args.End();
        const EnumName* type = FindEnumName(CandyToastNames::Table, name);
        if (!type) throw DriveError("no toast named " + name);
        return [toast = CandyToastType(type->value)](DriveContext&) {
            PuzzleToastManager* toasts = PuzzleToastManager::Instance();
            if (!toasts) return DriveStep::Fail("the puzzle scene shows no toasts");
            toasts->ShowToastPVP(toast, {}, PuzzleToastManager::kRankSeconds);
            return DriveStep::Done();
        };
    });
}

} // namespace brindle
