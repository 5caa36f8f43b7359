// The merge board as a player sees it: the game started over the "home" start point (its data
// copied to a temporary folder, no game server, no guides), home's way onto the board taken, and
// then, every second, on the full 7 x 9 board with its order strip and top bar: a merge of two
// equal items (the shrink, the grown result and its effect), a swarm of coins flying from the
// board to the top bar, and the order cards sorted again. After each merge the pair is put back,
// so the board stays full. The game's own start owns the process, so the case runs alone in a
// child of the bench.
#include "FrameRun.h"
#include "GameServices.h"

#include "game/core/boot/GameBoot.h"
#include "game/core/procedures/ProcedureLaunch.h"
#include "game/home/HomeLinks.h"
#include "game/home/HomeTopBar.h"
#include "game/home/UIHomeForm.h"
#include "game/home/tutorial/TutorialManager.h"
#include "game/merge/board/MergeGame.h"
#include "game/merge/board/Tiles.h"
#include "game/merge/screen/MergeUI.h"
#include "game/merge/screen/UIMergeForm.h"
#include "game/ui/EffectManager.h"

#include "engine/core/Log.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "framework/GameFramework.h"

#include <fmt/format.h>

#include <filesystem>

namespace brindle::bench {

namespace {

constexpr const char* kStartPoint = "tests/saves/home/data";
constexpr int kFramesPerSecond = 60;
constexpr int kPairItem = 600001;      // the first plain item: two of them merge
constexpr int kCoins = 3;
constexpr int kFlyIcons = 5;
constexpr int kFlyFromCell = 31;
constexpr float kBoardSettleSeconds = 2.f;   // the board ignores input for its first 1.5 s

// A merge, a fly and a card sort each second, spread over the second.
class MergeBenchPlayer final : public Component {
public:
    int merges = 0, flies = 0, sorts = 0;
    void Update() override {
        MergeGame* game = MergeGame::Instance();
        if (!game || !game->IsBuilt()) return;
        switch (m_frame++ % kFramesPerSecond) {
        case 0: Merge(*game); break;
        case 15: Fly(*game); break;
        case 30: Sort(*game); break;
        case 45: Refill(*game); break;
        default: break;
        }
    }

private:
    // Two equal uncovered items that merge, the first found in cell order.
    void Merge(MergeGame& game) {
        for (int a = 0; a < MergeConst::Width * MergeConst::Height; ++a)
            for (int b = a + 1; b < MergeConst::Width * MergeConst::Height; ++b) {
                TileMovable* t1 = game.GetTile(a);
                TileMovable* t2 = game.GetTile(b);
                if (!t1 || !t2 || t1->MaskLayer() != 0 || t2->MaskLayer() != 0 || !game.CheckCouldMerge(t1, t2)) continue;
                m_freed = a;
                m_result = b;
                game.MergeTile(t1, t2);
                ++merges;
                return;
            }
    }
    void Fly(MergeGame& game) {
        TileMovable* tile = game.GetTile(kFlyFromCell);
        UIMergeForm* form = game.UIForm.TryGet();
        HomeTopBar* bar = form ? form->HomeTopBar() : nullptr;
        if (!tile || !bar) return;
        EffectManager::Instance().FlySingleElement(kCoins, game.BoardToUi(tile->GetNode().WorldPosition()), bar->GetItemTransform(kCoins),
                                                   -1, nullptr, kFlyIcons, 0);
        ++flies;
    }
    void Sort(MergeGame& game) {
        if (MergeUI* ui = game.mergeUI.TryGet()) {
            ui->SortCells(true);
            ++sorts;
        }
    }
    // The merged pair comes back, so the board stays full.
    void Refill(MergeGame& game) {
        if (m_freed < 0) return;
        if (game.GetTile(m_result)) game.DeleteTile(m_result, false, false, false);
        game.CreateTileInBoard(kPairItem, m_freed, false);
        game.CreateTileInBoard(kPairItem, m_result, true);
        m_freed = m_result = -1;
    }
    int m_frame = 0;
    int m_freed = -1, m_result = -1;
};
BRINDLE_REGISTER_COMPONENT(MergeBenchPlayer, "BenchMergePlayer", [](FieldList<MergeBenchPlayer>&) {});

// Steps through the start to home, takes home's way onto the board and waits for the board.
struct MergeBoardRun {
    enum class Stage { Home, Board, Settle } stage = Stage::Home;
    int settleFrames = 0;
    MergeBenchPlayer* player = nullptr;

    bool Ready() {
        switch (stage) {
        case Stage::Home:
            if (!UIHomeForm::Current()) return false;
            HomeLinks::Instance().EnterMergeMatch();
            stage = Stage::Board;
            return false;
        case Stage::Board: {
            MergeGame* game = MergeGame::Instance();
            if (!game || !game->IsBuilt() || !game->mergeUI.TryGet()) return false;
            stage = Stage::Settle;
            return false;
        }
        case Stage::Settle:
            if (++settleFrames < static_cast<int>(kBoardSettleSeconds * kFramesPerSecond)) return false;
            if (MergeGame* game = MergeGame::Instance()) player = &game->GetNode().AddComponent<MergeBenchPlayer>();
            return player != nullptr;
        }
        return false;
    }
};

FrameStats RunHere() {
    TempFolder data;
    std::error_code failed;
    std::filesystem::copy(kStartPoint, data.Path(), std::filesystem::copy_options::recursive, failed);
    if (failed) {
        Log::Error("merge-board: cannot copy the start point {} ({})", kStartPoint, failed.message());
        return {};
    }
    UseHeadlessEnvironment();
    AttachOfflineGameServices(data.Path());
    TutorialManager::guidesOff = true;
    ProcedureLaunch::PackStore() = "";

    MergeBoardRun run;
    FrameRunOptions options;
    options.ready = [&run] { return run.Ready(); };
    FrameStats stats = RunFrameCase(
        "merge-board",
        [] {
            GameFramework::Instance().Setting().SetBool("EULA", true);
            GameBoot::Start([] {});
            return true;
        },
        [&run] {
            if (run.player)
                fmt::print("merge-board: {} merges, {} flies, {} card sorts\n", run.player->merges, run.player->flies, run.player->sorts);
            GameFramework::Instance().Procedure().Shutdown();
        },
        options);
    return stats;
}

FrameStats RunMergeBoard() { return InChildCase() ? RunHere() : RunCaseInChild("merge-board"); }

const RegisterFrameCase kMergeBoard{"merge-board", &RunMergeBoard, 12};

} // namespace

} // namespace brindle::bench
